/*
 * Builds a tab's pages, tiles and page dots from the shop's item list, keeps the dots in step with
 * the pager, and runs the tab's rewarded requests. PopulateItems hands each tile a raw item
 * pointer; Refresh and ScrollToItem later find the tiles by walking the objects under the tab.
 * Requests are numbered, and DropPending advances the number, so a late result is recognised as
 * stale and ignored.
 */
#include "gluebound/shop/ShopTabViewBase.h"

#include <algorithm>
#include <utility>

#include "gluebound/monetization/HyperRewarded.h"
#include "gluebound/shop/ItemModel.h"
#include "gluebound/shop/ShopController.h"
#include "gluebound/shop/ShopItemView.h"
#include "gluebound/shop/ShopView.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/PagedScroll.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<ShopTabViewBase>("ShopTabViewBase")
                            .Field("ItemType", &ShopTabViewBase::ItemType)
                            .Field("ItemsPerPage", &ShopTabViewBase::ItemsPerPage)
                            .Field("Columns", &ShopTabViewBase::Columns, 1, 100)
                            .Field("Content", &ShopTabViewBase::Content)
                            .Field("PaginatorContainer", &ShopTabViewBase::PaginatorContainer)
                            .Field("ScrollContainer", &ShopTabViewBase::ScrollContainer)
                            .Field("ItemViewPrefab", &ShopTabViewBase::ItemViewPrefab)
                            .References(gb::kTemplateReference)
                            .Field("PaginatorItemPrefab", &ShopTabViewBase::PaginatorItemPrefab)
                            .References(gb::kTemplateReference)
                            .Field("ShopPageViewPrefab", &ShopTabViewBase::ShopPageViewPrefab)
                            .References(gb::kTemplateReference)
                            .Field("DotSpacing", &ShopTabViewBase::DotSpacing, 0, 1000)
                            .Field("NumFakeItems", &ShopTabViewBase::NumFakeItems, 0, 1000);

constexpr float kDotDimmed = 0.35f;

// Cell `index` of a grid of `columns` x `rows` over the parent, top row first.
void PlaceInCell(gb::GameObject& tile, int index, int columns, int rows) {
  // Anchors are fractions of the parent with y growing upwards, hence the flip. Index 4 in 3
  // columns and 2 rows is column 1, row 1: x from 1/3 to 2/3, y from 0 to 0.5.
  gb::UiRect* rect = tile.GetComponent<gb::UiRect>();
  if (!rect) return;
  const int column = index % columns;
  const int row = index / columns;
  const float w = 1.0f / static_cast<float>(columns);
  const float h = 1.0f / static_cast<float>(rows);
  rect->anchorMin = {column * w, 1.0f - (row + 1) * h};
  rect->anchorMax = {(column + 1) * w, 1.0f - row * h};
}
}  // namespace

void ShopTabViewBase::Awake() { Controller = engine().FindObjectOfType<ShopController>(); }

ShopController* ShopTabViewBase::Shop() {
  // Looks again while the reference is empty, so a controller that was not there at Awake is still
  // found on a later call.
  if (!Controller) Controller = engine().FindObjectOfType<ShopController>();
  return Controller.Get();
}

ShopView* ShopTabViewBase::Screen() const { return gameObject().GetComponentInParent<ShopView>(true); }

