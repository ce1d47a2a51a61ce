#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Random.h"
#include "platform/render/Material.h"

namespace gb {

class MeshRenderer;

/// Sparks, confetti and dust: camera-facing quads that live a while, move and fall, and change
/// size and colour over their life. Emission is a burst (`Emit`, or `burstCount` on `Play`) or a
/// steady `rate`; particles start in a ball around the object or, with `shapeRenderer`, on the
/// surface of that renderer's mesh. Drawn instanced, one call per 1,023 particles.
class ParticleSystem : public Component {
public:
  ~ParticleSystem() override;

  float lifetime = 1.0f;        ///< seconds
  float startSpeed = 2.0f;      ///< metres a second, outwards from where a particle starts
  float gravity = 9.81f;        ///< metres a second squared, down
  float startSize = 0.2f;       ///< metres
  float endSize = 0.0f;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  float rate = 0;               ///< particles a second while playing
  int burstCount = 0;           ///< particles at once on `Play`
  float radius = 0.1f;          ///< the ball particles start in (without a shape renderer)
  int maxParticles = 1000;
  bool playOnAwake = true;
  /// Where the particles' random starts come from, taken when first enabled: systems side by
  /// side with different seeds scatter differently instead of drawing over each other.
  int seed = 0x5eed;
  Ref<MeshRenderer> shapeRenderer;
  /// Unlit and blended by default.
  std::shared_ptr<Material> material = DefaultMaterial();

  void Play();
  void Stop();  ///< no new particles; the living ones end their lives
  void Clear();
  void Emit(int count);
  bool isPlaying() const { return _playing; }
  int particleCount() const { return static_cast<int>(_particles.size()); }

  /// Each living particle's quad facing the main camera, and its colour, as of the last
  /// LateUpdate (what the draw list reads).
  const std::vector<glm::mat4>& quads() const { return _quads; }
  const std::vector<Color>& colors() const { return _colors; }
  /// The box around the quads, as of the last LateUpdate.
  const Bounds& bounds() const { return _bounds; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

private:
  friend class RenderWorld;
  static std::shared_ptr<Material> DefaultMaterial();
  struct Particle {
    glm::vec3 position, velocity;
    float age;
  };
  glm::vec3 StartPoint(glm::vec3& outward);

  std::vector<Particle> _particles;
  std::vector<glm::mat4> _quads;
  std::vector<Color> _colors;
  Bounds _bounds;
  Random _random{0x5eed};
  float _owed = 0;  // the fraction of a particle the steady rate has not emitted yet
  bool _playing = false;
  bool _seeded = false;
  class RenderWorld* _scene = nullptr;
};

}  // namespace gb
