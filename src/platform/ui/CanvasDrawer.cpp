/*
 * Draws the laid-out interface into Dear ImGui's background list, behind its windows.
 * `DrawCanvases` refreshes the layout, then goes through the system's elements in their order,
 * clipping each one and drawing its image, slider and text on top of one another. Layout works in
 * screen pixels from the bottom left, so positions pass through `ToImGui` and colours through
 * `Pack` on the way out. It has to run inside a Dear ImGui frame. Pictures come from a lookup set
 * through `SetInterfacePictures`; without one, images are plain shapes.
 */
#include "platform/ui/CanvasDrawer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/ImageFill.h"
#include "platform/ui/InterfaceFontFaces.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"

namespace gb {
namespace {

constexpr Color kCoinGold{1.0f, 0.78f, 0.16f, 1.0f};
constexpr Color kCoinRim{0.85f, 0.55f, 0.05f, 1.0f};

/// Screen pixels (origin bottom left) to Dear ImGui's coordinates (points, origin top left).
struct ToImGui {
  // The height is in pixels and the scale in pixels per point. With a height of 2000 and a scale
  // of 2, pixel (100, 1500) becomes point (50, 250).
  float screenHeight;
  ImVec2 framebufferScale;

  ImVec2 operator()(glm::vec2 p) const {
    return {p.x / framebufferScale.x, (screenHeight - p.y) / framebufferScale.y};
  }
  /// The rectangle as Dear ImGui's top-left and bottom-right corners.
  void Corners(const ScreenRect& r, ImVec2& topLeft, ImVec2& bottomRight) const {
    // The vertical flip makes the upper edge, `max.y`, the smaller y, so the corners are paired
    // anew from both ends.
    topLeft = (*this)({r.min.x, r.max.y});
    bottomRight = (*this)({r.max.x, r.min.y});
  }
  // A distance is scaled but not flipped; the vertical scale serves for both axes.
  float Length(float pixels) const { return pixels / framebufferScale.y; }
};

// Clamps before packing, so that a value out of range cannot spill into the next channel. The
// element's alpha multiplies the colour's own: 0.5 and 0.5 give 0.25, stored as 64.
ImU32 Pack(Color c, float alpha) {
  auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha));
}

Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// The weights add up to 1, so white stays white before the fade; pure red becomes a grey of 0.3.
Color Greyed(Color c) {
  float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  return {grey, grey, grey, c.a * 0.6f};
}

// Painted back to front: the rim disc, the gold disc at 0.8 of its radius, then the bar. The order
// is what leaves the rim showing.
void DrawCoin(ImDrawList& list, ImVec2 centre, float radius, float alpha) {
  list.AddCircleFilled(centre, radius, Pack(kCoinRim, alpha), 24);
  list.AddCircleFilled(centre, radius * 0.8f, Pack(kCoinGold, alpha), 24);
  list.AddRectFilled({centre.x - radius * 0.12f, centre.y - radius * 0.45f},
                     {centre.x + radius * 0.12f, centre.y + radius * 0.45f}, Pack(kCoinRim, alpha), radius * 0.1f);
}

// One lookup shared by the setter and the drawing code, created empty on first use. The reference
// lets `SetInterfacePictures` replace it in place.
std::function<std::uintptr_t(const std::string&)>& PictureLookup() {
  static std::function<std::uintptr_t(const std::string&)> lookup;
  return lookup;
}

