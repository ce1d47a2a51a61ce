/*
 * Turns drags and page requests into a scroll position measured in pages, and glides that position
 * to a target page. A press records the starting position and page, each drag moves the position
 * and measures its speed, and the release lets `SnapPage` choose the target. `Update` does the
 * gliding and stays idle while a drag is held. Both `GoToPage` and the release go through
 * `SetTarget`, which clamps the page and raises the event only on a change.
 */
#include "platform/ui/PagedScroll.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PageSnap.h"
#include "platform/ui/UiRect.h"

namespace gb {
namespace {
const bool registered = RegisterType<PagedScroll>("PagedScroll")
                            .Field("flickSpeed", &PagedScroll::flickSpeed, 0.0, 1e6)
                            .Field("snapSharpness", &PagedScroll::snapSharpness, 0.1, 1000.0);
}  // namespace

int PagedScroll::pageCount() const {
  int count = 0;
  for (const Transform* child : transform().children())
    if (child->gameObject().activeSelf()) ++count;
  return count;
}

float PagedScroll::PageWidthPixels() const {
  const UiRect* rect = gameObject().GetComponent<UiRect>();
  return rect ? rect->rect().size().x : 0.0f;
}

void PagedScroll::SetTarget(int page) {
  int clamped = std::clamp(page, 0, std::max(0, pageCount() - 1));
  if (clamped == _targetPage) return;
  _targetPage = clamped;
  onPageChanged.Raise(clamped);
}

// Clearing `_dragging` makes the rest of a held press do nothing, so it can't override this page.
// Without the glide the position jumps only after `onPageChanged` was raised.
void PagedScroll::GoToPage(int page, bool glide) {
  _dragging = false;
  SetTarget(page);
  if (!glide) _position = static_cast<float>(_targetPage);
}

void PagedScroll::OnPointerDown(const PointerEvent&) {
  _dragging = true;
  _dragStartPosition = _position;
  _dragStartPage = _targetPage;
  _velocity = 0.0f;
}

void PagedScroll::OnDrag(const PointerEvent& e) {
  float width = PageWidthPixels();
  if (!_dragging || width <= 0) return;
  float last = static_cast<float>(std::max(0, pageCount() - 1));
  // Dragging to the left brings later pages in; past the ends the content follows at a third.
  float wanted = _dragStartPosition - (e.position.x - e.pressPosition.x) / width;
  float inside = std::clamp(wanted, 0.0f, last);
  // A pull to -0.3 pages shows as -0.1.
  float next = inside + (wanted - inside) / 3.0f;
  float dt = Time::unscaledDeltaTime();
  if (dt > 0) _velocity = (next - _position) / dt;
  _position = next;
}

void PagedScroll::OnPointerUp(const PointerEvent&) {
  if (!_dragging) return;
  _dragging = false;
  float width = PageWidthPixels();
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  float scale = canvas ? canvas->scaleFactor() : 1.0f;
  // The flick threshold is in canvas units: convert it to pages per second at this width.
  float flickPages = width > 0 ? flickSpeed * scale / width : 0.0f;
  // Positions are already in pages, hence the page width of 1.
  SetTarget(SnapPage(_position, 1.0f, pageCount(), _dragStartPage, _velocity, flickPages));
}

void PagedScroll::Update() {
  if (_dragging) return;
  float target = static_cast<float>(_targetPage);
  float left = target - _position;
  if (std::abs(left) < 0.001f) {
    _position = target;
    return;
  }
  // The exponential keeps the glide independent of frame rate: two short frames cover what one
  // long frame does.
  _position += left * (1.0f - std::exp(-snapSharpness * Time::unscaledDeltaTime()));
}

}  // namespace gb
