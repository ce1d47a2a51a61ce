#include "platform/ui/CanvasSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

#include <glm/geometric.hpp>

#include "platform/context/Platform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PagedScroll.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace gb {
namespace {

// A press that moves this far (pixels) has become a drag: the click it began is off.
constexpr float kDragThreshold = 12.0f;

ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
  ScreenRect r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
  r.max = glm::max(r.max, r.min);
  return r;
}

bool IsPointerTarget(const GameObject& object) {
  if (const UiImage* image = object.GetComponent<UiImage>(); image && image->enabled() && image->raycastTarget)
    return true;
  if (const UiText* text = object.GetComponent<UiText>(); text && text->enabled() && text->raycastTarget) return true;
  for (PointerHandler* handler : object.GetComponents<PointerHandler>())
    if (dynamic_cast<Component*>(handler)->enabled()) return true;
  return false;
}

/// An enabled handler on `object` (the first one), or null.
PointerHandler* EnabledHandler(const GameObject& object, bool forDrag) {
  for (PointerHandler* handler : object.GetComponents<PointerHandler>()) {
    if (!dynamic_cast<Component*>(handler)->enabled()) continue;
    if (forDrag && !handler->wantsDrag()) continue;
    return handler;
  }
  return nullptr;
}

bool ElementOfOrder(const std::pair<const GameObject*, std::size_t>& a,
                    const std::pair<const GameObject*, std::size_t>& b) {
  if (a.first != b.first) return std::less<const GameObject*>{}(a.first, b.first);
  return a.second < b.second;
}

}  // namespace

CanvasSystem& CanvasSystem::Of(Engine& engine) {
  if (auto* system = engine.FindService<CanvasSystem>()) return *system;
  return engine.AddService(std::make_unique<CanvasSystem>(engine));
}

CanvasSystem::CanvasSystem(Engine& engine) : _engine(engine) {
  // After LateUpdate, so that the rectangles follow this frame's moves before anything is hit.
  _phaseHandler = engine.AddPhaseHandler(FramePhase::Animation, [this] {
    Layout();
    HandlePointer();
  });
}

CanvasSystem::~CanvasSystem() {
  _engine.RemovePhaseHandler(_phaseHandler);
  for (Canvas* c : _canvases) c->_system = nullptr;
}

void CanvasSystem::Add(Canvas& canvas) {
  canvas._system = this;
  _canvases.push_back(&canvas);
}

void CanvasSystem::Remove(Canvas& canvas) {
  std::erase(_canvases, &canvas);
  canvas._system = nullptr;
}

bool CanvasSystem::PlaceCanvas(Canvas& canvas) {
  const Screen& screen = _engine.platform().screen();
  glm::vec2 size = screen.size();
  canvas._scale = canvas.ScaleFor(size);
  canvas._hidden = false;
  if (canvas.mode == CanvasMode::Screen) {
    canvas._rect = canvas.fitSafeArea ? ScreenRect{screen.safeMin(), screen.safeMax()} : ScreenRect{{0, 0}, size};
    return true;
  }
  Camera* camera = Camera::main(_engine);
  glm::vec3 point = camera ? camera->WorldToScreenPoint(canvas.transform().position()) : glm::vec3(0, 0, -1);
  if (point.z <= 0) {
    canvas._hidden = true;
    return false;
  }
  glm::vec2 centre = glm::vec2(point) + canvas.worldOffset * canvas._scale;
  glm::vec2 half = canvas.worldSize * canvas._scale * 0.5f;
  canvas._rect = {centre - half, centre + half};
  return true;
}

