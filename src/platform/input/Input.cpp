/*
 * Answers game code's input queries from the current engine's input system, looked up again on
 * each call so that no pointer to it outlives an engine change. Without an engine, pointer queries
 * read a constant idle state and key queries return false.
 */
#include "platform/input/Input.h"

#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

namespace gb {
namespace {
const PointerState kNoPointer{};

const InputSystem* CurrentInput() {
  Engine* engine = Engine::TryCurrent();
  return engine ? &engine->platform().input() : nullptr;
}

// Returns a reference, so the fallback has to be a lasting object, not a temporary.
const PointerState& Pointer() {
  const InputSystem* s = CurrentInput();
  return s ? s->pointer() : kNoPointer;
}
}  // namespace

bool Input::GetPointerDown() { return Pointer().down; }
bool Input::GetPointer() { return Pointer().held; }
bool Input::GetPointerUp() { return Pointer().up; }
glm::vec2 Input::PointerPosition() { return Pointer().position; }

bool Input::GetKeyDown(Key key) {
  const InputSystem* s = CurrentInput();
  return s && s->keyDown(key);
}
bool Input::GetKey(Key key) {
  const InputSystem* s = CurrentInput();
  return s && s->keyHeld(key);
}
bool Input::GetKeyUp(Key key) {
  const InputSystem* s = CurrentInput();
  return s && s->keyUp(key);
}

}  // namespace gb
