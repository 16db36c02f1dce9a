// The collectable info window over the packaged template: the carousel of owned cards and its rotation,
// the description labels, the locked location's unlock and the map button.

#include "collecting/collectable_info/collectable_info_mediator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charge_tools_fixture.h"
#include "encyclopedia_fixture.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace collecting {
namespace {

using app::Location;

// Opens the info window over a started encyclopedia with the packaged texts. The log capture and
// the localization are members, so both exist before the constructor body calls StartUp.
struct CollectableInfoTest : testing::EncyclopediaFixture, ::testing::Test {
  engine::LogCapture log;
  testing::PackagedLocalization localization;

  CollectableInfoTest() {
    // Set before StartUp, so the window comes up with its map button switched on.
    controls->SetGuiControlState(ui::GuiControlID::MapButton, true);
    StartUp();
  }
  CollectableInfoMainView& View() { return *info->View(); }
  CollectableInfoCarouselView& Carousel() { return *View()._collectableInfoCarouselView.Get(); }
  CollectableCardRotator& Rotator() { return *Carousel().Rotator(); }
  CollectableInfoView& Description() { return *View()._collectableInfoView.Get(); }
  // A live reference into the group list: tests change its fields and then call
  // ShowCollectableInfo again to have the window pick them up.
  app::CollectibleGroup& Lampwick() { return groups->CollectibleGroups[0]; }
  bool WindowShown() { return View().GetNode().ActiveSelf(); }
  // The star tabs shown, and the one that is on (0 for none).
  std::vector<int> ShownTabs() {
    // Tab i stands for star level i + 1, so the result lists levels, not indices.
    std::vector<int> shown;
    for (std::size_t i = 0; i < Carousel()._bookmarks.size(); ++i)
      if (Carousel()._bookmarks[i]->GetNode().ActiveSelf()) shown.push_back(static_cast<int>(i) + 1);
    return shown;
  }
  int TabOn() {
    for (std::size_t i = 0; i < Carousel()._bookmarks.size(); ++i)
      if (Carousel()._bookmarks[i]->IsOn()) return static_cast<int>(i) + 1;
    return 0;
  }
  bool ArrowsShown() {
    // Both arrows must be visible; a single one counts as not shown.
    return Rotator()._leftArrowButton->GetNode().ActiveSelf() && Rotator()._rightArrowButton->GetNode().ActiveSelf();
  }
  // The card drawn in front: the shown card with the highest sibling index.
  CollectableCardView* FrontCard() {
    // Hidden cards are skipped even if their sibling index is higher. The result is null when no
    // card is shown, and the caller has to allow for that.
    CollectableCardView* front = nullptr;
    for (const auto& card : Carousel()._cards)
      if (card->GetNode().ActiveSelf() &&
          (!front || card->GetTransform().GetSiblingIndex() > front->GetTransform().GetSiblingIndex()))
        front = card.Get();
    return front;
  }
  static std::string SpriteOf(const engine::Ref<engine::ui::Image>& image) {
    // A missing image or sprite gives an empty name, so a comparison fails with a readable message
    // instead of a crash.
    return image.Get() && image->GetSprite() ? image->GetSprite()->GetName() : "";
  }
  static std::string TextOf(const engine::Ref<engine::ui::Text>& text) { return text->GetText(); }
};

TEST_F(CollectableInfoTest, TheArrowsTurnOwnedLevelsThreeAndOneInTurnAndIgnoreAPressDuringASlide) {
  Collect("lampwick", {1, 3});
  info->ShowCollectableInfo("lampwick");
  ASSERT_TRUE(WindowShown());
  EXPECT_TRUE(ArrowsShown());
  EXPECT_EQ(ShownTabs(), (std::vector<int>{1, 3}));
  // The highest owned level opens in front; levels 2 and 4 have no tab because they were not
  // collected.
  EXPECT_EQ(TabOn(), 3);
  EXPECT_EQ(SpriteOf(FrontCard()->_cardTexture), "fam_lampwick_3");
  // Resting positions by card index, compared again once the slide is over.
  std::vector<glm::vec3> rest;
  for (const auto& card : Carousel()._cards) rest.push_back(card->GetTransform().GetPosition());

  Rotator()._rightArrowButton->onClick.Raise();
  EXPECT_EQ(TabOn(), 1) << "the tabs move at the start of the slide";
  // The top index moves on together with the tab, before any frame of the slide has run.
  EXPECT_EQ(Rotator().IndexOnTop(), 1);
  Advance(0.1f);
  EXPECT_TRUE(Rotator().InProgress());
  // 0.1 s is still inside the slide, so the rotator has to drop these presses.
  Rotator()._rightArrowButton->onClick.Raise();
  Rotator()._leftArrowButton->onClick.Raise();
  EXPECT_EQ(TabOn(), 1) << "presses during the slide change nothing";
  // Brings the total to 0.6 s, past the end of the slide.
  Advance(0.5f);
  EXPECT_FALSE(Rotator().InProgress());
  EXPECT_EQ(SpriteOf(FrontCard()->_cardTexture), "fam_lampwick_1");
  // Each card object must end at the x it started from, although another picture is in front now;
  // otherwise the layout would drift from turn to turn.
  for (std::size_t i = 0; i < rest.size(); ++i)
    EXPECT_NEAR(Carousel()._cards[i]->GetTransform().GetPosition().x, rest[i].x, 1e-3f) << "card " << i << " slid back";

  // Presses count again after the slide, and with two owned levels the turn wraps round from 1 to
  // 3.
  Rotator()._rightArrowButton->onClick.Raise();
  Advance(0.6f);
  EXPECT_EQ(TabOn(), 3);
  EXPECT_EQ(SpriteOf(FrontCard()->_cardTexture), "fam_lampwick_3");
  // With two levels, left and right both lead to the other card, so level 1 comes back.
  Rotator()._leftArrowButton->onClick.Raise();
  Advance(0.6f);
  EXPECT_EQ(TabOn(), 1) << "the left arrow brings the back card to the front";
  EXPECT_EQ(SpriteOf(FrontCard()->_cardTexture), "fam_lampwick_1");
}

TEST_F(CollectableInfoTest, TheArrowsShowOnlyForMoreThanOneOwnedLevel) {
  struct Case {
    std::vector<int> owned;
    bool arrows, emptyCard;
    std::vector<int> tabs;
  };
  // Nothing owned leaves the empty card and no tabs, one level gives a tab but nothing to turn to,
  // and two give tabs and arrows.
  const Case cases[] = {{{}, false, true, {}}, {{2}, false, false, {2}}, {{2, 4}, true, false, {2, 4}}};
  for (const Case& c : cases) {
    // Removes the levels of the case before, so each case owns just the levels it lists.
    save->state.Pedia._list.clear();
    Collect("lampwick", c.owned);
    info->ShowCollectableInfo("lampwick");
    EXPECT_EQ(ArrowsShown(), c.arrows);
    EXPECT_EQ(Carousel()._emptyCard->ActiveSelf(), c.emptyCard);
    EXPECT_EQ(ShownTabs(), c.tabs);
    EXPECT_FALSE(Carousel()._requiredToolWidget->ActiveSelf());
  }
}

TEST_F(CollectableInfoTest, AFourStarPlantCardUsesTheRareItemAndThePlantBorder) {
  Collect("cobblebloom", {4});
  info->ShowCollectableInfo("cobblebloom");
  // Stops the test on null, since the lines below dereference the card.
  ASSERT_NE(FrontCard(), nullptr);
  EXPECT_EQ(SpriteOf(FrontCard()->_cardTexture), "plant_cobblebloom_4");
  EXPECT_EQ(SpriteOf(FrontCard()->_cardBorder), "UI0026_CardPlant");
  // The anchors are indexed from 0, so 3 belongs to four stars.
  EXPECT_TRUE(FrontCard()->_starsAnchors[3]->ActiveSelf());
}

TEST_F(CollectableInfoTest, TheBiomeLabelJoinsAtMostTwoBiomesByPriority) {
  struct Case {
    Location biome;
    const char* label;
    const char* first;
    const char* second;
  };
  // The second row shows the priority: town goes before trees, and water, the third biome, is
  // dropped. Stone shares its label and picture with trees. A null name means that picture must be
  // hidden.
  const Case cases[] = {
      {Location::OpenField | Location::Lake, "Grass, Water", "GUI_NewMap_biome_grs", "GUI_NewMap_biome_wtr"},
      {Location::Tree | Location::Lake | Location::Urban, "Town, Trees and stones", "GUI_NewMap_biome_infra",
       "GUI_NewMap_biome_tre"},
      {Location::Stone, "Trees and stones", "GUI_NewMap_biome_tre", nullptr},
      {Location{}, "", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Lampwick().Location = c.biome;
    // The window stays open between cases, so leftovers would show: the third row has to hide the
    // second picture that the row before turned on.
    info->ShowCollectableInfo("lampwick");
    EXPECT_EQ(TextOf(Description()._biomeLabel), c.label);
    EXPECT_EQ(Description()._biomeFirstSprite->GetNode().ActiveSelf(), c.first != nullptr);
    EXPECT_EQ(Description()._biomeSecondSprite->GetNode().ActiveSelf(), c.second != nullptr);
    // The sprite name matters only while the picture is visible; a hidden one may still hold its
    // old sprite.
    if (c.first) EXPECT_EQ(SpriteOf(Description()._biomeFirstSprite), c.first);
    if (c.second) EXPECT_EQ(SpriteOf(Description()._biomeSecondSprite), c.second);
  }
}

TEST_F(CollectableInfoTest, TheTimeOfDayAndWeatherLabelsAndPictures) {
  using app::LightCycle;
  using app::Weather;
  struct Case {
    LightCycle light;
    Weather weather;
    const char* lightLabel;
    int lightPicture;  // 0 day, 1 night, 2 any, -1 none
    const char* weatherLabel;
    int weatherPicture;  // 0 clear, 1 rain, 2 any, -1 none
  };
  // Morning and Afternoon together make By day, but Morning alone matches no combination: the
  // label falls back to Day and night and no picture is lit. Weather without a flag behaves the
  // same way. The cast of -1 sets every bit, which reads as any time of day.
  const Case cases[] = {
      {LightCycle::Morning | LightCycle::Afternoon, Weather::Clear, "By day", 0, "Clear weather", 0},
      {LightCycle::Evening | LightCycle::Night, Weather::Rain, "At night", 1, "Rain", 1},
      {static_cast<LightCycle>(-1), Weather::Clear | Weather::Rain, "Day and night", 2, "Any weather", 2},
      {LightCycle::Morning, Weather{}, "Day and night", -1, "Any weather", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lightLabel);
    Lampwick().LightCycle = c.light;
    Lampwick().Weather = c.weather;
    info->ShowCollectableInfo("lampwick");
    CollectableInfoView& d = Description();
    EXPECT_EQ(TextOf(d._lightCycleLabel), c.lightLabel);
    EXPECT_EQ(TextOf(d._weatherLabel), c.weatherLabel);
    // Listed in the order of the picture numbers in Case, so index i can be compared with them
    // directly; -1 equals no index and demands that all three are hidden.
    const engine::ui::Image* light[] = {d._lightCycleDaySprite.Get(), d._lightCycleNightSprite.Get(),
                                        d._lightCycleAnySprite.Get()};
    const engine::ui::Image* weather[] = {d._weatherClearSprite.Get(), d._weatherRainSprite.Get(),
                                          d._weatherAnySprite.Get()};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(light[i]->GetNode().ActiveSelf(), i == c.lightPicture) << i;
      EXPECT_EQ(weather[i]->GetNode().ActiveSelf(), i == c.weatherPicture) << i;
    }
  }
}

TEST_F(CollectableInfoTest, TheLocationLabelIsClearedForAGroupInNoneOfTheThreeLocations) {
  using app::UnlockID;
  // Both flags light their pictures, but the label names one place, and City goes before Forest.
  Lampwick().UnlockID = UnlockID::UL_City | UnlockID::UL_Forest;
  info->ShowCollectableInfo("lampwick");
  EXPECT_EQ(TextOf(Description()._locationLabel), "City");
  EXPECT_TRUE(Description()._locationCitySprite->GetNode().ActiveSelf());
  EXPECT_TRUE(Description()._locationForestSprite->GetNode().ActiveSelf());
  EXPECT_FALSE(Description()._locationParkSprite->GetNode().ActiveSelf());
  // The label still holds City from the call above, so it has to be emptied, not just left unset.
  Lampwick().UnlockID = UnlockID::UL_Attic;
  info->ShowCollectableInfo("lampwick");
  EXPECT_EQ(TextOf(Description()._locationLabel), "");
  EXPECT_FALSE(Description()._locationCitySprite->GetNode().ActiveSelf());
}

TEST_F(CollectableInfoTest, ALockedLocationShowsTheUnlockThatOpensIt) {
  app::LocationUnlockDefinition gate;
  gate.Name = "ParkGate";
  gate.ID = app::UnlockID::UL_City_ParkGate;
  // The widget finds its text by id: OpenLocation is matched with this definition, whose name
  // ParkGate is shown as Park Gate.
  unlocksDb->LocationUnlocks = {gate};
  Lampwick().OpenLocation = app::UnlockID::UL_City_ParkGate;
  unlocks->locked = {app::UnlockID::UL_City_ParkGate};
  info->ShowCollectableInfo("lampwick");
  EXPECT_TRUE(Carousel()._requiredUnlockWidget->ActiveSelf());
  EXPECT_EQ(TextOf(Carousel()._requiredUnlockLabel), "Park Gate");
  // The group still names the gate, so the lock state alone decides; the window is opened again to
  // read it.
  unlocks->locked.clear();
  info->ShowCollectableInfo("lampwick");
  EXPECT_FALSE(Carousel()._requiredUnlockWidget->ActiveSelf());
}

TEST_F(CollectableInfoTest, AnUnknownNameLeavesTheWindowAsItWas) {
  // Drops what start-up logged, so the zero count at the end covers the calls of this test.
  log.Clear();
  info->ShowCollectableInfo("nobody");
  EXPECT_FALSE(WindowShown());
  // A key that the packaged texts know, which gives a name label to compare after the failed call.
  Lampwick().LocalizationNameKey = "City";
  info->ShowCollectableInfo("lampwick");
  info->ShowCollectableInfo("nobody");
  EXPECT_TRUE(WindowShown());
  EXPECT_EQ(info->ActiveGroup()->Name, "lampwick");
  EXPECT_EQ(TextOf(Description()._collectableNameLabel), "City");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(CollectableInfoTest, TheMapButtonOpensTheMapOnTheGroupsLocationAndClosesBothWindows) {
  WithMap();
  using app::UnlockID;
  struct Case {
    UnlockID location;
    const char* view;
  };
  // City wins when City and Forest are both set. The park gate leads to the park, not to the city
  // its name begins with, and a group in none of the three opens the map on EMPTY.
  const Case cases[] = {{UnlockID::UL_Forest, "view TELEPORT_FOREST group_lampwick"},
                        {UnlockID::UL_City | UnlockID::UL_Forest, "view TELEPORT_CITY group_lampwick"},
                        {UnlockID::UL_City_ParkGate, "view TELEPORT_PARK group_lampwick"},
                        {UnlockID::UL_Attic, "view EMPTY group_lampwick"}};
  for (const Case& c : cases) {
    // Clears the calls of the case before, so the comparison covers one press.
    map->calls.clear();
    Lampwick().UnlockID = c.location;
    // The press in the case before closed the encyclopedia. It is opened again each time, as its
    // closing could not be seen otherwise.
    root.Show(ui::GuiPanelID::Familiarpedia);
    info->ShowCollectableInfo("lampwick");
    View()._mapButton->onClick.Raise();
    // The order counts: the view is chosen first, so the map appears already set to the right
    // place.
    EXPECT_EQ(map->calls, (std::vector<std::string>{c.view, "show"}));
    EXPECT_FALSE(WindowShown());
    EXPECT_FALSE(encyclopedia->View()->GetNode().ActiveSelf());
  }
}

TEST_F(CollectableInfoTest, WithoutAMapTheMapButtonSaysSoAndTheWindowStays) {
  info->ShowCollectableInfo("lampwick");
  // WithMap was not called, so the press has to give up before it closes anything.
  View()._mapButton->onClick.Raise();
  EXPECT_TRUE(WindowShown());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[CollectableInfoMediator] No map yet"));
}

TEST_F(CollectableInfoTest, TheMapButtonFollowsItsSwitchAndTheCloseButtonHides) {
  info->ShowCollectableInfo("lampwick");
  EXPECT_TRUE(View()._mapButton->GetNode().ActiveSelf());
  // The switch acts on the open window at once, without a new call to ShowCollectableInfo.
  controls->SetGuiControlState(ui::GuiControlID::MapButton, false);
  EXPECT_FALSE(View()._mapButton->GetNode().ActiveSelf());
  // Turning on another control must not bring the map button back, so the reaction has to depend
  // on the control's id.
  controls->SetGuiControlState(ui::GuiControlID::AtticCustomization, true);
  EXPECT_FALSE(View()._mapButton->GetNode().ActiveSelf());
  info->Show();
  EXPECT_TRUE(WindowShown()) << "Show alone changes nothing";
  View()._closeButton->onClick.Raise();
  EXPECT_FALSE(WindowShown());
  // Show does not reopen a closed window; opening goes through ShowCollectableInfo, which also
  // sets the group.
  info->Show();
  EXPECT_FALSE(WindowShown());
}

}  // namespace
}  // namespace collecting
