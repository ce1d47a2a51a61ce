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
  gluebound::App app(std::move(*parsed.options));
  return app.Run();
}
