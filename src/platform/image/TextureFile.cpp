#include "platform/image/TextureFile.h"

// The decoder itself comes from Debian's libstb.
#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/files/FileText.h"

namespace gb {
namespace {

using Bytes = std::span<const std::uint8_t>;

// The decoder sizes its buffers by what a PNG claims before it finds out the data is not there:
// a chunk that claims more bytes than the file holds is refused here, before it is trusted.
bool PngChunksFitTheFile(Bytes bytes, std::string& why) {
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return true;  // not a PNG
  for (std::size_t at = 8; at + 8 <= bytes.size();) {
    const std::size_t length = static_cast<std::size_t>(bytes[at]) << 24 | static_cast<std::size_t>(bytes[at + 1]) << 16 |
                               static_cast<std::size_t>(bytes[at + 2]) << 8 | bytes[at + 3];
    const std::size_t available = bytes.size() - at - 8;
    if (length > available) {
      why = "a chunk claims " + std::to_string(length) + " bytes, the file holds " + std::to_string(available) +
            " more";
      return false;
    }
    at += 12 + length;  // length, type, data, checksum
  }
  return true;
}

// The decoder guesses the format from the content and knows many more than the game uses; some
// of those readers trust what they read (a 16-bit portable graymap reads past its buffer). Only
// the formats a texture may come in reach it.
// The decoder (Debian's build) trusts a JPEG Huffman table's code counts: counts adding up to
// more than 256 codes write past its tables (found by fuzzing the decoder built with the
// sanitizers). Every table of every DHT segment is checked first. Inside entropy-coded data a
// 0xFF byte is always followed by 0x00 or a restart marker, so a search for FF C4 finds only
// real segments.
bool JpegTablesFit(Bytes bytes, std::string& why) {
  for (std::size_t at = 2; at + 4 <= bytes.size(); ++at) {
    if (bytes[at] != 0xFF || bytes[at + 1] != 0xC4) continue;
    const std::size_t length = static_cast<std::size_t>(bytes[at + 2]) << 8 | bytes[at + 3];
    const std::size_t end = std::min(bytes.size(), at + 2 + length);
    for (std::size_t table = at + 4; table + 17 <= end;) {
      std::size_t codes = 0;
      for (std::size_t i = 1; i <= 16; ++i) codes += bytes[table + i];
      if (codes > 256) {
        why = "the JPEG image cannot be decoded: a Huffman table claims " + std::to_string(codes) +
              " codes, more than 256";
        return false;
      }
      table += 17 + codes;
    }
  }
  return true;
}

// Null for any other format.
const char* TextureFormat(Bytes bytes) {
  auto startsWith = [&bytes](std::initializer_list<std::uint8_t> magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
  };
  if (startsWith({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'})) return "PNG";
  if (startsWith({0xFF, 0xD8, 0xFF})) return "JPEG";
  if (startsWith({'B', 'M'})) return "BMP";
  return nullptr;
}

}  // namespace

std::unique_ptr<TextureFile> TextureFile::Load(const std::string& path, std::string& error) {
  FileText read = FileText::Read(path, kMaxFileBytes);
  if (!read) {
    error = path + ": " + read.problem;
    return nullptr;
  }
  const Bytes bytes(reinterpret_cast<const std::uint8_t*>(read.text.data()), read.text.size());
  std::string why;
  const char* format = TextureFormat(bytes);
  if (!format) why = "not a PNG, JPEG or BMP file";
  if (why.empty()) PngChunksFitTheFile(bytes, why);
  if (why.empty() && std::string_view(format) == "JPEG") JpegTablesFit(bytes, why);
  const int size = static_cast<int>(bytes.size());  // the cap keeps it far below INT_MAX
  int width = 0, height = 0, channels = 0;
  // A few bytes of header may claim a picture of gigabytes; the size is checked before decoding,
  // and a header the decoder cannot size, or sizes below one pixel, is not decoded at all (a BMP
  // of 40 bytes with a height of -16 million once made the decoder allocate gigabytes).
  if (why.empty() && (!stbi_info_from_memory(bytes.data(), size, &width, &height, &channels) || width <= 0 ||
                      height <= 0))
    why = "the " + std::string(format) + " image cannot be decoded: its header is damaged";
  if (why.empty() && (width > kMaxSide || height > kMaxSide))
    why = std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " + std::to_string(kMaxSide) +
          " a side";
  if (!why.empty()) {
    error = path + ": " + why;
    return nullptr;
  }
  stbi_uc* data = stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 4);
  if (!data) {
    // The decoder's own reasons ("bad zlib header", "outofmem") are its words, not the game's.
    error = path + ": the " + std::string(format) + " image cannot be decoded: it is damaged or of a kind the game "
                                                   "does not read";
    return nullptr;
  }
  // A damaged header can decode to an image of no pixels, which no texture can be made of.
  if (width <= 0 || height <= 0) {
    stbi_image_free(data);
    error = path + ": the image has no pixels (" + std::to_string(width) + " x " + std::to_string(height) + ")";
    return nullptr;
  }
  auto file = std::make_unique<TextureFile>();
  file->width = width;
  file->height = height;
  file->pixels.assign(data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  stbi_image_free(data);
  return file;
}

}  // namespace gb
