#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/files/SaveWriter.h"

namespace gb {
class Scene;
class SceneDocument;
}  // namespace gb

namespace gluebound {

/// One scene file built into an engine of its own on a quiet platform, for programs that look at
/// a scene without playing it (the level check, the slice tool). The scene's models and analytics
/// wake with it, so saves are kept in memory and analytics go nowhere: nothing is written anywhere.
class QuietScene {
public:
  /// `setUp` runs on the platform before the engine is made on it (a window's screen size).
  explicit QuietScene(const std::string& assetRoot, const std::function<void(gb::Platform&)>& setUp = {});
  ~QuietScene();
  QuietScene(const QuietScene&) = delete;
  QuietScene& operator=(const QuietScene&) = delete;

  /// Builds `file` into a new scene named `sceneName` in the scene builder's three steps (objects,
  /// fields, completion); throws what reading or building throws.
  gb::Scene& Build(const std::string& file, const std::string& sceneName);

  gb::Platform& platform() { return _platform; }
  gb::Engine& engine() { return *_engine; }

private:
  gb::Platform _platform;
  gb::SaveWriter _inMemory{gb::SaveWriter::Disk::KeepInMemory};
  gb::ScopedSaveWriter _savesInMemory{_platform.files(), _inMemory};
  std::unique_ptr<gb::Engine> _engine;
  // The builder reads the document's values until the fields are set; kept with the scene.
  std::unique_ptr<gb::SceneDocument> _document;
};

}  // namespace gluebound
