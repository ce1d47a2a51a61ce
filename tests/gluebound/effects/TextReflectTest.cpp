/*
 * Checks that a text label has its tag replaced by a value found along a dotted path that starts
 * at a data asset. The registrations at namespace scope run before the tests and give the paths
 * something to walk: a holder that refers to a model, and readable names on both. A test puts the
 * text and the replacing component on one object, runs a single frame, then compares the text and,
 * in the table test, the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gluebound/effects/TextReflect.h"
#include "gluebound/flow/GameModel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/reflect/ReadableProperty.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/UiText.h"

namespace gluebound {
namespace {

// A data asset that points at another: paths walk through it.
class ModelHolder : public gb::Asset {
public:
  GameModel* model = nullptr;
  std::string title = "Holder";
};

// Storing the result in a constant gives the call a place to run before main. The value itself is
// not read again.
const bool registered = gb::RegisterType<ModelHolder>("TextReflectTestHolder");
const bool readableModel = gb::RegisterReadable<ModelHolder>("Model", [](const ModelHolder& h) { return h.model; });
const bool readableTitle = gb::RegisterReadable<ModelHolder>("Title", [](const ModelHolder& h) { return h.title; });
// Computed rather than stored: with Level at 7 it reads 8, so the expected text shows which of the
// two was looked up.
const bool readableNext = gb::RegisterReadable<GameModel>("NextLevelForTest", [](const GameModel& m) { return m.Level + 1; });

TEST(TextReflect, ShowsTheValueAtTheEndOfThePath) {
  struct Case {
    const char* name;
    bool fromHolder;  // else straight from the model
    bool holderHasModel;
    std::string property;
    std::string expectedText;
    bool expectError;
  };
  // The text holds the tag twice, so a found value must appear twice. A wrong name leaves both
  // tags and logs an error, while a null reference on the way leaves them without one.
  const std::vector<Case> cases = {
      {"a registered field", false, true, "Level", "Level 7 of 7", false},
      {"a readable property", false, true, "NextLevelForTest", "Level 8 of 8", false},
      {"through a readable reference", true, true, "Model.Level", "Level 7 of 7", false},
      {"a text property", true, true, "Title", "Level Holder of Holder", false},
      {"a floating field", false, true, "Progress", "Level 0.5 of 0.5", false},
      {"an unknown name", false, true, "Levle", "Level {L} of {L}", true},
      {"an unknown name further on", true, true, "Model.Nothing", "Level {L} of {L}", true},
      {"a name read from a text", true, true, "Title.Length", "Level {L} of {L}", true},
      {"a null on the way", true, false, "Model.Level", "Level {L} of {L}", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gb::LogCapture log;
    gb::Engine engine;
    GameModel model;
    model.Level = 7;
    model.Progress = 0.5f;
    ModelHolder holder;
    if (c.holderHasModel) holder.model = &model;
    gb::GameObject* label = engine.CreateGameObject("label");
    auto* text = label->AddComponent<gb::UiText>();
    text->text = "Level {L} of {L}";
    auto* reflect = label->AddComponent<TextReflect>();
    reflect->Tag = "{L}";
    // The cast gives both branches one pointer type, since pointers to two sibling classes have
    // none in common.
    reflect->Object = c.fromHolder ? static_cast<gb::Asset*>(&holder) : &model;
    reflect->Property = c.property;
    engine.Frame(1.0 / 60);
    EXPECT_EQ(text->text, c.expectedText);
    EXPECT_EQ(log.Contains("Properties path is not correct"), c.expectError);
  }
}

TEST(TextReflect, AnEmptyTagLeavesTheTextAlone) {
  gb::Engine engine;
  GameModel model;
  gb::GameObject* label = engine.CreateGameObject("label");
  auto* text = label->AddComponent<gb::UiText>();
  text->text = "Level";
  // Tag is not set here, although the path itself leads to a value.
  auto* reflect = label->AddComponent<TextReflect>();
  reflect->Object = &model;
  reflect->Property = "Level";
  engine.Frame(1.0 / 60);
  EXPECT_EQ(text->text, "Level");
}

}  // namespace
}  // namespace gluebound
