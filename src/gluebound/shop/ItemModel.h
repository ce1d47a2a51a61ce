#pragma once

#include <memory>
#include <string>

#include "platform/render/Material.h"

namespace gluebound {

/// One item of the catalogue; so far only what a tape wears.
class ItemModel {
public:
  std::string Id;
  std::shared_ptr<gb::Material> SkinMaterial;         ///< the tape's front face
  std::shared_ptr<gb::Material> SkinBackMaterial;     ///< its back face
  std::shared_ptr<gb::Material> SkinOverlayMaterial;  ///< the sheet while aiming
};

}  // namespace gluebound