void DrawImage(ImDrawList& list, const UiElement& e, const UiImage& image, const ToImGui& to) {
  Color color = image.color;
  // An image on a button shows the button's state; being disabled wins over being pressed.
  if (const UiButton* button = e.object->GetComponent<UiButton>()) {
    if (!button->interactable || !e.interactable) color = Greyed(color);
    else if (button->pressed()) color = Scaled(color, 0.8f);
  }
  ImU32 packed = Pack(color, e.alpha);
  ImVec2 topLeft, bottomRight;
  to.Corners(e.rect, topLeft, bottomRight);
  // These shapes fit the shorter side and ignore the fill settings: a 100 by 60 rectangle gives a
  // radius of 30. A coin keeps its own colours and takes only the alpha, so a disabled one fades
  // without turning grey.
  if (image.sprite == "coin" || image.sprite == "circle") {
    ImVec2 centre{(topLeft.x + bottomRight.x) * 0.5f, (topLeft.y + bottomRight.y) * 0.5f};
    float radius = std::min(bottomRight.x - topLeft.x, bottomRight.y - topLeft.y) * 0.5f;
    if (image.sprite == "coin") DrawCoin(list, centre, radius, e.alpha * color.a);
    else list.AddCircleFilled(centre, radius, packed, 32);
    return;
  }
  if (!image.filled) {
    const float rounding = to.Length(image.cornerRadius * e.scale);
    // A lookup that returns 0 falls through to the plain rectangle, so an element without its
    // texture still shows.
    if (image.picture && !image.sprite.empty() && PictureLookup())
      if (const std::uintptr_t texture = PictureLookup()(image.sprite)) {
        list.AddImageRounded(reinterpret_cast<ImTextureID>(texture), topLeft, bottomRight, {0, 0}, {1, 1}, packed,
                             rounding);
        return;
      }
    list.AddRectFilled(topLeft, bottomRight, packed, rounding);
    return;
  }
  std::vector<glm::vec2> polygon = FilledPolygon(e.rect, image.fillMethod, image.fillAmount, image.fillFromEnd);
  // Fewer than three points enclose no area, and the code below reads `polygon[2]`.
  if (polygon.size() < 3) return;
  // Points 0 and 2 are taken as the lower left and upper right corners, so the bar can be drawn as
  // a rectangle with rounded corners.
  if (image.fillMethod == FillMethod::Horizontal) {
    ImVec2 a, b;
    to.Corners({polygon[0], polygon[2]}, a, b);
    list.AddRectFilled(a, b, packed, to.Length(image.cornerRadius * e.scale));
    return;
  }
  // A fan past half a turn is not convex, so its triangles go one by one, without the soft edge
  // that would show as faint seams between them.
  ImDrawListFlags flags = list.Flags;
  list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
  // Five points make three triangles around point 0: 0-1-2, 0-2-3 and 0-3-4.
  for (std::size_t i = 1; i + 1 < polygon.size(); ++i)
    list.AddTriangleFilled(to(polygon[0]), to(polygon[i]), to(polygon[i + 1]), packed);
  // The list is shared with whatever is drawn next, which needs its soft edges back.
  list.Flags = flags;
}

void DrawSlider(ImDrawList& list, const UiElement& e, const UiSlider& slider, const ToImGui& to) {
  ImVec2 topLeft, bottomRight;
  to.Corners(e.rect, topLeft, bottomRight);
  float height = bottomRight.y - topLeft.y;
  float rounding = height * 0.5f;
  list.AddRectFilled(topLeft, bottomRight, Pack(slider.backgroundColor, e.alpha), rounding);
  // The fill ends where the handle is centred: a bar 200 wide at 0.25 fills 50.
  float x = topLeft.x + (bottomRight.x - topLeft.x) * slider.normalizedValue();
  list.AddRectFilled(topLeft, {x, bottomRight.y}, Pack(slider.fillColor, e.alpha), rounding);
  // The radius is 0.75 of the bar's height, so the handle stands out by a quarter of the height
  // above and below, as far as the clip allows.
  list.AddCircleFilled({x, (topLeft.y + bottomRight.y) * 0.5f}, height * 0.75f, Pack(slider.handleColor, e.alpha), 24);
}

// Falls back from bold to regular, then to Dear ImGui's current font, so the result can be
// measured and drawn before any faces are set.
ImFont* FaceOf(const TextRun& run) {
  InterfaceFontFaces& faces = InterfaceFontFaces::Get();
  ImFont* face = run.bold && faces.bold ? faces.bold : faces.regular;
  return face ? face : ImGui::GetFont();
}

