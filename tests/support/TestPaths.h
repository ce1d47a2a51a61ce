#pragma once

#include <string>

namespace gb::test {

/// The source tree this build was configured from (its assets/, docs/ and fuzz seeds).
const std::string& SourceDir();
/// `<source tree>/<relative>`.
std::string SourcePath(const std::string& relative);
/// The game's executable of this build.
const std::string& ExecutablePath();

}  // namespace gb::test