// Adds to whatever is already there and clears nothing, so a second call would build a second set
// of pages and dots.
void ShopTabViewBase::PopulateItems() {
  if (ItemsPerPage < 1) {
    gb::Log::Warning("ShopTabViewBase on '" + gameObject().name() + "': ItemsPerPage " + std::to_string(ItemsPerPage) +
                     " is taken as 1");
    // This has to come before the page arithmetic, which divides by ItemsPerPage.
    ItemsPerPage = 1;
  }
  std::vector<ItemModel*> list;
  if (ShopController* shop = Shop()) list = shop->Select(ItemType);
  for (int i = 0; i < NumFakeItems; ++i) {
    // The tab owns the placeholders because tiles keep plain pointers to them; each is allocated
    // separately, so growth of the vector does not move them.
    _fakeItems.push_back(std::make_unique<ItemModel>());
    list.push_back(_fakeItems.back().get());
  }
  gb::GameObject* content = Content.Get();
  gb::GameObject* dots = PaginatorContainer.Get();
  const int count = static_cast<int>(list.size());
  // Rounds up: 13 items at 6 a page give (13 + 5) / 6 = 3 pages, and an empty list gives none.
  const int pages = (count + ItemsPerPage - 1) / ItemsPerPage;
  // A page is never wider than its tile count: 2 tiles a page with 3 columns gives 2 columns and
  // one row. Columns must be at least 1, as the row count divides by it.
  const int columns = std::min(Columns, ItemsPerPage);
  const int rows = (ItemsPerPage + columns - 1) / columns;
  for (int page = 0; page < pages; ++page) {
    gb::GameObject* pageObject = gb::Instantiate(ShopPageViewPrefab, content ? &content->transform() : nullptr);
    for (int slot = 0; slot < ItemsPerPage; ++slot) {
      const int index = page * ItemsPerPage + slot;
      if (index >= count) break;
      gb::GameObject* tile = gb::Instantiate(ItemViewPrefab, pageObject ? &pageObject->transform() : nullptr);
      if (!tile) continue;
      // The cell comes from the slot on the page, so a tile that could not be made leaves a gap
      // and the others keep their places.
      PlaceInCell(*tile, slot, columns, rows);
      if (ShopItemView* view = tile->GetComponent<ShopItemView>()) view->Model = list[static_cast<std::size_t>(index)];
    }
    gb::GameObject* dot = gb::Instantiate(PaginatorItemPrefab, dots ? &dots->transform() : nullptr);
    if (!dot) continue;
    // Centres the row of dots on x = 0: 3 pages at a spacing of 56 land at -56, 0 and 56.
    if (gb::UiRect* rect = dot->GetComponent<gb::UiRect>())
      rect->anchoredPosition.x = (static_cast<float>(page) - static_cast<float>(pages - 1) * 0.5f) * DotSpacing;
    _dots.emplace_back(dot);
  }
}

void ShopTabViewBase::LateUpdate() {
  // Polled each frame, so no page-change event is needed; without a pager the first dot stays lit.
  const int current = ScrollContainer ? ScrollContainer->currentPage() : 0;
  for (std::size_t i = 0; i < _dots.size(); ++i)
    if (gb::GameObject* dot = _dots[i].Get())
      if (gb::UiImage* image = dot->GetComponent<gb::UiImage>())
        image->color.a = static_cast<int>(i) == current ? 1.0f : kDotDimmed;
}

// Searches the hierarchy on each call and includes inactive objects, so tiles that are switched
// off are refreshed too.
std::vector<ShopItemView*> ShopTabViewBase::Tiles() const {
  return gameObject().GetComponentsInChildren<ShopItemView>(/*includeInactive=*/true);
}

void ShopTabViewBase::Refresh(ItemModel* selected) {
  for (ShopItemView* tile : Tiles()) tile->Refresh(selected);
}

void ShopTabViewBase::ScrollToItem(const ItemModel* item) {
  if (!item) return;
  for (ShopItemView* tile : Tiles()) {
    if (tile->Model != item) continue;
    const gb::Transform* page = tile->transform().parent();
    // The page's sibling index serves as its page number, so Content must hold the pages alone and
    // in order.
    if (page && ScrollContainer) ScrollContainer->GoToPage(page->GetSiblingIndex());
    return;
  }
}

void ShopTabViewBase::DropPending() {
  _pending = false;
  // Advancing the number makes the outstanding callback's captured number mismatch, so clearing
  // the flag here cannot let an old result through.
  ++_request;
}

bool ShopTabViewBase::RequestRewarded(const std::string& reason, std::function<void(bool shown)> onResult) {
  if (_pending) return false;
  if (!_hyperRewarded) _hyperRewarded = engine().FindObjectOfType<HyperRewarded>();
  HyperRewarded* front = _hyperRewarded.Get();
  // Returning before the flag and the counter are touched leaves the tab ready for another press.
  if (!front || !front->IsRewardedAvailable()) return false;
  // Pending before asking: the simulated provider answers inside the call.
  _pending = true;
  const std::uint64_t request = ++_request;
  // The callback may outlive the tab, so it holds a reference it can test instead of a bare
  // `this`.
  gb::Ref<ShopTabViewBase> self(this);
  const bool accepted =
      front->ShowRewarded(reason, [self, request, onResult = std::move(onResult)](bool shown) {
        if (!self || self->_request != request) return;
        // Cleared before onResult runs, so the handler may itself start a new request.
        self->_pending = false;
        onResult(shown);
      });
  // A callback that ran inside the call may already have started another request. If this one was
  // number 5 and the counter now reads 6, the flag belongs to 6 and must stay set.
  if (!accepted && _request == request) _pending = false;
  return accepted;
}

}  // namespace gluebound
