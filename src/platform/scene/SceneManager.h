#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/BuildList.h"
#include "platform/scene/Scene.h"

namespace gb {

class Engine;

/// The progress of an asynchronous scene load or unload. Completes at the end of a frame.
struct AsyncOperation {
  bool isDone = false;
  bool failed = false;      ///< done, but the scene could not be loaded; `error` says why
  float progress = 0;       ///< 0 until done, then 1
  Scene* scene = nullptr;   ///< the scene loaded or unloaded
  std::string error;
};

/// Builds the objects of a scene file into `scene` (completing their construction), or leaves the
/// scene empty and returns false with a message naming file, object and field.
using SceneBuilder = std::function<bool(Engine&, Scene& scene, const std::string& path, std::string& error)>;

/// The build list and the loaded scenes of one engine.
class SceneManager {
public:
  explicit SceneManager(Engine& engine) : _engine(engine) {}
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  /// Root folder of scene, template and asset paths ("assets").
  /// The engine's asset database follows it.
  void SetAssetRoot(std::string root);
  /// Where scenes, templates and data assets are read from (the asset database's root).
  const std::string& assetRoot() const;
  /// Reads `<asset root>/build.json` (BuildList). Returns false and logs when the file is missing
  /// or malformed.
  bool LoadBuildList();
  void SetBuildList(BuildList list) { _buildList = std::move(list); }
  const BuildList& buildList() const { return _buildList; }
  int sceneCountInBuildSettings() const { return static_cast<int>(_buildList.scenes.size()); }
  /// The name a scene of the build list gets: its file stem ("Level03"); empty for an index
  /// outside the list.
  std::string SceneNameAt(int buildIndex) const;
  void SetBuilder(SceneBuilder builder) { _builder = std::move(builder); }

  /// Starts loading the scene at `buildIndex` additively; it is built at the end of the frame
  /// (at the end of the next frame when asked during scene-load completion). A bad index gives
  /// an operation that is already done and failed.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  /// Loads at once (the boot scene before the first frame). Returns null and logs on failure.
  Scene* LoadScene(int buildIndex);
  /// Starts unloading a loaded scene with every object in it; completes at the end of the frame.
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

  /// New objects go to the active scene. Making a scene active restarts time since level load.
  bool SetActiveScene(Scene* scene);
  /// `listener` is called after each change of the active scene (by `SetActiveScene`); the
  /// number it returns takes it off again.
  int AddActiveSceneListener(std::function<void()> listener);
  void RemoveActiveSceneListener(int handle);
  /// The active scene; an empty run-time scene is made on first need when none is loaded.
  Scene* GetActiveScene();
  /// Loaded scenes in load order (the keep-across-loads scene is not among them).
  std::vector<Scene*> LoadedScenes() const;
  int sceneCount() const { return static_cast<int>(LoadedScenes().size()); }
  Scene* GetSceneByBuildIndex(int buildIndex) const;
  Scene* GetSceneByName(const std::string& name) const;
  /// Creates an empty loaded scene outside the build list (tests, tools).
  Scene* CreateScene(std::string name);
  /// The scene that holds objects kept across loads.
  Scene* keepAcrossLoadsScene();
  /// Loads and unloads done so far, by build index, in completion order (for the run report).
  const std::vector<int>& loadHistory() const { return _loadHistory; }

  /// Completes the operations started before this point; the engine calls it at frame end.
  void CompletePending();

private:
  struct Pending {
    std::shared_ptr<AsyncOperation> op;
    int buildIndex;  // load when >= 0
    Scene* unload;   // unload when set
  };
  Scene* NewScene(std::string name, std::string path, int buildIndex);
  bool Build(Scene& scene, std::string& error);
  void Unload(Scene& scene);

  Engine& _engine;
  BuildList _buildList;
  SceneBuilder _builder;
  std::vector<std::unique_ptr<Scene>> _scenes;  // every scene ever made; never shrinks
  Scene* _active = nullptr;
  Scene* _keepAcrossLoads = nullptr;
  std::vector<Pending> _pending;
  std::vector<int> _loadHistory;
  int _nextHandle = 1;
  std::vector<std::pair<int, std::function<void()>>> _activeSceneListeners;
  int _nextListener = 1;
};

}  // namespace gb
