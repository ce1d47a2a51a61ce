#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/review/StoreReview.h"

namespace gluebound {

class GameController;
class GameModel;

/// Asks the store's review service for its rating dialog once in the game's life: right after
/// the victory that brings the level counter to "I_REVIEW_LEVEL" (default 3). The store decides
/// whether a dialog shows; the game learns nothing about it and goes on. Lives in the boot scene
/// (registered as "ReviewPrompt").
///
/// The process runs beside the victory screen: a new client requests a flow; an error ends it
/// quietly; a token is launched; then the token is forgotten. A service that never answers only
/// leaves the routine waiting.
class ReviewPrompt : public gb::Component {
public:
  /// One step of a review process, as the run's report shows it.
  struct Step {
    int frame = 0;
    int level = 0;        ///< `GameModel.Level` when the step was answered
    std::string step;     ///< "request" or "launch"
    std::string outcome;  ///< "token", "launched", or "error: ..."
  };

  gb::Ref<GameController> game;
  std::unique_ptr<gb::ReviewClient> reviewManager;
  std::optional<int> playReviewInfo;

  const std::vector<Step>& steps() const { return _steps; }
  /// A review process is waiting for the service.
  bool running() const { return _running; }

  void Awake() override;
  void OnDestroy() override;

private:
  void OnStateChanged();
  gb::Routine ReviewProcess();
  void Note(const gb::ReviewOperation& op);

  GameModel* _model = nullptr;
  gb::ScopedSubscription<> _subscription;
  std::vector<Step> _steps;
  bool _running = false;
};

}  // namespace gluebound
