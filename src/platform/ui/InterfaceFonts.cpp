#include "platform/ui/InterfaceFonts.h"

#include <SDL.h>
#include <imgui.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/ui/InterfaceFontFaces.h"

namespace gb {
namespace {

// Glyphs are rasterised once at this size and scaled when drawn: large enough that headline
// text of a 1080-wide canvas stays crisp, small enough for a 1024-square atlas.
constexpr float kAtlasPixelSize = 64.0f;

std::filesystem::path FontFolder() {
  std::filesystem::path bundled;
  if (char* base = SDL_GetBasePath()) {
    bundled = std::filesystem::path(base) / "assets" / "fonts";
    SDL_free(base);
  }
  if (!bundled.empty() && std::filesystem::exists(bundled / "DejaVuSans.ttf")) return bundled;
  std::filesystem::path system = "/usr/share/fonts/truetype/dejavu";
  if (std::filesystem::exists(system / "DejaVuSans.ttf")) return system;
  return {};
}

}  // namespace

void LoadInterfaceFonts() {
  ImGuiIO& io = ImGui::GetIO();
  // Dear ImGui's small font stays the default for its own panels.
  if (io.Fonts->Fonts.empty()) io.Fonts->AddFontDefault();
  std::filesystem::path folder = FontFolder();
  if (folder.empty()) {
    Log::Warning("interface font DejaVuSans.ttf not found: the interface uses the built-in font");
    return;
  }
  // Latin with its supplements: the game's texts are English, names may carry accents.
  static const ImWchar kRanges[] = {0x0020, 0x024F, 0x2010, 0x2027, 0};
  ImFontConfig config;
  config.OversampleH = 2;
  InterfaceFontFaces& faces = InterfaceFontFaces::Get();
  faces.regular = io.Fonts->AddFontFromFileTTF((folder / "DejaVuSans.ttf").string().c_str(), kAtlasPixelSize, &config,
                                               kRanges);
  std::filesystem::path bold = folder / "DejaVuSans-Bold.ttf";
  if (std::filesystem::exists(bold))
    faces.bold = io.Fonts->AddFontFromFileTTF(bold.string().c_str(), kAtlasPixelSize, &config, kRanges);
}

}  // namespace gb
