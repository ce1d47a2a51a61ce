#include <cstdio>

#include "app/App.h"
#include "app/CountingAllocation.h"
#include "app/RunOptions.h"

int main(int argc, char** argv) {
  gluebound::ParsedCommandLine parsed = gluebound::ParseRunOptions(argc, argv);
  if (!parsed.options) {
    std::FILE* out = parsed.exitCode == 0 ? stdout : stderr;
    std::fputs(parsed.message.c_str(), out);
    if (!parsed.message.empty() && parsed.message.back() != '\n') std::fputc('\n', out);
    return parsed.exitCode;
  }
#if defined(__EMSCRIPTEN__)
  // In the browser Run hands the frames to the page and unwinds main's stack (the destructors on
  // it run: WebAssembly exceptions clean up for the browser's unwind too), so the app lives on the
  // heap, for the page's lifetime.
  auto* app = new gluebound::App(std::move(*parsed.options));
  return app->Run();
#else
  gluebound::App app(std::move(*parsed.options));
  return app.Run();
#endif
}
