/*
 * Checks that a failed assertion throws a runtime_error naming the caller's file and line, after
 * the optional message.
 */
#include "core/assert.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace core {
namespace {

TEST(AssertTest, NamesTheCallingLine) {
  EXPECT_NO_THROW(Assert::Is(true));
  // The assertion must stay exactly two lines below this one.
  int line = __LINE__ + 2;
  try {
    Assert::Is(false);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "ASSERT (at assert_test.cpp:" + std::to_string(line) + ")");
  }
  try {
    Assert::Is(1 + 1 == 3, "x");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()).substr(0, 14), "ASSERT : x (at");
  }
}

}  // namespace
}  // namespace core
