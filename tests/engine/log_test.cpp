/*
 * Nests two LogCaptures: the inner one takes the lines while it lives, and the outer one receives
 * them again after it is destroyed.
 */
#include "engine/log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LogTest, CaptureRecordsLinesAndRestoresThePreviousSink) {
  LogCapture outer;
  {
    LogCapture inner;
    Log::Warning("inner line");
    EXPECT_TRUE(inner.Contains(LogLevel::Warning, "inner line"));
    EXPECT_EQ(inner.Count(LogLevel::Error), 0u);
  }
  Log::Error("outer line");
  EXPECT_EQ(outer.Lines(), (std::vector<LogLine>{{LogLevel::Error, "outer line"}}));
}

}  // namespace
}  // namespace engine
