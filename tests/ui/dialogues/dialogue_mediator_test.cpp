/*
 * Drives the dialogue mediator inside a started interface and reads the result back from the node
 * tree by path: which box is active, its texts and its portrait. Messages go in through
 * ShowMessage, and a press of the continue button comes back through the ContinueButtonClicked
 * event, which the tests count. StartInterface has to run before the mediator is used, and a
 * replaced template link has to be set before that. The continue button appears a second after its
 * message, so tests that tap it first let engine time pass.
 */
#include "ui/dialogues/dialogue_mediator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/localization/localized_text.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/windows_fixture.h"
#include "domain/world/character_type.h"
#include "domain/world/interactive_object_id.h"

namespace ui {
namespace {

using engine::LogLevel;
using world::InteractiveObjectID;

// A text key, not display text: the box is expected to show it as "Skip the waiting time?".
constexpr const char* kLine = "SCRIPTABLE_TEXTDB_TEXT_ALERT_SKIP";

class DialogueMediatorTest : public ::testing::Test, protected testing::WindowsFixture {
 protected:
  DialogueMediator& Dialogues() { return Get<DialogueMediator>(); }
  // Takes nested paths too: Box("Npc/Name") is kDialogue followed by "/Npc/Name".
  std::string Box(const char* box) { return std::string(kDialogue) + "/" + box; }
  // The path has to name a built node that carries a Text, so a message or tooltip must have been
  // shown first.
  std::string TextOf(const std::string& path) { return Find(path)->GetComponent<engine::ui::Text>()->GetText(); }
  // The texture the box's portrait shows, "" for none.
  std::string PortraitOf(const char* box) {
    auto* image = Find(Box(box) + "/Portrait")->GetComponent<engine::ui::Image>();
    // A disabled image counts as no portrait even if it still holds a sprite, because the player
    // would not see it.
    if (!image->IsEnabled() || !image->GetSprite()) return "";
    auto* texture = image->GetSprite()->GetTexture().Get();
    return texture ? texture->GetName() : "";
  }
  // Adds one more subscriber per call, so two counters both count a single click. The counter is
  // held by reference and has to outlive the clicks.
  void CountContinues(int& count) {
    Dialogues().ContinueButtonClicked().Subscribe([&count] { ++count; });
  }
};

TEST_F(DialogueMediatorTest, AnNpcLineShowsItsSpeakerAndTheContinueButtonASecondLater) {
  StartInterface();
  EXPECT_EQ(Find(kDialogue), nullptr) << "built with the first message";
  int continues = 0;
  CountContinues(continues);
  // The last two arguments are self and phone. The phone flag selects the "_phone" portrait, and
  // the omitted image argument still yields a picture.
  Dialogues().ShowMessage(static_cast<int>(InteractiveObjectID::NPC_Ebrith), kLine, false, true);
  EXPECT_TRUE(IsActive(Box("Npc")));
  EXPECT_FALSE(IsActive(Box("Pc")));
  EXPECT_TRUE(IsActive(Box("BlockingPanel")));
  EXPECT_EQ(TextOf(Box("Npc/Name")), "Ebrith");
  EXPECT_EQ(TextOf(Box("Npc/Text")), "Skip the waiting time?");
  EXPECT_EQ(PortraitOf("Npc"), "ebrith_phone");

  // Elapsed time is measured from the moment the message is up. The first loop stops just past
  // 0.97 s, with the button still hidden. The second stops within 0.0001 s of one second, a margin
  // that keeps summed rounding of the 0.01 steps from costing an extra frame.
  const float shown = engine.GetTime().time;
  while (engine.GetTime().time - shown < 0.97f) engine.Step(0.01f);
  EXPECT_FALSE(IsActive(Box("Npc/Continue"))) << engine.GetTime().time - shown;
  while (engine.GetTime().time - shown < 1.f - 1e-4f) engine.Step(0.01f);
  EXPECT_TRUE(IsActive(Box("Npc/Continue"))) << engine.GetTime().time - shown;

  ASSERT_TRUE(driver.Tap(Box("Npc/Continue")));
  EXPECT_FALSE(IsActive(Box("Npc")));
  EXPECT_FALSE(IsActive(Box("BlockingPanel")));
  EXPECT_EQ(continues, 1);
  // A continue while no message is up is ignored.
  Dialogues().OnMessageContinueButtonClick();
  EXPECT_EQ(continues, 1);
}

TEST_F(DialogueMediatorTest, ASecondMessageReplacesTheFirstAndOneContinueTellsBothWaiters) {
  StartInterface();
  int first = 0;
  int second = 0;
  CountContinues(first);
  Dialogues().ShowMessage(static_cast<int>(InteractiveObjectID::NPC_Olvane), kLine, false, false);
  // Subscribes while the first message is already up: the event belongs to the mediator, not to
  // one message. Replacing a message raises no continue, otherwise the first counter would end at
  // 2.
  CountContinues(second);
  Dialogues().ShowMessage(static_cast<int>(InteractiveObjectID::NPC_Olvane), app::LocalizedText::Alert_SeasonIsOver,
                          true, false);
  EXPECT_EQ(Logged(LogLevel::Error, DialogueMediator::kReplacedMessage), 1u);
  EXPECT_FALSE(IsActive(Box("Npc")));
  EXPECT_TRUE(IsActive(Box("Pc")));
  EXPECT_EQ(TextOf(Box("Pc/Text")), "The season is over.");
  // Passes the one-second delay, so the button is there to be tapped.
  Advance(1.1f);
  ASSERT_TRUE(driver.Tap(Box("Pc/Continue")));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(Logged(LogLevel::Error, DialogueMediator::kReplacedMessage), 1u);
}

TEST_F(DialogueMediatorTest, TheSpeakerComesFromTheRecordOrTheHint) {
  StartInterface();
  // The self rows below carry ids of others, so a name taken from the id instead of the saved
  // heroine would show.
  save->state.Character = world::CharacterType::Idrel;
  // One row per source of the speaker. Ebrith has a record, yet with image false the box falls
  // back to "Hint" and no portrait, just as an id without a record does.
  const struct {
    const char* what;
    int id;
    bool self;
    bool phone;
    bool image;
    const char* box;
    const char* name;
    const char* portrait;
  } cases[] = {
      // A self line is the current heroine's, whatever the id says.
      {"self", static_cast<int>(InteractiveObjectID::NPC_UnlockNPC), true, false, true, "Pc", "Idrel", "idrel"},
      {"self on the phone", static_cast<int>(InteractiveObjectID::NPC_Tirelle), true, true, true, "Pc", "Idrel",
       "idrel_phone"},
      {"no picture asked", static_cast<int>(InteractiveObjectID::NPC_Ebrith), false, false, false, "Npc", "Hint", ""},
      {"no record", static_cast<int>(InteractiveObjectID::NPC_Park_Board), false, false, true, "Npc", "Hint", ""},
      {"a record of its own", 7, false, false, true, "Npc", "City Guide", "city_guide"},
  };
  for (const auto& c : cases) {
    Dialogues().ShowMessage(c.id, kLine, c.self, c.phone, c.image);
    EXPECT_TRUE(IsActive(Box(c.box))) << c.what;
    EXPECT_EQ(TextOf(Box(c.box) + "/Name"), c.name) << c.what;
    EXPECT_EQ(PortraitOf(c.box), c.portrait) << c.what;
    // Calls the handler directly, without waiting for the button, and closes the box before the
    // next row.
    Dialogues().OnMessageContinueButtonClick();
  }
  // The hint form: Tirelle's id, no portrait.
  Dialogues().ShowMessage(kLine, false, false);
  EXPECT_EQ(TextOf(Box("Npc/Name")), "Hint");
  EXPECT_EQ(PortraitOf("Npc"), "");
  EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "each line was continued before the next";
}

TEST_F(DialogueMediatorTest, TooltipsComeAndGoWithoutTouchingAMessageBox) {
  StartInterface();
  Dialogues().HideTooltip();
  EXPECT_EQ(Find(kToolTip), nullptr) << "hiding before the first hint builds nothing";

  int continues = 0;
  CountContinues(continues);
  Dialogues().ShowTooltip(app::LocalizedText::Alert_SeasonIsOver);
  EXPECT_TRUE(IsActive(kToolTip));
  EXPECT_EQ(TextOf(std::string(kToolTip) + "/Text"), "The season is over.");
  // The message goes up while the tooltip is still shown, so the hide that follows has to switch
  // off the tooltip alone.
  Dialogues().ShowMessage(static_cast<int>(InteractiveObjectID::NPC_Idrel), kLine, false, false);
  Dialogues().HideTooltip();
  EXPECT_FALSE(IsActive(kToolTip));
  EXPECT_TRUE(IsActive(Box("Npc")));
  Advance(1.1f);
  ASSERT_TRUE(driver.Tap(Box("Npc/Continue")));
  EXPECT_EQ(continues, 1) << "the box still answers its continue button";
}

TEST_F(DialogueMediatorTest, WithoutADialogueTemplateTheWaitersAreToldInTheNextFrame) {
  provider->Dialogue = app::NodeCacheLink("Prefabs/UI/NoSuchDialogue");
  StartInterface();
  int continues = 0;
  CountContinues(continues);
  Dialogues().ShowMessage(static_cast<int>(InteractiveObjectID::NPC_Idrel), kLine, false, false);
  Dialogues().ShowMessage(static_cast<int>(InteractiveObjectID::NPC_Idrel), kLine, false, false);
  // The waiters are not called from inside ShowMessage. Both notices arrive with the next frame,
  // one per message, which gives 2.
  EXPECT_EQ(continues, 0);
  Frame();
  EXPECT_EQ(continues, 2);
  // The missing template is reported once for both messages, while the line that could not be
  // shown is reported for each of them.
  EXPECT_EQ(Logged(LogLevel::Error, "[DialogueMediator] No window template Dialogue"), 1u);
  EXPECT_EQ(Logged(LogLevel::Error, "[DialogueMediator] No dialogue view: Skip the waiting time?"), 2u);
  EXPECT_EQ(Logged(LogLevel::Error, DialogueMediator::kReplacedMessage), 0u) << "no message was ever up";
}

}  // namespace
}  // namespace ui
