/*
 * Checks that Utils::Try and TryFunc turn exceptions into a false result or a default value,
 * passing the failure to an optional handler.
 */
#include "core/utils.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>


namespace core {
namespace {

// An exception_ptr can't be inspected directly, so it is thrown again and sorted by the catch
// clauses; a thrown int such as 42 ends in the last one.
std::string MessageOf(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "non-standard";
  }
}

TEST(UtilsTest, TryCatchesEveryFailureAndHandsItOn) {
  EXPECT_TRUE(Utils::Try([] {}));
  EXPECT_FALSE(Utils::Try([] { throw std::runtime_error("boom"); }));
  std::string seen;
  EXPECT_FALSE(Utils::Try([] { throw 42; }, [&](std::exception_ptr e) { seen = MessageOf(e); }));
  EXPECT_EQ(seen, "non-standard");
  EXPECT_FALSE(Utils::Try([] { throw std::logic_error("bad"); }, [&](std::exception_ptr e) { seen = MessageOf(e); }));
  EXPECT_EQ(seen, "bad");
  // The handler runs outside the protection, so what it throws reaches the caller.
  EXPECT_THROW(Utils::Try([] { throw 1; }, [](std::exception_ptr) { throw std::runtime_error("in handler"); }),
               std::runtime_error);
}

TEST(UtilsTest, TryFuncGivesTheResultOrTheDefault) {
  EXPECT_EQ(Utils::TryFunc([] { return 5; }), 5);
  // The default is the empty value of the return type: 0 for int, "" for a string.
  EXPECT_EQ(Utils::TryFunc([]() -> int { throw std::runtime_error("x"); }), 0);
  int failures = 0;
  EXPECT_EQ(Utils::TryFunc([]() -> std::string { throw 1; }, [&](std::exception_ptr) { ++failures; }), "");
  EXPECT_EQ(failures, 1);
}

TEST(UtilsTest, Swap) {
  std::string a = "a", b = "b";
  Utils::Swap(a, b);
  EXPECT_EQ(a + b, "ba");
}

}  // namespace
}  // namespace core
