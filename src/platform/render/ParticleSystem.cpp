/*
 * Simulates particles on the CPU and turns each into a matrix and a colour for drawing. Play and
 * Update decide how many to create, Emit creates them within maxParticles, and StartPoint picks
 * each one's position and direction. Update moves and removes the old particles before it emits,
 * so new ones start the frame with age 0. LateUpdate then rebuilds quads, colours and bounds;
 * between the two calls these lists can differ in length from _particles.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"

namespace gb {
namespace {
const bool registered = RegisterType<ParticleSystem>("ParticleSystem")
                            .Field("lifetime", &ParticleSystem::lifetime, 0.01, 60.0)
                            .Field("startSpeed", &ParticleSystem::startSpeed)
                            .Field("gravity", &ParticleSystem::gravity)
                            .Field("startSize", &ParticleSystem::startSize, 0.0, 100.0)
                            .Field("endSize", &ParticleSystem::endSize, 0.0, 100.0)
                            .Field("startColor", &ParticleSystem::startColor)
                            .Field("endColor", &ParticleSystem::endColor)
                            .Field("rate", &ParticleSystem::rate, 0.0, 10000.0)
                            .Field("burstCount", &ParticleSystem::burstCount, 0.0, 10000.0)
                            .Field("radius", &ParticleSystem::radius, 0.0, 100.0)
                            .Field("maxParticles", &ParticleSystem::maxParticles, 0.0, 100000.0)
                            .Field("playOnAwake", &ParticleSystem::playOnAwake)
                            .Field("seed", &ParticleSystem::seed);

// Particles a system makes room for at its first: more grow the lists as they come.
constexpr int kReservedParticles = 512;

Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

std::shared_ptr<Material> ParticleSystem::DefaultMaterial() {
  auto material = std::make_shared<Material>("Unlit");
  material->renderQueue = 3000;
  return material;
}

ParticleSystem::~ParticleSystem() {
  if (_scene) _scene->Remove(*this);
}

void ParticleSystem::OnEnable() {
  // Seeding happens once per component, so enabling it again continues the random sequence, and a
  // later change of seed has no effect.
  if (!_seeded) {
    _seeded = true;
    _random = Random(static_cast<std::uint32_t>(seed));
  }
  RenderWorld::Of(engine()).Add(*this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  if (_scene) _scene->Remove(*this);
  // Living particles stay in the list; only emission ends.
  _playing = false;
}

void ParticleSystem::Play() {
  _playing = true;
  // Drops the leftover fraction so the steady stream starts from zero. Calling Play while already
  // playing fires the burst again.
  _owed = 0;
  if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop() { _playing = false; }

void ParticleSystem::Clear() {
  _particles.clear();
  _quads.clear();
  _colors.clear();
}

glm::vec3 ParticleSystem::StartPoint(glm::vec3& outward) {
  const MeshRenderer* shape = shapeRenderer.Get();
  const MeshFilter* filter = shape ? shape->gameObject().GetComponent<MeshFilter>() : nullptr;
  if (filter && filter->mesh && !filter->mesh->triangles().empty()) {
    // A point on a random triangle (uniform within it, not weighted by area: the sheets it serves are
    // even grids), pushed out along that triangle's face.
    const Mesh& mesh = *filter->mesh;
    const std::vector<int>& t = mesh.GetTriangles(0);
    // Draws a triangle number and multiplies by 3 to reach its first index: triangle 1 starts at
    // index 3.
    int tri = _random.Range(0, static_cast<int>(t.size() / 3)) * 3;
    float u = _random.Value(), v = _random.Value();
    // u and v cover a parallelogram, of which the triangle is half. Points beyond the diagonal are
    // folded back, which keeps the spread even: 0.8 and 0.6 become 0.2 and 0.4.
    if (u + v > 1) {
      u = 1 - u;
      v = 1 - v;
    }
    const auto& vs = mesh.vertices();
    glm::vec3 a = vs[static_cast<std::size_t>(t[tri])], b = vs[static_cast<std::size_t>(t[tri + 1])],
              c = vs[static_cast<std::size_t>(t[tri + 2])];
    glm::mat4 m = shape->transform().localToWorldMatrix();
    glm::vec3 face = glm::cross(b - a, c - a);
    // A triangle without area has no normal, and normalising a zero vector would give NaN, so up
    // stands in.
    outward = glm::length(face) > 0 ? glm::normalize(glm::mat3(m) * face) : glm::vec3(0, 1, 0);
    return glm::vec3(m * glm::vec4(a + (b - a) * u + (c - a) * v, 1.0f));
  }
  glm::vec3 d;
  // Draws from a cube until a point falls inside the unit ball, which fills the ball evenly.
  // Points almost at the centre are drawn again because they give no usable direction.
  do d = glm::vec3(_random.Range(-1.0f, 1.0f), _random.Range(-1.0f, 1.0f), _random.Range(-1.0f, 1.0f));
  while (glm::dot(d, d) > 1.0f || glm::dot(d, d) < 1e-6f);
  outward = glm::normalize(d);
  // Uses d rather than outward, so particles fill the ball instead of all starting on its surface.
  return transform().position() + d * radius;
}

void ParticleSystem::Emit(int count) {
  // With 990 alive and a limit of 1000, a request for 50 makes 10. The result is negative if
  // maxParticles was lowered below the living count, and then nothing below runs.
  count = std::min(count, maxParticles - particleCount());
  // A burst or a stream grows its lists over many frames: room for as many as it may hold (up to
  // a few hundred) is made with the first particle, its quads and colours beside it.
  if (count > 0 && _particles.capacity() < static_cast<std::size_t>(particleCount() + count)) {
    // With the default limit of 1000, a first burst of 20 reserves max(20, min(1000, 512)) = 512,
    // and a burst of 600 reserves 600.
    const auto room = static_cast<std::size_t>(std::max(particleCount() + count, std::min(maxParticles, kReservedParticles)));
    _particles.reserve(room);
    _quads.reserve(room);
    _colors.reserve(room);
  }
  for (int i = 0; i < count; ++i) {
    glm::vec3 outward;
    glm::vec3 at = StartPoint(outward);
    _particles.push_back({at, outward * startSpeed, 0.0f});
  }
}

void ParticleSystem::Update() {
  const float dt = engine().time().deltaTime;
  for (Particle& p : _particles) {
    p.age += dt;
    // Velocity is updated first, so the position step already uses the new speed.
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(_particles, [this](const Particle& p) { return p.age >= lifetime; });
  if (_playing && rate > 0) {
    // At a rate of 30 and a frame of 1/60 s, 0.5 is added per frame, so about every second frame
    // emits one particle and the remainder carries over.
    _owed += rate * dt;
    int whole = static_cast<int>(_owed);
    _owed -= static_cast<float>(whole);
    Emit(whole);
  }
}

void ParticleSystem::LateUpdate() {
  // Quads face the camera: they take its rotation.
  glm::mat3 facing(1.0f);
  // Without a main camera the quads keep the identity rotation.
  if (Camera* camera = Camera::main(engine())) facing = glm::mat3_cast(camera->transform().rotation());
  _quads.resize(_particles.size());
  _colors.resize(_particles.size());
  for (std::size_t i = 0; i < _particles.size(); ++i) {
    // The share of life used up: at 0.5 the default sizes 0.2 and 0 give 0.1, and the default
    // alpha is 0.5.
    float t = std::clamp(_particles[i].age / lifetime, 0.0f, 1.0f);
    float size = startSize + (endSize - startSize) * t;
    glm::mat4 m(facing * size);
    m[3] = glm::vec4(_particles[i].position, 1.0f);
    _quads[i] = m;
    _colors[i] = Lerp(startColor, endColor, t);
    glm::vec3 reach(size);
    // The first particle replaces the last frame's box, which could otherwise only grow. With no
    // particles the old box stays.
    if (i == 0) _bounds = {_particles[i].position - reach, _particles[i].position + reach};
    _bounds.Encapsulate(_particles[i].position - reach);
    _bounds.Encapsulate(_particles[i].position + reach);
  }
}

}  // namespace gb
