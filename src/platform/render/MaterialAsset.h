#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Asset.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"

namespace gb {

struct FieldReference;

/// What a material's `mainTexture` names, for the asset checker; the drawer that reads textures
/// tells it how (its `check`).
extern FieldReference kTextureReference;

/// A material written in a data file, so scenes and items can share a look by name:
/// {"type": "Material", "fields": {"shader": "Lit", "color": [1, 1, 1, 1],
///  "mainTexture": "textures/wood.png", "textureScale": [1, 1], "fog": true, "twoSided": false,
///  "keywords": [], "blend": 0, "blendColor": [1, 1, 1, 1], "grayScale": 0}}. A shader that is not one of the engine's programs is refused.
/// The material is made on first use from the fields and then shared by every user; a user that
/// changes it takes its own copy (`MeshRenderer::material`), as with any shared material.
class MaterialAsset : public Asset {
public:
  std::string shader = "Lit";
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  /// Texture path under the asset root ("_MainTex"); empty: none.
  std::string mainTexture;
  glm::vec2 textureScale{1.0f};
  int renderQueue = Material::kGeometryQueue;
  /// The scene's fog reaches this surface (the "FOG_ENABLED" keyword).
  bool fog = true;
  bool twoSided = false;
  /// Further shader switches ("DISSOLVE").
  std::vector<std::string> keywords;
  /// The lit look's blend ("_Blend", 0 none to 1 all) toward `blendColor` ("_BlendColor"), and its
  /// grey ("_GrayScale", 0 colour to 1 grey): the values a surface starts from before anything
  /// fades it (an angry or a dead look).
  float blend = 0.0f;
  Color blendColor{1.0f, 1.0f, 1.0f, 1.0f};
  float grayScale = 0.0f;
  /// How much of the scene's sky a lit surface mirrors ("_Reflectivity", 0 matte to 1 a mirror).
  float reflectivity = 0.0f;

  /// The shared material, made from the fields on first call.
  const std::shared_ptr<Material>& material();

private:
  std::shared_ptr<Material> _material;
};

}  // namespace gb
