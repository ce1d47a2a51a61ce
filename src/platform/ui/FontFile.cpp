#include "platform/ui/FontFile.h"

#include <stb_truetype.h>

#include <cstdint>
#include <vector>

#include "platform/files/FileText.h"

namespace gb {
namespace {

// Composite glyphs are built of other glyphs; the rasteriser follows them without a limit, so a
// glyph that contains itself would recurse until the stack is gone, and one that shares parts
// many times over would cost without bound.
constexpr int kMaxCompositeDepth = 8;
constexpr int kMaxCompositeParts = 1024;
// Glyphs are rasterised at a pixel size per line height (ascent to descent): a glyph box of at
// most two ems over a line of at least three quarters of one stays within the smallest atlas.
constexpr int kMaxGlyphEms = 2;

struct Bytes {
  const unsigned char* p;
  std::size_t size;
  bool Has(std::uint64_t at, std::uint64_t n) const { return at <= size && n <= size - at; }
  unsigned U8(std::size_t at) const { return p[at]; }
  unsigned U16(std::size_t at) const { return static_cast<unsigned>(p[at] << 8 | p[at + 1]); }
  int S16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
  std::uint32_t U32(std::size_t at) const {
    return static_cast<std::uint32_t>(p[at]) << 24 | static_cast<std::uint32_t>(p[at + 1]) << 16 |
           static_cast<std::uint32_t>(p[at + 2]) << 8 | p[at + 3];
  }
};

struct Table {
  std::size_t offset = 0;
  std::size_t length = 0;
  bool found = false;
};

class FontCheck {
public:
  FontCheck(std::string_view data, std::string& why)
      : _b{reinterpret_cast<const unsigned char*>(data.data()), data.size()}, _why(why) {}

  bool Run(std::span<const CodepointRange> ranges) {
    if (!Header() || !Tables() || !Metrics() || !Locations() || !CharacterMap()) return false;
    // What was checked above is all the rasteriser's own set-up reads.
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, _b.p, static_cast<int>(_font)))
      return Fail("the font rasteriser does not take it");
    _state.assign(_numGlyphs, 0);
    for (const CodepointRange& range : ranges)
      for (char32_t c = range.first; c <= range.last && c >= range.first; ++c) {
        const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
        if (glyph == 0) continue;  // not in the font: Dear ImGui leaves it out
        if (glyph < 0 || static_cast<std::size_t>(glyph) >= _numGlyphs)
          return Fail("its character map names glyph " + std::to_string(glyph) + " of " +
                      std::to_string(_numGlyphs));
        int parts = 0;
        if (!Glyph(static_cast<std::size_t>(glyph), 0, parts)) return false;
      }
    return true;
  }

private:
  bool Fail(std::string why) {
    _why = std::move(why);
    return false;
  }

  bool Header() {
    // The collection header and the first font's own are what the rasteriser reads first.
    if (!_b.Has(0, 12)) return Fail("is too short to be a font");
    const std::uint32_t tag = _b.U32(0);
    if (tag == 0x74746366) {  // "ttcf", a collection
      if (!_b.Has(0, 16)) return Fail("is a font collection cut short");
      if (stbtt_GetNumberOfFonts(_b.p) < 1) return Fail("is a font collection of no fonts");
    }
    const int offset = stbtt_GetFontOffsetForIndex(_b.p, 0);
    if (offset < 0) return Fail("is not a TrueType font");
    _font = static_cast<std::size_t>(offset);
    if (!_b.Has(_font, 12)) return Fail("is a font collection whose font lies outside it");
    const std::uint32_t version = _b.U32(_font);
    if (version == 0x4F54544F) return Fail("holds PostScript outlines, which the interface cannot draw");  // "OTTO"
    if (version != 0x00010000 && version != 0x74727565) return Fail("is not a TrueType font");  // 1.0, "true"
    return true;
  }

