/*
 * Checks how text is written into an object's members by name, and how members are written back
 * out as text. The Settings type below lists its members in a static table, and the dictionary
 * functions find them through that table, so a member that is not registered there cannot be
 * reached. Loading converts each text to the member's type and stores the type's default when that
 * fails. Dumping applies similar filters for constants, unserialised and static members. The last
 * test calls the conversion helpers directly, where a failure is reported by the return value.
 */
#include "core/reflection_utils.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "core/ordered_map.h"

namespace core {
namespace {

enum class Speed { Slow, Fast };
CORE_ENUM_INFO(Speed, false, Slow, Fast)

struct Settings {
  // The starting values mostly differ from the type's default, so a test can tell a skipped member
  // (still 5) from a failed conversion (0).
  int Count = 5;
  Speed Mode = Speed::Slow;
  float Scale = 1;
  bool Enabled = false;
  std::string Name = "default";
  int Kept = 7;  // marked not serialised
  int Limit = 3;  // a constant
  // Optional, so that a dump has a member with no value to show.
  std::optional<std::string> Label;
  static inline int Shared = 0;

  // Not registered as a field; the table reaches it only through the Power property.
  int power = 0;
  int Power() const { return power; }
  // Scaling by ten proves that a load went through the setter: "4" ends up as 40. The getter does
  // not divide again, so a dumped value does not load back to the same state.
  void SetPower(int v) { power = v * 10; }
  int readOnly = 1;

