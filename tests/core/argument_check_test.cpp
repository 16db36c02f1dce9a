/*
 * Exercises two guards that hand back the value they are given: one tests for null, the other
 * applies a predicate. What the caller passes beside the value decides the outcome of a failed
 * check: an exception, or a callable making one, is thrown, while text is logged as an error and
 * the value is still returned.
 */
#include "core/argument_check.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace core {
namespace {

using engine::LogCapture;
using engine::LogLevel;

TEST(ArgumentCheckTest, CheckNullThrowsTheGivenFailure) {
  auto present = std::make_shared<int>(1);
  std::shared_ptr<int> absent;
  EXPECT_EQ(ArgumentCheck::CheckNull(present, std::runtime_error("x")), present);
  EXPECT_THROW(ArgumentCheck::CheckNull(absent, std::runtime_error("x")), std::runtime_error);
  EXPECT_THROW(ArgumentCheck::CheckNull(absent, [] { return std::logic_error("made"); }), std::logic_error);
}

TEST(ArgumentCheckTest, CheckNullCanLogInstead) {
  LogCapture log;
  std::shared_ptr<int> absent;
  EXPECT_EQ(ArgumentCheck::CheckNull(absent, "[Test] value missing"), nullptr);
  auto present = std::make_shared<int>(2);
  EXPECT_EQ(ArgumentCheck::CheckNull(present, "[Test] not logged"), present);
  EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{"[Test] value missing"}));
}

TEST(ArgumentCheckTest, TheLogLineIsAttachedToAHighlightedObjectOnlyWhileItExists) {
  struct Thing : engine::Object {};
  std::vector<const engine::Object*> contexts;
  // The sink captures a local vector by reference, so the previous sink is kept and put back
  // before the vector goes out of scope.
  auto previous = engine::Log::SetSink(
      [&](LogLevel, std::string_view, const engine::Object* context) { contexts.push_back(context); });
  auto thing = std::make_shared<Thing>();
  std::shared_ptr<int> absent;
  ArgumentCheck::CheckNull(absent, "missing", engine::Ref<engine::Object>(thing));
  // The shared_ptr still holds the memory, but the object now counts as destroyed, so the second
  // log line gets a null context.
  engine::ObjectLifetime::MarkDestroyed(*thing);
  ArgumentCheck::CheckNull(absent, "missing", engine::Ref<engine::Object>(thing));
  engine::Log::SetSink(std::move(previous));
  EXPECT_EQ(contexts, (std::vector<const engine::Object*>{thing.get(), nullptr}));
}

TEST(ArgumentCheckTest, CheckWithAMessageLogsOnceAndStillReturnsTheValue) {
  LogCapture log;
  int value = -3;
  const int& result = ArgumentCheck::Check(value, [](int v) { return v >= 0; },
                                           [](int v) { return "negative: " + std::to_string(v); });
  // Comparing addresses shows that the result is the caller's own variable and not a copy.
  EXPECT_EQ(&result, &value);
  EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{"negative: -3"}));
  // The predicate passes here, so no message is logged and the count stays at one.
  ArgumentCheck::Check(value, [](int) { return true; }, [](int) { return std::string("never"); });
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(ArgumentCheckTest, CheckWithAFailureMakerThrows) {
  EXPECT_THROW(ArgumentCheck::Check(5, [](int v) { return v < 0; }, [](int) { return std::out_of_range("bad"); }),
               std::out_of_range);
  EXPECT_EQ(ArgumentCheck::Check(5, [](int v) { return v > 0; }, [](int) { return std::out_of_range("bad"); }), 5);
}

}  // namespace
}  // namespace core
