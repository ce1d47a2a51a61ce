#include "app/RunOptions.h"

#include <cmath>

#include <CLI/CLI.hpp>

namespace gluebound {
namespace {

// CLI::Range lets "nan" through (every comparison with NaN is false), and a NaN frame time
// would poison the engine's clock for the whole run.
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

ParsedCommandLine ParseRunOptions(int argc, const char* const* argv) {
  RunOptions o;
  CLI::App cli{"Gluebound: a one-finger 3D action game.", "gluebound"};
  cli.add_flag("--headless", o.headless, "Run without a window: fixed frame time, no video");
  cli.add_option("--frames", o.frames, "Run N frames, then exit 0 (headless default: 1 frame, until the bot exists)")
      ->type_name("N")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--seed", o.seed, "Seed of the random source (headless default: 0; in a window: from the clock)")
      ->type_name("N");
  cli.add_option("--data-dir", o.dataDir, "Folder for save files (default: the per-user data folder)")->type_name("DIR");
  cli.add_option("--fixed-dt", o.fixedDt, "Seconds per headless frame, at most 1/3 (default: 1/60)")
      ->type_name("S")
      ->check(FrameTimeCheck());
  cli.add_option("--report", o.reportPath, "Write a JSON summary of the run to FILE")->type_name("FILE");
  cli.add_option("--screenshot", o.screenshotPath, "Save the last rendered frame as a PNG (needs a window)")
      ->type_name("FILE");
  cli.add_option("--assets", o.assetsDir,
                 "Asset root (default: the first folder 'assets' holding build.json found walking up from the "
                 "executable's folder, then from the current folder)")
      ->type_name("DIR");
  cli.add_option("--check", o.checkFiles, "Only check these scene, template or data files; exit 1 on any defect")
      ->type_name("FILE")
      ->expected(1, -1);

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return {std::nullopt, 0, cli.help()};
  } catch (const CLI::ParseError& e) {
    return {std::nullopt, 2, std::string(e.what()) + "\nRun with --help for the list of switches."};
  }
  if (o.headless && !o.screenshotPath.empty())
    return {std::nullopt, 2, "--screenshot: screenshots need a window; drop --headless"};
  return {std::move(o), 0, {}};
}

}  // namespace gluebound
