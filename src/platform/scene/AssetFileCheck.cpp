#include "platform/scene/AssetFileCheck.h"

#include <filesystem>
#include <optional>
#include <set>
#include <system_error>

#include "platform/core/Engine.h"
#include "platform/scene/JsonFile.h"
#include "platform/reflect/FieldCodec.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/scene/BuildList.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneDocument.h"
#include "platform/scene/SceneFileError.h"
#include "platform/scene/SceneObjectBuilder.h"

namespace gb {
namespace {

namespace fs = std::filesystem;

// Files handed to the checker are named as the user typed them; inside the asset root they are
// given to the loaders by their asset path, so that messages and asset names come out as in a run.
fs::path Absolute(const std::string& file) {
  std::error_code ignored;
  fs::path absolute = fs::absolute(file, ignored);
  return (absolute.empty() ? fs::path(file) : absolute).lexically_normal();
}

std::string AssetPathOf(const std::string& file, const std::string& assetRoot) {
  fs::path relative = Absolute(file).lexically_relative(Absolute(assetRoot));
  if (relative.empty() || relative.begin()->string() == "..") return Absolute(file).generic_string();
  return relative.generic_string();
}

bool InTemplatesFolder(const std::string& assetPath) {
  for (const fs::path& part : fs::path(assetPath))
    if (part == "templates") return true;
  return false;
}

// Follows each reference to a file or a shader written in the files read: the loaders have
// refused paths out of the asset root already; what is named must be there and of its kind.
// `prefix` names the file checked when the references sit in the data assets it led to.
// Templates named by path are built into the check's engine, and what they name is followed in
// turn; `templatesSeen` ends a walk that comes back to a template.
void CheckReferences(Engine& engine, const std::vector<WrittenReference>& references, const std::string& prefix,
                     std::set<std::string>& templatesSeen) {
  // By index, each entry copied: building a template can load data assets, which add their
  // references to the very list being walked (the engine's), so it may grow and move meanwhile.
  for (std::size_t i = 0; i < references.size(); ++i) {
    const WrittenReference r = references[i];
    if (r.value.empty()) continue;  // names nothing
    if (r.kind == &kTemplateReference) {
      if (!templatesSeen.insert(r.value).second) continue;
      try {
        SceneObjectBuilder builder(engine, *engine.scenes().CreateScene("check"));
        builder.AddTemplate(r.value);
        builder.SetFields();
        CheckReferences(engine, builder.references(), "", templatesSeen);
      } catch (const SceneFileError& e) {
        throw SceneFileError(prefix + r.prefix + r.where.Describe("the template " + std::string(e.what())));
      }
      continue;
    }
    if (!r.kind->check) continue;
    const std::string problem = r.kind->check(engine, r.value);
    if (!problem.empty())
      throw SceneFileError(prefix + r.prefix + r.where.Describe("the " + std::string(r.kind->what) + " " + problem));
  }
}

void CheckReferences(Engine& engine, const std::vector<WrittenReference>& references, const std::string& prefix = "") {
  std::set<std::string> templatesSeen;
  CheckReferences(engine, references, prefix, templatesSeen);
}

// Builds and sets every field, then throws the objects away: no hook runs, so checking a scene
// has none of the effects of playing it.
void CheckObjects(const std::string& file, const std::string& assetRoot) {
  Engine engine;
  engine.scenes().SetAssetRoot(assetRoot);
  Scene* scene = engine.scenes().CreateScene("check");
  SceneObjectBuilder builder(engine, *scene);
  std::string assetPath = AssetPathOf(file, assetRoot);
  std::optional<SceneDocument> document;
  if (InTemplatesFolder(assetPath)) {
    builder.AddTemplate(assetPath);
  } else {
    document = SceneDocument::Load(file);
    builder.AddScene(*document);
  }
  builder.SetFields();
  CheckReferences(engine, builder.references());
  CheckReferences(engine, engine.assets().references(), file + ": ");
}

void CheckBuildList(const nlohmann::json& json, const std::string& file, const std::string& assetRoot) {
  const BuildList list = BuildList::FromJson(json, file);
  for (std::size_t i = 0; i < list.scenes.size(); ++i) {
    std::string where = file + ": scene " + std::to_string(i);
    std::string path = (fs::path(assetRoot) / list.scenes[i]).generic_string();
    // Names come from the file: one too long for the file system is a defect to report, not a throw.
    std::error_code error;
    if (!fs::is_regular_file(path, error))
      throw SceneFileError(where + ": " + path + " does not exist" + (error ? " (" + error.message() + ")" : ""));
    try {
      CheckObjects(path, assetRoot);
    } catch (const SceneFileError& e) {
      throw SceneFileError(where + ": " + e.what());
    }
  }
}

void CheckFile(const std::string& file, const std::string& assetRoot) {
  nlohmann::json json = ReadJsonFile(file);
  if (json.is_object() && json.contains("objects")) {
    CheckObjects(file, assetRoot);
  } else if (json.is_object() && json.contains("type")) {
    Engine engine;
    engine.scenes().SetAssetRoot(assetRoot);
    engine.assets().LoadOrThrow(AssetPathOf(file, assetRoot));
    CheckReferences(engine, engine.assets().references());
  } else if (json.is_object() && json.contains("scenes")) {
    CheckBuildList(json, file, assetRoot);
  } else {
    throw SceneFileError(file + ": not a scene or template {\"objects\": ...}, a data asset {\"type\": ...} or a build "
                                "list {\"scenes\": ...}");
  }
}

}  // namespace

std::vector<std::string> CheckAssetFiles(const std::vector<std::string>& paths, const std::string& assetRoot) {
  std::vector<std::string> messages;
  for (const std::string& path : paths) {
    try {
      CheckFile(path, assetRoot);
    } catch (const SceneFileError& e) {
      messages.emplace_back(e.what());
    }
  }
  return messages;
}

}  // namespace gb
