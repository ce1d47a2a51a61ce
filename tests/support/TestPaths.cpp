#include "support/TestPaths.h"

// The two absolute paths reach this one file only (tests/support/CMakeLists.txt): every other test
// file compiles the same in any clone, so a clone in another folder finds them in the cache.
namespace gb::test {

const std::string& SourceDir() {
  static const std::string dir = GLUEBOUND_SOURCE_DIR;
  return dir;
}

std::string SourcePath(const std::string& relative) { return SourceDir() + "/" + relative; }

const std::string& ExecutablePath() {
  static const std::string path = GLUEBOUND_EXECUTABLE;
  return path;
}

}  // namespace gb::test
