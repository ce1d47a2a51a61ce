/*
 * Registers the button's `interactable` field by name and maps visibility onto its object's active
 * state, so hiding deactivates the whole object.
 */
#include "platform/ui/UiButton.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {
namespace {
const bool registered = RegisterType<UiButton>("UiButton").Field("interactable", &UiButton::interactable);
}  // namespace

bool UiButton::visible() const { return gameObject().activeSelf(); }

void UiButton::SetVisible(bool visible) { gameObject().SetActive(visible); }

}  // namespace gb
