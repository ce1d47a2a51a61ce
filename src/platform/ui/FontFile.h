#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace gb {

/// Code points a font is asked for, both ends included.
struct CodepointRange {
  char32_t first;
  char32_t last;
};

/// The most a font file may weigh; the interface's faces are under a megabyte each.
inline constexpr std::size_t kMaxFontFileBytes = std::size_t{32} << 20;

/// Whether `data` is a TrueType font (or a collection whose first font is one) that the font
/// rasteriser behind Dear ImGui can read for the code points of `ranges` without reading past
/// the data or looping: the table directory and the tables it needs, the character map it uses,
/// the metrics, and the outline of every glyph those code points reach (composite glyphs and
/// their parts included). The rasteriser trusts every offset and count in a font, so anything
/// it would read is checked here first. False with `why` set when not.
bool CheckFontData(std::string_view data, std::span<const CodepointRange> ranges, std::string& why);

/// Reads `path` (a regular file of at most `kMaxFontFileBytes`) and checks it for `ranges`: the
/// font's bytes, or nothing with `error` naming the file and what is wrong with it.
std::optional<std::string> ReadFontFile(const std::filesystem::path& path, std::span<const CodepointRange> ranges,
                                        std::string& error);

}  // namespace gb
