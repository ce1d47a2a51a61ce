#include "app/QuietScene.h"

#include "platform/scene/SceneDocument.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObjectBuilder.h"

namespace gluebound {

QuietScene::QuietScene(const std::string& assetRoot, const std::function<void(gb::Platform&)>& setUp) {
  _platform.analytics().SetBackend(nullptr);
  if (setUp) setUp(_platform);
  _engine = std::make_unique<gb::Engine>(_platform);
  _engine->scenes().SetAssetRoot(assetRoot);
}

// Members go in reverse: the document, the engine, then the save writer and the platform it used.
QuietScene::~QuietScene() = default;

gb::Scene& QuietScene::Build(const std::string& file, const std::string& sceneName) {
  _document = std::make_unique<gb::SceneDocument>(gb::SceneDocument::Load(file));
  gb::Scene& scene = *_engine->scenes().CreateScene(sceneName);
  gb::SceneObjectBuilder builder(*_engine, scene);
  builder.AddScene(*_document);
  builder.SetFields();
  builder.Complete();
  return scene;
}

}  // namespace gluebound
