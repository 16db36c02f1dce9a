// The photo mini-game: the zones under the thumb, the star roll with its consumables and bonuses, the card
// after the catch and the window's charge filler.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "charge_tools_fixture.h"
#include "collecting_fixture.h"
#include "collecting/photo/photo_mediator.h"
#include "collecting/answering_random.h"
#include "engine/log.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "progress/fake_season_consumables.h"
#include "progress/fake_subseasons_manager.h"

namespace collecting {
namespace {

using app::ColorStarsChance;
using Chances = std::vector<ColorStarsChance>;

// Builds a chance table from pairs of star level and weight. The order is kept because it matters:
// the draw walks the entries in turn, and the weight shift picks the first three-star entry. An
// empty list gives an empty table.
Chances Table(std::initializer_list<std::pair<int, int>> starsAndChance) {
  Chances chances;
  for (auto [stars, chance] : starsAndChance) chances.push_back({stars, chance});
  return chances;
}

// Keeps the weights only, so a test that also cares about star levels has to check them
// separately.
std::vector<int> ChancesOf(const Chances& chances) {
  std::vector<int> values;
  for (const auto& chance : chances) values.push_back(chance.Chance);
  return values;
}

// Runs the mediator on small hand-made tables, with its dependencies assigned directly and the
// random answers scripted. No window is attached to it: CollectFamiliar rolls and reports without
// one, and the zone test uses the view from BuildView on its own.
struct PhotoTest : testing::ChargeToolsFixture, ::testing::Test {
  engine::LogCapture log;
  // Answers draws from a scripted list and records the bound of each one, so the size of bounds is
  // the number of draws made.
  collecting::testing::ScopedAnsweringRandom random;
  std::shared_ptr<app::ToolsDB> tools = std::make_shared<app::ToolsDB>();
  std::shared_ptr<progress::testing::FakeSeasonConsumables> consumables =
      std::make_shared<progress::testing::FakeSeasonConsumables>();
  std::shared_ptr<progress::testing::FakeSubseasons> subseasons = std::make_shared<progress::testing::FakeSubseasons>();
  std::shared_ptr<app::CollectableGroupsDB> groups = std::make_shared<app::CollectableGroupsDB>();
  std::shared_ptr<app::ItemDB> items = std::make_shared<app::ItemDB>();
  PhotoMediator photo;
  PhotoSliderBarViewNew* view = nullptr;
  // One "name stars" line per completed photo, so a single comparison checks the content and the
  // number of reports.
  std::vector<std::string> raised;

  PhotoTest() {
    app::CameraStats stats;
    stats.CameraLevel = 1;
    stats.CurvePhotoProgress = {{0.f, 0.f, 0.f, 1.f}, {1.2f, 1.f, 1.f, 0.f}};
    stats.RedAreaProgress = 2;
    stats.YellowAreaProgress = 2;
    stats.GreenAreaProgress = 2;
    // Red totals 100 and needs a real star draw. Green totals 1, which is settled without a draw,
    // so a green press uses up only the rare draw's answer.
    stats.RedStarsChances = Table({{1, 60}, {2, 30}, {3, 10}});
    stats.YellowChances = Table({{1, 0}, {2, 0}, {3, 2}});
    stats.GreenChances = Table({{2, 1}});
    tools->CameraStats = {stats};
    app::CollectibleGroup owl;
    owl.Name = "owl";
    owl.GroupType = app::CollectibleGroupType::Familiars;
    owl.ItemsId = {"owl_1", "owl_2", "owl_3", "owl_4"};
    owl.LocalizationNameKey = "OWL_NAME";
    groups->CollectibleGroups = {owl};
    // The JSON array is opened here and closed in the LoadFromText call; the comma goes before
    // every entry but the first. The group lists owl_4 as well, but the catalogue has no such
    // item.
    std::string catalogue = "[";
    for (int star = 1; star <= 3; ++star)  // no picture for the rare card
      catalogue += std::string(star > 1 ? "," : "") + R"({"Id": "owl_)" + std::to_string(star) +
                   R"(", "Components": [{"$type": "Zerv.Tavik.Items.Inventoriable, Tavik.Game", "TextureName": "owl_pic_)" +
                   std::to_string(star) + R"("}, {"$type": "Zerv.Tavik.Items.FamiliarComponent, Tavik.Game", "Star": )" +
                   std::to_string(star) + "}]}";
    items->LoadFromText(catalogue + "]");

    const ChargeDbItem* camera = db->FindToolById("CamSoft1");
    // Both maps are keyed by the tool's currency, so the id and its 5 charges must go under the
    // same key. They are written before the camera is made current.
    ToolState(ToolType::CameraCharge).Ids.insert_or_assign(camera->CurrencyType, camera->Id);
    ToolState(ToolType::CameraCharge).Charge.insert_or_assign(camera->CurrencyType, 5);
    Model().SetToolAsCurrent(camera);

    // The mediator shares these objects with the fixture, so a test can change a chance, a
    // consumable or a bonus after construction and the next press sees it.
    photo.ToolsDb = tools;
    photo.ChargeToolsModel = container.Resolve<ChargeToolsModel>();
    photo.SeasonConsumablesModel = consumables;
    photo.SubseasonsManager = subseasons;
    photo.CollectableGroupsDB = groups;
    photo.ItemDB = items;
    photo.CollectName = "owl";
    photo.FamiliarPhotoComplete += [this](std::string name, std::int32_t stars) {
      raised.push_back(name + " " + std::to_string(stars));
    };
  }

