#pragma once

#include <string>
#include <vector>

namespace gb {

class GameObject;

/// A loaded (or once loaded) scene. Scene objects stay valid for the whole run, so a pointer to
/// one is a safe handle: after unloading, `isLoaded()` is false and it holds no objects.
class Scene {
public:
  Scene(int handle, std::string name, std::string path, int buildIndex)
      : _handle(handle), _name(std::move(name)), _path(std::move(path)), _buildIndex(buildIndex) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  int handle() const { return _handle; }
  /// The file stem of the scene file ("Level03").
  const std::string& name() const { return _name; }
  /// Path relative to the asset root ("scenes/Level03.json"); empty for scenes made at run time.
  const std::string& path() const { return _path; }
  /// Position in the build list, or -1 for scenes outside it.
  int buildIndex() const { return _buildIndex; }
  bool isLoaded() const { return _loaded; }
  /// Root objects in the order they became roots (creation order, unless reparented).
  const std::vector<GameObject*>& rootObjects() const;

private:
  friend class Engine;
  friend class SceneManager;
  friend class GameObject;

  // Roots leave in constant time (their slot is cleared) and the gaps are closed on the next
  // read, or in one pass once they pile up: building and unloading stay linear.
  void AddRoot(GameObject& object);
  void RemoveRoot(GameObject& object);
  void CloseGaps() const;
  /// Lets go of every root (an unloaded scene holds no objects).
  void ForgetRoots();

  int _handle;
  std::string _name;
  std::string _path;
  int _buildIndex;
  bool _loaded = false;
  mutable std::vector<GameObject*> _roots;  // null where a root left, until the gaps are closed
  mutable std::size_t _rootGaps = 0;
};

}  // namespace gb
