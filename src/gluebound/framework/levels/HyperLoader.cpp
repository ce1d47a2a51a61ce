/*
 * Turns a level counter or a build index into a level scene and swaps it in, leaving scenes that
 * match the boot prefix loaded. Both kinds of request pick an entry of Levels, the list that the
 * remote remap, the list file and the play-order lookups share, and pass it to a routine that
 * unloads the old level, loads the new one and then runs the callback. InProcess is the gate: the
 * routine raises it, and requests are refused until it falls. A remap or a new list file affects
 * later choices, not the entry a running load already holds.
 */
#include "gluebound/framework/levels/HyperLoader.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <numeric>
#include <set>
#include <sstream>
#include <string>

#include "gluebound/framework/levels/LevelListFile.h"
#include "gluebound/framework/levels/LevelsDataWrapper.h"
#include "gluebound/framework/remote/DVR.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/files/FileText.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {

// Filled during static initialisation. LevelListFile::Parse looks up the SceneWrapper table
// registered here and takes its accepted keys and the bounds on ix from it.
const bool registered =
    gb::RegisterType<SceneWrapper>("SceneWrapper")
        .Field("scene", &SceneWrapper::scene)
        .Field("world", &SceneWrapper::world)
        .Field("cycle", &SceneWrapper::cycle)
        .Field("bonus", &SceneWrapper::bonus)
        .Field("boss", &SceneWrapper::boss)
        .Field("tutorial", &SceneWrapper::tutorial)
        .Field("ix", &SceneWrapper::ix, 0, 1 << 20)
        .Field("order", &SceneWrapper::order) &&
    gb::RegisterType<HyperLoader>("HyperLoader")
        .Field("Levels", &HyperLoader::Levels)
        .Field("WorldIcons", &HyperLoader::WorldIcons)
        .Field("bootScenePrefix", &HyperLoader::bootScenePrefix);

const char* const kRemoteFailed = "Build levels from remote json failed. ";

}  // namespace

// --- play order ----------------------------------------------------------------------------------

const SceneWrapper* HyperLoader::findSceneByLevelIx(int levelIx) const {
  const int n = static_cast<int>(Levels.size());
  if (n == 0) return nullptr;
  const int c = static_cast<int>(std::count_if(Levels.begin(), Levels.end(), [](const SceneWrapper& w) { return w.cycle; }));

  // The list is played once, then its last c entries loop. (A formula on c alone maps low
  // counters into the loop as soon as the looping part is not more than half the list.)
  const int level = std::max(levelIx, 0);
  // Worked example with n = 5 and c = 2, so head = 3: counters 0 to 4 give positions 0 to 4, then
  // 5 gives 3 + (5 - 3) % 2 = 3, 6 gives 4 and 7 gives 3 again.
  int position;
  if (level < n) {
    position = level;
  } else if (c == 0) {
    // This branch also keeps the modulo below from dividing by zero.
    position = n - 1;
  } else {
    const int head = n - c;
    position = head + (level - head) % c;
  }
  // The position counts in play order, so it is translated to a list index first. The result
  // points into Levels itself, not into a copy.
  return &Levels[PlayOrder()[static_cast<std::size_t>(position)]];
}

// Sorts indexes instead of entries, because the remote remap relies on Levels keeping its list
// order. Orders {2, 0, 0} give {1, 2, 0}: the two equal keys stay in list order. The result is
// computed anew on each call, so a changed list needs no refresh.
std::vector<std::size_t> HyperLoader::PlayOrder() const {
  std::vector<std::size_t> ordered(Levels.size());
  std::iota(ordered.begin(), ordered.end(), std::size_t{0});
  std::stable_sort(ordered.begin(), ordered.end(),
                   [&](std::size_t a, std::size_t b) { return Levels[a].order < Levels[b].order; });
  return ordered;
}

// Several entries can share a build index, for example after a remap clamps two values to the last
// scene; the earliest one in the list then answers.
const SceneWrapper* HyperLoader::FindEntryByBuildIndex(int ix) const {
  auto it = std::find_if(Levels.begin(), Levels.end(), [ix](const SceneWrapper& w) { return w.ix == ix; });
  return it == Levels.end() ? nullptr : &*it;
}

// The set removes duplicate worlds and sorts them. With cycling worlds {1, 2, 4}, world 2 leads to
// 4, world 4 wraps to 1, and world 3, which is not in the set, also gives 1.
int HyperLoader::findNextWorldIx(int currentWorldIx) const {
  std::set<int> worlds;
  for (const SceneWrapper& w : Levels)
    if (w.cycle) worlds.insert(w.world);
  if (worlds.empty()) return currentWorldIx;
  auto it = worlds.find(currentWorldIx);
  if (it == worlds.end()) return *worlds.begin();
  ++it;
  return it == worlds.end() ? *worlds.begin() : *it;
}

