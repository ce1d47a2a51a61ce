/*
 * Turns the wheel toward a target that each drag frame moves on, and puts the selected tape's gun
 * material on the skin renderer. `Rotate` only sets the target; `Update` does the turning, a share
 * per frame. The skin comes from the shop twice over: `Start` reads the current selection, and the
 * subscription made in `FindShop` follows later ones until `OnDestroy` ends it.
 */
#include "gluebound/player/TapeGun.h"

#include <glm/gtc/quaternion.hpp>

#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/core/GameModelSource.h"
#include "gluebound/framework/helpers/MissingPartLog.h"
#include "gluebound/shop/ShopController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/MathEx.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<TapeGun>("TapeGun")
                            .Field("TapeWheel", &TapeGun::TapeWheel)
                            .Field("RotationSpeed", &TapeGun::RotationSpeed, -1e6, 1e6)
                            .Field("Skinable", &TapeGun::Skinable);

// Share of the remaining wheel turn made per second.
constexpr float kWheelFollowRate = 10;
}  // namespace

// Starting the target at the wheel's own angles keeps `Update` from turning it before the first
// drag.
void TapeGun::Awake() {
  if (const gb::GameObject* wheel = TapeWheel.Get()) _targetWheelRotation = wheel->transform().localEulerAngles();
  FindShop();
}

// Runs from both `Awake` and `Start`, so a shop not there at first gets a second chance; the early
// return keeps a found shop from being subscribed to twice.
void TapeGun::FindShop() {
  if (_shopController) return;
  ShopController* shop = engine().FindObjectOfType<ShopController>();
  _shopController = shop;
  if (shop && shop->Model)
    _selectedId = shop->Model->ItemSelectedEvent.Subscribe([this](ItemModel* item) {
      if (item && item->Type == ItemType::Tape) SetTape(*item);
    });
}

// The handler captures `this`, so it must not outlive the gun.
void TapeGun::OnDestroy() {
  if (ShopController* shop = _shopController.Get(); shop && shop->Model)
    shop->Model->ItemSelectedEvent.Unsubscribe(_selectedId);
}

void TapeGun::Start() {
  FindShop();
  const GameModelSource* source = GameModelSource::Find(engine());
  const GameModel* model = source ? source->GameModel() : nullptr;
  if (const ShopController* shop = _shopController.Get())
    if (const ItemModel* tape = shop->GetSelectedTape()) SetTape(*tape);
  // The first level teaches the throw without a gun in the way.
  gameObject().SetActive(model && model->Level > 0);
}

void TapeGun::SetTape(const ItemModel& item) {
  gb::MeshRenderer* renderer = Skinable.Get();
  if (!renderer) return LogMissingPartOnce(engine(), "TapeGun: a gun without a skin renderer; it wears no tape skin");
  if (item.SkinGunMaterial) renderer->SetMaterialAsset(item.SkinGunMaterial);
}

void TapeGun::Rotate(float usedDistance) {
  gb::GameObject* wheel = TapeWheel.Get();
  if (!wheel) return LogMissingPartOnce(engine(), "TapeGun: a gun without a wheel; nothing turns while dragging");
  _targetWheelRotation = wheel->transform().localEulerAngles();
  _targetWheelRotation.z += engine().time().deltaTime * RotationSpeed * usedDistance;
}

void TapeGun::Update() {
  gb::GameObject* wheel = TapeWheel.Get();
  if (!wheel) return;
  gb::Transform& t = wheel->transform();
  const float f = engine().time().deltaTime * kWheelFollowRate;
  glm::quat from = t.localRotation();
  const glm::quat to = gb::EulerToQuat(_targetWheelRotation);
  // The short way round: q and -q are the same turn.
  if (glm::dot(from, to) < 0) from = -from;
  // Blending two unit quaternions shortens the result, hence the normalize.
  t.SetLocalRotation(glm::normalize(from + (to - from) * f));
}

}  // namespace gluebound
