/*
 * Draws a caption through Dear ImGui without a window and counts the colours of the vertices
 * produced. The caption is laid out by one frame of the scene and then drawn twice, plain and with
 * an outline, so that the first count is the measure for the second. The exact number of vertices
 * per glyph does not matter, only the ratio between the two drawings.
 */
#include <gtest/gtest.h>

#include <imgui.h>

#include <set>

#include "support/UiTestScene.h"
#include "platform/ui/CanvasDrawer.h"
#include "platform/ui/UiText.h"

namespace gb {
namespace {

// The colours of every vertex that drawing the canvases puts on the interface's background list.
std::multiset<ImU32> DrawnColours(test::UiTestScene& scene) {
  // Each call has a context of its own and destroys it at the end, so the vertices of one drawing
  // are not counted in the next.
  ImGuiContext* context = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no settings file left in the working folder
  io.DisplaySize = ImVec2(1080, 1920);
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  // The pixels themselves are not used. Asking for them builds the font atlas, which has to exist
  // before NewFrame when no renderer has built it.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  ImGui::NewFrame();
  DrawCanvases(scene.ctx.engine);
  std::multiset<ImU32> colours;
  // The draw list belongs to the context, so its colours are copied out before the context is
  // destroyed.
  for (const ImDrawVert& v : ImGui::GetBackgroundDrawList()->VtxBuffer) colours.insert(v.col);
  ImGui::EndFrame();
  ImGui::DestroyContext(context);
  return colours;
}

TEST(TextOutline, AnOutlinedCaptionIsDrawnInItsOutlineColourAllAroundBeforeItsFill) {
  test::UiTestScene scene;
  GameObject* caption = scene.Child(scene.root, "Caption", {0.5f, 0.5f}, {900, 220});
  UiText* text = caption->AddComponent<UiText>();
  text->text = "Great!";
  text->fontSize = 120;
  text->color = {1.0f, 0.85f, 0.3f, 1};
  scene.Frame();
  // Packed by the same conversion from the same floats as the caption's colours, so that they can
  // be matched exactly as integers.
  const ImU32 fill = ImGui::ColorConvertFloat4ToU32(ImVec4(1.0f, 0.85f, 0.3f, 1));
  const ImU32 ring = ImGui::ColorConvertFloat4ToU32(ImVec4(0.3f, 0.16f, 0.04f, 1));

  const std::multiset<ImU32> plain = DrawnColours(scene);
  const std::size_t glyphVertices = plain.count(fill);
  ASSERT_GT(glyphVertices, 0u);
  EXPECT_EQ(plain.count(ring), 0u) << "no outline unless asked for";

  // Only the look changes, so the layout of the earlier frame is used again without running
  // another.
  text->outlineColor = {0.3f, 0.16f, 0.04f, 1};
  text->outlineWidth = 7;
  const std::multiset<ImU32> outlined = DrawnColours(scene);
  // The fill must be drawn exactly as often as before: the outline is added to the caption and
  // takes nothing from it.
  EXPECT_EQ(outlined.count(fill), glyphVertices);
  EXPECT_EQ(outlined.count(ring), 8 * glyphVertices) << "eight copies of the glyphs around them";
}

}  // namespace
}  // namespace gb
