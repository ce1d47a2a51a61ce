#pragma once

#include <string>
#include <vector>

#include "gluebound/tape/ITapeAttachListener.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gb {
class AudioClip;
}

namespace gluebound {

/// A crate that breaks: hits take health, show a hit effect and sound every `FXHitOnDamage` of
/// damage, and the hit that empties it shows `DestroyFX`, tells the glued tapes and destroys the
/// object. Registered as "Destroyable".
class Destroyable : public gb::Component, public ITapeAttachListener {
public:
  bool IsEnabled = true;   ///< false: hits do nothing at all
  std::string HitFX;       ///< template placed at the object on a shown hit; empty: none
  std::string DestroyFX;   ///< template placed where it broke; empty: none
  std::vector<gb::AudioClip*> OnHitSounds;
  float Health = 100;
  float FXHitOnDamage = 10;  ///< damage between two shown hits
  bool Invulnerable = false;  ///< hits show, but take no health

  float currentHealth() const { return _currentHealth; }
  /// Takes `damage`; true when this hit destroyed it.
  bool Hit(float damage);

  void OnTapeConnected(gb::Rigidbody*, Tape*) override {}
  void OnTapeAttached(const std::vector<gb::Rigidbody*>& all, const std::vector<gb::Rigidbody*>& justAttached,
                      Tape* tape) override;

  void Awake() override;

private:
  void ShowHit();
  void Break();

  float _currentHealth = 100;
  float _damageToHitFXLeft = 10;
  bool _broken = false;
  std::vector<gb::Ref<Tape>> _snappedTapes;
};

}  // namespace gluebound
