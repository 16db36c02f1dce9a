/*
 * Tests JSON reading and writing on small records made for the purpose, so that each rule can be
 * tried apart from the real game state. Holder combines the supported kinds of member, and
 * kFreshHolder is its text when nothing has been set. WithMember swaps one value in that text, and
 * Read or ReadError passes it to a new Holder, so a result can be traced to that single value. The
 * later tests also cover the stored text without type names, partly with a late game state.
 */
#include "app/state/json_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/state/game_state.h"
#include "app/state/late_game_state.h"
#include "app/state/tree_without_type_names.h"
#include "domain/collecting/charge_tools_state.h"
#include "engine/log.h"

namespace jsontest {

// A data contract record: reading demands both members in strict and plain mode alike. Label may
// be null, but it still has to be present.
struct Leaf {
  std::int32_t Count = 0;
  std::optional<std::string> Label;
  GLIMMER_RECORD(Leaf, "Test.Leaf", DataContract, GLIMMER_FIELD(Count), GLIMMER_FIELD(Label))
};

// A plain record whose defaults are deliberately not zero or empty, so a member that kept its
// default can be told from one that was cleared.
struct Loose {
  std::int32_t A = 7;
  std::string B = "b";
  GLIMMER_RECORD(Loose, "Test.Loose", Plain, GLIMMER_FIELD(A), GLIMMER_FIELD(B))
};

class Shape {
 public:
  // Pure virtual to make the class abstract, so that a reader cannot create a Shape itself and
  // needs to know the subclass.
  virtual ~Shape() = 0;
  std::string Name;
  GLIMMER_RECORD(Shape, "Test.Shapes.Shape", DataContract, GLIMMER_FIELD(Name))
};
// Even a pure virtual destructor needs a body, because the destructors of Circle and Square call
// it. Without this line the program does not link.
inline Shape::~Shape() = default;

class Circle : public Shape {
 public:
  double Radius = 0.0;
  GLIMMER_DERIVED_RECORD(Circle, Shape, "Test.Shapes.Circle", DataContract, GLIMMER_FIELD(Radius))
};

class Square : public Shape {
 public:
  std::int32_t Side = 0;
  GLIMMER_DERIVED_RECORD(Square, Shape, "Test.Shapes.Square", DataContract, GLIMMER_FIELD(Side))
};

struct Holder {
  std::vector<std::shared_ptr<Leaf>> Leaves;
  // Starts with two entries and is registered as an Array below. That makes reading replace the
  // contents whole, while an ordinary list such as Leaves is appended to.
  std::vector<bool> Flags{false, false};
  // Filled from the start, so the tests can see whether reading keeps an entry that the stored map
  // lacks.
  core::OrderedMap<collecting::ToolType, std::int32_t> ByTool{{collecting::ToolType::CameraCharge, 1}};
  core::OrderedMap<std::int32_t, std::string> ByIndex;
  core::OrderedMap<std::string, std::shared_ptr<Shape>> Shapes;
  app::KeyValuePair<core::DateTime, std::int32_t> Pair;
  collecting::ToolType Tool = collecting::ToolType::ShovelCharge;
  double Ratio = 0.0;
  float Share = 0.0f;
  core::DateTime When;
  Leaf Nested;
  std::shared_ptr<Leaf> Maybe;
  // The order of this list is the order in the written text, so it has to match kFreshHolder.
  GLIMMER_RECORD(Holder, "Test.Holder", DataContract, GLIMMER_FIELD(Leaves), GLIMMER_FIELD_FLAGS(Flags, Array),
                 GLIMMER_FIELD(ByTool), GLIMMER_FIELD(ByIndex), GLIMMER_FIELD(Shapes), GLIMMER_FIELD(Pair),
                 GLIMMER_FIELD(Tool), GLIMMER_FIELD(Ratio), GLIMMER_FIELD(Share), GLIMMER_FIELD(When),
                 GLIMMER_FIELD(Nested), GLIMMER_FIELD(Maybe))
};

}  // namespace jsontest

