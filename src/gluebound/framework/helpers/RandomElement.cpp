/*
 * Registers the component for scenes and, on Awake, draws one entry through ListEx and activates
 * the object it refers to.
 */
#include "gluebound/framework/helpers/RandomElement.h"

#include "gluebound/framework/helpers/ListEx.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {

const bool registered =
    gb::RegisterType<RandomElement>("RandomElement").Field("Elements", &RandomElement::Elements);

}  // namespace

void RandomElement::Awake() {
  std::optional<gb::Ref<gb::GameObject>> chosen = ListEx::RandomElement(Elements);
  if (!chosen) return;  // ListEx warned about the empty list
  // The optional only tells that a draw took place; the handle inside can still be null.
  if (gb::GameObject* object = chosen->Get()) {
    object->SetActive(true);
  } else {
    gb::Log::Warning("RandomElement on '" + gameObject().name() + "': the drawn element is not set");
  }
}

}  // namespace gluebound