  bool Tables() {
    const unsigned count = _b.U16(_font + 4);
    const std::size_t directory = _font + 12;
    if (!_b.Has(directory, std::uint64_t{16} * count)) return Fail("has a table directory cut short");
    for (unsigned i = 0; i < count; ++i) {
      const std::size_t entry = directory + 16 * i;
      const std::string tag(reinterpret_cast<const char*>(_b.p + entry), 4);
      Table* table = tag == "cmap" ? &_cmap
                     : tag == "head" ? &_head
                     : tag == "hhea" ? &_hhea
                     : tag == "hmtx" ? &_hmtx
                     : tag == "loca" ? &_loca
                     : tag == "glyf" ? &_glyf
                     : tag == "maxp" ? &_maxp
                                     : nullptr;
      // The rasteriser takes the first table of a name, as we do.
      if (!table || table->found) continue;
      table->offset = _b.U32(entry + 8);
      table->length = _b.U32(entry + 12);
      table->found = true;
      if (!_b.Has(table->offset, table->length)) return Fail("has a table \"" + tag + "\" beyond its end");
    }
    for (auto [table, name] : {std::pair{&_cmap, "cmap"}, std::pair{&_head, "head"}, std::pair{&_hhea, "hhea"},
                               std::pair{&_hmtx, "hmtx"}, std::pair{&_loca, "loca"}, std::pair{&_glyf, "glyf"},
                               std::pair{&_maxp, "maxp"}})
      if (!table->found) return Fail(std::string("has no table \"") + name + "\"");
    return true;
  }

  bool Metrics() {
    if (_head.length < 54) return Fail("has a \"head\" table cut short");
    const unsigned unitsPerEm = _b.U16(_head.offset + 18);
    if (unitsPerEm < 16 || unitsPerEm > 16384) return Fail("has " + std::to_string(unitsPerEm) + " units an em");
    _unitsPerEm = static_cast<int>(unitsPerEm);
    _longLocations = _b.S16(_head.offset + 50);
    if (_longLocations != 0 && _longLocations != 1) return Fail("has glyph locations of an unknown format");
    if (_maxp.length < 6) return Fail("has a \"maxp\" table cut short");
    _numGlyphs = _b.U16(_maxp.offset + 4);
    if (_numGlyphs == 0) return Fail("has no glyphs");
    if (_hhea.length < 36) return Fail("has an \"hhea\" table cut short");
    const int line = _b.S16(_hhea.offset + 4) - _b.S16(_hhea.offset + 6);
    if (line * 4 < _unitsPerEm * 3 || line > 8 * _unitsPerEm) return Fail("has a line height of " + std::to_string(line) + " units for an em of " + std::to_string(_unitsPerEm));
    const std::size_t longMetrics = _b.U16(_hhea.offset + 34);
    if (longMetrics == 0) return Fail("has no glyph widths");
    const std::uint64_t need = 4 * std::uint64_t{longMetrics} + (_numGlyphs > longMetrics ? 2 * (_numGlyphs - longMetrics) : 0);
    if (_hmtx.length < need) return Fail("has an \"hmtx\" table cut short");
    return true;
  }

  bool Locations() {
    const std::size_t entry = _longLocations ? 4 : 2;
    if (_loca.length < (_numGlyphs + 1) * entry) return Fail("has a \"loca\" table cut short");
    std::size_t previous = 0;
    _locations.resize(_numGlyphs + 1);
    for (std::size_t i = 0; i <= _numGlyphs; ++i) {
      const std::size_t at = _loca.offset + i * entry;
      const std::size_t location = _longLocations ? _b.U32(at) : std::size_t{_b.U16(at)} * 2;
      if (location < previous || location > _glyf.length) return Fail("has glyph " + std::to_string(i) + " outside its outlines");
      _locations[i] = location;
      previous = location;
    }
    return true;
  }