// --- remote remap --------------------------------------------------------------------------------

bool HyperLoader::TryBuildLevelsFromRemoteJson() {
  const std::string text = DVR::LEVEL_LOADER();
  const auto first = text.find_first_not_of(" \t\r\n");
  // Outer whitespace is ignored, so " {} " counts as empty too. This is the normal case without a
  // remap, since "{}" is the key's built-in default, and it is logged as information rather than
  // as an error.
  if (first == std::string::npos || text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1) == "{}") {
    gb::Log::Info("Build levels from remote json skipped. Data from JSON is empty");
    return false;
  }

  LevelsDataWrapper data;
  try {
    data = LevelsDataWrapper::Parse(text);
  } catch (const std::exception& e) {
    gb::Log::Error(std::string(kRemoteFailed) + e.what());
    return false;
  }
  // Values are matched to entries by index alone, so a different count would leave entries without
  // a value or values without an entry.
  if (data.levels.size() != Levels.size()) {
    gb::Log::Error(
        "Build levels from remote json failed. The amount of data does not match the number of levels. Fallback to "
        "default");
    return false;
  }

  // Value v selects the v-th level scene of the build, clamped into the build. The clamp cannot
  // tell a level from a development scene listed after the levels, so a target outside the build
  // list's level scenes refuses the whole remap: one wrong value must not half-apply it.
  const gb::BuildList& build = engine().scenes().buildList();
  if (!build.HasLevelScenes()) {
    gb::Log::Error(std::string(kRemoteFailed) + "The build list names no level scenes. Fallback to default");
    return false;
  }
  const std::int64_t lastScene = engine().scenes().sceneCountInBuildSettings() - 1;
  std::vector<int> remapped(data.levels.size());
  for (std::size_t i = 0; i < data.levels.size(); ++i) {
    // The sum is formed in 64 bits because a value near the 32-bit limit plus firstLevel would
    // overflow an int. With firstLevel = 1 and lastScene = 4, value 2 selects 3, value 9 is
    // clamped to 4 and value -3 to 1.
    const int ix = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{data.levels[i]} + build.firstLevel,
                                                             build.firstLevel, lastScene));
    if (!build.IsLevelScene(ix)) {
      gb::Log::Error(std::string(kRemoteFailed) + "levels[" + std::to_string(i) +
                     "] = " + std::to_string(data.levels[i]) + " selects build index " + std::to_string(ix) +
                     ", which is not a level scene. Fallback to default");
      return false;
    }
    remapped[i] = ix;
  }
  // Reached only once every target has passed, so a refusal above leaves Levels untouched. Only ix
  // changes; names, worlds, flags and order stay with their entries.
  for (std::size_t i = 0; i < remapped.size(); ++i) Levels[i].ix = remapped[i];
  gb::Log::Info("Build levels from remote json applied: " + text);
  return true;
}

// --- loading -------------------------------------------------------------------------------------

bool HyperLoader::LoadLevel(int level, Callback callback) {
  if (InProcess) {
    gb::Log::Error("HyperLoader: level " + std::to_string(level) + " requested while a load is in process; ignored");
    return false;
  }
  const SceneWrapper* entry = findSceneByLevelIx(level);
  if (!entry) {
    gb::Log::Error("HyperLoader: the level list is empty; level " + std::to_string(level) + " cannot be loaded");
    return false;
  }
  // Set only after both refusals, so a rejected request keeps the previous value.
  loadedLevel = level;
  return StartLoad(entry->ix, *entry, std::move(callback));
}

bool HyperLoader::LoadLevelByBuildIndex(int ix, Callback callback) {
  if (InProcess) {
    gb::Log::Error("HyperLoader: build index " + std::to_string(ix) + " requested while a load is in process; ignored");
    return false;
  }
  const SceneWrapper* entry = FindEntryByBuildIndex(ix);
  if (!entry) {
    gb::Log::Warning("HyperLoader: no level entry loads build index " + std::to_string(ix) + "; ignored");
    return false;
  }
  // Here the field holds a build index, not a level counter, so readers must know which kind of
  // request came last.
  loadedLevel = ix;
  return StartLoad(entry->ix, *entry, std::move(callback));
}

// The handle is kept so that OnDisable can tell whether the routine still runs. Requests started
// here may fall back to the first entry once.
bool HyperLoader::StartLoad(int buildIndex, const SceneWrapper& entry, Callback callback) {
  _loading = StartRoutine(LoadRoutine(buildIndex, entry, std::move(callback), true));
  return true;
}

// The prefix matches anywhere in the path, not just at its start. An empty prefix is found in
// every path, so nothing would be unloaded.
std::vector<std::shared_ptr<gb::AsyncOperation>> HyperLoader::UnloadActiveLevels() {
  std::vector<std::shared_ptr<gb::AsyncOperation>> ops;
  for (gb::Scene* scene : engine().scenes().LoadedScenes())
    if (scene->path().find(bootScenePrefix) == std::string::npos) ops.push_back(engine().scenes().UnloadSceneAsync(scene));
  return ops;
}

