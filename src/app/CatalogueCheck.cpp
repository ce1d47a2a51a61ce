/*
 * Loads one file as an asset and, when it is an item catalogue, returns the shop controller's
 * messages about it under the file name the caller gave.
 */
#include "app/CatalogueCheck.h"

#include <filesystem>

#include "gluebound/shop/InventoryModel.h"
#include "gluebound/shop/ShopController.h"
#include "platform/scene/AssetDatabase.h"

namespace gluebound {

std::vector<std::string> CheckCatalogueFile(const std::string& file, const std::string& assetRoot) {
  std::error_code ec;
  const std::filesystem::path relative =
      std::filesystem::relative(std::filesystem::absolute(file, ec), std::filesystem::absolute(assetRoot, ec), ec);
  // A relative path that begins with ".." leaves the asset root, so such a file is passed over
  // before a database is even made: with root `a/assets`, `a/x.json` becomes `../x.json`.
  if (ec || relative.empty() || *relative.begin() == "..") return {};
  gb::AssetDatabase assets(assetRoot);
  std::string error;
  gb::Asset* asset = assets.Load(relative.generic_string(), error);
  const auto* inventory = dynamic_cast<InventoryModel*>(asset);
  if (!inventory) return {};
  std::vector<ItemModel*> kept;
  std::vector<std::string> lines = ShopController::CheckCatalogue(*inventory, kept);
  // Named as the command line named it, as every other --check message is.
  for (std::string& line : lines)
    if (line.rfind(inventory->path(), 0) == 0) line = file + line.substr(inventory->path().size());
  return lines;
}

}  // namespace gluebound
