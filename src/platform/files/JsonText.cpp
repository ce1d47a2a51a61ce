#include "platform/files/JsonText.h"

#include <algorithm>

namespace gb {

std::string WithoutLibraryId(const std::string& error) {
  if (auto close = error.find("] "); error.starts_with("[json.exception.") && close != std::string::npos)
    return error.substr(close + 2);
  return error;
}

namespace detail {

namespace {

// At most `limit` bytes of `text`, cut between characters and marked with "..." when cut.
std::string Head(const std::string& text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t cut = limit - 3;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut) + "...";
}

}  // namespace

std::string JsonPath::Text() const {
  std::string out;
  for (std::size_t i = 0; i < _steps.size(); ++i) {
    const Step& step = _steps[i];
    if (step.array) {
      out += "[" + std::to_string(step.index) + "]";
    } else if (!step.key.empty() || i + 1 < _steps.size()) {
      // Keys may be anything; a long one is cut, as values are in messages.
      out += (out.empty() ? "" : ".") + Head(step.key, 40);
    }
  }
  return out;
}

std::string JsonRefusal(std::string_view text, const JsonPath& path, int id, std::size_t position,
                        const std::string& lastToken, const std::string& parserMessage) {
  const std::size_t end = std::min(position, text.size());
  std::size_t line = 1, lineStart = 0;
  for (std::size_t i = 0; i < end; ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  const std::string at = "line " + std::to_string(line) + ", column " + std::to_string(end - lineStart);
  const std::string where = path.Text();
  if (id == 406) {  // a number beyond a double
    return (where.empty() ? "" : where + ": ") + "the number " + Head(lastToken, 40) + " is out of range (" + at + ")";
  }
  // The parser says what it expected after " - "; its own prefix (an id, "parse error at ...")
  // means nothing to someone fixing the file.
  const std::size_t dash = parserMessage.find(" - ");
  // It quotes the token it last read, which may be long.
  const std::string detail = dash == std::string::npos ? "unexpected text" : Head(parserMessage.substr(dash + 3), 120);
  return "syntax error at " + at + (where.empty() ? "" : " in " + where) + ": " + detail;
}

}  // namespace detail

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
