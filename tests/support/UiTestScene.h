#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "support/TestContext.h"

namespace gb::test {

/// A screen canvas on a test platform, with frames that latch the scripted pointer first as the
/// game's run loop does.
struct UiTestScene {
  explicit UiTestScene(glm::ivec2 screen = {1080, 1920}) {
    ctx.platform.screen().SetSize(screen);
    root = ctx.engine.CreateGameObject("Canvas");
    canvas = root->AddComponent<Canvas>();
  }

  /// A child of `parent` with a rectangle of `size` canvas units, pivot and anchors at `anchor`.
  GameObject* Child(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                    glm::vec2 position = {0, 0}) {
    GameObject* o = ctx.engine.CreateGameObject(name);
    o->transform().SetParent(&parent->transform(), false);
    UiRect* r = o->AddComponent<UiRect>();
    r->anchorMin = r->anchorMax = r->pivot = anchor;
    r->sizeDelta = size;
    r->anchoredPosition = position;
    return o;
  }

  void Frame() {
    ctx.platform.input().BeginFrame(++frame);
    ctx.engine.Frame(1.0 / 60);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  TestContext ctx;
  GameObject* root = nullptr;
  Canvas* canvas = nullptr;
  int frame = 0;
};

}  // namespace gb::test
