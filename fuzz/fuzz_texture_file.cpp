// Texture files (PNG above all): an accepted image is width x height RGBA pixels, no more and no
// less; a refused one says why, naming the file.
#include <string>

#include "FuzzSupport.h"
#include "platform/image/TextureFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gluebound;
  const std::filesystem::path file = fuzz::ScratchFolder() / "texture.png";
  fuzz::WriteFile(file, fuzz::Text(data, size));
  std::string error;
  std::unique_ptr<gb::TextureFile> texture = gb::TextureFile::Load(file.string(), error);
  if (!texture) {
    fuzz::Require(error.find(file.string()) != std::string::npos, "a refused file is named in its message", error);
    return 0;
  }
  fuzz::Require(texture->width > 0 && texture->height > 0, "an image has a size");
  fuzz::Require(texture->pixels.size() ==
                    static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height) * 4,
                "an image holds its width x height RGBA pixels");
  return 0;
}
