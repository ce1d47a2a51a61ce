#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/PointerHandler.h"

namespace gb {

/// A horizontal pager: the active children of its object are pages, each as large as the pager's
/// rectangle, side by side. A drag scrolls them; at release it snaps to the nearest page (or the
/// next one along a flick) and glides there. `GoToPage` jumps, with or without the glide.
class PagedScroll : public Component, public PointerHandler {
public:
  /// Canvas units per second above which a release counts as a flick.
  float flickSpeed = 1500.0f;
  /// How fast the glide closes in on its page: the fraction of the way left covered per second
  /// is 1 - exp(-snapSharpness).
  float snapSharpness = 12.0f;
  Event<int> onPageChanged;

  int pageCount() const;
  /// The page it shows or glides to.
  int currentPage() const { return _targetPage; }
  /// Scroll position in pages (1.5: halfway between the second and the third).
  float position() const { return _position; }
  /// Out-of-range pages are clamped to the ones that exist.
  void GoToPage(int page, bool glide = true);

  bool wantsDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void Update() override;

private:
  float PageWidthPixels() const;
  void SetTarget(int page);

  float _position = 0.0f;
  int _targetPage = 0;
  bool _dragging = false;
  float _dragStartPosition = 0.0f;
  int _dragStartPage = 0;
  float _velocity = 0.0f;  // pages per second, towards later pages
};

}  // namespace gb
