#pragma once

#include <cstdint>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace gb {

class Component;

/// For each type looked up by `FindObjectOfType<T>` (interfaces included), the components that
/// are a T, in the order a walk over the objects would meet them (object creation order, then
/// the object's own order). Built on the first lookup of a type, then kept current as
/// components are added and freed, so a lookup costs about the number of matches, not of objects.
class ComponentIndex {
public:
  /// Tells whether a component is a T (a `dynamic_cast`, asked once per concrete type).
  using Matcher = bool (*)(const Component&);

  struct Entry {
    int objectId;
    int componentId;
    Component* component;  // null once freed, until the list closes its gaps
  };

  /// A small number per looked-up type, the same in every engine.
  template <typename T>
  static int QueryOf() {
    static const int id = NextQueryId();
    return id;
  }
  template <typename T>
  static bool Is(const Component& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
  }

  /// The entries of query `query`; null when that type was never looked up.
  const std::vector<Entry>* Find(int query) const {
    auto q = static_cast<std::size_t>(query);
    return q < _lists.size() && _lists[q].built ? &_lists[q].entries : nullptr;
  }
  /// Makes the list of `query` from every component there is (in walk order).
  template <typename Walk>
  const std::vector<Entry>& Build(int query, Matcher matcher, Walk&& forEachComponent) {
    List& list = ListOf(query);
    list.built = true;
    list.matcher = matcher;
    forEachComponent([&](Component& c) {
      if (Matches(c, AnswersOf(c), query)) list.entries.push_back(EntryOf(c));
    });
    return list.entries;
  }

  /// A component was attached to an object.
  void Add(Component& c);
  /// A component is about to be freed.
  void Remove(Component& c);

private:
  struct List {
    bool built = false;
    Matcher matcher = nullptr;
    std::vector<Entry> entries;
    std::size_t gaps = 0;
  };
  // What is known of one concrete component type: per query, unknown (-1), no (0) or yes (1).
  using Answers = std::vector<signed char>;

  static int NextQueryId();
  static Entry EntryOf(Component& c);
  List& ListOf(int query);
  Answers& AnswersOf(const Component& c);
  bool Matches(const Component& c, Answers& answers, int query);

  std::vector<List> _lists;
  std::unordered_map<std::type_index, Answers> _answers;
};

}  // namespace gb
