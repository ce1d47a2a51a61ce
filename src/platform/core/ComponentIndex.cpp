/*
 * Keeps one sorted entry list per looked-up type and caches, per concrete component class, which
 * queries it matches. Add and Remove touch only lists already built, and find positions by binary
 * search, so Build must receive components in ascending id order.
 */
#include "platform/core/ComponentIndex.h"

#include <algorithm>
#include <atomic>
#include <typeinfo>

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"

namespace gb {
namespace {

bool Before(const ComponentIndex::Entry& a, const ComponentIndex::Entry& b) {
  return a.objectId != b.objectId ? a.objectId < b.objectId : a.componentId < b.componentId;
}

}  // namespace

int ComponentIndex::NextQueryId() {
  static std::atomic<int> next{0};
  // Ids are dense from zero because they index the vectors directly.
  return next++;
}

ComponentIndex::Entry ComponentIndex::EntryOf(Component& c) {
  return {c.gameObject().GetInstanceID(), c.GetInstanceID(), &c};
}

ComponentIndex::List& ComponentIndex::ListOf(int query) {
  auto q = static_cast<std::size_t>(query);
  if (q >= _lists.size()) _lists.resize(q + 1);
  return _lists[q];
}

ComponentIndex::Answers& ComponentIndex::AnswersOf(const Component& c) {
  return _answers[std::type_index(typeid(c))];
}

bool ComponentIndex::Matches(const Component& c, Answers& answers, int query) {
  auto q = static_cast<std::size_t>(query);
  // With two answers known, query 4 grows this to five, the new ones unknown.
  if (q >= answers.size()) answers.resize(q + 1, -1);
  if (answers[q] < 0) answers[q] = _lists[q].matcher(c) ? 1 : 0;
  return answers[q] == 1;
}

void ComponentIndex::Add(Component& c) {
  if (_lists.empty()) return;
  Answers& answers = AnswersOf(c);
  for (std::size_t q = 0; q < _lists.size(); ++q) {
    List& list = _lists[q];
    if (!list.built || !Matches(c, answers, static_cast<int>(q))) continue;
    // Nearly always the newest object's: it goes last.
    Entry e = EntryOf(c);
    // Adding (7,12) to (5,9), (7,10), (8,11) places it before (8,11).
    auto at = std::upper_bound(list.entries.begin(), list.entries.end(), e, Before);
    list.entries.insert(at, e);
  }
}

void ComponentIndex::Remove(Component& c) {
  if (_lists.empty()) return;
  // The class is read through typeid, so this must run before the component's destructor starts.
  Answers& answers = AnswersOf(c);
  for (std::size_t q = 0; q < _lists.size(); ++q) {
    List& list = _lists[q];
    if (!list.built || !Matches(c, answers, static_cast<int>(q))) continue;
    Entry e = EntryOf(c);
    auto at = std::lower_bound(list.entries.begin(), list.entries.end(), e, Before);
    GB_ASSERT(at != list.entries.end() && at->component == &c, "a component is missing from the type index");
    if (at == list.entries.end() || at->component != &c) continue;
    // The ids stay in place, so the list remains sorted for later searches.
    at->component = nullptr;
    // With 60 entries, the 17th gap triggers the pass (68 > 60); with 68 entries, the 18th does.
    if (++list.gaps > 16 && list.gaps * 4 > list.entries.size()) {
      std::erase_if(list.entries, [](const Entry& x) { return x.component == nullptr; });
      list.gaps = 0;
    }
  }
}

}  // namespace gb
