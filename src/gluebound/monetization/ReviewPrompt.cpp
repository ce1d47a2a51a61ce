/*
 * Asks the player for a store review when a completed level brings the model to the level set by
 * DVR::REVIEW_LEVEL(). Awake subscribes to the model's state changes, OnStateChanged picks the
 * moment, and ReviewProcess runs as a coroutine that first requests a token and then launches the
 * review with it. Note records the outcome of each finished step.
 */
#include "gluebound/monetization/ReviewPrompt.h"

#include "gluebound/flow/GameController.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/remote/DVR.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

void ReviewPrompt::Awake() {
  game = engine().FindObjectOfTypePreferActive<GameController>();
  _model = game ? game->GameModel() : nullptr;
  if (!_model) {
    gb::Log::Warning("ReviewPrompt: no game controller with a model; the review is never asked for");
    return;
  }
  gb::Ref<ReviewPrompt> self(this);
  _subscription = _model->StateChangedEvent.SubscribeScoped([self] {
    if (self) self->OnStateChanged();
  });
}

void ReviewPrompt::OnDestroy() { _subscription.Reset(); }

void ReviewPrompt::OnStateChanged() {
  if (!_model || _model->State != GameState::LevelCompleted) return;
  // Level is already one ahead after a win, so a REVIEW_LEVEL of 5 asks once level 4 is completed.
  // _running refuses a second process while one still waits on an operation.
  if (DVR::REVIEW_LEVEL() != _model->Level || _running) return;
  StartRoutine(ReviewProcess());
}

void ReviewPrompt::Note(const gb::ReviewOperation& op) {
  const bool request = op.step == gb::ReviewOperation::Step::Request;
  _steps.push_back({engine().time().frameCount, _model ? _model->Level : 0, request ? "request" : "launch",
                    !op.error.empty() ? "error: " + op.error : request ? "token" : "launched"});
}

gb::Routine ReviewPrompt::ReviewProcess() {
  _running = true;
  reviewManager = engine().platform().review().CreateClient();
  // The predicates hold plain pointers: the operations stay alive in this frame's locals.
  const std::shared_ptr<const gb::ReviewOperation> request = reviewManager->RequestReviewFlow();
  const gb::ReviewOperation* asked = request.get();
  co_await gb::WaitUntil([asked] { return asked->done; });
  Note(*request);
  // A failed request ends the process here with the flag cleared, so a later matching state change
  // can start another.
  if (!request->error.empty()) {
    _running = false;
    co_return;
  }
  playReviewInfo = request->token;
  if (playReviewInfo) {
    const std::shared_ptr<const gb::ReviewOperation> launch = reviewManager->LaunchReviewFlow(*playReviewInfo);
    const gb::ReviewOperation* launched = launch.get();
    co_await gb::WaitUntil([launched] { return launched->done; });
    Note(*launch);
  }
  // The token serves one launch only; the next process requests its own.
  playReviewInfo.reset();
  _running = false;
}

static const bool registered = gb::RegisterType<ReviewPrompt>("ReviewPrompt");

}  // namespace gluebound