// Names the classes that may stand behind a Shape pointer; a type name outside this list is
// refused. The specialization must be visible before the first read or write of a Holder, as those
// templates use it.
template <>
struct app::PolymorphicSubclasses<jsontest::Shape> {
  using type = app::TypeList<jsontest::Circle, jsontest::Square>;
};

namespace app {
namespace {

using jsontest::Holder;

// The text of a fresh Holder: every member, in declaration order.
constexpr const char* kFreshHolder =
    R"({"Leaves":[],"Flags":[false,false],"ByTool":{"CameraCharge":1},"ByIndex":{},"Shapes":{},)"
    R"("Pair":{"Key":"0001-01-01T00:00:00","Value":0},"Tool":4,"Ratio":0.0,"Share":0.0,)"
    R"("When":"0001-01-01T00:00:00","Nested":{"Count":0,"Label":null},"Maybe":null})";

// kFreshHolder with one member's value replaced.
std::string WithMember(const std::string& name, const std::string& value) {
  // The value is itself JSON, so a text needs its own quotes inside the literal, as in R"("1.5")".
  // A name that Holder does not have is added as a new member, which is how the unknown member
  // case is made.
  Json tree = Json::parse(kFreshHolder);
  tree[name] = Json::parse(value);
  return tree.dump();
}

// The offending text is printed if the read unexpectedly succeeds, as this helper serves many
// cases from a single line.
std::string ReadError(const std::string& text, JsonReadMode mode = JsonReadMode::Strict) {
  Holder target;
  std::string error;
  EXPECT_FALSE(JsonUtils::FillFromJson(target, text, mode, &error)) << text;
  return error;
}

// Strict unless told otherwise. A refused text is reported as a failure, and the partly filled
// Holder is still returned.
Holder Read(const std::string& text, JsonReadMode mode = JsonReadMode::Strict) {
  Holder target;
  std::string error;
  EXPECT_TRUE(JsonUtils::FillFromJson(target, text, mode, &error)) << error;
  return target;
}

TEST(JsonUtilsTest, WritesEveryMemberInOrderWithTypeNamesOnlyForSubclasses) {
  // The offset of two hours decides how the local time in this test is written: 12:00:00 becomes
  // 12:00:00+02:00.
  core::ScopedDeviceClock clock(core::DateTime(2024, 5, 1, 0, 0, 0, 0, core::DateTimeKind::Utc),
                                core::TimeSpan::FromHours(2));
  Holder h;
  EXPECT_EQ(JsonUtils::GetJsonString(h), kFreshHolder);

  h.Leaves.push_back(std::make_shared<jsontest::Leaf>(jsontest::Leaf{3, "x"}));
  // CameraCharge is already present from the start, so Camera comes second in the text: maps are
  // written in the order in which keys were added.
  h.ByTool[collecting::ToolType::Camera] = 2;
  h.ByIndex[-4] = "minus four";
  // Stored through a Shape pointer, so it gets a "$type", and the inherited Name comes before
  // Radius. The Leaf objects are held as their declared class and get none.
  auto circle = std::make_shared<jsontest::Circle>();
  circle->Name = "c";
  circle->Radius = 2.5;
  h.Shapes.insert_or_assign("round", circle);
  h.Pair = {core::DateTime(2024, 5, 1, 10, 0, 0, 0, core::DateTimeKind::Utc), 3};
  // Must be written as 0.1. Widening the float to a double first would give 0.10000000149011612
  // instead.
  h.Share = 0.1f;
  h.When = core::DateTime(2024, 5, 1, 12, 0, 0, 0, core::DateTimeKind::Local);
  h.Maybe = std::make_shared<jsontest::Leaf>();
  const std::string text = JsonUtils::GetJsonString(h);
  EXPECT_EQ(text,
            R"({"Leaves":[{"Count":3,"Label":"x"}],"Flags":[false,false],"ByTool":{"CameraCharge":1,"Camera":2},)"
            R"("ByIndex":{"-4":"minus four"},)"
            R"("Shapes":{"round":{"$type":"Test.Shapes.Circle, Tavik.Game","Name":"c","Radius":2.5}},)"
            R"("Pair":{"Key":"2024-05-01T10:00:00Z","Value":3},"Tool":4,"Ratio":0.0,"Share":0.1,)"
            R"("When":"2024-05-01T12:00:00+02:00","Nested":{"Count":0,"Label":null},)"
            R"("Maybe":{"Count":0,"Label":null}})");

  Holder back = Read(text);
  EXPECT_EQ(JsonUtils::GetJsonString(back), text);
  ASSERT_NE(dynamic_cast<jsontest::Circle*>(back.Shapes.at("round").get()), nullptr);
  EXPECT_EQ(back.When.Kind(), core::DateTimeKind::Local);
  // The short form has to lead back to exactly the same float, so an exact comparison is right
  // here.
  EXPECT_EQ(back.Share, 0.1f);
}

// Covers the refusals of strict mode, with the path in many messages. A type name has to be listed
// for the declared class, carry the right module after the comma and stand first in the object;
// placed later, "$type" is just an unknown member.
TEST(JsonUtilsTest, StrictReadingRefusesWhatTheRecordsDoNotDescribe) {
  struct Case {
    std::string text;
    std::string error;
  };
  // The integer case uses 2147483648, one more than the largest 32-bit value 2147483647, so a
  // reader that wrapped around would be caught. In the second Leaves case the first element is
  // valid, so the path has to point at index 1.
  const Case cases[] = {
      {WithMember("Extra", "1"), "Unknown member \"Extra\" in Holder (at $.Extra)"},
      {WithMember("Nested", R"({"Count":1})"), "Required member \"Label\" of Leaf is missing (at $.Nested)"},
      {WithMember("Leaves", R"([{"Count":1,"Label":null},{"Count":"many","Label":null}])"),
       "Expected an integer, found the text \"many\" (at $.Leaves[1].Count)"},
      {WithMember("Ratio", R"("1.5")"), "Expected a number, found a text (at $.Ratio)"},
      {WithMember("Nested", R"({"Count":2147483648,"Label":null})"), "Integer out of range: 2147483648"},
      {WithMember("Shapes", R"({"s":{"$type":"Test.Shapes.Hexagon, Tavik.Game","Name":"h"}})"),
       "Type not allowed: Test.Shapes.Hexagon, Tavik.Game (at $.Shapes.s)"},
      {WithMember("Shapes", R"({"s":{"$type":"Test.Shapes.Circle, Other.Module","Name":"h","Radius":1}})"),
       "Type not allowed"},
      {WithMember("Shapes", R"({"s":{"Name":"h","Radius":1}})"),
       "Cannot create the abstract class Shape without a type name"},
      {WithMember("Nested", R"({"$type":"Test.Loose, Tavik.Game","Count":1,"Label":null})"), "Type not allowed"},
      {WithMember("Nested", R"({"Count":1,"$type":"Test.Leaf, Tavik.Game","Label":null})"),
       "Unknown member \"$type\""},
      {WithMember("Leaves", "[null]"), "A list or map element cannot be null (at $.Leaves[0])"},
      {WithMember("When", R"("yesterday")"), "Not a date-time: \"yesterday\" (at $.When)"},
      {WithMember("ByTool", R"({"Hammer":1})"), "Not a key of ToolType: \"Hammer\" (at $.ByTool.Hammer)"},
      {WithMember("ByIndex", R"({"one":"x"})"), "Not an integer key: \"one\""},
      {WithMember("Tool", R"("Hammer")"), "Not a value of ToolType: \"Hammer\" (at $.Tool)"},
      {WithMember("Pair", R"({"Key":"2024-05-01T10:00:00Z"})"), "A Key/Value pair needs both members"},
      {WithMember("Flags", "true"), "Expected a list, found a boolean (at $.Flags)"},
      {"[1,2]", "Expected an object for Holder, found a list (at $)"},
      {"{\"Leaves\":", "Malformed JSON"},
  };
  for (const auto& c : cases) {
    // The expected text may be any part of the message, as some cases leave out the path.
    EXPECT_NE(ReadError(c.text).find(c.error), std::string::npos) << c.text << "\n  gave: " << ReadError(c.text);
  }
}

TEST(JsonUtilsTest, StrictReadingAcceptsTheLenientForms) {
  // Integers and enumerations stored as texts (older saves, the migration), enumeration names in any case.
  Holder h = Read(WithMember("Tool", R"("3")"));
  // The text "3" is taken as the number of the enumeration value.
  EXPECT_EQ(h.Tool, collecting::ToolType::CameraCharge);
  EXPECT_EQ(Read(WithMember("Tool", R"("sickle")")).Tool, collecting::ToolType::Sickle);
  EXPECT_EQ(Read(WithMember("Nested", R"({"Count":"-12","Label":"l"})")).Nested.Count, -12);
  // Map keys by exact name, then ignoring case, then by number.
  auto byTool = Read(WithMember("ByTool", R"({"camera":5,"2":6})")).ByTool;
  // "camera" has no exact match and is found by ignoring case; "2" matches no name and is taken as
  // the number of Sickle.
  EXPECT_EQ(byTool.at(collecting::ToolType::Camera), 5);
  EXPECT_EQ(byTool.at(collecting::ToolType::Sickle), 6);
  // A leading "$type" that names the declared class itself.
  EXPECT_EQ(Read(WithMember("Nested", R"({"$type":"Test.Leaf, Tavik.Game","Count":4,"Label":null})")).Nested.Count, 4);
  // A value without a name is written and read as its number.
  Holder unnamed;
  // No ToolType name belongs to 9, so the key is written as "9". Refusing it would make the save
  // unreadable for a value the writer itself had produced.
  unnamed.ByTool.insert_or_assign(static_cast<collecting::ToolType>(9), 1);
  const std::string text = JsonUtils::GetJsonString(unnamed);
  EXPECT_NE(text.find(R"("ByTool":{"CameraCharge":1,"9":1})"), std::string::npos);
  // The Holder that is read into already has CameraCharge. The stored entry replaces it and 9 is
  // added, which gives two entries and not three.
  EXPECT_EQ(Read(text).ByTool.size(), 2u);
}

// Older saves wrap a list in an object with "$values". The type name beside it is not checked,
// even in strict mode, but a missing "$values" or any other member is still refused.
TEST(JsonUtilsTest, ReadsTheOlderWrappedListsAndTypedMaps) {
  Holder h = Read(WithMember("Leaves", R"({"$type":"LeafList","$values":[{"Count":1,"Label":null}]})"));
  ASSERT_EQ(h.Leaves.size(), 1u);
  EXPECT_EQ(h.Leaves[0]->Count, 1);
  EXPECT_EQ(Read(WithMember("Flags", R"({"$type":"BoolArray","$values":[true]})")).Flags, std::vector<bool>{true});
  // The type name has to be taken out before the keys are read, otherwise "$type" would be refused
  // as an integer key.
  EXPECT_EQ(Read(WithMember("ByIndex", R"({"$type":"IntMap","1":"one"})")).ByIndex.at(1), "one");
  EXPECT_NE(ReadError(WithMember("Leaves", R"({"$type":"LeafList"})")).find("without \"$values\""), std::string::npos);
  EXPECT_NE(ReadError(WithMember("Leaves", R"({"$values":[],"Count":2})")).find("Unknown member \"Count\""),
            std::string::npos);
}

TEST(JsonUtilsTest, FillsTheFreshObjectInPlace) {
  // Prefilled map entries that the stored map lacks survive; stored entries replace their key's value; arrays
  // are replaced whole, whatever their length.
  Holder h = Read(WithMember("ByTool", R"({"Sickle":8})"));
  EXPECT_EQ(h.ByTool.at(collecting::ToolType::CameraCharge), 1);
  EXPECT_EQ(h.ByTool.at(collecting::ToolType::Sickle), 8);
  EXPECT_EQ(Read(WithMember("ByTool", R"({"CameraCharge":9})")).ByTool.at(collecting::ToolType::CameraCharge), 9);
  EXPECT_EQ(Read(WithMember("Flags", "[true,true,true]")).Flags, (std::vector<bool>{true, true, true}));

  // A list is appended to; an object filled twice keeps both parts.
  Holder twice;
  // The second read adds to the first, so the list ends with two leaves. Code that wants to
  // replace a state has to read into a fresh object.
  ASSERT_TRUE(JsonUtils::FillFromJson(twice, WithMember("Leaves", R"([{"Count":1,"Label":null}])")));
  ASSERT_TRUE(JsonUtils::FillFromJson(twice, WithMember("Leaves", R"([{"Count":2,"Label":null}])")));
  EXPECT_EQ(twice.Leaves.size(), 2u);
}

// Null is tolerated for lists, maps and nested records, which then keep their start values; for
// Nested a warning is checked as well. Maybe can really hold null. For numbers, enumerations and
// dates null remains an error.
TEST(JsonUtilsTest, NullKeepsTheFreshValueWhereNullCannotBeHeld) {
  engine::LogCapture log;
  Json tree = Json::parse(kFreshHolder);
  tree["Leaves"] = nullptr;
  tree["Flags"] = nullptr;
  tree["ByTool"] = nullptr;
  tree["Nested"] = nullptr;
  tree["Maybe"] = nullptr;
  Holder h = Read(tree.dump());
  EXPECT_TRUE(h.Leaves.empty());
  EXPECT_EQ(h.Flags, (std::vector<bool>{false, false}));
  EXPECT_EQ(h.ByTool.size(), 1u);
  EXPECT_EQ(h.Maybe, nullptr);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "\"Nested\" is stored as null"));
  EXPECT_NE(ReadError(WithMember("Tool", "null")).find("Expected an integer, found null"), std::string::npos);
  EXPECT_NE(ReadError(WithMember("When", "null")).find("Expected a date-time text, found null"), std::string::npos);
}

