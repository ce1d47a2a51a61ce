#include "platform/files/JsonText.h"

namespace gb::detail {

std::string JsonErrorText(const nlohmann::json::exception& e) {
  // The library's text reads "[json.exception.parse_error.101] parse error at line 3, column 5: ...";
  // its bracketed id means nothing to someone fixing the file.
  std::string what = e.what();
  if (auto close = what.find("] "); what.starts_with("[") && close != std::string::npos) what = what.substr(close + 2);
  return what;
}

}  // namespace gb::detail
