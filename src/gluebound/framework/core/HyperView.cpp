/*
 * Shows and hides a view's object while keeping a separate active flag. `Show` and `Hide` update
 * the flag, then the object, then call the hook, so hooks see the new state.
 */
#include "gluebound/framework/core/HyperView.h"

#include "gluebound/framework/core/GameModelSource.h"
#include "gluebound/framework/core/HyperCore.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {
namespace {

const bool registered = gb::RegisterType<HyperView>("HyperView")
                            .Field("HideOnAwake", &HyperView::HideOnAwake)
                            .Field("View", &HyperView::View);

}  // namespace

void HyperView::Awake() {
  if (!View && transform().childCount() > 0) View = &transform().GetChild(0)->gameObject();
  // Runs before the lookup below, so an `OnHide` called from here still finds `GameController` and
  // `GameModel` null.
  if (HideOnAwake) Hide();
  if (GameModelSource* source = GameModelSource::Find(gameObject().engine())) {
    GameController = source->Controller();
    GameModel = source->GameModel();
  }
}

void HyperView::Hide() {
  _isActive = false;
  if (View) View->SetActive(false);
  OnHide();
}

void HyperView::Show() {
  _isActive = true;
  if (View) View->SetActive(true);
  OnShow();
}

// Can differ from `IsViewActive`: an inactive parent makes this false after `Show`.
bool HyperView::IsVisible() const { return View && View->activeInHierarchy(); }

void HyperView::Click() { HyperCore::Click(); }

}  // namespace gluebound
