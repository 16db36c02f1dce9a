/*
 * Tests popup helpers that map between a chosen item, its index and a list of display names.
 * PopupSearch keeps its selection in a state object supplied by the caller, so the tests inspect
 * that state as well as the return value. Popup keeps none and draws a label here, which is read
 * back through EditorGui.
 */
#include "toolkit/custom_controls.h"

#include <gtest/gtest.h>

namespace toolkit {
namespace {

enum class Weather { Sun = 0, Rain = 1, Snow = 2 };
// The default options of the search popup are expected to be these names in this order.
CORE_ENUM_INFO(Weather, false, Sun, Rain, Snow)

using Strings = std::vector<std::string>;

TEST(CustomControlsTest, PopupSearchWithoutStateLogsAndKeepsTheItem) {
  engine::LogCapture log;
  // A null pointer carries no state type to deduce, so the enum is spelled out.
  EXPECT_EQ(CustomControls::PopupSearch<Weather>("w", Weather::Rain, nullptr), Weather::Rain);
  EXPECT_EQ(CustomControls::PopupSearch("s", 3, nullptr), 3);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[CustomControls] state is null"));
}

TEST(CustomControlsTest, PopupSearchFillsDefaultsAndSelectsTheItem) {
  PopupSearchState<Weather> state;
  // The state starts without options; the call fills in the enum names and finds Snow at index 2.
  EXPECT_EQ(CustomControls::PopupSearch("w", Weather::Snow, &state), Weather::Snow);
  EXPECT_EQ(state.SelectedIndex(), 2);
  EXPECT_EQ(state.StringyDisplayedOptions, (Strings{"Sun", "Rain", "Snow"}));
}

TEST(CustomControlsTest, PopupSearchOfAnAbsentItemSelectsNothing) {
  PopupSearchState<std::string> state;
  state.SetDisplayedOptions(std::make_shared<Strings>(Strings{"a", "b"}));
  // Starting from a valid index makes the change visible: the absent item moves it from 0 to -1
  // and raises the changed flag.
  state.SetSelectedIndex(0);
  EXPECT_EQ(CustomControls::PopupSearch("s", std::string("zzz"), &state), "");
  EXPECT_EQ(state.SelectedIndex(), -1);
  EXPECT_TRUE(state.IsSelectedItemChanged);
}

TEST(CustomControlsTest, PopupSearchByIndexStoresAndReturnsIt) {
  PopupSearchState<std::string> state;
  state.SetDisplayedOptions(std::make_shared<Strings>(Strings{"a", "b"}));
  // An integer argument is taken as an index, so 1 selects "b" and the index itself is returned.
  EXPECT_EQ(CustomControls::PopupSearch("s", 1, &state), 1);
  EXPECT_EQ(state.SelectedItem(), "b");
}

TEST(CustomControlsTest, PopupShowsWhyItCannotChoose) {
  const GuiLayoutOption width[] = {{GuiLayoutOption::Kind::Width, 120}};
  const Strings empty;
  const Strings options{"a", "b"};
  struct Case {
    const Strings* options;
    std::string result;
    std::string_view label;
  };
  // A null and an empty list both give an empty result and a label saying that the list is empty.
  // With real options the passed item comes back unchanged, and the label says that the popup
  // works only in the editor.
  const Case cases[] = {
      {nullptr, "", "Список пустой"},
      {&empty, "", "Список пустой"},
      {&options, "b", "Попап работает только в эдиторе"},
  };
  for (const Case& c : cases) {
    // Removes the label of the previous case, which could otherwise pass for this one's.
    EditorGui::Clear();
    EXPECT_EQ(CustomControls::Popup<std::string>("p", "b", c.options, width), c.result);
    ASSERT_TRUE(EditorGui::LastLabel().has_value());
    EXPECT_EQ(EditorGui::LastLabel()->text, c.label);
    EXPECT_EQ(EditorGui::LastLabel()->options, (std::vector<GuiLayoutOption>(std::begin(width), std::end(width))));
  }
}

}  // namespace
}  // namespace toolkit