TEST(JsonUtilsTest, PlainModeSkipsTypeNamesAndUnknownMembers) {
  Json tree = Json::parse(kFreshHolder);
  tree["Unknown"] = 1;
  // The type name is neither first nor known here. Strict mode would refuse it on both counts,
  // while plain mode passes over it along with Extra.
  tree["Nested"] = Json::parse(R"({"Count":5,"$type":"Anything","Label":"p","Extra":true})");
  // Plain mode still uses a type name where it has to choose a class: Square is picked from the
  // listed subclasses.
  tree["Shapes"] = Json::parse(R"({"s":{"$type":"Test.Shapes.Square, Tavik.Game","Name":"q","Side":3}})");
  Holder h = Read(tree.dump(), JsonReadMode::Plain);
  EXPECT_EQ(h.Nested.Count, 5);
  ASSERT_NE(dynamic_cast<jsontest::Square*>(h.Shapes.at("s").get()), nullptr);

  // Data contracts stay complete; plain records keep their defaults for absent members.
  tree["Nested"] = Json::parse(R"({"Count":5})");
  EXPECT_NE(ReadError(tree.dump(), JsonReadMode::Plain).find("Required member \"Label\""), std::string::npos);
  jsontest::Loose loose;
  // A is read, the unknown C is skipped and the absent B keeps "b". The last part works because
  // Loose is registered as Plain and not as a data contract.
  ASSERT_TRUE(JsonUtils::FillFromJson(loose, R"({"A":1,"C":2})", JsonReadMode::Plain));
  EXPECT_EQ(loose.A, 1);
  EXPECT_EQ(loose.B, "b");
  // An abstract member with several possible classes still needs a name it can use.
  tree["Nested"] = Json::parse(R"({"Count":5,"Label":null})");
  // Hexagon is not a listed subclass, so the choice between Circle and Square stays open and the
  // read fails.
  tree["Shapes"] = Json::parse(R"({"s":{"$type":"Test.Shapes.Hexagon","Name":"q"}})");
  EXPECT_NE(ReadError(tree.dump(), JsonReadMode::Plain).find("abstract class Shape"), std::string::npos);
}

