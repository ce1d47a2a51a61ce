#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace gluebound::fuzz {

/// The input as text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// Stops the run with `what` when a property of a reader does not hold; libFuzzer keeps the
/// input that broke it.
void Require(bool holds, const char* what, std::string_view detail = {});

/// A folder of the harness's own under the system temp folder, made once and emptied of
/// nothing: harnesses overwrite the same few files at every input.
const std::filesystem::path& ScratchFolder();

/// Writes `bytes` as the whole of `file`.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace gluebound::fuzz
