/*
 * Stores properties in one map per value type, and reads them without inserting, so asking for a
 * missing name yields a default and leaves the material unchanged.
 */
#include "platform/render/Material.h"

namespace gb {

// Maps and keywords are copied by value, so later changes to either material don't reach the
// other. Cloning a clone adds the suffix again: "Wood (Instance) (Instance)".
std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>(shader);
  copy->name = name + " (Instance)";
  copy->renderQueue = renderQueue;
  copy->mainTextureScale = mainTextureScale;
  copy->twoSided = twoSided;
  copy->_floats = _floats;
  copy->_colors = _colors;
  copy->_vectors = _vectors;
  copy->_textures = _textures;
  copy->_keywords = _keywords;
  return copy;
}

float Material::GetFloat(const std::string& property) const {
  auto it = _floats.find(property);
  return it == _floats.end() ? 0.0f : it->second;
}

Color Material::GetColor(const std::string& property) const {
  auto it = _colors.find(property);
  return it == _colors.end() ? Color{1, 1, 1, 1} : it->second;
}

glm::vec4 Material::GetVector(const std::string& property) const {
  auto it = _vectors.find(property);
  return it == _vectors.end() ? glm::vec4(0.0f) : it->second;
}

std::string Material::GetTexture(const std::string& property) const {
  auto it = _textures.find(property);
  return it == _textures.end() ? std::string() : it->second;
}

bool Material::HasProperty(const std::string& property) const {
  // Tells a stored 0 or white from the default a getter returns for a missing name.
  return _floats.count(property) || _colors.count(property) || _vectors.count(property) || _textures.count(property);
}

}  // namespace gb
