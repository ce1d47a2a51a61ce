/*
 * Writes a recording as deep-save JSON text and loads it back. ReadFile limits the size while
 * reading and passes the text to ReadText, which parses it and fills the fields through the
 * setters registered here. A failed read returns false with a message that starts with the source.
 */
#include "gluebound/framework/input/InputHistory.h"

#include <nlohmann/json.hpp>

#include "gluebound/framework/saves/SaveMeEx.h"
#include "platform/core/Log.h"
#include "platform/files/FileText.h"
#include "platform/files/JsonText.h"
#include "platform/files/SafeFile.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {
namespace {

const bool registered = gb::RegisterType<InputHistory>("InputHistory")
                            .Base<HyperModel>()
                            .Field("history", &InputHistory::history, gb::kPersisted)
                            .Field("duration", &InputHistory::duration);

}  // namespace

bool InputHistory::WriteFile(const std::filesystem::path& file) const {
  gb::SafeFile::Result result = gb::SafeFile::Replace(file, SaveMeEx::SaveText(*this, /*deep=*/true));
  if (!result) gb::Log::Error("Input history " + file.string() + " cannot be written: " + result.Describe());
  return static_cast<bool>(result);
}

bool InputHistory::ReadFile(const std::filesystem::path& file, std::string& error) {
  Reset();
  gb::FileText text = gb::FileText::Read(file, kMaxFileBytes);
  if (!text) {
    error = file.string() + " " + text.problem;
    return false;
  }
  return ReadText(text.text, file.string(), error);
}

bool InputHistory::ReadText(std::string_view text, const std::string& source, std::string& error) {
  // Resetting before the checks means that no early return leaves snapshots of an earlier load
  // behind.
  Reset();
  // Callers can come here without ReadFile, so the size limit is tested again.
  if (text.size() > kMaxFileBytes) {
    error = source + ": larger than a recording can be";
    return false;
  }
  gb::JsonTextResult<nlohmann::json> parsed = gb::ParseJsonText(text, kMaxDepth);
  if (!parsed) {
    error = source + ": not valid JSON (" + gb::WithoutLibraryId(parsed.error) + ")";
    return false;
  }
  const nlohmann::json& doc = parsed.value;
  if (!doc.is_object()) {
    error = source + ": not a JSON object";
    return false;
  }
  // The lookups by type and by key rely on the registration above: a field renamed there must be
  // renamed in the loop too.
  const gb::TypeInfo* type = gb::TypeRegistry::Instance().FindByTypeId(typeid(InputHistory));
  gb::FieldReadContext context;
  // A replay either follows the whole recording or does not start: half a history would drive
  // the level with input that was never given.
  for (const char* key : {"history", "duration"}) {
    auto it = doc.find(key);
    // An absent key leaves its field as it is: history empty after Reset, duration at its former
    // value.
    if (it == doc.end()) continue;
    try {
      type->FindField(key)->set(this, *it, context);
    } catch (const gb::FieldError& e) {
      // When duration is the key that throws, history is already filled, so it is emptied again.
      Reset();
      error = source + ": " + key + ": " + e.what();
      return false;
    }
  }
  return true;
}

}  // namespace gluebound
