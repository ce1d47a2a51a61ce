/*
 * Makes the interface components known to the type registry by name and ties a canvas to the
 * engine's canvas system. Enabling a canvas adds it to the system, and disabling or destroying it
 * takes it out through the stored `_system` pointer. The rest answers questions about scale and
 * about which canvas governs an object, without touching the last layout's results.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace gb {
namespace {
// The initialiser runs with the program's static initialisation, so no call is needed to register.
// The strings are separate from the member names: renaming a member leaves its registered name as
// it was. The number pairs are ranges given to the registry; code that assigns the public members
// directly does not pass through them.
const bool registered = RegisterType<Canvas>("Canvas")
                            .Field("mode", &Canvas::mode)
                            .Field("referenceResolution", &Canvas::referenceResolution)
                            .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight, 0.0, 1.0)
                            .Field("sortingOrder", &Canvas::sortingOrder)
                            .Field("fitSafeArea", &Canvas::fitSafeArea)
                            .Field("worldSize", &Canvas::worldSize)
                            .Field("worldOffset", &Canvas::worldOffset);
const bool groupRegistered = RegisterType<CanvasGroup>("CanvasGroup")
                                 .Field("alpha", &CanvasGroup::alpha, 0.0, 1.0)
                                 .Field("interactable", &CanvasGroup::interactable)
                                 .Field("blocksPointer", &CanvasGroup::blocksPointer);
const bool imageRegistered = RegisterType<UiImage>("UiImage")
                                 .Field("sprite", &UiImage::sprite)
                                 .Field("color", &UiImage::color)
                                 .Field("filled", &UiImage::filled)
                                 .Field("fillMethod", &UiImage::fillMethod)
                                 .Field("fillAmount", &UiImage::fillAmount, 0.0, 1.0)
                                 .Field("fillFromEnd", &UiImage::fillFromEnd)
                                 .Field("cornerRadius", &UiImage::cornerRadius, 0.0, 10000.0)
                                 .Field("raycastTarget", &UiImage::raycastTarget)
                                 .Field("picture", &UiImage::picture);
const bool textRegistered = RegisterType<UiText>("UiText")
                                .Field("text", &UiText::text)
                                .Field("fontSize", &UiText::fontSize, 1.0, 1000.0)
                                .Field("color", &UiText::color)
                                .Field("align", &UiText::align)
                                .Field("verticalAlign", &UiText::verticalAlign)
                                .Field("richText", &UiText::richText)
                                .Field("autoSize", &UiText::autoSize)
                                .Field("minFontSize", &UiText::minFontSize, 1.0, 1000.0)
                                .Field("raycastTarget", &UiText::raycastTarget)
                                .Field("outlineColor", &UiText::outlineColor)
                                .Field("outlineWidth", &UiText::outlineWidth, 0.0, 100.0);
}  // namespace

// Keeps the system from holding a pointer to a destroyed canvas. `_system` starts as null, so one
// that was never added has nothing to undo.
Canvas::~Canvas() {
  if (_system) _system->Remove(*this);
}

// Looks the system up through the engine, because `_system` may still be null here.
void Canvas::OnEnable() { CanvasSystem::Of(engine()).Add(*this); }

void Canvas::OnDisable() {
  if (_system) _system->Remove(*this);
}

// Works from the given size and the canvas' settings, not from `_scale`, so it can be asked before
// any layout or for a screen other than the real one.
float Canvas::ScaleFor(glm::vec2 screen) const {
  return CanvasScaleFactor(screen, referenceResolution, matchWidthOrHeight);
}

// Walks from the object itself up to the top and lets each canvas found replace the last, so the
// outermost wins. For a label in canvas B inside canvas A it finds B, then A, and returns A.
// Neither the mode nor the enabled state is tested.
Canvas* RootCanvas(const GameObject& object) {
  Canvas* root = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (Canvas* canvas = t->gameObject().GetComponent<Canvas>()) root = canvas;
  return root;
}

}  // namespace gb
