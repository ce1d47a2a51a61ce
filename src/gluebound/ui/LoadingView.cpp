/*
 * Shows or hides itself according to whether the game model is in the Loading state, checking once
 * in Awake and again at each state change.
 */
#include "gluebound/ui/LoadingView.h"

#include "gluebound/flow/GameModel.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<LoadingView>("LoadingView").Base<HyperView>();
}  // namespace

void LoadingView::Awake() {
  HyperView::Awake();
  if (!GameModel) return;
  _stateChanged = GameModel->StateChangedEvent.SubscribeScoped([this] { OnStateChanged(); });
  OnStateChanged();
}

void LoadingView::OnDestroy() { _stateChanged.Reset(); }

void LoadingView::OnStateChanged() {
  const bool loading = GameModel->State == GameState::Loading;
  // Show and Hide run only when the visibility has to change, so repeated events do not trigger
  // them again.
  if (loading && !IsViewActive()) Show();
  if (!loading && IsViewActive()) Hide();
}

}  // namespace gluebound
