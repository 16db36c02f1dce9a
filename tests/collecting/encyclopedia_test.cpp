// The encyclopedia over the packaged templates: the tab it opens on, the cards of collected and uncollected
// groups, the frames and vases tabs and their switch, and the scrolled content's height.

#include "collecting/encyclopedia/encyclopedia_mediator.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "charge_tools_fixture.h"
#include "encyclopedia_fixture.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace collecting {
namespace {

// The fixture base is built before these members, so the log starts empty after the wiring and
// then gathers what the test itself causes.
struct EncyclopediaTest : testing::EncyclopediaFixture, ::testing::Test {
  engine::LogCapture log;
  // The info window a card opens writes localised labels.
  testing::PackagedLocalization localization;

  // Dereferences the view without a check, so it may be used once the window has opened. The test
  // of a broken template compares encyclopedia->View() with null instead.
  EncyclopediaMainView& View() { return *encyclopedia->View(); }
  EncyclopediaCollectablesTabView& Grid() { return *View().TabView(); }
  // Ask again after a tab change or a reopen: the grid is filled anew and earlier pointers stand
  // for the previous cards.
  std::vector<EncyclopediaCollectableItemView*> Cards() { return Grid().Cards(); }
  // The bookmarks are addressed by position: 0 familiars, 1 plants, 2 frames, 3 vases.
  EncyclopediaBookmarkView& Tab(std::size_t i) { return *View()._bookmarkViews[i].Get(); }
  static bool Shown(const engine::Ref<engine::Node>& node) { return node.Get() && node->ActiveSelf(); }
  // Reduces a list of parts to the ascending positions of the active ones, so parts 0 and 2 active
  // give {0, 2}. An unset reference counts as hidden.
  static std::vector<int> ShownIndexes(const std::vector<engine::Ref<engine::Node>>& parts) {
    std::vector<int> shown;
    for (std::size_t i = 0; i < parts.size(); ++i)
      if (Shown(parts[i])) shown.push_back(static_cast<int>(i));
    return shown;
  }
  // A missing image and an image without a sprite both give an empty name, so an empty result
  // can't tell the two apart.
  static std::string SpriteOf(const engine::Ref<engine::ui::Image>& image) {
    const engine::ui::Sprite* sprite = image.Get() ? image->GetSprite() : nullptr;
    return sprite ? sprite->GetName() : "";
  }
  // The cards are made while the window shows, so whatever the first tab must display has to be
  // saved before this call.
  void Open() {
    StartUp();
    root.Show(ui::GuiPanelID::Familiarpedia);
  }
  // The grid's children after the soft deletes of the frame.
  std::vector<std::string> PictureNames() {
    std::vector<std::string> names;
    engine::Transform& grid = Grid()._grid->GetNode().GetTransform();
    // Children without an Image are passed over, while an Image without a sprite still adds an
    // empty name, so the length of the result counts the pictures.
    for (int i = 0; i < grid.GetChildCount(); ++i)
      if (auto* image = grid.GetChild(i)->GetNode().GetComponent<engine::ui::Image>())
        names.push_back(image->GetSprite() ? image->GetSprite()->GetName() : "");
    return names;
  }
};

TEST_F(EncyclopediaTest, OpensOnTheFamiliarsTabWhicheverTabWasLast) {
  Open();
  ASSERT_NE(encyclopedia->View(), nullptr);
  EXPECT_TRUE(View().GetNode().ActiveSelf());
  // Setting the toggle switches the tab at once, with no frame in between, so the cards can be
  // read on the next line.
  Tab(1)._enableTabButton->SetIsOn(true);
  ASSERT_EQ(Cards().size(), 1u);
  EXPECT_EQ(Cards()[0]->FamiliarGroupID, "cobblebloom");
  encyclopedia->Hide();
  EXPECT_FALSE(View().GetNode().ActiveSelf());
  root.Show(ui::GuiPanelID::Familiarpedia);
  ASSERT_EQ(Cards().size(), 1u);
  EXPECT_EQ(Cards()[0]->FamiliarGroupID, "lampwick");
  // The toggles are checked as well as the cards, since a reopened window could list familiars
  // while the plants bookmark still looked selected.
  EXPECT_TRUE(Tab(0)._enableTabButton->IsOn());
  EXPECT_FALSE(Tab(1)._enableTabButton->IsOn());
}

TEST_F(EncyclopediaTest, CollectedCardsShowTheirLayersMarkersBorderBadgeAndPicture) {
  struct Case {
    const char* name;
    std::size_t tab;
    std::vector<int> stars;
    std::vector<int> layers, markers, badges;
    const char* border;
    const char* picture;
  };
  // Layers count the collected levels, markers sit at star minus one, and badge and picture follow
  // the highest star. Stars 1 and 3 thus give layers 0 and 1, markers 0 and 2, badge 2 and the
  // picture of level 3. The border changes at 4 stars, differently for familiars and plants.
  const Case cases[] = {
      {"familiar at 1 and 3", 0, {1, 3}, {0, 1}, {0, 2}, {2}, "UI0026_CardStandart", "fam_lampwick_3"},
      {"familiar at 4", 0, {4}, {0}, {3}, {3}, "UI0025_CardRare", "fam_lampwick_4"},
      {"plant only at 4", 1, {4}, {0}, {3}, {3}, "UI0026_CardPlant", "plant_cobblebloom_4"},
      {"plant at 1", 1, {1}, {0}, {0}, {0}, "UI0026_CardStandart", "plant_cobblebloom_1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture. Without the clearing, the second case would still hold stars 1
    // and 3 and show three layers instead of one.
    save->state.Pedia._list.clear();
    Collect(c.tab == 0 ? "lampwick" : "cobblebloom", c.stars);
    // Start-up runs once, in the first case; later cases show the panel again, which refills the
    // cards from the new save and returns to the familiars tab. Plant cases must therefore switch
    // tabs each time.
    if (!encyclopedia->View()) Open();
    else root.Show(ui::GuiPanelID::Familiarpedia);
    if (c.tab == 1) Tab(1)._enableTabButton->SetIsOn(true);
    ASSERT_EQ(Cards().size(), 1u);
    EncyclopediaCollectableItemView& card = *Cards()[0];
    EXPECT_FALSE(Shown(card._emptyCard));
    EXPECT_EQ(ShownIndexes(card._cards), c.layers);
    EXPECT_EQ(ShownIndexes(card._bookmarks), c.markers);
    EXPECT_EQ(ShownIndexes(card._starsAnchors), c.badges);
    EXPECT_EQ(SpriteOf(card._cardBorderTexture), c.border);
    EXPECT_EQ(SpriteOf(card._familiarTexture), c.picture);
    EXPECT_TRUE(card._familiarTexture->GetNode().ActiveSelf());
  }
}

TEST_F(EncyclopediaTest, AnUncollectedGroupShowsTheEmptyCardAndItsTapOpensTheInfoWindow) {
  Open();
  ASSERT_EQ(Cards().size(), 1u);
  EncyclopediaCollectableItemView& card = *Cards()[0];
  EXPECT_TRUE(Shown(card._emptyCard));
  EXPECT_FALSE(card._familiarTexture->GetNode().ActiveSelf());
  EXPECT_TRUE(ShownIndexes(card._cards).empty());
  EXPECT_TRUE(ShownIndexes(card._bookmarks).empty());
  EXPECT_FALSE(info->View()->GetNode().ActiveSelf());
  card._cardSelectionButton->onClick.Raise();
  EXPECT_TRUE(info->View()->GetNode().ActiveSelf());
  ASSERT_NE(info->ActiveGroup(), nullptr);
  EXPECT_EQ(info->ActiveGroup()->Name, "lampwick");
}

TEST_F(EncyclopediaTest, AStarLevelOutsideTheGroupsItemsOrTheCardsPartsIsNamedAndSkipped) {
  // Two items remain, so the highest saved level, 5, has no picture to show. The change reaches
  // the window because it holds this same database object.
  groups->CollectibleGroups[0].ItemsId.resize(2);
  // The highest star comes first on purpose: code that took the last entry as the highest would
  // look up level 1 and find a picture.
  Collect("lampwick", {5, 3, 1});
  Open();
  ASSERT_EQ(Cards().size(), 1u);
  EncyclopediaCollectableItemView& card = *Cards()[0];
  EXPECT_EQ(ShownIndexes(card._bookmarks), (std::vector<int>{0, 2}));
  // Three saved levels give three layers, the unknown one included, although level 5 has no marker
  // of its own and level 3 lights the one at position 2.
  EXPECT_EQ(ShownIndexes(card._cards), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(SpriteOf(card._familiarTexture), "") << "the template's picture stays";
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "lampwick has no item for 5 stars"));
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "lampwick: the card has no marker 5"));
}

