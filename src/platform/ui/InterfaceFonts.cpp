#include "platform/ui/InterfaceFonts.h"

#include <SDL.h>
#include <imgui.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/ui/FontFile.h"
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

std::span<const CodepointRange> InterfaceFontRanges() {
  static const CodepointRange kRanges[] = {{0x0020, 0x024F}, {0x2010, 0x2027}};
  return kRanges;
}

void LoadInterfaceFonts() { LoadInterfaceFonts(FontFolder()); }

void LoadInterfaceFonts(const std::filesystem::path& folder) {
  ImGuiIO& io = ImGui::GetIO();
  // Dear ImGui's small font stays the default for its own panels.
  if (io.Fonts->Fonts.empty()) io.Fonts->AddFontDefault();
  InterfaceFontFaces& faces = InterfaceFontFaces::Get();
  faces = {};
  if (folder.empty()) {
    Log::Warning("interface font DejaVuSans.ttf not found: the interface uses the built-in font");
    return;
  }
  // Latin with its supplements: the game's texts are English, names may carry accents. The
  // same as InterfaceFontRanges, in Dear ImGui's form.
  static const ImWchar kRanges[] = {0x0020, 0x024F, 0x2010, 0x2027, 0};
  ImFontConfig config;
  config.OversampleH = 2;
  // The atlas asserts (or worse) on a font it cannot read, so each file is read and checked first.
  auto add = [&](const std::filesystem::path& path, const char* without) -> ImFont* {
    std::string error;
    std::optional<std::string> bytes = ReadFontFile(path, InterfaceFontRanges(), error);
    if (!bytes) {
      Log::Error(error + ": " + without);
      return nullptr;
    }
    // The atlas keeps and frees the copy it is given.
    void* data = ImGui::MemAlloc(bytes->size());
    std::memcpy(data, bytes->data(), bytes->size());
    return io.Fonts->AddFontFromMemoryTTF(data, static_cast<int>(bytes->size()), kAtlasPixelSize, &config, kRanges);
  };
  faces.regular = add(folder / "DejaVuSans.ttf", "the interface uses the built-in font");
  std::filesystem::path bold = folder / "DejaVuSans-Bold.ttf";
  std::error_code ignored;
  if (faces.regular && std::filesystem::exists(bold, ignored)) faces.bold = add(bold, "bold text uses the regular face");
}

}  // namespace gb
