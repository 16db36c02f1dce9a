/*
 * Checks how TypeSwitch::Do picks a handler for the type named in its template argument. Cases are
 * tried in the order written and the first match alone runs, so a broad case or a default hides
 * those after it.
 */
#include "core/type_switch.h"

#include <gtest/gtest.h>

#include <string>

namespace core {
namespace {

struct Interface {
  virtual ~Interface() = default;
};
struct SwitchBase {};
// Two bases let one type match a case for itself, for SwitchBase or for Interface.
struct SwitchDerived : SwitchBase, Interface {};
struct Unrelated {};

TEST(TypeSwitchTest, TheFirstMatchingCaseWins) {
  std::string ran;
  TypeSwitch::Do<SwitchDerived>(TypeSwitch::Case<Unrelated>([&] { ran += "unrelated "; }),
                          TypeSwitch::Case<Interface>([&] { ran += "interface "; }),
                          TypeSwitch::Case<SwitchDerived>([&] { ran += "derived "; }));
  EXPECT_EQ(ran, "interface ");
}

TEST(TypeSwitchTest, ADefaultPlacedFirstWins) {
  std::string ran;
  TypeSwitch::Do<SwitchDerived>(TypeSwitch::Default([&] { ran += "default "; }),
                          TypeSwitch::Case<SwitchDerived>([&] { ran += "derived "; }));
  EXPECT_EQ(ran, "default ");
}

TEST(TypeSwitchTest, NoMatchDoesNothingAndTypedCasesReceiveTheSwitchedType) {
  std::string ran;
  // A base type does not match a case for a type derived from it.
  TypeSwitch::Do<SwitchBase>(TypeSwitch::Case<SwitchDerived>([&] { ran += "derived "; }));
  EXPECT_EQ(ran, "");
  const std::type_info* seen = nullptr;
  TypeSwitch::Do<SwitchDerived>(TypeSwitch::Case<SwitchBase>([&](const std::type_info& t) { seen = &t; }));
  ASSERT_NE(seen, nullptr);
  // The handler is told the type given to Do, not the one its case names.
  EXPECT_EQ(*seen, typeid(SwitchDerived));
  TypeSwitch::Do<Unrelated>(TypeSwitch::Case<SwitchBase>([&] { ran += "base "; }), TypeSwitch::Default([&] { ran += "default"; }));
  EXPECT_EQ(ran, "default");
}

}  // namespace
}  // namespace core
