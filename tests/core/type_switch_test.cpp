#include "core/type_switch.h"

#include <gtest/gtest.h>

#include <string>

namespace core {
namespace {

struct Interface {
  virtual ~Interface() = default;
};
struct Base {};
struct Derived : Base, Interface {};
struct Unrelated {};

TEST(TypeSwitchTest, TheFirstMatchingCaseWins) {
  std::string ran;
  TypeSwitch::Do<Derived>(TypeSwitch::Case<Unrelated>([&] { ran += "unrelated "; }),
                          TypeSwitch::Case<Interface>([&] { ran += "interface "; }),
                          TypeSwitch::Case<Derived>([&] { ran += "derived "; }));
  EXPECT_EQ(ran, "interface ");
}

TEST(TypeSwitchTest, ADefaultPlacedFirstWins) {
  std::string ran;
  TypeSwitch::Do<Derived>(TypeSwitch::Default([&] { ran += "default "; }),
                          TypeSwitch::Case<Derived>([&] { ran += "derived "; }));
  EXPECT_EQ(ran, "default ");
}

TEST(TypeSwitchTest, NoMatchDoesNothingAndTypedCasesReceiveTheSwitchedType) {
  std::string ran;
  TypeSwitch::Do<Base>(TypeSwitch::Case<Derived>([&] { ran += "derived "; }));
  EXPECT_EQ(ran, "");
  const std::type_info* seen = nullptr;
  TypeSwitch::Do<Derived>(TypeSwitch::Case<Base>([&](const std::type_info& t) { seen = &t; }));
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(*seen, typeid(Derived));
  TypeSwitch::Do<Unrelated>(TypeSwitch::Case<Base>([&] { ran += "base "; }), TypeSwitch::Default([&] { ran += "default"; }));
  EXPECT_EQ(ran, "default");
}

}  // namespace
}  // namespace core
