#include "platform/files/JsonText.h"

namespace gb {

std::string WithoutLibraryId(const std::string& error) {
  if (auto close = error.find("] "); error.starts_with("[json.exception.") && close != std::string::npos)
    return error.substr(close + 2);
  return error;
}

}  // namespace gb
