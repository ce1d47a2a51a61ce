#include "app/RunOptions.h"

#include <charconv>
#include <cmath>

#include <CLI/CLI.hpp>

#include "platform/publisher/PublisherAds.h"

namespace gluebound {
namespace {

// CLI::Range lets "nan" through (every comparison with NaN is false), and a NaN frame time
// would poison the engine's clock for the whole run.
// Game seconds between two of the bot's throws: a slow hand loses levels, none at all is a fast one.
CLI::Validator PaceCheck() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        double value = 0;
        if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) || value < 0 || value > 3600)
          return "pace must be a number of seconds in [0, 3600], got " + text;
        return {};
      },
      "");
}

CLI::Validator FrameTimeCheck() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        double value = 0;
        if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) || value < 1e-6 || value > 1.0 / 3.0)
          return "frame time must be a number of seconds in [1e-06, 1/3], got " + text;
        return {};
      },
      "");
}

}  // namespace

std::optional<AutoFinish> ParseAutoFinish(const std::string& text) {
  const std::size_t colon = text.find(':');
  const std::string how = text.substr(0, colon);
  AutoFinish finish;
  if (how == "win") {
    finish.victory = true;
  } else if (how == "lose") {
    finish.victory = false;
  } else {
    return std::nullopt;
  }
  if (colon == std::string::npos) return finish;
  const char* first = text.data() + colon + 1;
  const char* last = text.data() + text.size();
  auto [end, error] = std::from_chars(first, last, finish.frames);
  if (first == last || error != std::errc() || end != last || finish.frames < 0) return std::nullopt;
  return finish;
}

ParsedCommandLine ParseRunOptions(int argc, const char* const* argv) {
  RunOptions o;
  CLI::App cli{"Gluebound: a one-finger 3D action game.", "gluebound"};
  cli.add_flag("--headless", o.headless, "Run without a window: fixed frame time, no video");
  cli.add_option("--frames", o.frames,
                 "Run N frames, then exit 0 (headless default: until the game waits for a player)")
      ->type_name("N")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--seed", o.seed, "Seed of the random source (headless default: 0; in a window: from the clock)")
      ->type_name("N");
  cli.add_option("--data-dir", o.dataDir, "Folder for save files and analytics.jsonl (default: the per-user data folder)")->type_name("DIR");
  cli.add_option("--fixed-dt", o.fixedDt, "Seconds per headless frame, at most 1/3 (default: 1/60)")
      ->type_name("S")
      ->check(FrameTimeCheck());
  cli.add_option("--report", o.reportPath, "Write a JSON summary of the run to FILE")->type_name("FILE");
  cli.add_option("--screenshot", o.screenshotPath, "Save the last rendered frame as a PNG (needs a window)")
      ->type_name("FILE");
  cli.add_option("--safe-inset", o.safeInset,
                 "Development: keep PIXELS at the top and the bottom of the window out of the safe area (a notch)")
      ->type_name("PIXELS")
      ->check(CLI::Range(0, 100000));
  cli.add_option("--assets", o.assetsDir,
                 "Asset root (default: the first folder 'assets' holding build.json found walking up from the "
                 "executable's folder, then from the current folder)")
      ->type_name("DIR");
  cli.add_option("--check", o.checkFiles, "Only check these scene, template or data files; exit 1 on any defect")
      ->type_name("FILE")
      ->expected(1, -1);

  cli.add_option("--remote-config", o.remoteConfigPath,
                 "Remote configuration: a JSON object of key -> value (default: built-in values)")
      ->type_name("FILE");
  std::string ads = "ready";
  cli.add_option("--ads", ads, "Fill of the simulated ad network: ready, none or fail (default: ready)")
      ->type_name("FILL")
      ->check(CLI::IsMember({"ready", "none", "fail"}));
  cli.add_option("--ad-frames", o.adFrames,
                 "Headless: frames a shown ad stays before it closes by itself (default: 30)")
      ->type_name("N")
      ->check(CLI::Range(1, 1'000'000));
  cli.add_flag("--auto-begin", o.autoBegin, "Development: begin the game on the first frame of the start menu");
  std::string autoFinish;
  cli.add_option("--auto-finish", autoFinish,
                 "Development: win or lose each level FRAMES frames after it began (default: 60)")
      ->type_name("win|lose[:FRAMES]")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            return ParseAutoFinish(text) ? "" : "expected win or lose, optionally with :FRAMES (0 or more), got " + text;
          },
          ""));
  cli.add_flag("--auto-continue", o.autoContinue,
               "Development: one second after a level ends, go on to the next level (or retry a lost one)");
  cli.add_flag("--autoplay", o.autoplay,
               "Development: the bot plays through the pointer, like a finger (implies --auto-begin and --auto-continue)");
  cli.add_option("--autoplay-pace", o.autoplayPace,
                 "Development: game seconds the bot waits after a throw before the next (default: 1/3)")
      ->type_name("SECONDS")
      ->check(PaceCheck());
  cli.add_option("--levels", o.levels, "Stop after N finished levels, won or lost")
      ->type_name("N")
      ->check(CLI::PositiveNumber);
  cli.add_option("--record", o.recordPath, "Development: record the pointer into FILE")->type_name("FILE");
  cli.add_option("--replay", o.replayPath, "Development: play the pointer back from FILE (made by --record)")
      ->type_name("FILE");

#ifdef GLUEBOUND_DEVELOPMENT
  cli.add_option("--scene", o.scenePath,
                 "Development: load this scene file (under the asset root, or a path to it) instead of the boot scene")
      ->type_name("PATH");
#endif

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return {std::nullopt, 0, cli.help()};
  } catch (const CLI::ParseError& e) {
    return {std::nullopt, 2, std::string(e.what()) + "\nRun with --help for the list of switches."};
  }
  if (o.headless && !o.screenshotPath.empty())
    return {std::nullopt, 2, "--screenshot: screenshots need a window; drop --headless"};
  // A replay feeds the game, not the engine's pointer that the recorder reads: recording it would
  // store live input under the replay's name.
  if (!o.recordPath.empty() && !o.replayPath.empty())
    return {std::nullopt, 2, "--record and --replay cannot be combined: record a live run, replay it in another"};
  if (o.autoplay && !o.replayPath.empty())
    return {std::nullopt, 2, "--autoplay and --replay cannot be combined: both drive the pointer"};
  if (o.autoplay && !autoFinish.empty())
    return {std::nullopt, 2, "--autoplay and --auto-finish cannot be combined: the bot finishes levels by playing them"};
  if (o.autoplayPace && !o.autoplay) return {std::nullopt, 2, "--autoplay-pace: the pace of the bot; add --autoplay"};
  if (o.autoplay) o.autoBegin = o.autoContinue = true;
  o.ads = *gb::PublisherAds::ParseFillMode(ads);
  if (!autoFinish.empty()) o.autoFinish = ParseAutoFinish(autoFinish);
  return {std::move(o), 0, {}};
}

}  // namespace gluebound