  // The table is built on the first call and then shared by later calls. The order of registration
  // matters, because the dump test expects its keys in that order.
  static const TypeMembers<Settings>& Members() {
    static const TypeMembers<Settings> members = [] {
      TypeMembers<Settings> m;
      // Kept and Limit carry flags that exclude them, and ReadOnly passes a null setter, so the
      // tests have one member for each reason to be skipped.
      m.Field("Count", &Settings::Count)
          .Field("Mode", &Settings::Mode)
          .Field("Scale", &Settings::Scale)
          .Field("Enabled", &Settings::Enabled)
          .Field("Name", &Settings::Name)
          .Field("Kept", &Settings::Kept, {.NonSerialized = true})
          .Field("Limit", &Settings::Limit, {.IsConst = true})
          .Field("Label", &Settings::Label)
          .StaticField("Shared", &Settings::Shared)
          .Property<int>("Power", &Settings::Power, &Settings::SetPower)
          .Property<int>("ReadOnly", [](const Settings& s) { return s.readOnly; }, nullptr);
      return m;
    }();
    return members;
  }
};

using Dictionary = std::map<std::string, std::string>;

// Enum names and booleans match without regard to case, blanks around a number are accepted, and
// the key "Other", which has no member, is ignored.
TEST(ReflectionUtilsTest, InitObjectFromDictionaryConvertsByMemberType) {
  Settings settings;
  ReflectionUtils::InitObjectFromDictionary(
      settings, Dictionary{{"Count", "12"}, {"Mode", "fast"}, {"Other", "x"}, {"Scale", " 2.5 "}, {"Enabled", "TRUE"},
                           {"Name", "hero"}, {"Power", "4"}});
  EXPECT_EQ(settings.Count, 12);
  EXPECT_EQ(settings.Mode, Speed::Fast);
  EXPECT_EQ(settings.Scale, 2.5f);
  EXPECT_TRUE(settings.Enabled);
  EXPECT_EQ(settings.Name, "hero");
  EXPECT_EQ(settings.power, 40);
}

// Count was 99 and ends as 0, neither the old value nor the initial 5. Callers who want to keep a
// value on bad input must check the text first.
TEST(ReflectionUtilsTest, AFailedConversionStoresTheDefaultNotTheOldValue) {
  Settings settings;
  settings.Count = 99;
  settings.Mode = Speed::Fast;
  ReflectionUtils::InitObjectFromDictionary(
      settings, Dictionary{{"Count", "twelve"}, {"Mode", "medium"}, {"Scale", "1,5"}, {"Enabled", "yes"}});
  EXPECT_EQ(settings.Count, 0);
  EXPECT_EQ(settings.Mode, Speed::Slow);
  EXPECT_EQ(settings.Scale, 0.0f) << "only '.' is a decimal point in the standard conversion";
  EXPECT_FALSE(settings.Enabled);
}

TEST(ReflectionUtilsTest, SkippedMembersKeepTheirValues) {
  Settings settings;
  // Each entry is skipped for its own reason: not serialised, constant, static, and without a
  // setter.
  ReflectionUtils::InitObjectFromDictionary(settings, Dictionary{{"Kept", "1"}, {"Limit", "1"}, {"Shared", "4"}, {"ReadOnly", "9"}});
  EXPECT_EQ(settings.Kept, 7);
  EXPECT_EQ(settings.Limit, 3);
  EXPECT_EQ(Settings::Shared, 0) << "static members need a static selection";
  EXPECT_EQ(settings.readOnly, 1);
  // Static members need no object, so null is passed and the type is named explicitly. Count is an
  // instance member and is left out by the flags.
  ReflectionUtils::InitObjectFromDictionary<Settings>(nullptr, Dictionary{{"Shared", "4"}, {"Count", "1"}},
                                                      BindingFlags::Public | BindingFlags::Static);
  EXPECT_EQ(Settings::Shared, 4);
  // The static outlives this test, so it is put back for a repeated run that expects 0 above.
  Settings::Shared = 0;
}

// An entry that is present but has no text behaves like a failed conversion: 4 becomes 0. Leaving
// the key out would keep the 4.
TEST(ReflectionUtilsTest, AnAbsentTextLeavesTheDefault) {
  Settings settings;
  settings.Count = 4;
  ReflectionUtils::InitObjectFromDictionary(settings, OrderedMap<std::string, std::optional<std::string>>{{"Count", std::nullopt}});
  EXPECT_EQ(settings.Count, 0);
}

TEST(ReflectionUtilsTest, DumpObjectToDictionary) {
  Settings settings;
  settings.power = 2;
  // The existing entry must be overwritten, not kept or reported as a duplicate.
  OrderedMap<std::string, std::optional<std::string>> dump{{"Count", "stale"}};
  ReflectionUtils::DumpObjectToDictionary(settings, dump);
  EXPECT_EQ(dump.at("Count"), "5");
  EXPECT_EQ(dump.at("Mode"), "Slow");
  EXPECT_EQ(dump.at("Enabled"), "False");
  EXPECT_EQ(dump.at("Label"), std::nullopt) << "an absent value is stored as absent";
  EXPECT_EQ(dump.at("Power"), "2");
  EXPECT_FALSE(dump.contains("Kept"));
  EXPECT_FALSE(dump.contains("Limit"));
  // ReadOnly could be read, but a property without a setter is not dumped, so the result holds
  // just what a load could write.
  EXPECT_FALSE(dump.contains("ReadOnly"));
  EXPECT_FALSE(dump.contains("Shared"));
  std::vector<std::string> order;
  for (const auto& [key, value] : dump) order.push_back(key);
  EXPECT_EQ(order, (std::vector<std::string>{"Count", "Mode", "Scale", "Enabled", "Name", "Label", "Power"}))
      << "fields first, then properties";
}

TEST(ReflectionUtilsTest, TryConvertTypeAndTryParseEnum) {
  int number = 3;
  // Absent text counts as success and leaves the target alone, unlike the dictionary load, which
  // stores the default.
  EXPECT_TRUE(ReflectionUtils::TryConvertType(std::nullopt, number));
  EXPECT_EQ(number, 3);
  EXPECT_FALSE(ReflectionUtils::TryConvertType(std::string_view("x"), number));
  EXPECT_EQ(number, 3);
  EXPECT_TRUE(ReflectionUtils::TryConvertType(std::string_view("-8"), number));
  EXPECT_EQ(number, -8);
  unsigned char small = 0;
  // 300 is a valid number but above 255, the most an 8-bit unsigned char can hold.
  EXPECT_FALSE(ReflectionUtils::TryConvertType(std::string_view("300"), small));
  char c = 'a';
  EXPECT_TRUE(ReflectionUtils::TryConvertType(std::string_view("z"), c));
  // A char takes text of exactly one character.
  EXPECT_FALSE(ReflectionUtils::TryConvertType(std::string_view("zz"), c));
  Speed mode = Speed::Slow;
  EXPECT_FALSE(ReflectionUtils::TryConvertType(std::string_view("Fast"), mode)) << "no standard conversion to an enum";
  // Names are compared by case unless the third argument is true.
  EXPECT_FALSE(ReflectionUtils::TryParseEnum(mode, "fast"));
  EXPECT_TRUE(ReflectionUtils::TryParseEnum(mode, "fast", true));
  EXPECT_EQ(mode, Speed::Fast);
  // The text may also be the number of the enumerator.
  EXPECT_TRUE(ReflectionUtils::TryParseEnum(mode, "0"));
  EXPECT_EQ(mode, Speed::Slow);
  EXPECT_EQ(ReflectionUtils::CreateTypeInstance<std::string>(), "");
  EXPECT_EQ(ReflectionUtils::CreateTypeInstance<int>(), 0);
}

}  // namespace
}  // namespace core
