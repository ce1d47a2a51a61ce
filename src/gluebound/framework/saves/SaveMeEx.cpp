#include "gluebound/framework/saves/SaveMeEx.h"

#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>

#include "gluebound/framework/saves/SaveFormat.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/files/DataDirectory.h"
#include "platform/files/FileText.h"
#include "platform/files/JsonText.h"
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

bool Counted(bool written);

bool Save(const HyperModel& model, bool deep) {
  // Refused without a word: the load already said why, once.
  if (SaveMeEx::IsHeld(model)) return Counted(false);
  const gb::TypeInfo* type = TypeOf(model);
  if (!type) {
    gb::Log::Error("Saving " + OwnerName(model) + " failed: its type is not registered");
    return Counted(false);
  }
  return Counted(WriteText(model, SaveMeEx::SaveText(model, deep)));
}

// What the saves of one run keep between calls, per platform: the paths whose file exists but
// could not be read this run (writing over one would replace progress that is still there, only
// out of reach for now: permissions, a failing disk) and the count of saves that failed.
struct SaveBookkeeping {
  std::set<fs::path> heldPaths;
  int failedSaves = 0;
};

SaveBookkeeping& Bookkeeping() { return gb::Engine::Current().platform().Service<SaveBookkeeping>(); }
std::set<fs::path>& HeldPaths() { return Bookkeeping().heldPaths; }

bool Counted(bool written) {
  if (!written) ++Bookkeeping().failedSaves;
  return written;
}

SaveMeEx::LoadResult Hold(const fs::path& path, const std::string& why) {
  HeldPaths().insert(path);
  gb::Log::Error(path.string() + " " + why + "; the model starts from its defaults and this run does not save over "
                                             "the file");
  return SaveMeEx::LoadResult::Unreadable;
}

// The first of <name>.bad, <name>.bad.2, <name>.bad.3, ... that is free: a file moved aside is the
// player's only copy of that progress, so no later one may replace it.
std::optional<fs::path> FreeBadName(const fs::path& path) {
  constexpr int kMaxBadFiles = 1000;
  for (int n = 1; n <= kMaxBadFiles; ++n) {
    fs::path bad = path;
    bad += n == 1 ? std::string(".bad") : ".bad." + std::to_string(n);
    std::error_code error;
    if (fs::symlink_status(bad, error).type() == fs::file_type::not_found) return bad;
  }
  return std::nullopt;
}

SaveMeEx::LoadResult MoveAside(const fs::path& path, const std::string& why) {
  std::optional<fs::path> bad = FreeBadName(path);
  std::error_code error;
  if (bad) fs::rename(path, *bad, error);
  if (!bad || error) {
    return Hold(path, why + " and could not be moved aside (" +
                          (bad ? error.message() : std::string("too many .bad files")) + ")");
  }
  gb::Log::Warning(path.string() + " " + why + "; moved to " + bad->filename().string() +
                   ", the model starts from its defaults");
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

// Overlays the keys that fit; returns how many keys were refused or clamped, that is, did not
// load as the file has them.
int Overlay(const gb::TypeInfo& type, HyperModel& model, const json& values, const std::string& file) {
  int changed = 0;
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
      ++changed;
      field->set(object, ClampedTo(*field, *bound), context);
      gb::Log::Warning(file + ": " + key + " = " + it.value().dump() + " is out of range; loaded as " +
                       ClampedTo(*field, *bound).dump());
    } catch (const std::exception& e) {
      // One bad key costs only itself; the rest of the player's progress still loads.
      ++changed;
      gb::Log::Warning(file + ": " + key + " ignored, " + e.what());
    }
  }
  return changed;
}

// A file that loaded only in part is written over by the next save, and what did not load would
// be gone: a hand edit gone wrong, a value from another version. The file as it was is kept
// first, as for unusable files; when no copy can be made, this run does not save over it.
SaveMeEx::LoadResult KeepCopy(const fs::path& path, std::string_view text, int changed) {
  const std::string why = std::to_string(changed) + (changed == 1 ? " key" : " keys") + " did not load as written";
  std::optional<fs::path> bad = FreeBadName(path);
  gb::SafeFile::Result copied;
  if (bad) copied = gb::SafeFile::Replace(*bad, text, gb::SafeFile::CurrentOps());
  if (!bad || !copied) {
    HeldPaths().insert(path);
    gb::Log::Error(path.string() + ": " + why + " and no copy could be kept (" +
                   (bad ? bad->filename().string() + ": " + copied.Describe() : std::string("too many .bad files")) +
                   "); this run does not save over the file");
    return SaveMeEx::LoadResult::Loaded;
  }
  gb::Log::Warning(path.string() + ": " + why + "; the file as it was is kept as " + bad->filename().string());
  return SaveMeEx::LoadResult::Loaded;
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
  HeldPaths().erase(path);
  if (LoadResult pending; LoadPending(model, path, pending)) return pending;
  const gb::TypeInfo* type = TypeOf(model);
  if (!type) {
    gb::Log::Error("Loading " + OwnerName(model) + " failed: its type is not registered");
    return LoadResult::NoFile;
  }

  gb::FileText file = gb::FileText::Read(path, kMaxFileBytes);
  switch (file.status) {
    case gb::FileText::Status::Read: break;
    case gb::FileText::Status::Missing: return LoadResult::NoFile;
    case gb::FileText::Status::TooLarge: return MoveAside(path, file.problem);
    case gb::FileText::Status::NotAFile:
    case gb::FileText::Status::Unreadable: return Hold(path, file.problem);
  }
  std::string problem;
  int changed = 0;
  if (!LoadText(model, file.text, path.filename().string(), problem, &changed)) return MoveAside(path, problem);
  if (changed > 0) return KeepCopy(path, file.text, changed);
  return LoadResult::Loaded;
}

bool SaveMeEx::LoadText(HyperModel& model, std::string_view text, const std::string& fileName, std::string& problem,
                        int* changedKeys) {
  model.Reset();
  const gb::TypeInfo* type = TypeOf(model);
  if (!type) {
    problem = "cannot be loaded: the model's type is not registered";
    return false;
  }
  if (text.size() > kMaxFileBytes) {
    problem = "is larger than a save file can be";
    return false;
  }
  gb::JsonTextResult<json> values = gb::ParseJsonText(text, kMaxDepth);
  if (!values) {
    problem = "is not valid JSON (" + gb::WithoutLibraryId(values.error) + ")";
    return false;
  }
  if (!values.value.is_object()) {
    problem = "does not hold a JSON object";
    return false;
  }
  const int changed = Overlay(*type, model, values.value, fileName);
  if (changedKeys) *changedKeys = changed;
  return true;
}

bool SaveMeEx::IsHeld(const HyperModel& model) { return HeldPaths().contains(GetSavePath(model)); }

int SaveMeEx::FailedSaveCount() { return Bookkeeping().failedSaves; }

}  // namespace gluebound
