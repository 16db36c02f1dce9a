/*
 * Exercises a component that writes the text of a localised key into a text element as soon as it
 * becomes active. Most of the tests build an inactive node, fill in the component's fields and
 * then activate it, because activation is the moment the fields are read. Later changes reach the
 * element through another enable or an explicit UpdateText call, and both look the key up in the
 * language selected at that time.
 */
#include "app/localization/ui_text_localizer.h"

#include <gtest/gtest.h>

#include "tests/app/localization/localized_scene_fixture.h"

namespace app {
namespace {

using UiTextLocalizerTest = LocalizedSceneFixture;

// Expects the text's node to be inactive, so that the key and the append flag are in place before
// the component first runs. The component is created by the node and returned by reference for
// later calls.
UiTextLocalizer& AddLocalizer(engine::ui::Text& text, const char* key, bool append = false) {
  auto* localizer = text.GetNode().AddComponent<UiTextLocalizer>();
  localizer->_localizedKey = key;
  localizer->_append = append;
  return *localizer;
}

TEST_F(UiTextLocalizerTest, ShowsTheTrimmedKeysTextWhenCreated) {
  const struct {
    const char* key;
    bool append;
    const char* before;
    const char* expected;
  } cases[] = {
      {"HELLO", false, "placeholder", "Hi"},
      {"  HELLO\t ", false, "", "Hi"},
      {"HELLO", true, "Greeting:", "Greeting: Hi"},
      {"HELLO", true, "", " Hi"},
      // A key the table lacks shows itself, as the table gives it back.
      {" MISSING ", false, "x", "MISSING"},
      // An empty key has no text at all.
      {"", false, "x", ""},
      {"", true, "x", "x "},
  };
  for (const auto& c : cases) {
    engine::ui::Text& text = MakeInactiveText(c.before);
    UiTextLocalizer& localizer = AddLocalizer(text, c.key, c.append);
    EXPECT_EQ(text.GetText(), c.before) << "nothing before the node is active";
    text.GetNode().SetActive(true);
    EXPECT_EQ(text.GetText(), c.expected) << "'" << c.key << "' append " << c.append;
    // Trimming applies to the lookup alone: Key gives back the spaces and the tab of the second
    // case unchanged.
    EXPECT_EQ(localizer.Key(), c.key);
  }
}

TEST_F(UiTextLocalizerTest, FollowsALanguageChangeOnlyWhenEnabledAgainOrAsked) {
  engine::ui::Text& text = MakeInactiveText();
  UiTextLocalizer& localizer = AddLocalizer(text, "HELLO");
  text.GetNode().SetActive(true);
  ASSERT_EQ(text.GetText(), "Hi");

  Localization::language("Russian");
  Frame();
  EXPECT_EQ(text.GetText(), "Hi");
  // Switching the component off and on is enough to refresh the text; the node itself stays
  // active.
  localizer.SetEnabled(false);
  localizer.SetEnabled(true);
  EXPECT_EQ(text.GetText(), "Privet");

  Localization::language("English");
  localizer.UpdateText();
  EXPECT_EQ(text.GetText(), "Hi");

  // A text the selected language lacks is the first language's.
  localizer._localizedKey = "ONLY_EN";
  Localization::language("Russian");
  localizer.UpdateText();
  EXPECT_EQ(text.GetText(), "Only English");
}

TEST_F(UiTextLocalizerTest, AppendsAgainAtEachEnable) {
  engine::ui::Text& text = MakeInactiveText("Score:");
  UiTextLocalizer& localizer = AddLocalizer(text, "HELLO", true);
  // Appending starts from whatever the element shows now, not from its first text: "Score:"
  // becomes "Score: Hi", and the second activation makes it "Score: Hi Hi".
  text.GetNode().SetActive(true);
  text.GetNode().SetActive(false);
  text.GetNode().SetActive(true);
  EXPECT_EQ(text.GetText(), "Score: Hi Hi");
  EXPECT_TRUE(localizer.IsActiveAndEnabled());
}

TEST_F(UiTextLocalizerTest, ReadsItsFieldsFromAFileAndTargetsTheNamedText) {
  // The localizer's own node has no text element here, so the result can only come from the
  // "Window/Caption" path, which starts at the root's name and leads to a sibling.
  engine::Node* root = Build({
      {"name", "Window"},
      {"components", {{{"type", "RectTransform"}}}},
      {"children",
       {{{"name", "Caption"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}}}},
        {{"name", "Localizer"},
         {"components",
          {{{"type", "RectTransform"}},
           {{"type", "UiTextLocalizer"},
            {"fields", {{"_localizedKey", "HELLO"}, {"_append", false}, {"_text", "Window/Caption"}}}}}}}}},
  });
  ASSERT_NE(root, nullptr);
  auto* caption = root->GetChild(0)->GetComponent<engine::ui::Text>();
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->GetText(), "Hi");
}

TEST_F(UiTextLocalizerTest, FindsTheTextElementAgainOnceTheOldOneIsGone) {
  engine::Node& node = MakeInactiveNode();
  auto* first = node.AddComponent<engine::ui::Text>();
  UiTextLocalizer& localizer = *node.AddComponent<UiTextLocalizer>();
  localizer._localizedKey = "HELLO";
  node.SetActive(true);
  // Nobody assigned _text, so activation must have found the element on the same node and kept it.
  ASSERT_EQ(localizer._text.Get(), first);

  // The kept reference is now dead. UpdateText has to search the node again, and with nothing
  // there it logs an error instead of writing.
  engine_.GetWorld().DestroyImmediate(*first);
  engine::LogCapture log;
  localizer.UpdateText();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[UiTextLocalizer] No text element on /Label"));

  auto* second = node.AddComponent<engine::ui::Text>();
  localizer.UpdateText();
  EXPECT_EQ(second->GetText(), "Hi");
}

}  // namespace
}  // namespace app
