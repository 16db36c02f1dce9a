/*
 * Drives a text field both through simulated input and through direct calls, and records what it
 * reports. The fixture builds a field with a label inside it and appends to one list on value
 * changes and to another when an edit ends. Tests then compare those lists with the field's text,
 * the label, the focus and the hint. Focus is the dividing line: typing and ending an edit need
 * it, setting the text from code does not.
 */
#include "engine/ui/input_field.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_fixture.h"

namespace engine::ui::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class InputFieldTest : public UiTest {
 protected:
  Node* node = Box("Code", canvasNode, 0, 0, 200, 40);
  InputField* field = node->AddComponent<InputField>();
  Text* label = Box("Label", node, 0, 0, 200, 40)->AddComponent<Text>();
  std::vector<std::string> changes, ends;
  UiDriver driver{engine, kFrame};

  InputFieldTest() {
    node->AddComponent<Image>();
    // The label covers the field exactly, so it must not take pointer hits, or a tap would land on
    // it instead of the field's image.
    label->SetRaycastTarget(false);
    field->SetTextComponent(label);
    field->onValueChanged += [this](const std::string& t) { changes.push_back(t); };
    field->onEndEdit += [this](const std::string& t) { ends.push_back(t); };
  }
};

TEST_F(InputFieldTest, TypingNeedsTheFocusAndReturnEndsTheEdit) {
  EXPECT_FALSE(field->Type("12"));
  ASSERT_TRUE(driver.EnterText("Code", "AB12"));
  EXPECT_THAT(changes, ElementsAre("AB12"));
  EXPECT_THAT(ends, ElementsAre("AB12"));
  EXPECT_EQ(label->GetText(), "AB12");
  EXPECT_FALSE(field->IsFocused());

  // Backspace takes one whole character, also a multi-byte one.
  driver.Tap("Code");
  field->Type("\xC3\xA9");
  // The two bytes typed above are one UTF-8 character, so a single key press has to remove both
  // and leave AB12.
  engine.GetInput().QueueKey(KeyCode::Backspace, true);
  engine.GetInput().QueueKey(KeyCode::Backspace, false);
  Step(2);
  EXPECT_EQ(field->GetText(), "AB12");
}

TEST_F(InputFieldTest, CodeSetsTheTextAndOnlyAFocusedFieldEndsAnEdit) {
  field->SetText("");
  field->SetText("42");
  // The silent setter skips the report but still refreshes the label.
  field->SetTextWithoutNotify("");
  EXPECT_THAT(changes, ElementsAre("42"));
  EXPECT_EQ(label->GetText(), "");
  field->DeactivateInputField();
  EXPECT_THAT(ends, IsEmpty());

  field->SetInteractable(false);
  EXPECT_FALSE(driver.EnterText("Code", "X"));
  EXPECT_EQ(field->GetText(), "");
}

TEST_F(InputFieldTest, TheHintShowsOnlyWhileTheFieldIsEmpty) {
  Text* hint = Box("Hint", node, 0, 0, 200, 40)->AddComponent<Text>();
  field->SetPlaceholder(hint);
  EXPECT_TRUE(hint->IsEnabled());
  ASSERT_TRUE(driver.EnterText("Code", "ab"));
  EXPECT_FALSE(hint->IsEnabled());
  field->SetTextWithoutNotify("");
  EXPECT_TRUE(hint->IsEnabled()) << "also when the text is emptied without notice";
  field->SetText("x");
  EXPECT_FALSE(hint->IsEnabled());
}

}  // namespace
}  // namespace engine::ui::testing
