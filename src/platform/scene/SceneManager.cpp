/*
 * Keeps the list of scenes and moves each one between loaded and unloaded, either at once or
 * through queued operations. Asynchronous requests are checked when they are made and then wait in
 * `_pending` until `CompletePending` runs them in request order. Both load paths go through
 * `NewScene` and `Build`, and the installed builder does the actual object creation. The `_loaded`
 * flag of a scene, not its presence in `_scenes`, decides whether lookups and activation accept
 * it. The keep-across-loads scene sits in the same list, so code that picks or lists ordinary
 * scenes has to skip it.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneFileError.h"

namespace gb {

void SceneManager::SetAssetRoot(std::string root) { _engine.assets().SetRoot(std::move(root)); }

const std::string& SceneManager::assetRoot() const { return _engine.assets().root(); }

bool SceneManager::LoadBuildList() {
  try {
    // The assignment happens only after `Read` has returned, so a failed read leaves the previous
    // list in place.
    _buildList = BuildList::Read(assetRoot() + "/build.json");
    return true;
  } catch (const SceneFileError& e) {
    Log::Error(std::string("build list: ") + e.what());
    return false;
  }
}

Scene* SceneManager::NewScene(std::string name, std::string path, int buildIndex) {
  // Scenes are held by pointer, so a `Scene*` handed out earlier stays valid when the vector
  // grows. Loading the same build index twice gives two separate scenes with different handles.
  _scenes.push_back(std::make_unique<Scene>(_nextHandle++, std::move(name), std::move(path), buildIndex));
  return _scenes.back().get();
}

Scene* SceneManager::CreateScene(std::string name) {
  Scene* scene = NewScene(std::move(name), "", -1);
  scene->_loaded = true;
  return scene;
}

Scene* SceneManager::keepAcrossLoadsScene() {
  if (!_keepAcrossLoads) {
    _keepAcrossLoads = NewScene("DontDestroyOnLoad", "", -1);
    _keepAcrossLoads->_loaded = true;
  }
  return _keepAcrossLoads;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  // With three scenes in the build, indices 0 to 2 pass; 3 gives a finished operation whose error
  // reads "no scene with build index 3 (the build has 3)".
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    op->isDone = op->failed = true;
    op->progress = 1;
    op->error = "no scene with build index " + std::to_string(buildIndex) + " (the build has " +
                std::to_string(sceneCountInBuildSettings()) + ")";
    Log::Error("LoadSceneAsync: " + op->error);
    return op;
  }
  _pending.push_back({op, buildIndex, nullptr});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
  auto op = std::make_shared<AsyncOperation>();
  op->scene = scene;
  if (!scene || !scene->_loaded || scene == _keepAcrossLoads) {
    op->isDone = op->failed = true;
    op->progress = 1;
    op->error = "scene is not loaded";
    Log::Error("UnloadSceneAsync: " + op->error);
    return op;
  }
  // `CompletePending` tells the two kinds of request apart by the scene pointer, so the -1 is not
  // read for an unload.
  _pending.push_back({op, -1, scene});
  return op;
}

std::string SceneManager::SceneNameAt(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return {};
  // `stem` drops the folder and only the last extension, so "scenes/Level03.json" becomes
  // "Level03".
  return std::filesystem::path(_buildList.scenes[static_cast<std::size_t>(buildIndex)]).stem().string();
}

Scene* SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
    return nullptr;
  }
  Scene* scene =
      NewScene(SceneNameAt(buildIndex), _buildList.scenes[static_cast<std::size_t>(buildIndex)], buildIndex);
  std::string error;
  if (!Build(*scene, error)) {
    Log::Error("LoadScene: " + error);
    return nullptr;
  }
  // A scene that is already active and loaded keeps its place; the new one takes over only when
  // there is none.
  if (!_active || !_active->_loaded) SetActiveScene(scene);
  return scene;
}

bool SceneManager::Build(Scene& scene, std::string& error) {
  if (!_builder) {
    error = scene.path() + ": no scene builder is installed";
    return false;
  }
  // The scene counts as loaded while it is built so that new objects may land in it.
  scene._loaded = true;
  if (!_builder(_engine, scene, assetRoot() + "/" + scene.path(), error)) {
    // The failed scene stays in `_scenes`, but with the flag cleared the lookups no longer find
    // it.
    scene._loaded = false;
    return false;
  }
  // Reached only after a successful build, so a failed load leaves no entry.
  _loadHistory.push_back(scene.buildIndex());
  // The sounds (and whatever else the assets name) come with the level, not in its first fight.
  _engine.assets().PreloadNew();
  return true;
}

void SceneManager::Unload(Scene& scene) {
  // The loop walks a copy of the root list, so it does not depend on what destruction does to the
  // scene's own list.
  std::vector<GameObject*> roots = scene.rootObjects();
  for (GameObject* root : roots) _engine.Destroy(root);
  _engine.DestroyPending();
  scene.ForgetRoots();
  scene._loaded = false;
  if (_active == &scene) {
    // The replacement is the first loaded ordinary scene in creation order. It is assigned
    // directly, so listeners are not called and `levelLoadTime` stays as it was.
    _active = nullptr;
    for (const auto& s : _scenes)
      if (s->_loaded && s.get() != _keepAcrossLoads) {
        _active = s.get();
        break;
      }
  }
}

void SceneManager::CompletePending() {
  // Requests made while completing (by the Awake of a scene just built) wait for the next frame.
  std::vector<Pending> ready;
  // Swapping also keeps the loop valid, since a request added during a build grows `_pending` and
  // not the vector being walked.
  ready.swap(_pending);
  for (auto& p : ready) {
    if (p.unload) {
      Unload(*p.unload);
    } else {
      Scene* scene = NewScene(SceneNameAt(p.buildIndex),
                              _buildList.scenes[static_cast<std::size_t>(p.buildIndex)], p.buildIndex);
      p.op->scene = scene;
      if (!Build(*scene, p.op->error)) {
        p.op->failed = true;
        Log::Error("LoadSceneAsync: " + p.op->error);
      }
    }
    p.op->progress = 1;
    p.op->isDone = true;
  }
}

bool SceneManager::SetActiveScene(Scene* scene) {
  if (!scene || !scene->_loaded || scene == _keepAcrossLoads) {
    Log::Error("SetActiveScene: the scene is not loaded");
    return false;
  }
  // Activating the scene that is already active succeeds but neither resets the level time nor
  // calls listeners.
  const bool changed = _active != scene;
  if (changed) _engine.time().levelLoadTime = _engine.time().time;
  _active = scene;
  if (changed) {
    // A listener may add or remove listeners: call a copy.
    const auto listeners = _activeSceneListeners;
    // Because `_active` is set before this loop, listeners see the new scene. One removed by an
    // earlier listener in the same round is still called from the copy.
    for (const auto& [handle, listener] : listeners) listener();
  }
  return true;
}

int SceneManager::AddActiveSceneListener(std::function<void()> listener) {
  _activeSceneListeners.emplace_back(_nextListener, std::move(listener));
  // Returns the number just stored and then advances it; the first listener gets 1.
  return _nextListener++;
}

void SceneManager::RemoveActiveSceneListener(int handle) {
  std::erase_if(_activeSceneListeners, [handle](const auto& entry) { return entry.first == handle; });
}

Scene* SceneManager::GetActiveScene() {
  if (!_active || !_active->_loaded) {
    _active = nullptr;
    for (const auto& s : _scenes)
      if (s->_loaded && s.get() != _keepAcrossLoads) {
        _active = s.get();
        break;
      }
    if (!_active) _active = CreateScene("Untitled");
  }
  return _active;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
  std::vector<Scene*> out;
  for (const auto& s : _scenes)
    if (s->_loaded && s.get() != _keepAcrossLoads) out.push_back(s.get());
  return out;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
  // Run-time scenes carry index -1, so asking for -1 finds the first loaded one of those.
  for (const auto& s : _scenes)
    if (s->_loaded && s->_buildIndex == buildIndex) return s.get();
  return nullptr;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  // Duplicate names resolve to the scene created first. Unlike `LoadedScenes`, this search
  // includes the keep-across-loads scene.
  for (const auto& s : _scenes)
    if (s->_loaded && s->_name == name) return s.get();
  return nullptr;
}

}  // namespace gb
