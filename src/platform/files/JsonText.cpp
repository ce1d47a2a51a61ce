/*
 * Trims parser messages and measures bracket nesting in one pass, without building a JSON value.
 */
#include "platform/files/JsonText.h"

namespace gb {

std::string WithoutLibraryId(const std::string& error) {
  if (auto close = error.find("] "); error.starts_with("[json.exception.") && close != std::string::npos)
    return error.substr(close + 2);
  return error;
}

bool OpensDeeperThan(std::string_view text, int maxDepth) {
  int open = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      // Skip the string: it ends at the first quote after an even run of backslashes.
      for (;;) {
        i = text.find('"', i + 1);
        if (i == std::string_view::npos) return false;
        // The opening quote ends this count at the latest, so it cannot run past the start.
        std::size_t backslashes = 0;
        while (text[i - 1 - backslashes] == '\\') ++backslashes;
        if (backslashes % 2 == 0) break;
      }
    } else if (c == '[' || c == '{') {
      // With maxDepth 2, "[[[" returns true at the third bracket, when two are already open.
      if (open >= maxDepth) return true;
      ++open;
    } else if (c == ']' || c == '}') {
      --open;
    }
  }
  return false;
}

}  // namespace gb
