#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gluebound/framework/core/Singleton.h"
#include "gluebound/framework/levels/SceneWrapper.h"
#include "platform/core/Routine.h"
#include "platform/scene/SceneManager.h"

namespace gluebound {

/// Owns the level list, maps the ever-growing level counter onto it and loads level scenes
/// additively over the boot scene. One instance lives in the boot scene (registered as
/// "HyperLoader"; scene fields `Levels`, `WorldIcons`, `bootScenePrefix`).
///
/// A load: the frame's end; every loaded scene whose path lacks `bootScenePrefix` starts
/// unloading and the new scene starts loading; once all of that is done the new scene becomes
/// active, and the callback runs four frame ends later (after `InProcess` turned false and one
/// more frame ended), so the level's objects have been created and started by then. The old
/// level is always gone before the new one is active, so lookups by type never see both.
///
/// A scene that cannot be loaded (no such build index, a defective file) is logged, `InProcess`
/// clears and the first entry of the play order is loaded instead (once), so the flow never
/// waits for a load that will not end.
class HyperLoader : public Singleton<HyperLoader> {
public:
  /// The level list, in list order (the remote remap addresses entries by this order).
  std::vector<SceneWrapper> Levels;
  /// One icon (a texture path under the asset root) per world number.
  std::vector<std::string> WorldIcons;
  /// Entry of the level scene loaded last; empty until the first load has activated its scene.
  std::optional<SceneWrapper> CurrentLevel;
  /// True from the start of a load until its scene has been active for three frame ends.
  bool InProcess = false;
  /// The loaded level scene; null before the first load.
  gb::Scene* loadedLevelScene = nullptr;
  /// Last requested level counter (or build index, for a load by build index).
  int loadedLevel = 0;
  /// Scenes whose path contains this are never unloaded.
  std::string bootScenePrefix = "Boot";

  using Callback = std::function<void()>;

  /// Frame ends from the new level scene becoming active to the callback (the game controller's
  /// start menu), the last of them after `InProcess` turned false: by then every object of the
  /// level has woken, started and run a few frames.
  static constexpr int kFrameEndsBeforeStartMenu = 4;

  /// Loads the entry that level counter `level` plays. Returns false, after logging, when nothing
  /// was started: a load is in process, or the list is empty.
  bool LoadLevel(int level, Callback callback = {});
  /// Loads the first entry (list order) whose `ix` is `ix`. Returns false, after logging, when a
  /// load is in process or no entry has that build index (then nothing is loaded).
  bool LoadLevelByBuildIndex(int ix, Callback callback = {});

  /// The entry level counter `levelIx` plays, or null for an empty list. The play order is the
  /// list sorted by `order` (stable). Below n (the entry count) the counter is the position; from
  /// n on the last c positions (c = the number of `cycle` entries) repeat:
  /// (n - c) + ((levelIx - (n - c)) mod c). Without `cycle` entries the last entry repeats.
  /// Negative counters count as 0. The pointer is valid until `Levels` changes.
  const SceneWrapper* findSceneByLevelIx(int levelIx) const;
  /// Indexes into `Levels` in play order: sorted by `order`, equal orders in list order.
  std::vector<std::size_t> PlayOrder() const;
  /// The first entry (list order) that loads build index `ix`, or null.
  const SceneWrapper* FindEntryByBuildIndex(int ix) const;
  /// The world after `currentWorldIx` among the worlds of the `cycle` entries (ascending,
  /// wrapping); the first of them when `currentWorldIx` is not one; `currentWorldIx` itself when
  /// no entry cycles.
  int findNextWorldIx(int currentWorldIx) const;

  /// Applies the remote remap "S_LEVEL_LOADER": {"levels": [v0, v1, ...]}, one value per entry in
  /// list order; entry i then loads build index clamp(v_i + first level scene, first level scene,
  /// last scene of the build), the level scenes being those the build list names. Logged and
  /// refused as a whole, the list unchanged, when the text is empty ("{}"), does not parse, holds
  /// a value that is not a 32-bit integer, holds another count of values than the list has
  /// entries, or a clamped target is not a level scene (a development scene after the levels).
  /// Returns true when the remap was applied.
  bool TryBuildLevelsFromRemoteJson();

  /// Starts unloading every loaded scene whose path does not contain `bootScenePrefix`.
  std::vector<std::shared_ptr<gb::AsyncOperation>> UnloadActiveLevels();

  /// Development tools: the level list file, {"Items": [...]} pretty-printed. Without a path,
  /// `<asset root>/Resources/levels.json`.
  bool saveLevelList() const;
  bool saveLevelList(const std::filesystem::path& file) const;
  /// Replaces `Levels` with the file's entries and renumbers `order` 0, 1, 2 ... in file order.
  /// A missing or unreadable file changes nothing (an unreadable one logs a warning).
  bool loadLevelList();
  bool loadLevelList(const std::filesystem::path& file);

  void OnDisable() override;

private:
  bool StartLoad(int buildIndex, const SceneWrapper& entry, Callback callback);
  gb::Routine LoadRoutine(int levelIndex, SceneWrapper levelScene, Callback callback, bool mayFallBack);
  std::filesystem::path LevelListPath() const;

  gb::RoutineHandle _loading;
};

}  // namespace gluebound
