// Font files for the interface: a font the check accepts builds Dear ImGui's atlas for the
// interface's code points (the rasteriser reading only what the check let through); a refused
// one says why, naming the file.
#include <cstring>
#include <optional>
#include <string>

#include <imgui.h>

#include "FuzzSupport.h"
#include "platform/ui/FontFile.h"
#include "platform/ui/InterfaceFonts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gluebound;
  const std::filesystem::path file = fuzz::ScratchFolder() / "font.ttf";
  fuzz::WriteFile(file, fuzz::Text(data, size));
  std::string error;
  std::optional<std::string> font = gb::ReadFontFile(file, gb::InterfaceFontRanges(), error);
  if (!font) {
    fuzz::Require(error.find(file.string()) != std::string::npos, "a refused font is named in its message", error);
    return 0;
  }
  fuzz::Require(*font == fuzz::Text(data, size), "an accepted font is the file's bytes");
  // The atlas as the interface builds it, at a small size so that each run is quick; one
  // context for the whole run, its atlas cleared each time.
  static ImGuiContext* context = ImGui::CreateContext();
  (void)context;
  static const ImWchar kRanges[] = {0x0020, 0x024F, 0x2010, 0x2027, 0};
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  atlas.Clear();
  void* copy = ImGui::MemAlloc(font->size());
  std::memcpy(copy, font->data(), font->size());
  ImFontConfig config;
  atlas.AddFontFromMemoryTTF(copy, static_cast<int>(font->size()), 16.0f, &config, kRanges);
  const bool built = atlas.Build();
  fuzz::Require(built, "an accepted font builds the atlas");
  return 0;
}
