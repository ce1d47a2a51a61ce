/*
 * Turns the state held in the engine's `DevPanel` into two Dear ImGui windows, a corner button and
 * a panel of rows, and turns what the user does there into entries appended to `actions`. Rows are
 * only read here, and the queue is never emptied. The corner button is drawn first and does not
 * depend on `panelVisible`, so it can still be clicked while the panel is hidden.
 */
#include "platform/ui/DevPanel.h"

#include <imgui.h>

#include <cmath>
#include <memory>

#include "platform/core/Engine.h"

namespace gb {

// Makes the panel on first use, whereas `DrawDevPanel` only looks it up and draws nothing until
// someone has called this.
DevPanel& DevPanel::Of(Engine& engine) {
  if (auto* panel = engine.FindService<DevPanel>()) return *panel;
  return engine.AddService(std::make_unique<DevPanel>());
}

namespace {

// Windows the pointer is over (or holds an item of) while they are being drawn.
constexpr ImGuiHoveredFlags kHovered = ImGuiHoveredFlags_RootAndChildWindows | ImGuiHoveredFlags_AllowWhenBlockedByActiveItem;

// A square button whose arrow turns with `angleDegrees`; true when clicked. `hovered` tells
// whether the pointer is over it.
bool CornerButton(float alpha, float angleDegrees, bool& hovered) {
  constexpr float kSize = 36.0f;
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  // Placed anew each frame to follow a resized display: at 1280 wide the window's left edge is at
  // 1236.
  ImGui::SetNextWindowPos(ImVec2(display.x - kSize - 8, 8), ImGuiCond_Always);
  ImGui::SetNextWindowBgAlpha(0.0f);
  constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                      ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                      ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoBackground;
  bool clicked = false;
  if (ImGui::Begin("##devpanel-corner", nullptr, kFlags)) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    clicked = ImGui::InvisibleButton("##devpanel-toggle", ImVec2(kSize, kSize));
    // The active item counts too, so a press that slides off the button still holds the pointer
    // until release.
    hovered = ImGui::IsWindowHovered(kHovered) || ImGui::IsItemActive();
    if (alpha > 0.0f) {
      ImDrawList* list = ImGui::GetWindowDrawList();
      const ImU32 colour = ImGui::GetColorU32(ImVec4(1, 1, 1, alpha));
      const ImVec2 centre(at.x + kSize / 2, at.y + kSize / 2);
      list->AddCircle(centre, kSize / 2 - 2, colour, 24, 2.0f);
      // An arrow pointing up at angle 0, turned clockwise on screen as the angle grows.
      const float a = angleDegrees * 3.14159265f / 180.0f;
      // Screen y grows downwards, so this rotation runs clockwise: at 90 degrees the tip (0, -10)
      // lands at (10, 0), pointing right.
      auto turn = [&](float x, float y) {
        return ImVec2(centre.x + x * std::cos(a) - y * std::sin(a), centre.y + x * std::sin(a) + y * std::cos(a));
      };
      list->AddTriangleFilled(turn(0, -10), turn(-8, 6), turn(8, 6), colour);
    }
  }
  ImGui::End();
  return clicked;
}

}  // namespace

void DrawDevPanel(Engine& engine) {
  DevPanel* panel = engine.FindService<DevPanel>();
  if (!panel) return;
  bool overCorner = false;
  if (panel->cornerButton && CornerButton(panel->cornerAlpha, panel->cornerAngle, overCorner))
    panel->actions.push_back({DevPanel::Action::Kind::CornerButton, -1, 0.0f});
  // Written before the early return, so hiding the panel cannot leave an old true behind.
  panel->pointerOver = overCorner;
  if (!panel->panelVisible) return;
  ImGui::SetNextWindowPos(ImVec2(8, 56), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(0.85f);
  // The part from ## on is not shown, but the whole string identifies the window: a changed title
  // counts as a new window.
  const std::string title = (panel->title.empty() ? std::string("Panel") : panel->title) + "##devpanel";
  if (ImGui::Begin(title.c_str(), nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings)) {
    panel->pointerOver = panel->pointerOver || ImGui::IsWindowHovered(kHovered);
    for (std::size_t i = 0; i < panel->rows.size(); ++i) {
      const DevPanel::Row& row = panel->rows[i];
      const int index = static_cast<int>(i);
      // Rows reuse labels such as "##slider", so the index keeps their ids apart.
      ImGui::PushID(index);
      switch (row.kind) {
        case DevPanel::Row::Kind::Button:
          if (ImGui::Button(row.text.c_str(), ImVec2(240, 0))) panel->actions.push_back({DevPanel::Action::Kind::Click, index, 0});
          break;
        case DevPanel::Row::Kind::Slider: {
          // The slider edits a copy; the row keeps its old value until the game applies the queued
          // change.
          float value = row.value;
          ImGui::SetNextItemWidth(160);
          if (ImGui::SliderFloat("##slider", &value, row.min, row.max, row.valueText.c_str()))
            panel->actions.push_back({DevPanel::Action::Kind::Change, index, value});
          ImGui::SameLine();
          ImGui::TextUnformatted(row.text.c_str());
          break;
        }
        case DevPanel::Row::Kind::Selector:
          if (ImGui::ArrowButton("##left", ImGuiDir_Left)) panel->actions.push_back({DevPanel::Action::Kind::Left, index, 0});
          ImGui::SameLine();
          if (ImGui::Button(row.text.c_str(), ImVec2(180, 0))) panel->actions.push_back({DevPanel::Action::Kind::Click, index, 0});
          ImGui::SameLine();
          if (ImGui::ArrowButton("##right", ImGuiDir_Right))
            panel->actions.push_back({DevPanel::Action::Kind::Right, index, 0});
          break;
      }
      ImGui::PopID();
    }
  }
  // Dear ImGui needs `End` even when `Begin` returned false.
  ImGui::End();
}

}  // namespace gb
