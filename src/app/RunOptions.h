#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/publisher/AdsRecords.h"

namespace gb {
enum class BuildFlavour;
}  // namespace gb

namespace gluebound {

/// `--auto-finish win|lose[:FRAMES]`: how and when the development driver ends each level.
struct AutoFinish {
  bool victory = true;
  int frames = 60;  ///< frames after the state became Game; 0 finishes in that same frame
};

/// Everything the command line says about one run of `gluebound`. A new switch is one field
/// here and one line in `ParseRunOptions`.
struct RunOptions {
  bool headless = false;                 ///< no window: fixed frame time, no SDL video
  std::optional<int> frames;             ///< run this many frames, then exit; unset: until closed
  std::optional<std::uint32_t> seed;     ///< unset: fixed default seed headless, clock seed in a window
  std::optional<std::string> dataDir;    ///< unset: the platform's per-user folder (an empty one is refused)
  double fixedDt = 1.0 / 60.0;           ///< seconds per headless frame
  bool fixedDtGiven = false;             ///< --fixed-dt was passed: window frames take it too
  std::string reportPath;                ///< empty: no report
  std::string screenshotPath;            ///< empty: no screenshot
  bool stats = false;                    ///< show the frame-time box (development builds always do)
  int safeInset = 0;                     ///< window pixels kept out of the safe area at the top and bottom
  std::string assetsDir;                 ///< empty: found next to the source tree
  std::vector<std::string> checkFiles;   ///< non-empty: only check these asset files

  std::string remoteConfigPath;                ///< empty: every remote key has its built-in default
  gb::AdFillMode ads = gb::AdFillMode::Ready;  ///< how the simulated ad network fills requests
  int adFrames = 30;                           ///< headless: frame ends a shown ad stays before it closes

  // Development drivers and tools (a release build does not accept their switches): the bot, and
  // shortcuts past the screens and the play for trying one part alone.
  bool autoBegin = false;                ///< BeginGame on the first frame of StartMenu
  std::optional<AutoFinish> autoFinish;  ///< finish each level this way
  bool autoContinue = false;             ///< NextLevel/RestartLevel(true) 1 s after the end states
  bool autoplay = false;                 ///< the bot plays, and taps through the screens like a finger
  std::optional<double> autoplayPace;    ///< game seconds the bot rests between throws; unset: its own
  std::optional<int> startLevel;         ///< the level counter the run starts at (the saved one when unset)
  std::optional<int> levels;             ///< stop once this many levels are won and the next one is at its start menu
  std::optional<int> autoplayLose;       ///< the bot loses this level index once (one bind, then no throws)
  std::string rescue = "help";           ///< how the bot answers a rescue offer: help, ignore or timer
  std::string screenshotAt;              ///< the screenshot is of the frame before the bot's first press in the last entry into this state
  std::string recordPath;                ///< record the pointer into this file
  std::string replayPath;                ///< play the pointer back from this file
  std::string scenePath;                 ///< development: load this scene in place of the boot scene
  bool openSettings = false;             ///< development: open the settings panel at the first start menu
  std::optional<int> openShop;           ///< development: open the shop at the first start menu, on this tab (0 tapes, 1 guns)
};

/// Reads "win", "lose", "win:30" or "lose:0"; nullopt for anything else.
std::optional<AutoFinish> ParseAutoFinish(const std::string& text);

/// What parsing the command line came to: options to run with, or an exit code and a message
/// (the help text with exit code 0 goes to standard output, errors with exit code 2 to standard
/// error).
struct ParsedCommandLine {
  std::optional<RunOptions> options;
  int exitCode = 0;
  std::string message;
};

/// The window draws the frame-time box: always in a development build, with `--stats` in a release.
bool ShowsFrameStats(const RunOptions& options, gb::BuildFlavour flavour);

/// Parses as this build does: a release build neither lists nor accepts the development switches.
ParsedCommandLine ParseRunOptions(int argc, const char* const* argv);
/// Parses as a build of `flavour` does.
ParsedCommandLine ParseRunOptions(int argc, const char* const* argv, gb::BuildFlavour flavour);

}  // namespace gluebound
