#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gluebound/shop/ItemType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gb {
class GameObject;
class PagedScroll;
}  // namespace gb

namespace gluebound {

class HyperRewarded;
class ItemModel;
class ShopController;
class ShopItemView;
class ShopView;

/// A shop tab: builds its pages of tiles once, at creation, and refreshes them after. Registered
/// as "ShopTabViewBase"; the coins tab and the rewarded tab derive from it.
///
/// Pages: the items of `ItemType` in shop order, then `NumFakeItems` empty placeholders, cut into
/// pages of `ItemsPerPage` tiles (a page a `ShopPageViewPrefab` under `Content`, the tiles laid
/// out in `Columns` columns, one dot a page under `PaginatorContainer`, the current page's dot
/// lit). `ItemsPerPage` below 1 is taken as 1, logged.
///
/// A tab takes no press while its rewarded request waits for the ad's result, so a double press
/// never buys twice; the result goes to what was pressed, and a closed shop drops it.
class ShopTabViewBase : public gb::Component {
public:
  gb::Ref<ShopController> Controller;  ///< found at creation
  ::gluebound::ItemType ItemType = ::gluebound::ItemType::Tape;
  int ItemsPerPage = 6;
  int Columns = 3;  ///< tiles in a row of a page
  gb::Ref<gb::GameObject> Content;
  gb::Ref<gb::GameObject> PaginatorContainer;
  gb::Ref<gb::PagedScroll> ScrollContainer;
  std::string ItemViewPrefab;       ///< one tile (with a ShopItemView)
  std::string PaginatorItemPrefab;  ///< one page dot
  std::string ShopPageViewPrefab;   ///< one page
  float DotSpacing = 56.0f;         ///< canvas units between the centres of two page dots
  int NumFakeItems = 0;             ///< empty placeholder tiles after the real items
  /// The item the last tile action was about.
  ItemModel* Selected = nullptr;

  void Awake() override;
  void LateUpdate() override;

  void PopulateItems();
  /// Refreshes every tile of the tab; `selected` may be null.
  void Refresh(ItemModel* selected);
  /// Moves the pager to the page holding the tile of `item`; nothing for null or an item without
  /// a tile.
  void ScrollToItem(const ItemModel* item);

  /// Every tile under the tab, in page order.
  std::vector<ShopItemView*> Tiles() const;
  /// The page dots made by PopulateItems, in page order.
  const std::vector<gb::Ref<gb::GameObject>>& Dots() const { return _dots; }
  /// A rewarded request of this tab waits for its result: the tab takes no press.
  bool RequestPending() const { return _pending; }
  /// Forgets the waiting request: its result, when it comes, changes nothing (the shop closed).
  void DropPending();

protected:
  /// The rewarded-flow protocol for `reason` (no level): false, and nothing happens, when no ad
  /// can be requested or a request of this tab waits; otherwise `onResult` hears the result
  /// unless the tab is gone or dropped the request before it came.
  bool RequestRewarded(const std::string& reason, std::function<void(bool shown)> onResult);
  ShopController* Shop();
  /// The shop screen above the tab (for the record of its actions), or null.
  ShopView* Screen() const;

  gb::Ref<HyperRewarded> _hyperRewarded;

private:
  std::vector<std::unique_ptr<ItemModel>> _fakeItems;
  std::vector<gb::Ref<gb::GameObject>> _dots;
  bool _pending = false;
  std::uint64_t _request = 0;  ///< counts requests and drops; a result acts only for its own
};

}  // namespace gluebound