TEST_F(EncyclopediaTest, TheFramesAndVasesTabsFollowTheAtticSwitchLive) {
  Open();
  EXPECT_FALSE(Tab(2).GetNode().ActiveSelf());
  EXPECT_FALSE(Tab(3).GetNode().ActiveSelf());
  // The window stays open during these changes and no frame runs, so the tabs must react to the
  // control's change itself, not to a reopen or a tick.
  controls->SetGuiControlState(ui::GuiControlID::AtticCustomization, true);
  EXPECT_TRUE(Tab(2).GetNode().ActiveSelf());
  EXPECT_TRUE(Tab(3).GetNode().ActiveSelf());
  controls->SetGuiControlState(ui::GuiControlID::MapButton, false);
  EXPECT_TRUE(Tab(2).GetNode().ActiveSelf()) << "another switch changes nothing";
  controls->SetGuiControlState(ui::GuiControlID::AtticCustomization, false);
  EXPECT_FALSE(Tab(2).GetNode().ActiveSelf());
  EXPECT_TRUE(Tab(1).GetNode().ActiveSelf());
}

TEST_F(EncyclopediaTest, FramesAndVasesListEveryCatalogueItemOfTheirKindOwnedOrNot) {
  controls->SetGuiControlState(ui::GuiControlID::AtticCustomization, true);
  Open();
  Tab(2)._enableTabButton->SetIsOn(true);
  // Removed children leave the grid at the end of the frame. Read before this step, the names
  // could still include the cards of the previous tab.
  engine.Step(0.1f);
  // Nothing has been collected in this test, so a list limited to owned items would be empty. The
  // order is the catalogue's.
  EXPECT_EQ(PictureNames(), (std::vector<std::string>{"frame_oak", "frame_gold"}));
  EXPECT_EQ(Grid()._grid->GetCellSize(), glm::vec2(150.f, 150.f));
  EXPECT_EQ(Grid()._grid->GetConstraintCount(), 5);
  Tab(3)._enableTabButton->SetIsOn(true);
  engine.Step(0.1f);
  EXPECT_EQ(PictureNames(), (std::vector<std::string>{"vase_blue"}));
  Tab(0)._enableTabButton->SetIsOn(true);
  EXPECT_EQ(Grid()._grid->GetCellSize(), glm::vec2(250.f, 330.f));
  EXPECT_EQ(Grid()._grid->GetConstraintCount(), 4);
}