void DrawText(ImDrawList& list, const UiElement& e, const UiText& text, const ToImGui& to) {
  std::vector<TextRun> runs = text.richText ? ParseRichText(text.text, text.color, text.fontSize)
                                            : std::vector<TextRun>{TextRun{text.text, text.color}};
  // Text widths grow with the size in any unit, so the font measures in screen pixels directly.
  auto measure = [](const TextRun& run, float size) {
    const char* begin = run.text.data();
    return FaceOf(run)->CalcTextSizeA(size, FLT_MAX, 0.0f, begin, begin + run.text.size()).x;
  };
  // Sizes go from canvas units to screen pixels here and to points only when drawn: size 40 at a
  // scale of 1.5 is laid out at 60 pixels and, with 2 pixels per point, drawn at 30.
  TextLayout layout = TextLayout::Place(runs, e.rect, text.fontSize * e.scale, text.minFontSize * e.scale,
                                        text.autoSize, text.align, text.verticalAlign, measure);
  const InterfaceFontFaces& faces = InterfaceFontFaces::Get();
  for (const PlacedRun& placed : layout.runs) {
    const TextRun& run = placed.run;
    // Any sprite index draws the same coin, centred in the space the layout kept for it.
    if (run.sprite >= 0) {
      ImVec2 centre = to(placed.origin + glm::vec2(placed.width * 0.5f, placed.size * 0.5f));
      DrawCoin(list, centre, to.Length(placed.size * 0.45f), e.alpha * run.color.a);
      continue;
    }
    ImFont* face = FaceOf(run);
    ImU32 colour = Pack(run.color, e.alpha);
    float size = to.Length(placed.size);
    // A run's origin is its lower left corner, while `AddText` wants the upper left, one text size
    // higher.
    ImVec2 topLeft = to(placed.origin + glm::vec2(0, placed.size));
    const char* begin = run.text.data();
    const char* end = begin + run.text.size();
    const float outline = to.Length(text.outlineWidth * e.scale);
    if (outline > 0 && text.outlineColor.a > 0) {
      // Eight copies around the glyphs' place make an outline of even width on every side.
      Color ring = text.outlineColor;
      // The outline fades with its run, so translucent text does not keep a solid ring.
      ring.a *= run.color.a;
      const ImU32 ringColour = Pack(ring, e.alpha);
      for (int k = 0; k < 8; ++k) {
        // Steps of an eighth of a turn, in radians; the copies come before the glyphs so that the
        // text covers their middle.
        const float angle = static_cast<float>(k) * 0.7853982f;
        list.AddText(face, size, {topLeft.x + outline * std::cos(angle), topLeft.y + outline * std::sin(angle)},
                     ringColour, begin, end);
      }
    }
    list.AddText(face, size, topLeft, colour, begin, end);
    // Without a bold face, bold is the regular one drawn twice a hair apart.
    if (run.bold && !faces.bold)
      list.AddText(face, size, {topLeft.x + std::max(1.0f, size * 0.03f), topLeft.y}, colour, begin, end);
  }
}

}  // namespace

// The lookup is called each time a picture is drawn, so it should be quick. Setting an empty
// function turns pictures off.
void SetInterfacePictures(std::function<std::uintptr_t(const std::string& path)> lookup) {
  PictureLookup() = std::move(lookup);
}

void DrawCanvases(Engine& engine) {
  CanvasSystem* system = engine.FindService<CanvasSystem>();
  if (!system) return;
  // Must come before `elements()` is read, so that the rectangles, clips and alphas belong to this
  // frame.
  system->Layout();
  const ImGuiIO& io = ImGui::GetIO();
  ToImGui to{static_cast<float>(engine.platform().screen().height()), io.DisplayFramebufferScale};
  // `ToImGui` divides by both scales, so a scale of zero or less is replaced by one pixel per
  // point.
  if (to.framebufferScale.x <= 0 || to.framebufferScale.y <= 0) to.framebufferScale = {1, 1};
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  for (const UiElement& e : system->elements()) {
    if (e.alpha <= 0.0f) continue;
    const UiImage* image = e.object->GetComponent<UiImage>();
    const UiSlider* slider = e.object->GetComponent<UiSlider>();
    const UiText* text = e.object->GetComponent<UiText>();
    bool drawsSomething = (image && image->enabled()) || (slider && slider->enabled()) || (text && text->enabled());
    if (!drawsSomething) continue;
    ImVec2 clipMin, clipMax;
    to.Corners(e.clip, clipMin, clipMax);
    // `true` intersects the clip with the one already in force; the matching pop below must be
    // reached for each push.
    list.PushClipRect(clipMin, clipMax, true);
    if (image && image->enabled()) DrawImage(list, e, *image, to);
    if (slider && slider->enabled()) DrawSlider(list, e, *slider, to);
    if (text && text->enabled() && !text->text.empty()) DrawText(list, e, *text, to);
    list.PopClipRect();
  }
}

}  // namespace gb