  bool CharacterMap() {
    if (_cmap.length < 4) return Fail("has a \"cmap\" table cut short");
    const unsigned count = _b.U16(_cmap.offset + 2);
    if (4 + std::uint64_t{8} * count > _cmap.length) return Fail("has a \"cmap\" table cut short");
    // The rasteriser takes the last Unicode map it understands; so do we.
    std::uint64_t map = 0;
    for (unsigned i = 0; i < count; ++i) {
      const std::size_t record = _cmap.offset + 4 + 8 * i;
      const unsigned platform = _b.U16(record), encoding = _b.U16(record + 2);
      if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))
        map = std::uint64_t{_cmap.offset} + _b.U32(record + 4);
    }
    if (map == 0) return Fail("has no Unicode character map");
    if (!_b.Has(map, 8)) return Fail("has a character map beyond its end");
    const unsigned format = _b.U16(map);
    if (format == 12 || format == 13) {
      const std::uint64_t length = _b.U32(map + 4);
      if (length < 16 || !_b.Has(map, length)) return Fail("has a character map beyond its end");
      if (16 + 12 * std::uint64_t{_b.U32(map + 12)} > length) return Fail("has a character map cut short");
      return true;
    }
    const std::uint64_t length = _b.U16(map + 2);
    if (!_b.Has(map, length)) return Fail("has a character map beyond its end");
    if (format == 0) return length >= 6 ? true : Fail("has a character map cut short");
    if (format == 6) {
      if (length < 10 || 10 + 2 * std::uint64_t{_b.U16(map + 8)} > length) return Fail("has a character map cut short");
      return true;
    }
    if (format != 4) return Fail("has a character map of format " + std::to_string(format) + ", which is not read");
    if (length < 16) return Fail("has a character map cut short");
    // The rasteriser's binary search steps by the map's own search fields: they must be the
    // ones its segment count implies, or the search reads outside the map.
    const unsigned segments = _b.U16(map + 6) >> 1;
    const unsigned range = _b.U16(map + 8) >> 1, selector = _b.U16(map + 10), shift = _b.U16(map + 12) >> 1;
    if (segments == 0 || 16 + 8 * std::uint64_t{segments} > length) return Fail("has a character map cut short");
    unsigned power = 1, log = 0;
    while (power * 2 <= segments) power *= 2, ++log;
    if (range != power || selector != log || shift != segments - power)
      return Fail("has a character map whose search fields do not match it");
    const std::size_t ends = map + 14, starts = map + 16 + 2 * segments, offsets = map + 16 + 6 * segments;
    for (unsigned i = 0; i < segments; ++i) {
      const unsigned end = _b.U16(ends + 2 * i), start = _b.U16(starts + 2 * i), offset = _b.U16(offsets + 2 * i);
      if (offset == 0 || start > end) continue;
      // The glyph of the segment's last code point, read through its offset.
      const std::uint64_t last = offsets + 2 * i + offset + 2 * std::uint64_t{end - start};
      if (last + 2 > map + length) return Fail("has a character map whose glyph list lies outside it");
    }
    return true;
  }

  // Checks an outline as the rasteriser reads it: its header and box, then the points of a
  // simple glyph or the parts of a composite one.
  bool Glyph(std::size_t glyph, int depth, int& parts) {
    if (_state[glyph] == 2) return true;
    const std::size_t begin = _glyf.offset + _locations[glyph], end = _glyf.offset + _locations[glyph + 1];
    if (begin == end) return true;  // an empty glyph (a space)
    const std::string name = "glyph " + std::to_string(glyph);
    if (end - begin < 10) return Fail("has " + name + " cut short");
    const int contours = _b.S16(begin);
    const int x0 = _b.S16(begin + 2), y0 = _b.S16(begin + 4), x1 = _b.S16(begin + 6), y1 = _b.S16(begin + 8);
    if (x0 > x1 || y0 > y1 || x1 - x0 > kMaxGlyphEms * _unitsPerEm || y1 - y0 > kMaxGlyphEms * _unitsPerEm)
      return Fail("has " + name + " of an impossible size");
    if (contours >= 0) {
      if (!SimpleGlyph(begin, end, contours)) return Fail("has " + name + " whose outline runs past its end");
      _state[glyph] = 2;
      return true;
    }
    if (depth >= kMaxCompositeDepth) return Fail("has " + name + " built of parts nested too deep (or of itself)");
    std::size_t at = begin + 10;
    for (bool more = true; more;) {
      if (++parts > kMaxCompositeParts) return Fail("has " + name + " built of too many parts");
      if (at + 4 > end) return Fail("has " + name + " whose parts run past its end");
      const unsigned flags = _b.U16(at), part = _b.U16(at + 2);
      at += 4;
      if (!(flags & 2)) return Fail("has " + name + " whose parts are placed by points, which is not read");
      at += (flags & 1) ? 4 : 2;
      if (flags & 8) at += 2;
      else if (flags & 64) at += 4;
      else if (flags & 128) at += 8;
      if (at > end) return Fail("has " + name + " whose parts run past its end");
      // A part the font does not hold draws nothing, as the rasteriser skips it.
      if (part < _numGlyphs && !Glyph(part, depth + 1, parts)) return false;
      more = (flags & 32) != 0;
    }
    // Not marked checked: a composite's cost is counted each time another composite uses it.
    return true;
  }

  bool SimpleGlyph(std::size_t begin, std::size_t end, int contours) {
    std::size_t at = begin + 10;
    const std::uint64_t contourEnds = 2 * std::uint64_t(contours);
    if (contours == 0) return true;
    if (at + contourEnds + 2 > end) return false;
    const std::size_t points = std::size_t{_b.U16(at + contourEnds - 2)} + 1;
    const std::size_t instructions = _b.U16(at + contourEnds);
    at += contourEnds + 2 + instructions;
    if (at > end) return false;
    // Flags, each possibly repeated, then the x and y steps whose sizes the flags give.
    std::uint64_t xBytes = 0, yBytes = 0;
    unsigned flags = 0, repeat = 0;
    for (std::size_t i = 0; i < points; ++i) {
      if (repeat == 0) {
        if (at >= end) return false;
        flags = _b.U8(at++);
        if (flags & 8) {
          if (at >= end) return false;
          repeat = _b.U8(at++);
        }
      } else {
        --repeat;
      }
      xBytes += (flags & 2) ? 1 : (flags & 16) ? 0 : 2;
      yBytes += (flags & 4) ? 1 : (flags & 32) ? 0 : 2;
    }
    return at + xBytes + yBytes <= end;
  }

  Bytes _b;
  std::string& _why;
  std::size_t _font = 0;
  Table _cmap, _head, _hhea, _hmtx, _loca, _glyf, _maxp;
  int _unitsPerEm = 0;
  int _longLocations = 0;
  std::size_t _numGlyphs = 0;
  std::vector<std::size_t> _locations;
  std::vector<unsigned char> _state;  // 2: a simple glyph already checked
};

}  // namespace

bool CheckFontData(std::string_view data, std::span<const CodepointRange> ranges, std::string& why) {
  // The rasteriser counts in int.
  if (data.size() > kMaxFontFileBytes) {
    why = "is larger than " + std::to_string(kMaxFontFileBytes >> 20) + " MiB";
    return false;
  }
  return FontCheck(data, why).Run(ranges);
}

std::optional<std::string> ReadFontFile(const std::filesystem::path& path, std::span<const CodepointRange> ranges,
                                        std::string& error) {
  FileText file = FileText::Read(path, kMaxFontFileBytes);
  if (!file) {
    error = "font " + path.string() + " " + file.problem;
    return std::nullopt;
  }
  std::string why;
  if (!CheckFontData(file.text, ranges, why)) {
    error = "font " + path.string() + " " + why;
    return std::nullopt;
  }
  return std::move(file.text);
}

}  // namespace gb
