#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <imgui.h>

#include "platform/core/Log.h"
#include "platform/ui/FontFile.h"
#include "platform/ui/InterfaceFontFaces.h"
#include "platform/ui/InterfaceFonts.h"
#include "support/TempAssetRoot.h"
#include "support/TestPaths.h"

namespace gb {
namespace {

const std::filesystem::path kFonts = "/usr/share/fonts/truetype/dejavu";

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A copy of a good font whose "maxp" says it holds ten glyphs: every table is where it should
// be and the rasteriser takes it, but its character map names glyphs beyond the tenth.
std::string WithTenGlyphs(std::string font) {
  auto u16 = [&](std::size_t at) { return static_cast<unsigned char>(font[at]) << 8 | static_cast<unsigned char>(font[at + 1]); };
  auto u32 = [&](std::size_t at) { return static_cast<std::size_t>(u16(at)) << 16 | u16(at + 2); };
  for (int i = 0; i < u16(4); ++i)
    if (font.compare(12 + 16 * i, 4, "maxp") == 0) {
      const std::size_t maxp = u32(12 + 16 * i + 8);
      font[maxp + 4] = 0;
      font[maxp + 5] = 10;
    }
  return font;
}

// The small font of tools/make_small_font.py with its composite "B" built of itself instead
// of "A": the rasteriser would follow it until the stack is gone.
std::string BuiltOfItself(std::string font) {
  const std::string part("\x00\x02\x00\x02", 4);  // flags (placed by x and y), glyph 2
  const std::size_t at = font.find(part);
  if (at != std::string::npos) font[at + 3] = 3;
  return font;
}

const std::string kSmallFont = gb::test::SourcePath("fuzz/seeds/fuzz_font_file/small-abc.ttf");

struct FontFiles : ::testing::Test {
  void SetUp() override {
    if (!std::filesystem::exists(kFonts / "DejaVuSans.ttf")) GTEST_SKIP() << "no DejaVu fonts on this system";
    good = FileBytes(kFonts / "DejaVuSans.ttf");
  }
  std::string good;
  test::TempAssetRoot files;
};

// A font is read through the capped reader and checked before the atlas sees it; what is
// wrong is said naming the file.
TEST_F(FontFiles, ABrokenFontIsRefusedNamingTheFileAndAGoodOneIsTaken) {
  struct Case {
    const char* name;
    std::string bytes;  // none: the path is a folder
    const char* message;
  };
  const Case cases[] = {
      {"Empty.ttf", "", "is too short to be a font"},
      {"Zeros.ttf", std::string(4096, '\0'), "is not a TrueType font"},
      {"Half.ttf", good.substr(0, good.size() / 2), "beyond its end"},
      {"Header.ttf", good.substr(0, 200), "has a table directory cut short"},
      {"TenGlyphs.ttf", WithTenGlyphs(good), "names glyph"},
      {"Itself.ttf", BuiltOfItself(FileBytes(kSmallFont)), "nested too deep (or of itself)"},
      {"Folder.ttf", {}, "is a directory, not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::path path = std::filesystem::path(files.path()) / c.name;
    if (std::string(c.name) == "Folder.ttf") std::filesystem::create_directory(path);
    else files.Write(c.name, c.bytes);
    std::string error;
    EXPECT_FALSE(ReadFontFile(path, InterfaceFontRanges(), error));
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  for (const std::filesystem::path& face : {kFonts / "DejaVuSans.ttf", kFonts / "DejaVuSans-Bold.ttf",
                                             std::filesystem::path(kSmallFont)}) {
    std::string error;
    std::optional<std::string> bytes = ReadFontFile(face, InterfaceFontRanges(), error);
    ASSERT_TRUE(bytes) << error;
    EXPECT_EQ(*bytes, FileBytes(face));
  }
}

// The atlas is built whatever the font folder holds: a broken face is left out with one error
// line, and the interface draws with Dear ImGui's own font (or without bold).
TEST_F(FontFiles, TheAtlasIsBuiltWithWhatFacesCanBeRead) {
  struct Case {
    std::string regular, bold;
    bool hasRegular, hasBold;
    int errors;
  };
  const Case cases[] = {
      {good, FileBytes(kFonts / "DejaVuSans-Bold.ttf"), true, true, 0},
      {good, good.substr(0, 1000), true, false, 1},
      {std::string(512, '\0'), good, false, false, 1},
  };
  for (const Case& c : cases) {
    test::TempAssetRoot folder;
    folder.Write("DejaVuSans.ttf", c.regular);
    folder.Write("DejaVuSans-Bold.ttf", c.bold);
    ImGui::CreateContext();
    LogCapture log;
    LoadInterfaceFonts(std::filesystem::path(folder.path()));
    EXPECT_TRUE(ImGui::GetIO().Fonts->Build());
    const InterfaceFontFaces& faces = InterfaceFontFaces::Get();
    EXPECT_EQ(faces.regular != nullptr, c.hasRegular);
    EXPECT_EQ(faces.bold != nullptr, c.hasBold);
    EXPECT_EQ(log.Count(LogLevel::Error), c.errors);
    if (c.errors) {
      EXPECT_TRUE(log.Contains(folder.path())) << "the message names the file";
    }
    ImGui::DestroyContext();
  }
  InterfaceFontFaces::Get() = {};
}

}  // namespace
}  // namespace gb
