/*
 * Tests the model behind a searchable popup: a list of options, their texts, the texts matching
 * the search word, and a selected index. Setting a new list or updating the state rebuilds the
 * texts and the query, while writing the index records whether it changed. The options come from
 * the caller, from an enumeration's values or from a type's static fields.
 */
#include "toolkit/popup_search_state.h"

#include <gtest/gtest.h>

namespace toolkit {
namespace {

enum class Fruit { Apple = 0, Banana = 1, Cherry = 2 };
CORE_ENUM_INFO(Fruit, false, Apple, Banana, Cherry)

struct Tool {
  std::string name;
  std::string ToString() const { return name; }
};

// The unnamed pointer picks this overload by its type and is not read. The null in the middle is
// there to test entries without an object.
std::vector<std::shared_ptr<Tool>> PopupSearchStaticFields(std::shared_ptr<Tool>*) {
  return {std::make_shared<Tool>(Tool{"Net"}), nullptr, std::make_shared<Tool>(Tool{"Jar"})};
}

using Strings = std::vector<std::string>;

// Setting the list is enough to fill the texts, so no update is run here.
PopupSearchState<std::string> StateOf(Strings options) {
  PopupSearchState<std::string> state;
  state.SetDisplayedOptions(std::make_shared<Strings>(std::move(options)));
  return state;
}

TEST(PopupSearchStateTest, NewStateIsEmptyUntilUpdated) {
  PopupSearchState<Fruit> state;
  EXPECT_EQ(state.DisplayedOptions(), nullptr);
  EXPECT_TRUE(state.StringyDisplayedOptions.empty());
  EXPECT_TRUE(state.Query.empty());
  EXPECT_FALSE(state.IsSelectedItemChanged);
  EXPECT_EQ(state.SelectedIndex(), -1);
  EXPECT_EQ(state.SearchWord(), "");
}

TEST(PopupSearchStateTest, UpdatedEnumerationStateOffersEveryValue) {
  // Passing true updates the state during construction, which is what fills the options.
  PopupSearchState<Fruit> state(true);
  ASSERT_NE(state.DisplayedOptions(), nullptr);
  EXPECT_EQ(*state.DisplayedOptions(), (std::vector<Fruit>{Fruit::Apple, Fruit::Banana, Fruit::Cherry}));
  EXPECT_EQ(state.StringyDisplayedOptions, (Strings{"Apple", "Banana", "Cherry"}));
  EXPECT_EQ(state.Query, state.StringyDisplayedOptions);
}

TEST(PopupSearchStateTest, StaticFieldOptionsKeepNullEntriesAsEmptyText) {
  PopupSearchState<std::shared_ptr<Tool>> state(true);
  EXPECT_EQ(state.StringyDisplayedOptions, (Strings{"Net", "", "Jar"}));
  // Index 1 is a valid position that holds null, so this differs from an index outside the list.
  state.SetSelectedIndex(1);
  EXPECT_EQ(state.SelectedItem(), nullptr);
}

TEST(PopupSearchStateTest, TextStateDefaultsToTheEmptyText) {
  PopupSearchState<std::string> state(true);
  EXPECT_EQ(state.StringyDisplayedOptions, (Strings{""}));
}

TEST(PopupSearchStateTest, QueryMatchesLowerCasedWordInOptionOrder) {
  struct Case {
    std::string word;
    Strings query;
  };
  // Both sides are compared in lower case and spaces count: "E J" becomes "e j", which occurs in
  // "blue jay" across the gap. An empty word matches everything, and an unknown one leaves the
  // query empty.
  const Case cases[] = {
      {"", {"Red Fox", "blue jay", "FOXGLOVE", "Jaybird"}},
      {"FOX", {"Red Fox", "FOXGLOVE"}},
      {"jay", {"blue jay", "Jaybird"}},
      {"E J", {"blue jay"}},
      {"owl", {}},
  };
  for (const Case& c : cases) {
    auto state = StateOf({"Red Fox", "blue jay", "FOXGLOVE", "Jaybird"});
    state.SetSearchWord(c.word);
    EXPECT_EQ(state.Query, c.query) << "word '" << c.word << "'";
  }
}

TEST(PopupSearchStateTest, SelectedIndexReportsWhetherTheLastWriteChangedIt) {
  auto state = StateOf({"a", "b"});
  state.SetSelectedIndex(1);
  EXPECT_TRUE(state.IsSelectedItemChanged);
  // Writing the same index clears the flag, so it describes the latest write and does not add up
  // over several.
  state.SetSelectedIndex(1);
  EXPECT_FALSE(state.IsSelectedItemChanged);
  state.SetSelectedIndex(0);
  EXPECT_TRUE(state.IsSelectedItemChanged);
  EXPECT_EQ(state.SelectedIndex(), 0);
}

TEST(PopupSearchStateTest, SelectedItemOutsideTheOptionsIsTheDefault) {
  auto state = StateOf({"a", "b"});
  // Two options make 0 and 1 valid. The value 2 tests the edge just past the end, and -1 is the
  // index a new state starts with.
  for (int index : {-1, 2, 7}) {
    state.SetSelectedIndex(index);
    EXPECT_EQ(state.SelectedItem(), "") << index;
  }
  state.SetSelectedIndex(1);
  EXPECT_EQ(state.SelectedItem(), "b");

  PopupSearchState<Fruit> fruits(true);
  fruits.SetSelectedIndex(2);
  EXPECT_EQ(fruits.SelectedItem(), Fruit::Cherry);
  fruits.SetSelectedIndex(-1);
  // The default of the enumeration equals Apple, so the item alone cannot tell no selection from
  // the first option.
  EXPECT_EQ(fruits.SelectedItem(), Fruit{});
}

TEST(PopupSearchStateTest, SameListAgainKeepsTextsUntilUpdated) {
  auto options = std::make_shared<Strings>(Strings{"a"});
  PopupSearchState<std::string> state;
  state.SetDisplayedOptions(options);
  options->push_back("b");
  // The pointer is the same as before, so the added "b" goes unnoticed. Code that changes a list
  // in place has to call UpdateState.
  state.SetDisplayedOptions(options);
  EXPECT_EQ(state.StringyDisplayedOptions, (Strings{"a"}));
  state.UpdateState();
  EXPECT_EQ(state.StringyDisplayedOptions, (Strings{"a", "b"}));
  EXPECT_EQ(state.Query, (Strings{"a", "b"}));
}

TEST(PopupSearchStateTest, UpdateStateCallsOnUpdateFirstAndKeepsGivenOptions) {
  auto state = StateOf({"x"});
  int calls = 0;
  state.OnUpdate = [&] {
    ++calls;
    // The callback swaps the list before the texts are built, so the result shows y and z and not
    // x. Setting options from inside it does not start another update.
    state.SetDisplayedOptions(std::make_shared<Strings>(Strings{"y", "z"}));
  };
  state.UpdateState();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(state.StringyDisplayedOptions, (Strings{"y", "z"}));
}

TEST(PopupSearchStateTest, CreateListMakesUnupdatedStates) {
  auto states = PopupSearchState<Fruit>::CreateList(3);
  ASSERT_EQ(states.size(), 3u);
  for (auto& s : states) EXPECT_EQ(s.DisplayedOptions(), nullptr);
}

}  // namespace
}  // namespace toolkit