// GetStoredText returns the usual text along with the places of its type names, so that the form
// without them can be cut out instead of written again. The tests hold that shortcut against the
// slow way: parse, remove the names from the tree and write it out.
TEST(JsonUtilsTest, TheStoredTextGivesItsFormWithoutTypeNamesByLeavingThemOut) {
  // Returns the pointer in its own derived type, so one helper serves both Circle and Square.
  auto shape = [](auto made, std::string name) {
    made->Name = std::move(name);
    return made;
  };
  Holder one;
  one.Shapes.insert_or_assign("round", shape(std::make_shared<jsontest::Circle>(), "c"));
  Holder two;
  // A text that looks like a type name is a value, not a member: it stays.
  two.Shapes.insert_or_assign("round", shape(std::make_shared<jsontest::Circle>(), R"("$type":"Test.Shapes.Circle",)"));
  two.Shapes.insert_or_assign("flat", shape(std::make_shared<jsontest::Square>(), "s"));
  // The same trap in its shortest form: a value that equals the member name must survive.
  two.Nested.Label = "$type";
  const GameState late = testing::LateGameState();
  struct Case {
    const char* name;
    std::string text;
    StoredText stored;
    std::size_t typeNames;
  };
  // The last number is how many type names should be found. Look-alike texts do not count, so the
  // third case expects 2. The late game case must remain fourth, as it is picked by index further
  // down.
  const Case cases[] = {
      {"no subclass", JsonUtils::GetJsonString(Holder{}), JsonUtils::GetStoredText(Holder{}), 0},
      {"one subclass", JsonUtils::GetJsonString(one), JsonUtils::GetStoredText(one), 1},
      {"type names among look-alike texts", JsonUtils::GetJsonString(two), JsonUtils::GetStoredText(two), 2},
      {"late game", JsonUtils::GetJsonString(late), JsonUtils::GetStoredText(late), 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.stored.text, c.text) << c.name;
    EXPECT_EQ(c.stored.typeNames.size(), c.typeNames) << c.name;
    const std::string without = c.stored.WithoutTypeNames();
    EXPECT_EQ(without, JsonUtils::Dump(testing::TreeWithoutTypeNames(Json::parse(c.text)))) << c.name;
    std::string joined;
    // The pieces are the same result without one joined text, so put together in order they must
    // match it exactly.
    for (std::string_view piece : c.stored.PiecesWithoutTypeNames()) joined += piece;
    EXPECT_EQ(joined, without) << c.name;
  }
  // Read back as the server's copy is read, the form without type names is the same state.
  GameState back;
  ASSERT_TRUE(JsonUtils::FillFromJson(back, cases[3].stored.WithoutTypeNames(), JsonReadMode::Plain));
  // Writing the state again brings the type name back, so the result must equal the full text and
  // not the shortened one.
  EXPECT_EQ(JsonUtils::GetJsonString(back), cases[3].text);
}

