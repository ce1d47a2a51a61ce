/*
 * Collects one pointer snapshot per Update while in Record mode and writes them out as an
 * InputHistory. A recorder from a scene saves to its SaveFile asset, while StartRecording builds
 * one that owns its history and writes to a path. StopRecording serves both and picks the target
 * by whether a path is set. Snapshots come from gb::Input directly, not from InputManager's
 * provider.
 */
#include "gluebound/framework/input/InputRecorder.h"

#include "gluebound/framework/input/InputHistory.h"
#include "gluebound/framework/saves/SaveMeEx.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {
namespace {

const bool registered = gb::RegisterType<InputRecorder>("InputRecorder")
                            .Field("SaveFile", &InputRecorder::SaveFile)
                            .Field("Mode", &InputRecorder::Mode, 0.0, 1.0);

}  // namespace

InputRecorder::InputRecorder() {
  history.reserve(1800);
}  // half a minute at 60 frames/s before any growth

InputRecorder::~InputRecorder() = default;

void InputRecorder::Awake() {
  if (engine().platform().developmentBuild()) return;
  gb::Log::Info("Destroy InputRecorder since it is not an editor mode.");
  engine().Destroy(&gameObject());
}

void InputRecorder::Update() {
  duration += gb::Time::deltaTime();
  if (Mode != InputRecorderMode::Record) return;
  history.push_back({static_cast<float>(gb::Time::timeSinceLevelLoad()), gb::Input::GetPointer(),
                     gb::Input::GetPointerUp(), gb::Input::GetPointerDown(),
                     glm::vec3(gb::Input::PointerPosition(), 0.0f)});
}

bool InputRecorder::Save() {
  if (!SaveFile) {
    gb::Log::Error("InputRecorder '" + name() + "': no SaveFile to save to");
    return false;
  }
  CopyToSaveFile();
  return SaveMeEx::SaveMeDeep(*SaveFile);
}

void InputRecorder::CopyToSaveFile() {
  SaveFile->history = history;
  // This is the last snapshot's time, not the duration member, which goes on counting in Play
  // mode: a last snapshot at 12.5 saves 12.5.
  SaveFile->duration = history.empty() ? 0.0f : history.back().time;
}

void InputRecorder::OnApplicationQuit() {
  // A scene recorder has no path, so quitting does not save it.
  if (!_file.empty() && !_written) StopRecording();
}

bool InputRecorder::StopRecording() {
  Mode = InputRecorderMode::Play;
  // Set before the outcome is known, so quitting does not repeat a write that failed; a direct
  // call does.
  _written = true;
  if (_file.empty()) return Save();
  CopyToSaveFile();
  if (!SaveFile->WriteFile(_file)) return false;
  gb::Log::Info("Recorded " + std::to_string(history.size()) + " input snapshots to " + _file.string());
  return true;
}

InputRecorder* InputRecorder::StartRecording(const std::filesystem::path& file) {
  gb::Engine& engine = gb::Engine::Current();
  gb::GameObject* object = engine.CreateGameObject("InputRecorder (Recording)");
  engine.DontDestroyOnLoad(object);
  auto* recorder = object->AddComponent<InputRecorder>();
  if (!recorder->IsAlive()) return nullptr;  // a build that does not record removed it again
  recorder->_ownedHistory = std::make_unique<InputHistory>();
  recorder->_ownedHistory->SetName(file.stem().string());
  // SaveFile points into the history this recorder owns, so CopyToSaveFile works the same for both
  // kinds of recorder.
  recorder->SaveFile = recorder->_ownedHistory.get();
  // The path is what makes StopRecording write a file instead of calling Save.
  recorder->_file = file;
  return recorder;
}

}  // namespace gluebound
