// The HUD's magic panel over the packaged HUD template: its four spell buttons, their timer texts, the
// controls that show them, and the forwarding of their taps.

#include "collecting/magic/magic_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/time_span.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/templates.h"
#include "engine/world.h"
#include "game/game_components.h"

namespace collecting {
namespace {

using ui::GuiControlID;

// Each test gets a fresh engine and a fresh copy of the packaged HUD, and works on the MagicView
// found at Parts/LowerPanel/MagicPanel. When the template, the node or the component cannot be
// found, view stays null, which is why each test asserts on it before touching a button.
struct MagicViewTest : ::testing::Test {
  // Declared before the engine, so the asset root is in place when the engine is constructed and
  // is released only after the engine is gone.
  engine::ScopedResourceRoot resources{std::string(GLIMMER_SOURCE_DIR) + "/assets"};
  engine::Engine engine;
  MagicView* view = nullptr;

  MagicViewTest() {
    app::RegisterGameComponents(engine.GetWorld());
    auto hud = engine::Template::Load("Prefabs/UI/HUD");
    // GoogleTest's ASSERT macros cannot be used in a constructor, so a failed load just returns
    // here and shows up later as a null view.
    if (!hud) return;
    engine::Node* root = engine::Instantiate(*hud);
    if (engine::Node* panel = root->Find("Parts/LowerPanel/MagicPanel")) view = panel->GetComponent<MagicView>();
  }
  // Dereferences the lookup without a check, so the type must be one that has a button in the
  // panel.
  bool Shown(SpellType type) { return view->SpellViewByType(type)->GetNode().ActiveSelf(); }
};

TEST_F(MagicViewTest, ThePackagedPanelHoldsFourCompleteSpellButtons) {
  ASSERT_NE(view, nullptr);
  for (SpellType type : {SpellType::Teleport, SpellType::FamiliarShow, SpellType::NatureChange, SpellType::TimeChange}) {
    SCOPED_TRACE(core::EnumToString(type));
    MagicSpellView* spell = view->SpellViewByType(type);
    ASSERT_NE(spell, nullptr);
    EXPECT_EQ(spell->SpellType, type);
    EXPECT_TRUE(spell->_spellButton.Get() && spell->_fillerImage.Get() && spell->_timerText.Get() &&
                spell->_skipCoolDownButton.Get() && spell->_skipCoolDownPriceText.Get());
    EXPECT_FALSE(spell->_skipCoolDownButton.Get()->GetNode().ActiveSelf()) << "hidden until a cooldown";
  }
  // The lookup answers null for a type without a button instead of falling back to another spell's
  // button.
  EXPECT_EQ(view->SpellViewByType(static_cast<SpellType>(7)), nullptr);
}

TEST_F(MagicViewTest, TheTimerShowsMinutesAndSecondsOnly) {
  ASSERT_NE(view, nullptr);
  struct Case {
    core::TimeSpan left;
    const char* text;
  };
  // Hours are dropped rather than carried into the minutes: 3600 + 125 seconds is 1:02:05 and
  // reads "02:05". No time left clears the text instead of showing zeros.
  const Case cases[] = {{core::TimeSpan::FromSeconds(59 * 60 + 59), "59:59"},
                        {core::TimeSpan::FromSeconds(65), "01:05"},
                        {core::TimeSpan::FromSeconds(3600 + 2 * 60 + 5), "02:05"},
                        {core::TimeSpan(), ""}};
  for (const Case& c : cases) {
    // Puts a known one-second text in place first, so an update that did nothing would leave it
    // there and fail the case.
    view->UpdateTimerText(SpellType::NatureChange, core::TimeSpan::FromSeconds(1));
    view->UpdateTimerText(SpellType::NatureChange, c.left);
    EXPECT_EQ(view->SpellViewByType(SpellType::NatureChange)->_timerText.Get()->GetText(), c.text);
  }
  // One call both sets the price, passed as ready text, and shows the button that the template
  // keeps hidden.
  view->SetSkipCoolDownButtonState(SpellType::Teleport, true, "12");
  EXPECT_EQ(view->SpellViewByType(SpellType::Teleport)->_skipCoolDownPriceText.Get()->GetText(), "12");
  EXPECT_TRUE(view->SpellViewByType(SpellType::Teleport)->_skipCoolDownButton.Get()->GetNode().ActiveSelf());
}

TEST_F(MagicViewTest, OnlyTheThreeSpellControlsShowOrHideButtons) {
  ASSERT_NE(view, nullptr);
  const std::pair<GuiControlID, SpellType> controls[] = {{GuiControlID::BlueMagicButtonInMagicPanel, SpellType::NatureChange},
                                                          {GuiControlID::RedMagicButtonInMagicPanel, SpellType::TimeChange},
                                                          {GuiControlID::PurpleMagicButtonInMagicPanel, SpellType::Teleport}};
  for (const auto& [control, type] : controls) {
    SCOPED_TRACE(core::EnumToString(control));
    // Hiding comes before showing so that both changes are seen whatever the starting state, and
    // each button ends up shown for the check after the loop.
    view->UpdateButtonGuiState(control, false);
    EXPECT_FALSE(Shown(type));
    view->UpdateButtonGuiState(control, true);
    EXPECT_TRUE(Shown(type));
  }
  // The three spell controls get true and every other control gets false. If another control were
  // wired to a button, it would hide it and one of the checks below would fail. FamiliarShow
  // belongs to none of the three, so it must simply stay shown.
  for (GuiControlID other : core::EnumValues<GuiControlID>()) view->UpdateButtonGuiState(other, other == GuiControlID::BlueMagicButtonInMagicPanel || other == GuiControlID::RedMagicButtonInMagicPanel || other == GuiControlID::PurpleMagicButtonInMagicPanel);
  for (SpellType type : {SpellType::Teleport, SpellType::FamiliarShow, SpellType::NatureChange, SpellType::TimeChange})
    EXPECT_TRUE(Shown(type)) << core::EnumToString(type);
}

TEST_F(MagicViewTest, ForwardingIsMadeOnceWhicheverSetUpRunsFirst) {
  ASSERT_NE(view, nullptr);
  std::vector<std::string> taps;
  view->OnSpellButtonClick += [&](SpellType t) { taps.push_back("spell " + core::EnumToString(t)); };
  view->OnSkipCoolDownClick += [&](SpellType t) { taps.push_back("skip " + core::EnumToString(t)); };
  int ticks = 0;
  view->OnUpdate += [&] { ++ticks; };
  // Initialize runs once before the first engine step and once after it. If a repeated set-up
  // subscribed to the buttons again, each tap would be listed twice in taps.
  view->Initialize();
  engine.Step(0.1f);
  view->Initialize();
  engine.Step(0.1f);
  view->SpellViewByType(SpellType::NatureChange)->_spellButton.Get()->onClick.Raise();
  view->SpellViewByType(SpellType::Teleport)->_skipCoolDownButton.Get()->onClick.Raise();
  EXPECT_EQ(taps, (std::vector<std::string>{"spell NatureChange", "skip Teleport"}));
  // One tick for each of the two steps; a doubled subscription would count more.
  EXPECT_EQ(ticks, 2);
}

}  // namespace
}  // namespace collecting