// A bad value in memory must not make saving impossible. Numbers that JSON cannot express are
// written as 0.0, with one warning each, and broken text is repaired.
TEST(JsonUtilsTest, EverySaveStaysWritable) {
  engine::LogCapture log;
  Holder h;
  h.Ratio = std::numeric_limits<double>::quiet_NaN();
  h.Share = std::numeric_limits<float>::infinity();
  // The byte C3 announces a two-byte UTF-8 character, but 28 is an ordinary "(" and cannot
  // complete it. The lone C3 becomes the replacement character EF BF BD and the "(" stays.
  h.Nested.Label = std::string("bad \xC3\x28 text");
  std::string text;
  // A plain dump of the JSON library throws on invalid UTF-8 by default, so this would catch a
  // writer that lost its own handling.
  ASSERT_NO_THROW(text = JsonUtils::GetJsonString(h));
  EXPECT_NE(text.find(R"("Ratio":0.0,"Share":0.0)"), std::string::npos);
  EXPECT_NE(text.find("bad \xEF\xBF\xBD( text"), std::string::npos);
  // One warning for the NaN and one for the infinity; repairing the text adds none.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
  // The repaired text must also be accepted by strict reading, which Read checks itself.
  EXPECT_NO_FATAL_FAILURE(Read(text));
}

}  // namespace
}  // namespace app
