#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Object.h"
#include "platform/math/Color.h"

namespace gb {

/// What a surface is drawn with: one of the engine's shader programs by name, its switches
/// (keywords) and its named properties. Renderers share materials until one asks for its own
/// copy (`MeshRenderer::material`).
///
/// Programs: "Lit" (sun, ambient, shadows, fog), "Unlit" (flat colour and texture), "Sky" (the
/// scene's sky). Keywords: "FOG_ENABLED" (the scene's fog reaches the surface), "DISSOLVE" (lit
/// only: the surface vanishes from the point "_DisolvePos", over "_DissolveSeconds", 1 when unset,
/// from the frame the point is set or moved).
class Material : public Object {
public:
  /// Opaque geometry; transparent surfaces draw later, from 3000 up.
  static constexpr int kGeometryQueue = 2000;
  /// The keyword that makes a lit surface dissolve.
  static constexpr const char* kDissolve = "DISSOLVE";

  /// Whether `name` is one of the engine's programs.
  static bool IsShader(const std::string& name) { return name == "Lit" || name == "Unlit" || name == "Sky"; }

  explicit Material(std::string shaderName = "Lit") : shader(std::move(shaderName)) {}
  /// A new material with the same shader and properties (an instance of this one).
  std::shared_ptr<Material> Clone() const;

  std::string shader;
  std::string name;
  /// Order of drawing: lower first.
  int renderQueue = kGeometryQueue;
  /// Tiling of the main texture.
  glm::vec2 mainTextureScale{1.0f};
  /// Both faces drawn (sheets, blades); closed shapes show only their outside.
  bool twoSided = false;

  void SetFloat(const std::string& property, float value) { _floats[property] = value; }
  /// 0 when the material has no such property.
  float GetFloat(const std::string& property) const;
  void SetColor(const std::string& property, const Color& value) { _colors[property] = value; }
  /// White when the material has no such property.
  Color GetColor(const std::string& property) const;
  void SetVector(const std::string& property, const glm::vec4& value) { _vectors[property] = value; }
  glm::vec4 GetVector(const std::string& property) const;
  /// Textures by asset path; "" is none.
  void SetTexture(const std::string& property, const std::string& texture) { _textures[property] = texture; }
  std::string GetTexture(const std::string& property) const;
  bool HasProperty(const std::string& property) const;

  /// Shader switches by name ("FOG_ENABLED"); off until enabled.
  void EnableKeyword(const std::string& keyword) { _keywords.insert(keyword); }
  void DisableKeyword(const std::string& keyword) { _keywords.erase(keyword); }
  bool IsKeywordEnabled(const std::string& keyword) const { return _keywords.count(keyword) != 0; }

  /// The main colour, "_Color".
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& value) { SetColor("_Color", value); }

private:
  std::map<std::string, float> _floats;
  std::map<std::string, Color> _colors;
  std::map<std::string, glm::vec4> _vectors;
  std::map<std::string, std::string> _textures;
  std::set<std::string> _keywords;
};

}  // namespace gb
