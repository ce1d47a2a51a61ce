/*
 * Turns damage into lost health, shown hits and at last a break. Awake loads two counters from the
 * registered fields, and Hit runs them down separately: one leads to Break at zero, the other to
 * ShowHit below zero. Tapes are remembered as they attach, so that Break can tell them before the
 * object is destroyed.
 */
#include "gluebound/props/Destroyable.h"

#include <algorithm>

#include "gluebound/props/PropActions.h"
#include "gluebound/tape/Tape.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Instantiate.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<Destroyable>("Destroyable")
                            .Field("IsEnabled", &Destroyable::IsEnabled)
                            .Field("HitFX", &Destroyable::HitFX)
                            .References(gb::kTemplateReference)
                            .Field("DestroyFX", &Destroyable::DestroyFX)
                            .References(gb::kTemplateReference)
                            .Field("OnHitSounds", &Destroyable::OnHitSounds)
                            .Field("Health", &Destroyable::Health)
                            .Field("FXHitOnDamage", &Destroyable::FXHitOnDamage)
                            .Field("Invulnerable", &Destroyable::Invulnerable);

constexpr float kHitVolume = 0.7f;
}  // namespace

void Destroyable::Awake() {
  _currentHealth = Health;
  _damageToHitFXLeft = FXHitOnDamage;
}

// A tape may report more than once; it is stored once, so Break notifies it once.
void Destroyable::OnTapeAttached(const std::vector<gb::Rigidbody*>&, const std::vector<gb::Rigidbody*>&, Tape* tape) {
  const gb::Ref<Tape> ref = tape;
  if (std::find(_snappedTapes.begin(), _snappedTapes.end(), ref) == _snappedTapes.end()) _snappedTapes.push_back(ref);
}

bool Destroyable::Hit(float damage) {
  // Once broken, further hits return false, so only one hit ever reports the destruction.
  if (!IsEnabled || _broken) return false;
  bool destroyed = false;
  if (!Invulnerable) {
    _currentHealth = std::max(0.0f, _currentHealth - damage);
    if (_currentHealth <= 0) {
      Break();
      destroyed = true;
    }
  }
  // Counted apart from health, so an invulnerable object still shows its hits.
  _damageToHitFXLeft -= damage;
  // The test is strict: with FXHitOnDamage 10 and hits of 5 the counter goes 5, 0, -5, and the
  // third hit shows. It then restarts at the full 10 without carrying the excess over, so one hit
  // of 35 shows once.
  if (_damageToHitFXLeft < 0) {
    _damageToHitFXLeft = FXHitOnDamage;
    ShowHit();
  }
  return destroyed;
}

void Destroyable::ShowHit() {
  PropActions::Note(engine(), "Destroyable");
  if (!OnHitSounds.empty()) {
    auto* source = gameObject().GetComponent<gb::AudioSource>();
    // A source already on the object keeps its own settings; only one added here gets the spatial
    // blend and kHitVolume.
    if (!source) {
      source = gameObject().AddComponent<gb::AudioSource>();
      source->spatialBlend = 1;
      source->volume = kHitVolume;
    }
    const auto pick = static_cast<std::size_t>(
        engine().platform().random().Range(0, static_cast<int>(OnHitSounds.size())));
    if (gb::AudioClip* clip = OnHitSounds[pick]) source->PlayOneShot(clip);
  }
  if (!HitFX.empty()) gb::Instantiate(HitFX, transform().position(), glm::quat(1, 0, 0, 0));
}

void Destroyable::Break() {
  // Set before the calls below, so a hit that arrives during them returns at once.
  _broken = true;
  PropActions::Note(engine(), "Destroyable");
  if (!DestroyFX.empty()) gb::Instantiate(DestroyFX, transform().position(), glm::quat(1, 0, 0, 0));
  // Tapes are told which body ended, so without a rigid body none is told. The Ref test skips
  // tapes that are already gone.
  if (gb::Rigidbody* body = gameObject().GetComponent<gb::Rigidbody>())
    for (const gb::Ref<Tape>& tape : _snappedTapes)
      if (tape) tape->OnAttachedDestroyed(body);
  engine().Destroy(&gameObject());
}

}  // namespace gluebound
