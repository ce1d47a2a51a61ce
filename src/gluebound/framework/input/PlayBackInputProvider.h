#pragma once

#include <vector>

#include "gluebound/framework/input/IInputProvider.h"
#include "gluebound/framework/input/InputSnapshot.h"

namespace gluebound {

/// Answers the pointer from a recorded history (development replays); keys stay live, they are
/// not recorded. The button argument is ignored: only button 0 was recorded.
class PlayBackInputProvider : public IInputProvider {
public:
  explicit PlayBackInputProvider(std::vector<InputSnapshot> snapshots) : history(std::move(snapshots)) {}

  std::vector<InputSnapshot> history;

  /// The snapshot for now (time since level load): scanning from the last snapshot to the first,
  /// the first one in array order whose time is later than now; if none is, the first snapshot.
  /// An empty history answers a snapshot with nothing pressed at (0, 0, 0).
  ///
  /// Times are compared in float, as the recorder stores them: replayed at the recording's frame
  /// times, frame k always answers from snapshot k + 1 (the first later one), so the replay steps
  /// through the snapshots one by one and never skips or repeats a press. A double comparison
  /// would flip between k and k + 1 with the rounding of each stored time.
  InputSnapshot GetSnapshot() const;

  glm::vec3 mousePosition() const override { return GetSnapshot().inputPosition; }
  bool GetMouseButtonUp(int) const override { return GetSnapshot().inputUp; }
  bool GetMouseButton(int) const override { return GetSnapshot().inputHeldDown; }
  bool GetMouseButtonDown(int) const override { return GetSnapshot().inputDown; }
  bool GetKeyDown(gb::Key key) const override;
  bool GetKeyUp(gb::Key key) const override;
};

}  // namespace gluebound
