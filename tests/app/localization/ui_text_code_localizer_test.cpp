/*
 * Exercises a text component that puts a caller's value into the placeholders of a localised
 * string. The tests create the node inactive, set the key, activate the node and then call
 * Localize or UpdateText, reading the result from the text element. Localize stores its argument
 * in _value, and UpdateText formats again from that stored value, so a value loaded from a file
 * works the same way.
 */
#include "app/localization/ui_text_code_localizer.h"

#include <gtest/gtest.h>

#include "tests/app/localization/localized_scene_fixture.h"

namespace app {
namespace {

using UiTextCodeLocalizerTest = LocalizedSceneFixture;

TEST_F(UiTextCodeLocalizerTest, PutsTheValueInEveryPlaceholder) {
  const struct {
    const char* key;
    const char* value;
    const char* expected;
  } cases[] = {
      {"SCORE", "5", "5 of 5"},
      {"SCORE", "", " of "},
      // The value is put in as it is, never read as another placeholder.
      {"SCORE", "{p}", "{p} of {p}"},
      {"HELLO", "5", "Hi"},
      {"MISSING", "5", "MISSING"},
  };
  for (const auto& c : cases) {
    engine::ui::Text& text = MakeInactiveText();
    auto* localizer = text.GetNode().AddComponent<UiTextCodeLocalizer>();
    localizer->_localizedKey = c.key;
    text.GetNode().SetActive(true);
    localizer->Localize(c.value);
    EXPECT_EQ(text.GetText(), c.expected) << c.key << " with '" << c.value << "'";
    EXPECT_EQ(localizer->_value, c.value);
  }
}

TEST_F(UiTextCodeLocalizerTest, ActsOnlyWhenCalledAndKeepsTheValueForALanguageChange) {
  engine::ui::Text& text = MakeInactiveText("before");
  auto* localizer = text.GetNode().AddComponent<UiTextCodeLocalizer>();
  localizer->_localizedKey = "SCORE";
  text.GetNode().SetActive(true);
  // A whole frame passes with the component active but not called, and the designer's text must
  // survive it.
  Frame();
  EXPECT_EQ(text.GetText(), "before");

  localizer->Localize("3");
  Localization::language("Russian");
  // UpdateText takes no value, so the 3 comes from the earlier Localize call while the string is
  // looked up in the new language.
  localizer->UpdateText();
  EXPECT_EQ(text.GetText(), "3 iz 3");
}

TEST_F(UiTextCodeLocalizerTest, UpdateTextUsesTheValueFromTheFile) {
  engine::Node* root = Build({
      {"name", "Counter"},
      {"components",
       {{{"type", "RectTransform"}},
        {{"type", "Text"}},
        {{"type", "UiTextCodeLocalizer"}, {"fields", {{"_localizedKey", "SCORE"}, {"_value", "7"}}}}}},
  });
  ASSERT_NE(root, nullptr);
  root->GetComponent<UiTextCodeLocalizer>()->UpdateText();
  EXPECT_EQ(root->GetComponent<engine::ui::Text>()->GetText(), "7 of 7");
}

TEST_F(UiTextCodeLocalizerTest, ReportsAMissingTextElement) {
  engine::Node& node = MakeInactiveNode("Counter");
  auto* localizer = node.AddComponent<UiTextCodeLocalizer>();
  node.SetActive(true);
  engine::LogCapture log;
  localizer->Localize("5");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[UiTextCodeLocalizer] No text element on /Counter"));
  // The value is stored even though there was no element to show it.
  EXPECT_EQ(localizer->_value, "5");
}

}  // namespace
}  // namespace app
