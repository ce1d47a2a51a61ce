/*
 * Captures the log while values go through Print and Trace, then checks that each Print call gives
 * one Info line and each Trace argument its own, in call order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gluebound/framework/helpers/DebugEx.h"
#include "platform/core/Log.h"

namespace gluebound {
namespace {

TEST(DebugExTest, PrintJoinsMessageAndValueAndTraceLogsEachArgument) {
  gb::LogCapture log;
  DebugEx::Print(42, "coins");
  DebugEx::Print(1.5f);
  DebugEx::Print(std::string("text"), "");
  DebugEx::Trace("level", 3, true);
  EXPECT_EQ(log.Texts(gb::LogLevel::Info),
            (std::vector<std::string>{"coins: 42", "1.5", "text", "level", "3", "true"}));
}

}  // namespace
}  // namespace gluebound
