/*
 * Turns the command line into RunOptions, or into an exit code and a message. ParseRunOptions
 * binds switches to fields of one RunOptions, or to local variables where a value needs more work,
 * and then lets CommandLine parse. Switches that exclude or need one another are checked after
 * that, when the values are known, and the local values are moved into the options last.
 * ParseAutoFinish serves both to check `--auto-finish` during the parse and to read it afterwards;
 * RunCapture also reads recorded settings with it.
 */
#include "app/RunOptions.h"

#include <charconv>
#include <limits>

#include "app/CommandLine.h"
#include "gluebound/flow/GameState.h"
#include "platform/context/Platform.h"
#include "platform/publisher/PublisherAds.h"

namespace gluebound {

std::optional<AutoFinish> ParseAutoFinish(const std::string& text) {
  const std::size_t colon = text.find(':');
  // Without a colon `substr` takes the whole text, so "win" goes on to return the default of 60
  // frames.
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
  // from_chars takes a minus sign and stops at the first character that does not fit, so "lose:-1"
  // fails on the sign and "win:30x" on the end. "win:" has nothing after the colon and is refused
  // too.
  if (first == last || error != std::errc() || end != last || finish.frames < 0) return std::nullopt;
  return finish;
}

bool ShowsFrameStats(const RunOptions& options, gb::BuildFlavour flavour) {
  return flavour == gb::BuildFlavour::Development || options.stats;
}

// The preprocessor symbol fixes the flavour in this overload; the one below takes it as an
// argument, so one binary can parse either set of switches.
ParsedCommandLine ParseRunOptions(int argc, const char* const* argv) {
#ifdef GLUEBOUND_DEVELOPMENT
  return ParseRunOptions(argc, argv, gb::BuildFlavour::Development);
#else
  return ParseRunOptions(argc, argv, gb::BuildFlavour::Release);
#endif
}

// Help and success both carry exit code 0, so a caller has to look at `options` to tell a help
// request from a run.
ParsedCommandLine ParseRunOptions(int argc, const char* const* argv, gb::BuildFlavour flavour) {
  constexpr int kMaxInt = std::numeric_limits<int>::max();
  RunOptions o;
  CommandLine cli{"Gluebound: a one-finger 3D action game.", "gluebound"};
  cli.Flag("--headless", o.headless, "Run without a window: fixed frame time, no video");
  // Unset and 0 differ: ReadSettings gives a replay its full length when this is unset, and no
  // frames when it is 0.
  cli.Integer("--frames", o.frames, 0, kMaxInt,
              "Run N frames, then exit 0 (headless default: until the game waits for a player)");
  cli.Integer("--seed", o.seed, "Seed of the random source (headless default: 0; in a window: from the clock)");
  cli.Text("--data-dir", o.dataDir, "Folder for save files and analytics.jsonl (default: the per-user data folder)")
      .TypeName("DIR");
  // Read as text and checked here: the library's range check lets "nan" through, and a NaN frame
  // time would poison the engine's clock for the whole run.
  std::optional<double> fixedDt;
  cli.Number("--fixed-dt", fixedDt, 1e-6, 1.0 / 3.0, "[1e-06, 1/3] seconds",
             "Seconds per headless frame, at most 1/3 (default: 1/60); given, a window's frames take it too");
  cli.Text("--report", o.reportPath, "Write a JSON summary of the run to FILE").TypeName("FILE");
  cli.Text("--screenshot", o.screenshotPath, "Save the last rendered frame as a PNG (needs a window)").TypeName("FILE");
  cli.Flag("--stats", o.stats, "Show the frame-time box in the window (development builds always show it)");
  cli.Text("--assets", o.assetsDir,
           "Asset root (default: the first folder 'assets' holding build.json found walking up from the "
           "executable's folder, then from the current folder)")
      .TypeName("DIR");
  cli.Texts("--check", o.checkFiles, "Only check these scene, template or data files; exit 1 on any defect")
      .TypeName("FILE")
      .Expected(1, -1);

  cli.Text("--remote-config", o.remoteConfigPath,
           "Remote configuration: a JSON object of key -> value (default: built-in values)")
      .TypeName("FILE");
  std::string ads = "ready";
  // Parsed into a local string because `o.ads` is an enum, converted after the parse.
  cli.Text("--ads", ads, "Fill of the simulated ad network: ready, none or fail (default: ready)")
      .TypeName("FILL")
      .OneOf({"ready", "none", "fail"});
  cli.Integer("--ad-frames", o.adFrames, 1, 1'000'000,
              "Headless: frames a shown ad stays before it closes by itself (default: 30)");
  cli.Integer("--level", o.startLevel, 0, kMaxInt,
              "Start the run at level counter N (0: the first level), as if the save said so; the save follows")
      .TypeName("N");
  cli.Integer("--levels", o.levels, 1, kMaxInt,
              "Stop once N levels are won and the next one has reached its start menu; exit 1 if the run ends "
              "before (headless: a level not finished in 10 minutes of game time is stuck)");

  // Development drivers and tools: a release build neither lists nor accepts them.
  std::string autoFinish;
  // In a release build the fields bound here keep their defaults, so the combination checks below
  // pass for them without asking for the flavour.
  if (flavour == gb::BuildFlavour::Development) {
    // ReadSettings holds a recorded inset to the same 0 to 100000. The two ranges have to change
    // together, or a run accepted here could make a recording that a replay refuses.
    cli.Integer("--safe-inset", o.safeInset, 0, 100000,
                "Development: keep PIXELS at the top and the bottom of the window out of the safe area (a notch)")
        .TypeName("PIXELS");
    cli.Flag("--auto-begin", o.autoBegin, "Development: begin the game on the first frame of the start menu");
    cli.Text("--auto-finish", autoFinish,
             "Development: win or lose each level FRAMES frames after it began (default: 60)")
        .TypeName("win|lose[:FRAMES]")
        .Check([](const std::string& text) -> std::string {
          // An empty string accepts the text; anything else is the error message.
          return ParseAutoFinish(text) ? "" : "expected win or lose, optionally with :FRAMES (0 or more), got " + text;
        });
    cli.Flag("--open-settings", o.openSettings, "Development: open the settings panel at the first start menu");
    cli.Flag("--auto-continue", o.autoContinue,
             "Development: one second after a level ends, go on to the next level (or retry a lost one)");
    cli.Flag("--autoplay", o.autoplay,
             "Development: the bot plays through the pointer, like a finger, and taps through the screens");
    cli.Integer("--autoplay-lose", o.autoplayLose, 0, kMaxInt,
                "Development: the bot loses level index K once: one bind, then no throws")
        .TypeName("K");
    std::vector<std::string> states;
    // Walks the enum by number, so it counts on there being no gaps from Unknown to Shop. A state
    // added after Shop is not offered until the bound moves.
    for (int s = static_cast<int>(GameState::Unknown); s <= static_cast<int>(GameState::Shop); ++s)
      states.emplace_back(ToString(static_cast<GameState>(s)));
    cli.Text("--screenshot-at", o.screenshotAt,
             "Development: with --autoplay and --screenshot, shoot the frame before the bot's first press in the "
             "last entry into STATE (LevelCompleted: the victory screen)")
        .TypeName("STATE")
        .OneOf(states);
    cli.Text("--rescue", o.rescue,
             "Development: how the bot answers a rescue offer: help (watch the ad, then glue the hazard), ignore, "
             "or timer (let the countdown run out) (default: help)")
        .TypeName("ANSWER")
        .OneOf({"help", "ignore", "timer"});
    // A slow hand loses levels, none at all is a fast one.
    cli.Number("--autoplay-pace", o.autoplayPace, 0, 3600, "[0, 3600] seconds",
               "Development: game seconds the bot waits after a throw before the next (default: 1/3)")
        .TypeName("SECONDS");
    cli.Text("--record", o.recordPath,
             "Development: record the run into FILE (every frame's time and input, the seed, the switches that "
             "change play)")
        .TypeName("FILE");
    cli.Text("--replay", o.replayPath, "Development: repeat the run recorded in FILE (made by --record)")
        .TypeName("FILE");
    cli.Integer("--open-shop", o.openShop, 0, 1,
                "Development: open the shop at the first start menu, on tab TAB (0: tapes, 1: guns), for screenshots")
        .TypeName("TAB");
    cli.Text("--scene", o.scenePath,
             "Development: load this scene file (under the asset root, or a path to it) instead of the boot scene")
        .TypeName("PATH");
  }

  CommandLine::Result result = cli.Parse(argc, argv);
  if (result.help) return {std::nullopt, 0, result.message};
  if (!result.ok) return {std::nullopt, 2, result.message + "\nRun with --help for the list of switches."};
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
  // Tests whether the switch was given, not its value, so `--autoplay-pace 0` without the bot is
  // refused too.
  if (o.autoplayPace && !o.autoplay) return {std::nullopt, 2, "--autoplay-pace: the pace of the bot; add --autoplay"};
  // Compared with the default text, so `--rescue help` without `--autoplay` goes through: it looks
  // the same as leaving the switch out.
  if (o.rescue != "help" && !o.autoplay) return {std::nullopt, 2, "--rescue: the bot's answer; add --autoplay"};
  if (o.autoplayLose && !o.autoplay) return {std::nullopt, 2, "--autoplay-lose: the bot loses it; add --autoplay"};
  if (!o.screenshotAt.empty() && (!o.autoplay || o.screenshotPath.empty()))
    return {std::nullopt, 2, "--screenshot-at: the frame before the bot's press; add --autoplay and --screenshot"};
  // The separate optional tells a passed 1/60 from the default 1/60, and `fixedDtGiven` keeps that
  // difference.
  if (fixedDt) {
    o.fixedDt = *fixedDt;
    o.fixedDtGiven = true;
  }
  // Dereferenced without a test, so the words allowed at `--ads` have to stay within what
  // ParseFillMode knows; reading an empty optional is undefined behaviour.
  o.ads = *gb::PublisherAds::ParseFillMode(ads);
  // Stays unset when the switch was absent; otherwise the check during the parse has already
  // accepted the text.
  if (!autoFinish.empty()) o.autoFinish = ParseAutoFinish(autoFinish);
  return {std::move(o), 0, {}};
}

}  // namespace gluebound
