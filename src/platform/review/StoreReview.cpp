/*
 * Queues the steps a client asks for and answers them in a batch, by default when a frame ends.
 * The client and the queue share each operation object, so the caller polls `done` on the pointer
 * it was handed. `Attach` must run for answers to come without a direct call to `AnswerPending`.
 */
#include "platform/review/StoreReview.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace gb {

std::shared_ptr<const ReviewOperation> ReviewClient::RequestReviewFlow() {
  return _service->Ask(ReviewOperation::Step::Request, std::nullopt);
}

std::shared_ptr<const ReviewOperation> ReviewClient::LaunchReviewFlow(int token) {
  return _service->Ask(ReviewOperation::Step::Launch, token);
}

std::shared_ptr<const ReviewOperation> StoreReview::Ask(ReviewOperation::Step step, std::optional<int> token) {
  auto operation = std::make_shared<ReviewOperation>();
  operation->step = step;
  operation->token = token;
  _pending.push_back(operation);
  Log::Info(step == ReviewOperation::Step::Request ? "review: review flow requested" : "review: review flow launched");
  return operation;
}

void StoreReview::Attach(Engine& engine) {
  // The handler holds only a weak pointer to this token, so it does nothing once the service is
  // destroyed or attached again, and tests that before touching `this`.
  _attachment = std::make_shared<int>(0);
  std::weak_ptr<int> alive = _attachment;
  engine.AddPhaseHandler(FramePhase::FrameEnd, [this, alive, &engine] {
    if (!alive.expired() && !_pending.empty()) AnswerPending(engine.time().frameCount);
  });
}

void StoreReview::AnswerPending(int frame) {
  // Returning before the swap keeps the steps queued, so a later change of `backend` still answers
  // them.
  if (backend == ReviewBackend::NeverAnswer) return;
  std::vector<std::shared_ptr<ReviewOperation>> answering;
  answering.swap(_pending);
  for (const auto& op : answering) {
    const bool request = op->step == ReviewOperation::Step::Request;
    if (request && backend == ReviewBackend::FailRequest) op->error = "the store refused the review request";
    if (!request && backend == ReviewBackend::FailLaunch) op->error = "the review flow could not be launched";
    // Only a successful request uses up a number: tokens run 1, 2, 3, and a failed request leaves
    // no gap.
    if (request) op->token = op->error.empty() ? std::optional<int>(_nextToken++) : std::nullopt;
    op->done = true;
    std::string outcome = !op->error.empty() ? "error: " + op->error : request ? "token" : "launched";
    Log::Info(std::string("review: ") + (request ? "request" : "launch") + " answered: " + outcome +
              (request || !op->error.empty() ? "" : " (no store here: no dialog)"));
    _records.push_back({frame, op->step, std::move(outcome)});
  }
}

}  // namespace gb
