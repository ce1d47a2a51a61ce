#include <string>

#include <gtest/gtest.h>

#include "platform/files/JsonText.h"

namespace gb {
namespace {

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Texts that nest no deeper than the cap are parsed without watching the depth; the bracket count
// that decides it must agree with the parser, strings and escapes included.
TEST(JsonText, TheDepthCapHoldsWhereverBracketsAppear) {
  struct Case {
    const char* name;
    std::string text;
    const char* error;  // fragment of the error; empty: parses
  };
  const std::string deepString = std::string(100, '[') + std::string(100, '{');
  const Case cases[] = {
      {"AtTheCap", Nested(8), ""},
      {"OneBeyondTheCap", Nested(9), "nested deeper than 8 levels"},
      {"ObjectsCountLikeArrays", R"({"a": {"b": )" + Nested(7) + "}}", "nested deeper than 8 levels"},
      {"BracketsInsideAString", R"({"a": ")" + deepString + R"("})", ""},
      {"ClosingBracketsAfterAnEscapedQuote", R"(["\")" + std::string(50, ']') + R"(", )" + Nested(8) + "]",
       "nested deeper than 8 levels"},
      {"BracketsAfterAnEscapedBackslash", R"({"a": "\\", "b": )" + Nested(9) + "}", "nested deeper than 8 levels"},
      {"ClosingBracketsInAStringDoNotHideDepth", R"([")" + std::string(50, ']') + R"(", )" + Nested(8) + "]",
       "nested deeper than 8 levels"},
      // Syntax that fails before the deep part is reported as the parser reports it.
      {"SyntaxErrorBeforeTheDeepPart", "[x, " + Nested(20) + "]", "syntax error at line 1"},
      {"SyntaxErrorInAShallowText", R"({"a": ])", "syntax error at line 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JsonTextResult<nlohmann::json> result = ParseJsonText(c.text, 8);
    if (*c.error == '\0') {
      EXPECT_TRUE(result) << result.error;
      EXPECT_EQ(result.value, nlohmann::json::parse(c.text));
    } else {
      EXPECT_FALSE(result);
      EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    }
  }
}

}  // namespace
}  // namespace gb
