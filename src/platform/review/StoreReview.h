#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gb {

class Engine;

/// What the store's in-app review service answers: its steps are asynchronous and end at a later
/// point of the frame loop (on desktop, the end of the frame they were asked in).
///
/// Back ends: `Desktop` (no store: a request yields a token, a launch completes without any
/// dialog; both logged), and for tests `FailRequest`, `FailLaunch` and `NeverAnswer`.
enum class ReviewBackend { Desktop, FailRequest, FailLaunch, NeverAnswer };

/// One asynchronous step of the review service. `done` turns true at the step's answer; then
/// either `error` is empty (a request carries its `token`) or it says what failed.
struct ReviewOperation {
  enum class Step { Request, Launch };
  Step step = Step::Request;
  bool done = false;
  std::optional<int> token;  ///< a request's review token, once done without error
  std::string error;
};

class StoreReview;

/// A client of the review service, as the store's library makes one per review process.
class ReviewClient {
public:
  explicit ReviewClient(StoreReview& service) : _service(&service) {}
  /// Asks for a review flow: its answer carries a token or an error.
  std::shared_ptr<const ReviewOperation> RequestReviewFlow();
  /// Launches the flow of `token`: it completes whether or not a dialog was shown.
  std::shared_ptr<const ReviewOperation> LaunchReviewFlow(int token);

private:
  StoreReview* _service;
};

/// The platform's review service: makes clients, answers their steps at the frame end, and keeps
/// a record of every answered step (frame and outcome) for reports and tests.
class StoreReview {
public:
  struct Record {
    int frame = 0;
    ReviewOperation::Step step = ReviewOperation::Step::Request;
    std::string outcome;  ///< "token", "launched", or "error: ..."
  };

  ReviewBackend backend = ReviewBackend::Desktop;

  std::unique_ptr<ReviewClient> CreateClient() { return std::make_unique<ReviewClient>(*this); }
  const std::vector<Record>& records() const { return _records; }
  /// Steps asked and not answered yet.
  std::size_t pending() const { return _pending.size(); }

  /// Answers at the end of every frame of `engine` (the platform does it for its engine).
  void Attach(Engine& engine);
  /// Answers every pending step now, as the frame end does; `frame` goes into the record.
  void AnswerPending(int frame);

private:
  friend class ReviewClient;
  std::shared_ptr<const ReviewOperation> Ask(ReviewOperation::Step step, std::optional<int> token);

  std::vector<std::shared_ptr<ReviewOperation>> _pending;
  std::vector<Record> _records;
  int _nextToken = 1;
  std::shared_ptr<int> _attachment;
};

}  // namespace gb