// The entry is taken by value because the routine outlives the call that started it, and Levels
// may be replaced while it is suspended.
gb::Routine HyperLoader::LoadRoutine(int levelIndex, SceneWrapper levelScene, Callback callback, bool mayFallBack) {
  InProcess = true;
  co_await gb::EndOfFrame{};

  // Unloads and the load complete in request order at the same frame end, so the old level's
  // objects are destroyed before the new level's objects wake.
  std::vector<std::shared_ptr<gb::AsyncOperation>> unloads = UnloadActiveLevels();
  std::shared_ptr<gb::AsyncOperation> load = engine().scenes().LoadSceneAsync(levelIndex);
  // Capturing by reference works because load and unloads live in the coroutine's frame, which
  // persists across the wait. With nothing to unload, all_of is true and only the load counts.
  auto allDone = [&] {
    return load->isDone &&
           std::all_of(unloads.begin(), unloads.end(), [](const auto& op) { return op->isDone; });
  };
  if (!allDone()) co_await gb::WaitUntil{allDone};

  // CurrentLevel and loadedLevelScene are assigned only past this block, so a failed load does not
  // change them.
  if (load->failed || !load->scene || !load->scene->isLoaded()) {
    InProcess = false;
    const SceneWrapper* fallback = findSceneByLevelIx(0);
    gb::Log::Error("HyperLoader: level scene '" + levelScene.scene + "' (build index " + std::to_string(levelIndex) +
                   ") could not be loaded: " + load->error);
    // If the failed scene is itself the first entry's, trying it again would be pointless, so the
    // routine ends here.
    if (mayFallBack && fallback && fallback->ix != levelIndex) {
      gb::Log::Warning("HyperLoader: loading the first level entry '" + fallback->scene + "' instead");
      // Passing false limits this to one retry. The nested run raises InProcess again and takes
      // over the callback, which therefore runs after the fallback level starts, or not at all if
      // that fails too.
      co_await LoadRoutine(fallback->ix, *fallback, std::move(callback), false);
    } else {
      gb::Log::Error("HyperLoader: no level scene could be loaded");
    }
    co_return;
  }

  engine().scenes().SetActiveScene(load->scene);
  loadedLevelScene = load->scene;
  CurrentLevel = levelScene;
  // Counting from 1 gives three frame ends here; the one after InProcess clears is the fourth.
  for (int i = 1; i < kFrameEndsBeforeStartMenu; ++i) co_await gb::EndOfFrame{};
  // Cleared before the callback, so the callback itself may request another load.
  InProcess = false;
  co_await gb::EndOfFrame{};
  if (callback) callback();
}

void HyperLoader::OnDisable() {
  // Deactivation stops the routine; a load that can no longer finish must not block the next one.
  if (!_loading) InProcess = false;
}

// --- level list file -----------------------------------------------------------------------------

std::filesystem::path HyperLoader::LevelListPath() const {
  return std::filesystem::path(engine().scenes().assetRoot()) / "Resources" / "levels.json";
}

bool HyperLoader::saveLevelList() const { return saveLevelList(LevelListPath()); }

bool HyperLoader::saveLevelList(const std::filesystem::path& file) const {
  std::error_code ec;
  // The error code is not examined: if the directory is missing, opening the file fails and the
  // stream check below reports it.
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << LevelListFile::Write(Levels);
  // Closing flushes the buffered text, so a late write failure also shows in the check that
  // follows.
  out.close();
  if (!out) {
    gb::Log::Error("HyperLoader: cannot write the level list to " + file.string());
    return false;
  }
  return true;
}

bool HyperLoader::loadLevelList() { return loadLevelList(LevelListPath()); }

bool HyperLoader::loadLevelList(const std::filesystem::path& file) {
  gb::FileText text = gb::FileText::Read(file, LevelListFile::kMaxBytes);
  if (text.status == gb::FileText::Status::Missing) return false;
  // Starts as the read problem; when the text was read, Parse replaces it with its own reason on
  // failure.
  std::string error = text.problem;
  std::optional<std::vector<SceneWrapper>> items;
  if (text) items = LevelListFile::Parse(text.text, error);
  if (!items) {
    gb::Log::Warning("HyperLoader: the level list " + file.string() + " is not usable (" + error +
                     "); the list is unchanged");
    return false;
  }
  Levels = std::move(*items);
  // Overwrites any order values from the file, so the play order equals the file order.
  for (std::size_t i = 0; i < Levels.size(); ++i) Levels[i].order = static_cast<int>(i);
  return true;
}

}  // namespace gluebound