TEST_F(EncyclopediaTest, TheContentIsAsTallAsTheGridAfterTheEndOfTheFrame) {
  for (int i = 0; i < 8; ++i)
    groups->CollectibleGroups.push_back(
        testing::Group("extra" + std::to_string(i), app::CollectibleGroupType::Familiars, {"lampwick_1"}));
  Open();
  const engine::ui::RectTransform& viewport = *Grid()._parent.Get();
  const float viewportHeight = viewport.GetRect().size.y;
  const float spacing = Grid()._grid->GetSpacing().y;
  engine::ui::RectTransform& content = *Grid()._content.Get();
  // Marker values: the 1 must be overwritten once the frame ends, while the 7 must survive, which
  // shows that the height alone is recalculated.
  content.SetSizeDelta({7.f, 1.f});
  EXPECT_EQ(content.GetSizeDelta().y, 1.f) << "not before the end of the frame";
  engine.Step(0.1f);
  // Nine cards: three rows of 330.
  EXPECT_FLOAT_EQ(content.GetSizeDelta().y, 330.f * 3.f + spacing * 2.f - viewportHeight);
  EXPECT_EQ(content.GetSizeDelta().x, 7.f);
  controls->SetGuiControlState(ui::GuiControlID::AtticCustomization, true);
  // With no groups there are zero rows, and the same formula, rows times 330 plus (rows - 1) gaps
  // less the viewport, leaves minus one gap less the viewport. The result is negative and is not
  // clamped to zero.
  groups->CollectibleGroups.clear();
  Tab(1)._enableTabButton->SetIsOn(true);
  engine.Step(0.1f);
  EXPECT_TRUE(Cards().empty());
  EXPECT_FLOAT_EQ(content.GetSizeDelta().y, -spacing - viewportHeight);
}

TEST_F(EncyclopediaTest, CardsAreLaidOutFourToARowFromTheTopLeft) {
  for (int i = 0; i < 5; ++i)
    groups->CollectibleGroups.push_back(
        testing::Group("extra" + std::to_string(i), app::CollectibleGroupType::Familiars, {"lampwick_1"}));
  Open();
  const std::vector<EncyclopediaCollectableItemView*> cards = Cards();
  ASSERT_EQ(cards.size(), 6u);
  // Cells measure 250 by 330. Index 3 ends the first row at 3 x 250 = 750; index 5 is the second
  // card of the second row, at 250 across and 330 down, where down is negative.
  EXPECT_EQ(cards[3]->GetTransform().GetLocalPosition(), glm::vec3(750.f, 0.f, 0.f));
  EXPECT_EQ(cards[5]->GetTransform().GetLocalPosition(), glm::vec3(250.f, -330.f, 0.f));
  EXPECT_EQ(cards[5]->FamiliarGroupID, "extra4");
}

TEST_F(EncyclopediaTest, AWindowTemplateWithoutItsViewIsNamedAndDoesNotOpen) {
  // This template exists but lacks the window's view, so the failure tested is the missing view
  // rather than a missing file.
  provider->Encyclopedia = app::NodeCacheLink("Prefabs/UI/NewSpriteItem");
  StartUp();
  root.Show(ui::GuiPanelID::Familiarpedia);
  EXPECT_EQ(encyclopedia->View(), nullptr);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error,
                                    "[EncyclopediaMediator] The window template Encyclopedia has no "));
}

}  // namespace
}  // namespace collecting
