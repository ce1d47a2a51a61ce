#pragma once

#include <string>

namespace gluebound {

class ItemModel;

/// One entry of the catalogue file's `Items` list: the path it names and the item loaded from it,
/// or, when the entry names no loadable item file, why not. A bad entry does not stop the
/// catalogue from loading; the shop controller leaves it out and says so.
struct ItemEntry {
  std::string path;
  ItemModel* item = nullptr;
  std::string problem;  ///< empty when `item` is set
};

}  // namespace gluebound
