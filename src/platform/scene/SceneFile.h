#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace gb {

class Engine;
class GameObject;
class Scene;
class Transform;

/// Builds the objects of a scene file into `scene`. On any defect nothing stays in the scene and
/// `error` holds one message naming the file, the object and the field.
bool BuildSceneFromFile(Engine& engine, Scene& scene, const std::string& path, std::string& error);

}  // namespace gb
