#include "gluebound/framework/saves/SaveMeEx.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "gluebound/framework/saves/SaveFormat.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/files/DataDirectory.h"
#include "platform/files/SafeFile.h"
#include "platform/files/SaveWriter.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const gb::TypeInfo* TypeOf(const HyperModel& model) {
  return gb::TypeRegistry::Instance().FindByTypeId(typeid(model));
}

gb::SaveWriter* CurrentSaveWriter() { return gb::Engine::Current().platform().files().saveWriter(); }

std::string OwnerName(const HyperModel& model) {
  if (!model.name().empty()) return model.name();
  const gb::TypeInfo* type = TypeOf(model);
  return type ? type->name : "HyperModel";
}

bool WriteText(const HyperModel& model, std::string text) {
  fs::path path = SaveMeEx::GetSavePath(model);
  if (gb::SaveWriter* writer = CurrentSaveWriter()) {
    writer->Stage(path, std::move(text), OwnerName(model));
    return true;
  }
  // A --data-dir that does not exist yet is a normal first run, not an error.
  if (fs::path directory = path.parent_path(); !directory.empty()) {
    std::error_code ignored;
    fs::create_directories(directory, ignored);
  }
  gb::SafeFile::Result result = gb::SafeFile::Replace(path, text);
  if (result) return true;
  gb::Log::Error(gb::SafeFile::SaveFailureText(OwnerName(model), path.string(), result));
  return false;
}

bool Save(const HyperModel& model, bool deep) {
  const gb::TypeInfo* type = TypeOf(model);
  if (!type) {
    gb::Log::Error("Saving " + OwnerName(model) + " failed: its type is not registered");
    return false;
  }
  return WriteText(model, SaveMeEx::SaveText(model, deep));
}

SaveMeEx::LoadResult MoveAside(const fs::path& path, const std::string& why) {
  fs::path bad = path;
  bad += ".bad";
  std::error_code error;
  fs::rename(path, bad, error);
  if (error) {
    gb::Log::Error(path.string() + " " + why + " and could not be moved aside (" + error.message() +
                   "); the model starts from its defaults");
  } else {
    gb::Log::Warning(path.string() + " " + why + "; moved to " + bad.filename().string() +
                     ", the model starts from its defaults");
  }
  return SaveMeEx::LoadResult::MovedAside;
}

// The shortest text of the largest float (3.4028235E+38) reads as a double just above
// FLT_MAX, which the float codec refuses although it rounds to FLT_MAX; hand the codec the float
// it stands for.
const json& AsWritten(const gb::FieldInfo& field, const json& value, json& scratch) {
  if (field.type != gb::FieldType::Float || !value.is_number_float()) return value;
  double d = value.get<double>();
  constexpr double kFloatMax = std::numeric_limits<float>::max();
  constexpr double kRoundsToInfinity = 0x1.ffffffp+127;  // FLT_MAX + half an ulp
  if (std::abs(d) <= kFloatMax || std::abs(d) >= kRoundsToInfinity) return value;
  scratch = std::copysign(kFloatMax, d);
  return scratch;
}

json ClampedTo(const gb::FieldInfo& field, double bound) {
  bool integral = field.type == gb::FieldType::Int || field.type == gb::FieldType::Int64 ||
                  field.type == gb::FieldType::Enum;
  return integral ? json(static_cast<std::int64_t>(bound)) : json(bound);
}

void Overlay(const gb::TypeInfo& type, HyperModel& model, const json& values, const std::string& file) {
  const bool deep = model.IsSavedDeep();
  void* object = dynamic_cast<void*>(&model);
  gb::FieldReadContext context;
  for (auto it = values.begin(); it != values.end(); ++it) {
    const std::string& key = it.key();
    const gb::FieldInfo* field = type.FindField(key);
    // The asset's identity is authoring data: a copied or stale file must not rename an item.
    if (!field || key == "Id" || !(deep || field->Has(gb::kPersisted))) continue;
    try {
      json scratch;
      const json& given = AsWritten(*field, it.value(), scratch);
      field->set(object, given, context);
      if (!given.is_number()) continue;
      double value = given.get<double>();
      std::optional<double> bound;
      if (field->min && value < *field->min) bound = field->min;
      if (field->max && value > *field->max) bound = field->max;
      if (!bound) continue;
      field->set(object, ClampedTo(*field, *bound), context);
      gb::Log::Warning(file + ": " + key + " = " + it.value().dump() + " is out of range; loaded as " +
                       ClampedTo(*field, *bound).dump());
    } catch (const std::exception& e) {
      // One bad key costs only itself; the rest of the player's progress still loads.
      gb::Log::Warning(file + ": " + key + " ignored, " + e.what());
    }
  }
}

// A save handed to the writer but not yet on disk is newer than the file; the writer made the
// text itself, so it is always a whole JSON object.
bool LoadPending(HyperModel& model, const fs::path& path, SaveMeEx::LoadResult& result) {
  gb::SaveWriter* writer = CurrentSaveWriter();
  std::optional<std::string> text = writer ? writer->PendingText(path) : std::nullopt;
  const gb::TypeInfo* type = TypeOf(model);
  if (!text || !type) return false;
  json values = json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (!values.is_object()) return false;
  Overlay(*type, model, values, path.filename().string());
  result = SaveMeEx::LoadResult::Loaded;
  return true;
}

}  // namespace

fs::path SaveMeEx::GetSavePath(const HyperModel& model) {
  return gb::Engine::Current().platform().files().File(OwnerName(model) + ".save");
}

bool SaveMeEx::SaveMe(const HyperModel& model) { return Save(model, false); }

bool SaveMeEx::SaveMeDeep(const HyperModel& model) { return Save(model, true); }

std::string SaveMeEx::SaveText(const HyperModel& model, bool deep) {
  const gb::TypeInfo* type = TypeOf(model);
  if (!type) return "{}";
  return SaveFormat::Write(*type, dynamic_cast<const void*>(&model),
                           deep ? SaveFormat::Members::All : SaveFormat::Members::Persisted, OwnerName(model));
}

SaveMeEx::LoadResult SaveMeEx::LoadMe(HyperModel& model) {
  model.Reset();
  const fs::path path = GetSavePath(model);
  if (LoadResult pending; LoadPending(model, path, pending)) return pending;
  std::error_code error;
  fs::file_status status = fs::status(path, error);
  if (!fs::exists(status)) return LoadResult::NoFile;

  const gb::TypeInfo* type = TypeOf(model);
  if (!type) {
    gb::Log::Error("Loading " + OwnerName(model) + " failed: its type is not registered");
    return LoadResult::NoFile;
  }
  if (!fs::is_regular_file(status)) return MoveAside(path, "is not a file");
  std::uintmax_t size = fs::file_size(path, error);
  if (error) return MoveAside(path, "cannot be read (" + error.message() + ")");
  if (size > kMaxFileBytes) return MoveAside(path, "is too large to be a save file");

  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return MoveAside(path, "cannot be opened");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return MoveAside(path, "cannot be read");

  json values = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (values.is_discarded()) return MoveAside(path, "is not valid JSON");
  if (!values.is_object()) return MoveAside(path, "does not hold a JSON object");
  Overlay(*type, model, values, path.filename().string());
  return LoadResult::Loaded;
}

}  // namespace gluebound