void CanvasSystem::Layout() {
  // Every frame: the lists keep their storage, so a steady interface lays out without allocating.
  _elements.clear();
  _elementOf.clear();
  _roots.clear();
  for (Canvas* canvas : _canvases) {
    if (!canvas->isActiveAndEnabled()) continue;
    // A canvas inside another is laid out as an ordinary rectangle of the outer one.
    const Transform* parent = canvas->transform().parent();
    if (parent && parent->gameObject().GetComponentInParent<Canvas>()) continue;
    // After the roots of the same order: canvases that tie keep the order they were added in.
    auto at = std::upper_bound(_roots.begin(), _roots.end(), canvas, [](const Canvas* a, const Canvas* b) {
      return a->sortingOrder < b->sortingOrder;
    });
    _roots.insert(at, canvas);
  }
  for (Canvas* canvas : _roots) {
    if (!PlaceCanvas(*canvas)) continue;
    const bool keepsToSafeArea = canvas->mode == CanvasMode::Screen && canvas->fitSafeArea;
    _safeAreaRoot = keepsToSafeArea ? &canvas->gameObject() : nullptr;
    _wholeScreen = {{0, 0}, glm::vec2(_engine.platform().screen().size())};
    Visit(canvas->gameObject(), canvas->_rect, true, canvas->_rect, 1.0f, true, true, canvas->_scale);
  }
  std::sort(_elementOf.begin(), _elementOf.end(), ElementOfOrder);
}

void CanvasSystem::Visit(GameObject& object, const ScreenRect& outer, bool placed, const ScreenRect& clip,
                         float alpha, bool interactable, bool blocks, float scale) {
  if (!object.activeInHierarchy()) return;
  // `outer` is the parent's rectangle, or, when `placed`, this object's own (a canvas root, a page).
  UiRect* uiRect = object.GetComponent<UiRect>();
  ScreenRect rect = outer;
  if (uiRect && !placed) rect = uiRect->layout().Resolve(outer, scale);
  const glm::vec3 local = object.transform().localScale();
  if (local.x != 1.0f || local.y != 1.0f) {
    // A scaled object (a pressed button's bump, a pop) grows about its pivot, with its tree.
    const glm::vec2 factor(local.x, local.y);
    const glm::vec2 at = rect.min + rect.size() * (uiRect ? uiRect->pivot : glm::vec2(0.5f));
    const glm::vec2 a = at + (rect.min - at) * factor;
    const glm::vec2 b = at + (rect.max - at) * factor;
    rect = {glm::min(a, b), glm::max(a, b)};
    scale *= 0.5f * (std::abs(factor.x) + std::abs(factor.y));
  }
  if (uiRect) uiRect->_rect = rect;
  for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
    if (!group->enabled()) continue;
    alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    interactable = interactable && group->interactable;
    blocks = blocks && group->blocksPointer;
  }
  _elementOf.push_back({&object, _elements.size()});
  _elements.push_back({&object, rect, clip, alpha, interactable, blocks, IsPointerTarget(object), scale});

  const PagedScroll* pager = object.GetComponent<PagedScroll>();
  if (pager && pager->enabled()) {
    // Pages sit side by side at the pager's size, seen through its rectangle.
    ScreenRect inner = Intersect(clip, rect);
    float width = rect.size().x;
    int index = 0;
    for (Transform* child : object.transform().children()) {
      if (!child->gameObject().activeSelf()) continue;
      glm::vec2 shift{(static_cast<float>(index++) - pager->position()) * width, 0.0f};
      Visit(child->gameObject(), {rect.min + shift, rect.max + shift}, true, inner, alpha, interactable, blocks, scale);
    }
    return;
  }
  for (Transform* child : object.transform().children()) {
    GameObject& inner = child->gameObject();
    const UiRect* innerRect = &object == _safeAreaRoot ? inner.GetComponent<UiRect>() : nullptr;
    if (innerRect && innerRect->ignoreSafeArea)
      Visit(inner, _wholeScreen, false, _wholeScreen, alpha, interactable, blocks, scale);
    else
      Visit(inner, rect, false, clip, alpha, interactable, blocks, scale);
  }
}

const UiElement* CanvasSystem::HitTest(glm::vec2 point) const {
  for (auto it = _elements.rbegin(); it != _elements.rend(); ++it) {
    if (!it->pointerTarget || !it->blocksPointer) continue;
    if (it->rect.Contains(point) && it->clip.Contains(point)) return &*it;
  }
  return nullptr;
}

