#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gluebound {

/// Everything the command line says about one run of `gluebound`. A new switch is one field
/// here and one line in `ParseRunOptions`.
struct RunOptions {
  bool headless = false;                 ///< no window: fixed frame time, no SDL video
  std::optional<int> frames;             ///< run this many frames, then exit; unset: until closed
  std::optional<std::uint32_t> seed;     ///< unset: fixed default seed headless, clock seed in a window
  std::string dataDir;                   ///< empty: the platform's per-user folder
  double fixedDt = 1.0 / 60.0;           ///< seconds per headless frame
  std::string reportPath;                ///< empty: no report
  std::string screenshotPath;            ///< empty: no screenshot
  std::string assetsDir;                 ///< empty: found next to the source tree
  std::vector<std::string> checkFiles;   ///< non-empty: only check these asset files
};

/// What parsing the command line came to: options to run with, or an exit code and a message
/// (the help text with exit code 0 goes to standard output, errors with exit code 2 to standard
/// error).
struct ParsedCommandLine {
  std::optional<RunOptions> options;
  int exitCode = 0;
  std::string message;
};

ParsedCommandLine ParseRunOptions(int argc, const char* const* argv);

}  // namespace gluebound
