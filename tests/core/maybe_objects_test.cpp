/*
 * Checks null-tolerant helpers over shared pointers, raw pointers and optionals. An absent source
 * skips the callback and yields a default, which the caller may supply. Recover is the reverse
 * case: its function runs only when the source is absent.
 */
#include "core/maybe_objects.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace core {
namespace {

// The virtual destructor makes Base polymorphic, which a checked downcast from it requires.
struct Base {
  virtual ~Base() = default;
};
struct Derived : Base {};

TEST(MaybeObjectsTest, DoAndReturn) {
  auto present = std::make_shared<std::string>("x");
  std::shared_ptr<std::string> absent;
  int calls = 0;
  EXPECT_EQ(MaybeObjects::Do(present, [&](const auto&) { ++calls; }), present);
  EXPECT_EQ(MaybeObjects::Do(absent, [&](const auto&) { ++calls; }), nullptr);
  EXPECT_EQ(calls, 1);
  auto size = [](const std::shared_ptr<std::string>& s) { return s->size(); };
  // Without an explicit default, an absent source gives the value-initialised result type, here 0.
  EXPECT_EQ(MaybeObjects::Return(present, size), 1u);
  EXPECT_EQ(MaybeObjects::Return(absent, size), 0u);
  EXPECT_EQ(MaybeObjects::Return(absent, size, std::size_t{9}), 9u);
}

TEST(MaybeObjectsTest, IfAndRecover) {
  std::optional<int> present = 5;
  std::optional<int> absent;
  // The predicate receives the optional itself, not the value inside, hence the dereference. A
  // rejected source becomes nullopt or the given fallback.
  EXPECT_EQ(MaybeObjects::If(present, [](const auto& v) { return *v > 3; }), 5);
  EXPECT_EQ(MaybeObjects::If(present, [](const auto& v) { return *v > 7; }), std::nullopt);
  EXPECT_EQ(MaybeObjects::If(present, [](const auto& v) { return *v > 7; }, std::optional<int>(1)), 1);
  int recovered = 0;
  EXPECT_EQ(MaybeObjects::Recover(present, [&] { ++recovered; return 0; }), 5);
  EXPECT_EQ(recovered, 0) << "a present source does not call the function";
  EXPECT_EQ(MaybeObjects::Recover(absent, [] { return 8; }), 8);
}

TEST(MaybeObjectsTest, ToTypeCastsOrGivesTheDefault) {
  std::shared_ptr<Base> derived = std::make_shared<Derived>();
  std::shared_ptr<Base> base = std::make_shared<Base>();
  EXPECT_NE(MaybeObjects::ToType<Derived>(derived), nullptr);
  // The object really is a plain Base, so the cast gives null instead of a wrong pointer.
  EXPECT_EQ(MaybeObjects::ToType<Derived>(base), nullptr);
  auto fallback = std::make_shared<Derived>();
  EXPECT_EQ(MaybeObjects::ToType<Derived>(std::shared_ptr<Base>(), fallback), fallback);
  Derived raw;
  Base* asBase = &raw;
  EXPECT_EQ(MaybeObjects::ToType<Derived>(asBase), &raw);
}

}  // namespace
}  // namespace core
