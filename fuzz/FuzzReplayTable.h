#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace gluebound::fuzz {

/// A harness as the replay program runs it: libFuzzer's entry point under the harness's name.
struct Harness {
  const char* name;
  int (*run)(const std::uint8_t* data, std::size_t size);
};

/// Every harness in fuzz/, made by the build from the fuzz_*.cpp files.
extern const std::span<const Harness> kHarnesses;

}  // namespace gluebound::fuzz
