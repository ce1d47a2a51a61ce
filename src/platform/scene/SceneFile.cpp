/*
 * Loads a scene in a fixed order: parse the whole document, add its objects, set their fields,
 * complete them. A SceneFileError becomes `false` and a message; other exceptions pass through.
 */
#include "platform/scene/SceneFile.h"

#include "platform/scene/SceneDocument.h"
#include "platform/scene/SceneFileError.h"
#include "platform/scene/SceneObjectBuilder.h"

namespace gb {

bool BuildSceneFromFile(Engine& engine, Scene& scene, const std::string& path, std::string& error) {
  try {
    SceneDocument document = SceneDocument::Load(path);
    SceneObjectBuilder builder(engine, scene);
    builder.AddScene(document);
    builder.SetFields();
    builder.Complete();
    return true;
  } catch (const SceneFileError& e) {
    error = e.what();
    return false;
  }
}

}  // namespace gb
