// The season tab of the season window over its packaged templates: the page each kind of season shows, the
// league rows rebuilt rather than added to, the subseason panel's fixed page and the header's switch.

#include "progress/ratings/season_panels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/definitions/definition_asset.h"
#include "app/scenes/atlas_holder.h"
#include "collecting/atlas_sprite.h"
#include "engine/assets.h"
#include "engine/resources.h"
#include "engine/ui/rect_transform.h"
#include "tests/progress/ratings/rating_windows_fixture.h"

namespace progress {
namespace {

using Strings = std::vector<std::string>;

// The fixture is a protected base, so the test bodies, which are classes derived from this one,
// can use its members and helpers by their plain names.
class SeasonInfoViewsTest : public ::testing::Test, protected testing::RatingWindowsFixture {
 protected:
  static constexpr const char* kInfo = "NewGuiRoot(Clone)/RatingSeason/RatingSeason/Window/SeasonInfo";
  static constexpr const char* kPages =
      "NewGuiRoot(Clone)/RatingSeason/RatingSeason/Window/SeasonInfo/Scroll/Viewport/Content/Season/Pages";

  SeasonInfoView& Panel() { return *Find(std::string(kInfo) + "/Scroll/Viewport/Content/Season")->GetComponent<SeasonInfoView>(); }
  // Gives the first active page in this order, or "none" when all three are off.
  std::string ShownPage() {
    for (const char* page : {"Active", "NotActive", "Unavailable"})
      if (IsActive(std::string(kPages) + "/" + page)) return page;
    return "none";
  }
  // Name, border and amount of every league row.
  Strings Rows() {
    Strings rows;
    // The rows are read in child order, so a comparison with the result also checks the order of
    // the leagues.
    engine::Transform& place = Find(std::string(kPages) + "/Active/Leagues")->GetTransform();
    for (int i = 0; i < place.GetChildCount(); ++i) {
      auto* row = place.GetChild(i)->GetNode().GetComponent<LeagueInfoView>();
      rows.push_back(row->_name->GetText() + " '" + row->_border->GetText() + "' " + row->_currency->GetText());
    }
    return rows;
  }
  glm::vec4 Background() { return Panel()._background->GetColor(); }
  // Switching the tab off and on makes its views go through their enabling again, and the frame
  // lets the result settle.
  void Reenable() {
    Find(kInfo)->SetActive(false);
    Find(kInfo)->SetActive(true);
    Frame();
  }
};

TEST_F(SeasonInfoViewsTest, EachKindOfSeasonShowsItsPage) {
  // `text` holds two things split by a bar: the path of a text under the pages node and the words
  // expected there.
  struct Case {
    const char* name;
    bool known, open;
    const char* page;
    const char* text;
    glm::vec4 background;
  };
  // The colours are compared exactly, so the channels are written as bytes over 255 and not as
  // rounded decimals; 186 / 255 is about 0.729.
  const glm::vec4 red{186 / 255.f, 74 / 255.f, 74 / 255.f, 1.f};
  const glm::vec4 grey{128 / 255.f, 128 / 255.f, 128 / 255.f, 1.f};
  const Case cases[] = {
      {"running", true, true, "Active", "Active/End|Sunday 20:00:00", red},
      {"closed", true, false, "NotActive", "NotActive/NextStart|06/28/2024 18:00:00", red},
      {"unknown (offline)", false, false, "Unavailable", "Unavailable/Text|Информация недоступна", grey},
  };
  StartInterface();
  for (const Case& c : cases) {
    // The cases share one window, so the last season is dropped first; otherwise the offline case
    // would still find the closed one.
    seasons->season.reset();
    if (c.known) seasons->Fixture();
    seasons->open = c.open;
    // The 28th of June 2024 at 18:00 is what the closed page must print as "06/28/2024 18:00:00".
    // The running page shows the end of the season instead.
    seasons->nextStart = c.known ? app::testing::Utc(2024, 6, 28, 18) : core::DateTime::MaxValue();
    Open();
    EXPECT_EQ(ShownPage(), c.page) << c.name;
    const std::string text = c.text;
    // For the running season this splits "Active/End|Sunday 20:00:00" into the path "Active/End"
    // and the text "Sunday 20:00:00".
    const auto bar = text.find('|');
    EXPECT_EQ(TextAt(std::string(kPages) + "/" + text.substr(0, bar)), text.substr(bar + 1)) << c.name;
    EXPECT_EQ(Background(), c.background) << c.name;
    // The window is closed so that the next Open shows it afresh with the next season.
    Root().Hide(ui::GuiPanelID::RatingSeason);
    Frame();
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(SeasonInfoViewsTest, TheLeagueRowsShowBorderAndRewardAndAreRebuiltOnEachEnable) {
  seasons->Fixture();
  seasons->open = true;
  StartInterface();
  Open();
  // Bronze has an empty border, so the quotes make the missing text visible.
  const Strings expected{"Gold '30%' 50", "Silver '15%' 500", "Bronze '' 200"};
  EXPECT_EQ(Rows(), expected);
  // Rows added to the old ones would give six here instead of three.
  Reenable();
  EXPECT_EQ(Rows(), expected) << "replaced, not added to";
  // Each row shows the icon of its reward's currency: gems for Gold, coins for the others.
  engine::Transform& place = Find(std::string(kPages) + "/Active/Leagues")->GetTransform();
  Strings currencies;
  for (int i = 0; i < place.GetChildCount(); ++i) {
    // An image without a sprite becomes "none", so a missing icon fails the comparison below and
    // is not followed as a null pointer.
    auto* image = place.GetChild(i)->GetNode().GetComponent<LeagueInfoView>()->_currencyImage.Get();
    currencies.push_back(image->GetSprite() ? image->GetSprite()->GetName() : "none");
  }
  EXPECT_EQ(currencies, (Strings{"icon_gem", "icon_coin", "icon_coin"}));
}

// The settings are overwritten in place, because the container was given this same object when the
// fixture was built; a new pointer in `settings` would not reach it.
TEST_F(SeasonInfoViewsTest, ACurrencyWithoutItsSpriteIsReportedOnceAndLeftWithoutIcon) {
  *settings = *app::testing::PackagedSettings(
      {{"_currencyTypeTextureDefinitions", {{{"_currencyType", 0}, {"_texture", "no_such_sprite"}}}}});
  seasons->Fixture();
  seasons->open = true;
  StartInterface();
  Open();
  // Builds the rows a second time, so the single error line below shows that the report is not
  // repeated on each enabling.
  Reenable();
  EXPECT_EQ(Logged(engine::LogLevel::Error, "Sprite for Soft image isn't set in ProjectSettingsDB"), 1u);
  // The missing sprite costs only the icon: all three league rows are still there.
  EXPECT_EQ(Rows().size(), 3u);
}

TEST_F(SeasonInfoViewsTest, TheSubseasonPanelAlwaysShowsItsGreyUnavailablePage) {
  // A known and open season is the case most likely to bring up another page, and the panel still
  // shows its unavailable one.
  seasons->Fixture();
  seasons->open = true;
  StartInterface();
  Open();
  const std::string panel = std::string(kInfo) + "/Scroll/Viewport/Content/Subseasons";
  EXPECT_TRUE(IsActive(panel + "/Pages/Unavailable"));
  EXPECT_EQ(TextAt(panel + "/Pages/Unavailable/Text"), UnavailableView::UNAVAIL_TEXT);
  EXPECT_EQ(Find(panel)->GetComponent<SubseasonsInfoView>()->_background->GetColor(),
            ToGraphicColor(SeasonsInfoView::InactiveColor));
}

TEST_F(SeasonInfoViewsTest, TheHeaderSwitchesColourTextAndScrollsOverHalfASecond) {
  StartInterface();
  Open();
  auto& header = *Find(std::string(kInfo) + "/Header")->GetComponent<SeasonsInfoView>();
  // The packaged header must carry the same colour as the constant in the code, so a change to one
  // has to be made in the other.
  EXPECT_EQ(SeasonsInfoView::SeasonColor, header._seasonsHeaderColor);
  EXPECT_EQ(SeasonsInfoView::SubSeasonsColor, (engine::Color{74 / 255.f, 84 / 255.f, 186 / 255.f, 1.f}));
  engine::ui::ScrollRect& scroll = *header._scrollRect;
  // The two panels reach below the visible area, so there is something to scroll.
  Find(std::string(kInfo) + "/Scroll/Viewport/Content")
      ->GetComponent<engine::ui::RectTransform>()
      ->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, 400.f);
  // The scroll starts from a known end, 0, so that the move towards 1 can be measured.
  scroll.SetVerticalNormalized(0.f);
  ASSERT_NEAR(scroll.GetVerticalNormalized(), 0.f, 1e-4f);
  // The colour and the texts are checked before any time passes, so they must switch at once; only
  // the scrolling takes time.
  header._toggler->SetIsOn(false);
  EXPECT_EQ(header._headerImage->GetColor(), ToGraphicColor(header._subseasonsHeaderColor));
  EXPECT_FALSE(header._seasonHeaderText->ActiveSelf());
  EXPECT_TRUE(header._subseasonsHeaderText->ActiveSelf());
  // Halfway through the half second the position has to lie strictly between the ends, which a
  // jump would fail.
  Advance(0.25f);
  EXPECT_GT(scroll.GetVerticalNormalized(), 0.f);
  EXPECT_LT(scroll.GetVerticalNormalized(), 1.f);
  // Together with the first step this makes 0.55 seconds, just past the half second, so the scroll
  // must have arrived.
  Advance(0.3f);
  EXPECT_NEAR(scroll.GetVerticalNormalized(), 1.f, 1e-4f);
  // Switching back runs the same way in reverse, and 0.6 seconds is enough for the whole move to
  // 0.
  header._toggler->SetIsOn(true);
  Advance(0.6f);
  EXPECT_NEAR(scroll.GetVerticalNormalized(), 0.f, 1e-4f);
  EXPECT_EQ(header._headerImage->GetColor(), ToGraphicColor(header._seasonsHeaderColor));
  EXPECT_TRUE(header._seasonHeaderText->ActiveSelf());
}

TEST(LeagueIconsDbTest, AnExactNameGivesItsIconAnyOtherTheDefault) {
  LeagueIconsDb db;
  db.DefaultLeagueIcon = "league_default";
  // "Gold" appears twice, and the first entry has to win. The cases below add a lower-case name,
  // an empty one and one with a trailing space, which all fall back to the default.
  db.Icons = {{"Gold", "league_gold"}, {"Silver", "league_silver"}, {"Gold", "league_second_gold"}};
  const std::pair<const char*, const char*> cases[] = {
      {"Gold", "league_gold"}, {"Silver", "league_silver"}, {"gold", "league_default"}, {"", "league_default"},
      {"Gold ", "league_default"}};
  for (const auto& [name, sprite] : cases) EXPECT_EQ(db.GetLeagueIcon(name), sprite) << "'" << name << "'";
}

TEST(LeagueIconsDbTest, ThePackagedLeaguesAndTheDefaultHaveSpritesInTheAtlases) {
  engine::LogCapture log;
  // The packaged files are found through this root, so it has to be set before the definitions are
  // loaded; this test has no fixture to do it.
  engine::ScopedResourceRoot resources{std::filesystem::path(GLIMMER_SOURCE_DIR) / "assets"};
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  auto db = app::DefinitionAsset::Load<LeagueIconsDb>("Definitions/LeagueIconsDB");
  auto atlases = engine::Assets::Load<app::AtlasHolder>("Definitions/AtlasHolder");
  ASSERT_NE(db, nullptr);
  ASSERT_NE(atlases, nullptr);
  std::vector<std::string> sprites;
  // "Unknown" is in no entry, so it brings the default icon through the same atlas check as the
  // real leagues.
  for (const char* league : {"Gold", "Silver", "Bronze", "Unknown"}) {
    const std::string& name = db->GetLeagueIcon(league);
    // Having a name is not enough: it must also lead to a sprite in the packaged atlases.
    EXPECT_NE(collecting::AtlasSprite(atlases.get(), name), nullptr) << league;
    sprites.push_back(name);
  }
  EXPECT_EQ(sprites, (Strings{"league_gold", "league_silver", "league_bronze", "league_default"}));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace progress
