/*
 * Drives FieldSink both ways over a Probe whose members cover numbers, text, enumerations,
 * vectors, nested structs and references. Reading carries JSON into the members and collects
 * errors and warnings in a FieldReport; writing carries the members back to JSON, and the round
 * trip compares the two objects. Each test builds its own probes and reports, so nothing passes
 * from one test to another. The Read helper fixes the context name to "test", which is why the
 * expected messages start with that word.
 */
#include "engine/field_binder.h"

#include <gtest/gtest.h>

#include "glm_matchers.h"
#include "scene_test_types.h"

namespace engine::testing {
namespace {

using nlohmann::json;

// Passes null as the third argument in every read. Under that setup the table of refused values
// expects a "target" reference to be turned down with "references are not allowed here".
bool Read(const json& fields, Probe& probe, FieldReport& report) {
  return FieldSink::Read(fields, probe, nullptr, report, "test");
}

TEST(FieldBinderTest, ReadsEveryKindOfValue) {
  const json fields = json::parse(R"({
    "label": "spinner", "speed": 2.5, "count": -3, "flag": true, "mode": "Bounce", "size": 2,
    "offset": [1, 2, 3], "turn": [0, 90, 0], "tint": [0.5, 0.25, 1],
    "tags": ["a", "b"], "flags": [true, false, true],
    "settings": {"level": 4, "title": "deep", "steps": [1, 2]},
    "history": [{"level": 1}, {"title": "second"}],
    "prefab": "Prefabs/Coin", "text": null
  })");
  Probe probe;
  FieldReport report;
  // Asserted, since the comparisons below mean nothing after a failed read; the collected errors
  // are printed to show which field was at fault.
  ASSERT_TRUE(Read(fields, probe, report)) << ::testing::PrintToString(report.errors);
  EXPECT_TRUE(report.warnings.empty());
  EXPECT_EQ(probe.label, "spinner");
  EXPECT_EQ(probe.speed, 2.5f);
  EXPECT_EQ(probe.count, -3);
  EXPECT_TRUE(probe.flag);
  EXPECT_EQ(probe.mode, Mode::Bounce);
  EXPECT_EQ(probe.size, Size::Large);
  EXPECT_EQ(probe.offset, glm::vec3(1, 2, 3));
  // Three numbers are Euler degrees: 90 about y carries kForward to +x. The match is approximate
  // because the rotation goes through rounded sines and cosines.
  EXPECT_THAT(probe.turn * kForward, Near(glm::vec3(1, 0, 0)));
  // A colour of three numbers gets alpha 1.
  EXPECT_EQ(probe.tint, (Color{0.5f, 0.25f, 1.f, 1.f}));
  EXPECT_EQ(probe.tags, (std::vector<std::string>{"a", "b"}));
  // std::vector<bool> hands out proxies instead of bool references, so it is worth a check apart
  // from the other arrays.
  EXPECT_EQ(probe.flags, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(probe.settings, (Settings{4, "deep", {1, 2}}));
  ASSERT_EQ(probe.history.size(), 2u);
  // Members that an element leaves out keep their defaults: {"level": 1} gives an empty title and
  // no steps.
  EXPECT_EQ(probe.history[0], (Settings{1, "", {}}));
  EXPECT_EQ(probe.history[1], (Settings{0, "second", {}}));
  EXPECT_EQ(probe.prefab.Path(), "Prefabs/Coin");
  EXPECT_FALSE(probe.prefab.IsLoaded()) << "asset references load on first use";
  EXPECT_FALSE(probe.text.IsSet());
}

TEST(FieldBinderTest, WrittenValuesReadBackExactly) {
  Probe original;
  original.label = "x";
  original.speed = 0.1f;
  // The largest 32-bit signed value, the upper edge of what the field takes; 3000000000 is refused
  // further down.
  original.count = 2147483647;
  original.mode = Mode::Loop;
  original.size = Size::Large;
  // 0.3 and 1e-7 have no exact binary form, so the decimal text must carry enough digits to give
  // back the very same float.
  original.offset = {0.3f, -7.125f, 1e-7f};
  // Compared with plain equality below, which a detour through Euler degrees would put at risk by
  // rounding.
  original.turn = Euler(10.f, 20.f, 30.f);
  // An alpha other than the default 1 shows whether the fourth number is written at all.
  original.tint = {0.1f, 0.2f, 0.3f, 0.4f};
  original.tags = {"one", ""};
  original.flags = {false, true};
  original.settings = {9, "t", {3, 4, 5}};
  original.history = {{1, "a", {}}, {2, "b", {7}}};
  original.prefab = AssetRef<Template>("Prefabs/Coin");

  FieldReport report;
  const json written = FieldSink::Write(original, nullptr, report, "test");
  // The document is const, and nlohmann's const operator[] requires the key to exist, so these
  // lines rely on the writer emitting the members, an unset target included.
  EXPECT_EQ(written["mode"], "Loop") << "named enumerations are written by name";
  EXPECT_EQ(written["size"], 2) << "others by number";
  EXPECT_EQ(written["target"], nullptr);

  Probe copy;
  // Goes through text rather than handing over the JSON object, so number formatting is part of
  // the round trip. The report is the one used for writing, so a failure also prints what was
  // recorded there.
  ASSERT_TRUE(Read(json::parse(written.dump()), copy, report)) << ::testing::PrintToString(report.errors);
  EXPECT_EQ(copy.label, original.label);
  EXPECT_EQ(copy.speed, original.speed);
  EXPECT_EQ(copy.count, original.count);
  EXPECT_EQ(copy.mode, original.mode);
  EXPECT_EQ(copy.size, original.size);
  EXPECT_EQ(copy.offset, original.offset);
  EXPECT_EQ(copy.turn, original.turn);
  EXPECT_EQ(copy.tint, original.tint);
  EXPECT_EQ(copy.tags, original.tags);
  EXPECT_EQ(copy.flags, original.flags);
  EXPECT_EQ(copy.settings, original.settings);
  EXPECT_EQ(copy.history, original.history);
  EXPECT_EQ(copy.prefab, original.prefab);
}

TEST(FieldBinderTest, EnumerationsReadByNameOrNumber) {
  // A number need not belong to a named value: 7 reads as Bounce, and 5, which has no name, is
  // kept as it is. Only a string has to match a name.
  for (const auto& [value, expected] : std::vector<std::pair<json, Mode>>{
           {"Loop", Mode::Loop}, {7, Mode::Bounce}, {"Idle", Mode::Idle}, {5, static_cast<Mode>(5)}}) {
    Probe probe;
    FieldReport report;
    // nlohmann turns a braced list of string-first pairs into an object, here {"mode": value}.
    ASSERT_TRUE(Read({{"mode", value}}, probe, report)) << value;
    EXPECT_EQ(probe.mode, expected) << value;
  }
  Probe probe;
  probe.mode = static_cast<Mode>(5);
  FieldReport report;
  EXPECT_EQ(FieldSink::Write(probe, nullptr, report, "test")["mode"], 5) << "a value without a name stays a number";
}

TEST(FieldBinderTest, RefusedValuesAreReportedWithTheFieldAndLeaveItAsItWas) {
  struct Case {
    const char* fields;
    const char* message;
  };
  // Messages give the path down to the faulty part with indices from zero: a bad level in the
  // second history entry is 'history[1].level'. The range cases are valid JSON numbers that do not
  // fit the member: 1e300 is past the largest float, about 3.4e38, and 3000000000 is past
  // 2147483647.
  const Case cases[] = {
      {R"({"speed": "fast"})", "test, field 'speed': expected a number"},
      {R"({"speed": 1e300})", "test, field 'speed': the number is out of range"},
      {R"({"count": 2.5})", "test, field 'count': expected a whole number"},
      {R"({"count": 3000000000})", "test, field 'count': the number is out of range"},
      {R"({"flag": 1})", "test, field 'flag': expected true or false"},
      {R"({"label": 3})", "test, field 'label': expected a string"},
      {R"({"mode": "Spin"})", "test, field 'mode': 'Spin' is not a value of engine::testing::Mode"},
      {R"({"size": "Small"})", "test, field 'size': 'Small' is not a value of engine::testing::Size"},
      {R"({"offset": [1, 2]})", "test, field 'offset': expected an array of 3 numbers"},
      {R"({"offset": [1, "2", 3]})", "test, field 'offset[1]': expected a number"},
      {R"({"turn": [1, 2]})", "test, field 'turn': expected [x, y, z, w] or Euler degrees [x, y, z]"},
      {R"({"tint": [1, 1]})", "test, field 'tint': expected an array of 3 or 4 numbers"},
      {R"({"tint": [1, 1, 1e300]})", "test, field 'tint': the number is out of range"},
      {R"({"turn": [0, 1e300, 0]})", "test, field 'turn': the number is out of range"},
      {R"({"tags": "a"})", "test, field 'tags': expected an array"},
      {R"({"tags": ["a", 1]})", "test, field 'tags[1]': expected a string"},
      {R"({"settings": 5})", "test, field 'settings': expected an object"},
      {R"({"history": [{}, {"level": "x"}]})", "test, field 'history[1].level': expected a whole number"},
      {R"({"prefab": 4})", "test, field 'prefab': expected a resource path"},
      {R"({"target": "Root"})", "test, field 'target': references are not allowed here"},
      {R"({"target": {"node": "A", "id": 2}})", "test, field 'target': expected a node path"},
      {R"({"target": ""})", "test, field 'target': an empty node path"},
  };
  for (const Case& c : cases) {
    Probe probe;
    probe.label = "before";
    FieldReport report;
    EXPECT_FALSE(Read(json::parse(c.fields), probe, report)) << c.fields;
    // Exactly one error: a fault inside a nested value must not be reported a second time by the
    // object or array around it.
    ASSERT_EQ(report.errors.size(), 1u) << c.fields;
    // Only the start is compared, so a message may go on with further detail.
    EXPECT_TRUE(report.errors[0].starts_with(c.message)) << report.errors[0];
    // In most rows this is a field the document doesn't mention; in the row with "label": 3 it is
    // the refused field itself, which must keep its earlier value.
    EXPECT_EQ(probe.label, "before");
  }
}

TEST(FieldBinderTest, MembersThatNoFieldDeclaresAreWarnings) {
  Probe probe;
  FieldReport report;
  // Misspelt names do not fail the read, and the valid "speed" beside them is still applied.
  EXPECT_TRUE(Read(json::parse(R"({"sped": 2, "settings": {"levle": 1}, "speed": 3})"), probe, report));
  EXPECT_EQ(probe.speed, 3.f);
  // The lists are compared whole, so order counts. The nested warning comes first although 'sped'
  // leads in the text; nlohmann's default object sorts its keys, so text order is lost on parsing.
  EXPECT_EQ(report.warnings, (std::vector<std::string>{"test: no field 'settings.levle' to set; ignored",
                                                       "test: no field 'sped' to set; ignored"}));
  // A root that isn't an object is refused, not taken as one without fields.
  FieldReport notObject;
  EXPECT_FALSE(Read(json::array(), probe, notObject));
}

}  // namespace
}  // namespace engine::testing
