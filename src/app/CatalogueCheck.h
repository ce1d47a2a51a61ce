#pragma once

#include <string>
#include <vector>

namespace gluebound {

/// What `--check` finds in an item catalogue (a data asset of type InventoryModel) beyond its
/// structure: the shop controller's catalogue rules, one message per defect naming the file, the
/// item and the field. Any other file gives none.
std::vector<std::string> CheckCatalogueFile(const std::string& file, const std::string& assetRoot);

}  // namespace gluebound