  // The window as its template builds it: a bar 600 wide with its three zones, a thumb, the photo button,
  // the filler and a card with its frames and stars.
  PhotoSliderBarViewNew& BuildView() {
    using engine::ui::RectTransform;
    engine::Node* root = RectTransform::CreateNode("Photo");
    engine::Node* bar = RectTransform::CreateNode("Bar", root);
    // The zone widths and borders checked in the tests are shares of this width of 600.
    RectTransform::Of(*bar)->SetSizeDelta({600.f, 40.f});
    bar->AddComponent<engine::ui::Slider>();
    auto* slider = bar->AddComponent<toolkit::UISliderWrapper>();
    // Zones are children of the bar, so their positions are relative to it. Each gets its image
    // before the wrapper, which is then handed back as the reference the view holds.
    auto zone = [&](const char* name) {
      engine::Node* node = RectTransform::CreateNode(name, bar);
      node->AddComponent<engine::ui::Image>();
      return engine::Ref<toolkit::UISpriteWrapper>::FromThis(node->AddComponent<toolkit::UISpriteWrapper>());
    };
    engine::Node* button = RectTransform::CreateNode("TakePhoto", root);
    auto* take = button->AddComponent<engine::ui::Button>();
    engine::Node* filler = RectTransform::CreateNode("Filler", root);
    filler->AddComponent<engine::ui::Image>();
    view = root->AddComponent<PhotoSliderBarViewNew>();
    // The references a template would supply are filled in by hand once all the nodes exist.
    view->_photoSliderBar = engine::Ref<toolkit::UISliderWrapper>::FromThis(slider);
    view->_redArea = zone("Red");
    view->_yellowArea = zone("Yellow");
    view->_greenArea = zone("Green");
    view->_takePhotoButton = engine::Ref<engine::ui::Button>::FromThis(take);
    view->_chargeFiller = engine::Ref<toolkit::UISpriteWrapper>::FromThis(filler->AddComponent<toolkit::UISpriteWrapper>());
    return *view;
  }
  // Takes the thumb's place as a fraction of the bar, so 0.5 is 300 of 600. BuildView must have
  // run first, since view is null until then.
  void SetThumb(float value) { view->_photoSliderBar->value(value); }
  // A press of the photo button with the generator's answers.
  void Press(PhotoProgressResult zone, std::initializer_list<int> answers) {
    random.Answer(answers);
    photo.CollectFamiliar(zone);
  }
};

TEST_F(PhotoTest, TheZonesNestInsideTheBarAndAThumbOnABorderBelongsToTheOuterZone) {
  PhotoSliderBarViewNew& bar = BuildView();
  // The widths add up from the inside out: with parts 2, 2 and 2 of 6, green is 600 x 2 / 6 = 200,
  // yellow 600 x 4 / 6 = 400 and red the whole 600.
  bar.CalculateArea(2, 2, 2);
  EXPECT_EQ(bar.GreenWidth(), 200);
  EXPECT_EQ(bar.YellowWidth(), 400);
  EXPECT_EQ(bar.RedWidth(), 600);
  EXPECT_EQ(bar._greenArea->width(), 200);
  EXPECT_FLOAT_EQ(bar._yellowArea->GetTransform().GetLocalPosition().x, 200.f);
  // With the zones centred, yellow spans 100 to 500 and green 200 to 400. A value of 0.34 puts the
  // thumb at 204, in green, while 0.3 puts it at 180, in yellow. Exactly 200 is not yet green,
  // because the inner zone excludes its own border.
  const std::pair<float, PhotoProgressResult> pins[] = {
      {0.1f, PhotoProgressResult::Red},     {0.3f, PhotoProgressResult::Yellow},
      {0.5f, PhotoProgressResult::Green},   {0.34f, PhotoProgressResult::Green},
      {200.f / 600.f, PhotoProgressResult::Yellow}, {0.9f, PhotoProgressResult::Red},
      {0.7f, PhotoProgressResult::Yellow},  {0.f, PhotoProgressResult::Red},
  };
  for (auto [value, zone] : pins) {
    SetThumb(value);
    EXPECT_EQ(bar.CalculateRangeTap(), zone) << value;
  }
  // Parts summing to 0: zones of no width (a design error), and no division by zero.
  bar.CalculateArea(0, 0, 0);
  EXPECT_EQ(bar.RedWidth(), 0);
  SetThumb(0.5f);
  // No thumb can lie inside a zone without width, so the answer falls through to red.
  EXPECT_EQ(bar.CalculateRangeTap(), PhotoProgressResult::Red);
}

TEST_F(PhotoTest, TheStarDrawLeavesOutTheTopOfTheTotalAndNeverDrawsForATotalOfOneOrLess) {
  struct Case {
    const char* label;
    Chances chances;
    std::vector<int> answers;
    int stars;
    std::size_t draws;
  };
  // S is the sum of the weights and r the draw, taken below S - 1. The first entry whose running
  // sum is at least r wins. For 60/30/10, r runs from 0 to 98: up to 60 gives one star, 61 to 90
  // two, and 91 to 98 three. An answer of 160 wraps to 160 - 99 = 61, so two stars. For 0/0/2 the
  // only possible r is 0, which the first entry already meets despite its zero weight.
  const Case cases[] = {
      {"r 60 of 60/30/10", Table({{1, 60}, {2, 30}, {3, 10}}), {60}, 1, 1},
      {"r 61 of 60/30/10", Table({{1, 60}, {2, 30}, {3, 10}}), {61}, 2, 1},
      {"r 91 of 60/30/10", Table({{1, 60}, {2, 30}, {3, 10}}), {91}, 3, 1},
      {"r wraps below S - 1", Table({{1, 60}, {2, 30}, {3, 10}}), {99 + 61}, 2, 1},
      {"0/0/2 takes the first entry", Table({{1, 0}, {2, 0}, {3, 2}}), {7}, 1, 1},
      {"S = 1: no draw", Table({{2, 1}}), {}, 2, 0},
      {"no entries: one star, no draw", Table({}), {}, 1, 0},
  };
  for (const Case& c : cases) {
    // Bounds pile up across draws, so they are cleared to count this case alone.
    random.state->bounds.clear();
    random.state->answers.assign(c.answers.begin(), c.answers.end());
    // Called on the class with no generator passed in, so the scripted answers reach it through
    // the fixture's scoped replacement.
    EXPECT_EQ(PhotoMediator::DrawStars(c.chances), c.stars) << c.label;
    EXPECT_EQ(random.state->bounds.size(), c.draws) << c.label;
  }
}

TEST_F(PhotoTest, APressRollsTheZonesTableThenTheRareTestAndReportsOnce) {
  struct Case {
    const char* label;
    PhotoProgressResult zone;
    std::vector<int> answers;  // the star draw, then the rare draw
    int tripod;
    int bonus;
    // Left empty when no lens is in use. Otherwise it acts as a floor for the stars: 3 lifts a
    // two-star result but leaves a rare four alone.
    std::optional<int> lens;
    const char* raised;
  };
  // Answers are consumed in order, so the first number is the star draw wherever the table needs
  // one. The green case lists a single answer because its total of 1 skips that draw, leaving 99
  // for the rare test. A time-out rolls on the red table and gives the same two stars for the same
  // answers.
  const Case cases[] = {
      {"star draw first, rare draw second", PhotoProgressResult::Red, {61, 99}, 0, 0, {}, "owl 2"},
      {"q 0 is rare with no chance at all", PhotoProgressResult::Red, {0, 0}, 0, 0, {}, "owl 4"},
      {"q within bonus + rare chance", PhotoProgressResult::Red, {0, 15}, 0, 10, {}, "owl 4"},
      {"q just above", PhotoProgressResult::Red, {0, 16}, 0, 10, {}, "owl 1"},
      {"the lens lifts 2 to 3", PhotoProgressResult::Red, {61, 99}, 0, 0, 3, "owl 3"},
      {"the lens keeps a rare 4", PhotoProgressResult::Red, {61, 0}, 0, 0, 3, "owl 4"},
      {"S = 1: only the rare draw", PhotoProgressResult::Green, {99}, 0, 0, {}, "owl 2"},
      {"time-out counts as red", PhotoProgressResult::TimeOut, {61, 99}, 0, 0, {}, "owl 2"},
      // 60/30/10 with 20 more on three stars is 46/23/30 (S 99): r 69 passes 46 + 23 + 1.
      {"tripod and bonus shift weight to three stars", PhotoProgressResult::Red, {70, 99}, 15, 5, {}, "owl 3"},
  };
  // The rare limit is this chance plus the group's star bonus, and the limit itself still counts.
  // With a bonus of 10 it is 15: a rare draw of 15 gives four stars, while 16 leaves the star
  // draw's result standing.
  tools->PhotoCameraRareChance = 5;
  for (const Case& c : cases) {
    raised.clear();
    random.state->bounds.clear();
    random.state->answers.clear();
    // The tripod and lens entries are written only for cases that use them, so without this
    // clearing an earlier case's values would carry over.
    consumables->chance.clear();
    consumables->parameter.clear();
    if (c.tripod) consumables->chance[progress::SeasonConsumableType::Tripod] = c.tripod;
    if (c.lens) consumables->parameter[progress::SeasonConsumableType::Lens] = *c.lens;
    // The bonus is kept per group and kind, and is assigned on every pass, so a case with 0
    // overwrites the previous one. It counts twice in a roll: towards the rare limit and, together
    // with the tripod, towards the three-star weight.
    subseasons->bonus[{"owl", progress::ModType::Star}] = c.bonus;
    random.state->answers.assign(c.answers.begin(), c.answers.end());
    photo.CollectFamiliar(c.zone);
    // Comparing the whole list also catches a second report for the same press.
    EXPECT_EQ(raised, std::vector<std::string>{c.raised}) << c.label;
    // As many draws as scripted answers: none was skipped and no extra one was made.
    EXPECT_EQ(random.state->bounds.size(), c.answers.size()) << c.label;
  }
  // The camera's own tables are never changed by a shift.
  EXPECT_EQ(ChancesOf(tools->CameraStats[0].RedStarsChances), (std::vector<int>{60, 30, 10}));
}

TEST_F(PhotoTest, TheWeightShiftGoesToTheFirstThreeStarEntryOnly) {
  // Three stars gain the full 20 and the others shrink in proportion from 90 to 70: 60 x 70 / 90
  // is 46 and 30 x 70 / 90 is 23, both rounded down. The rounding loses one, so the new total is
  // 99 instead of 100.
  EXPECT_EQ(ChancesOf(photo.GetNewColorChance(Table({{1, 60}, {2, 30}, {3, 10}}), 20)), (std::vector<int>{46, 23, 30}));
  // Without a three-star entry there is nothing to raise, so the weights come back unchanged.
  EXPECT_EQ(ChancesOf(photo.GetNewColorChance(Table({{1, 60}, {2, 40}}), 20)), (std::vector<int>{60, 40}));
  // The receiving entry is found by its star level, not its position: here it comes first, and the
  // later three-star entry gains nothing.
  const Chances shifted = photo.GetNewColorChance(Table({{3, 50}, {1, 50}, {3, 0}}), 10);
  EXPECT_EQ(ChancesOf(shifted), (std::vector<int>{60, 40, 0}));  // 50 + 10; 50 x 40 / 50
  EXPECT_EQ(shifted[2].StarsLevel, 3);
}

// The packaged window, opened by the manager's road and filled by character control's catch.
struct PhotoWindowTest : testing::CollectingFixture, ::testing::Test {
  int opened = 0;
  int closed = 0;
  PhotoWindowTest() {
    OpenTheWindows();
    GiveTools(5, 10);
    // Subscribed after the windows are set up, so the counters hold only what the test itself
    // causes.
    Photo().PhotoPanelOpened += [this] { ++opened; };
    Photo().PhotoPanelClosed += [this] { ++closed; };
  }
  PhotoSliderBarViewNew& View() { return *Photo().View(); }
  CardNewUi& Card() { return *View()._card.Get(); }
};

TEST_F(PhotoWindowTest, ShowSweepsTheThumbOnceAndHideClosesTheWindowAndItsCard) {
  Photo().CollectName = "bustlebee";
  Photo().Show();
  Photo().Show();  // a second sweep replaces the first
  // Each Show raises the opened event, even on a window that is already open, yet only one sweep
  // routine may be left running.
  EXPECT_EQ(opened, 2);
  EXPECT_TRUE(View().GetNode().ActiveSelf());
  EXPECT_EQ(engine.GetRoutines().RunningCount(), 1u);
  std::vector<float> values;
  for (int frame = 0; frame < 4; ++frame) {
    Step(0.2f);
    values.push_back(View()._photoSliderBar->value());
  }
  // Comparing just the first and last readings, 0.6 seconds apart, proves movement without tying
  // the test to the curve's exact values.
  EXPECT_LT(values.front(), values.back());  // moving forward along the curve
  // The catch arrives through character control rather than the photo button, and the mediator
  // answers it by showing the card and marking the view as caught.
  Character().CollectFamiliar("bustlebee", 2);
  EXPECT_TRUE(Card().GetNode().ActiveSelf());
  EXPECT_TRUE(View().IsCatch());
  // The sweep notices the catch only when it next runs, so a step is needed before the routine
  // count drops to zero.
  Step(0.1f);
  EXPECT_EQ(engine.GetRoutines().RunningCount(), 0u);  // the catch ends the sweep
  Photo().Hide();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(View().GetNode().ActiveSelf());
  EXPECT_FALSE(Card().GetNode().ActiveSelf());
  // Closing must leave no tween still running on the hidden window or its card.
  EXPECT_EQ(engine.GetTweens().ActiveCount(), 0u);
}

TEST_F(PhotoWindowTest, WithoutItsGroupOrItsCameraStatsTheWindowStaysClosed) {
  Photo().CollectName = "nobody";
  Photo().Show();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[PhotoMediator] No collectable group nobody"));
  // The group name is made valid again below, so the second Show gets past the group check and
  // fails on the missing camera stats alone.
  tools->CameraStats.clear();
  Photo().CollectName = "bustlebee";
  Photo().Show();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[PhotoMediator] No camera stats for camera level 1"));
  // Covers both attempts: a Show that fails its checks raises no opened event.
  EXPECT_EQ(opened, 0);
  EXPECT_FALSE(View().GetNode().ActiveSelf());
  // Called directly, without an open window, to show that the roll makes its own check instead of
  // relying on Show.
  Photo().CollectFamiliar(PhotoProgressResult::Green);  // and no photo either
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "no photo"));
}