const UiElement* CanvasSystem::ElementOf(const GameObject& object) const {
  // The last element made for the object, should it have been visited twice.
  auto after = std::upper_bound(_elementOf.begin(), _elementOf.end(), &object,
                                [](const GameObject* o, const std::pair<const GameObject*, std::size_t>& entry) {
                                  return std::less<const GameObject*>{}(o, entry.first);
                                });
  if (after == _elementOf.begin() || std::prev(after)->first != &object) return nullptr;
  return &_elements[std::prev(after)->second];
}

PointerHandler* CanvasSystem::HandlerFor(const UiElement* element, bool forDrag, GameObject** owner) const {
  *owner = nullptr;
  if (!element) return nullptr;
  for (Transform* t = &element->object->transform(); t; t = t->parent()) {
    GameObject& object = t->gameObject();
    const UiElement* found = ElementOf(object);
    if (!found) break;  // above the canvas
    if (PointerHandler* handler = EnabledHandler(object, forDrag)) {
      // The nearest handler decides: one that is switched off takes the press and does nothing
      // with it, instead of handing it to whatever lies behind its panel.
      if (!handler->acceptsPointer() || !found->interactable) {
        if (forDrag) continue;
        return nullptr;
      }
      *owner = &object;
      return handler;
    }
  }
  return nullptr;
}

PointerHandler* CanvasSystem::Live(const Ref<GameObject>& object, bool forDrag) const {
  GameObject* o = object.Get();
  if (!o || !o->activeInHierarchy()) return nullptr;
  PointerHandler* handler = EnabledHandler(*o, forDrag);
  return handler && handler->acceptsPointer() ? handler : nullptr;
}

void CanvasSystem::HandlePointer() {
  const PointerState& pointer = _engine.platform().input().pointer();
  const UiElement* under = HitTest(pointer.position);
  _pointerOverInterface = under != nullptr;
  PointerEvent event{pointer.position, _pressPosition};

  if (pointer.down) {
    GameObject* owner = nullptr;
    GameObject* dragOwner = nullptr;
    PointerHandler* pressHandler = HandlerFor(under, false, &owner);
    HandlerFor(under, true, &dragOwner);
    _pressed = owner;
    _dragged = dragOwner;
    _pressPosition = _lastDragPosition = pointer.position;
    _clickCancelled = false;
    event.pressPosition = _pressPosition;
    if (pressHandler) pressHandler->OnPointerDown(event);
    // A drag handler behind the pressed one hears the press too, so it knows where the drag began.
    if (dragOwner && dragOwner != owner)
      if (PointerHandler* dragHandler = Live(_dragged, true)) dragHandler->OnPointerDown(event);
  }

  // Drags are sent when the pointer moved: a pager measures its flick from them.
  if ((pointer.held || pointer.up) && !pointer.down && pointer.position != _lastDragPosition) {
    _lastDragPosition = pointer.position;
    bool moved = glm::length(pointer.position - _pressPosition) > kDragThreshold;
    if (PointerHandler* dragHandler = Live(_dragged, true)) {
      if (_dragged.Get() == _pressed.Get()) {
        dragHandler->OnDrag(event);
      } else if (moved || _clickCancelled) {
        _clickCancelled = true;
        dragHandler->OnDrag(event);
      }
    }
  }

  if (pointer.up) {
    PointerHandler* pressHandler = Live(_pressed, false);
    if (pressHandler) pressHandler->OnPointerUp(event);
    GameObject* dragObject = _dragged.Get();
    if (dragObject && dragObject != _pressed.Get())
      if (PointerHandler* dragHandler = Live(_dragged, true)) dragHandler->OnPointerUp(event);
    if (pressHandler && !_clickCancelled) {
      GameObject* releasedOver = nullptr;
      HandlerFor(HitTest(pointer.position), false, &releasedOver);
      if (releasedOver && releasedOver == _pressed.Get()) pressHandler->OnPointerClick(event);
    }
    _pressed = nullptr;
    _dragged = nullptr;
  }
}

}  // namespace gb