TEST_F(PhotoWindowTest, TheCardShowsThePictureOfItsStarLevelAndOnlyForFamiliars) {
  Photo().CollectName = "bustlebee";
  Photo().Show();
  std::vector<std::string> pictures;
  // Both catches happen in one open window, so the second must replace the first card's picture.
  // The frame checks that follow see the four-star card, the last one shown.
  for (int stars : {2, 4}) {
    Character().CollectFamiliar("bustlebee", stars);
    pictures.push_back(Card().PictureName());
  }
  EXPECT_EQ(pictures, (std::vector<std::string>{"fam_bustlebee_2", "fam_bustlebee_4"}));
  EXPECT_TRUE(Card().RareCard->ActiveSelf());
  EXPECT_FALSE(Card().FamiliarCard->ActiveSelf());
  // The card from the previous catch is still up, so it has to be put away before the plant's
  // catch can prove that it does not bring the card back.
  Card().DisableCard();
  Character().CollectPlant("curbfern", 1);  // a plant's card is the cut popup's
  EXPECT_FALSE(Card().GetNode().ActiveSelf());
  // A group without the item of that star level: a card without a picture, and an error line.
  Photo().CollectComplete(CollectableType::Familiar, "ignored", 7);
  EXPECT_TRUE(Card().GetNode().ActiveSelf());
  EXPECT_EQ(Card().PictureName(), "");
  // The message names bustlebee and not the name passed in: the group is taken from CollectName. A
  // missing picture is logged but does not keep the card from showing.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[PhotoMediator] No picture for 7 stars of group bustlebee"));
}

TEST_F(PhotoWindowTest, TheFillerFollowsTheCamerasChargeAndIgnoresTheSickles) {
  Photo().CollectName = "bustlebee";
  Photo().Show();
  EXPECT_FLOAT_EQ(View()._chargeFiller->fillAmount(), 0.5f);  // 5 of 10
  // Taking 3 from 5 leaves 2 of 10. Show is not called again, so the filler has to follow the
  // model's change by itself.
  Model().AddCharge(ToolType::CameraCharge, -3);
  EXPECT_FLOAT_EQ(View()._chargeFiller->fillAmount(), 0.2f);
  // The window must tell the tool types apart when a charge changes, or another tool's charge
  // would end up in the camera's filler.
  Model().AddCharge(ToolType::ShovelCharge, -3);
  EXPECT_FLOAT_EQ(View()._chargeFiller->fillAmount(), 0.2f);
}

}  // namespace
}  // namespace collecting
