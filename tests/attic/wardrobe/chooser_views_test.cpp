// The chooser window, its item views and heroine toggles over a window template the test lays out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attic/wardrobe/character_choose_window.h"
#include "attic/wardrobe/clothing_item.h"
#include "attic/wardrobe/girl_switch_toggle_ui.h"
#include "attic/scene_components.h"
#include "engine/log.h"
#include "engine/stand_in_components.h"
#include "engine/templates.h"
#include "ui/scene_components.h"
#include "../../app/scenes/scene_fixture.h"

namespace attic {
namespace {

// Makes a template node for the Ok, Buy and Info buttons, which carry a NewActionUIButton beside
// the plain Button. Cancel and Fader are written out in the window template because they have the
// plain one alone.
std::string ButtonNode(const std::string& name) {
  return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": "Button"}, {"type": "NewActionUIButton"}]})";
}

// The number serves both as the end of the node name and as the heroine's value, so the position
// in the window's list of toggles matches the enum: 0 is Tirelle and 2 is Olvane, as the heroine
// test expects.
std::string Girl(int i) {
  return R"({"name": "G)" + std::to_string(i) + R"(", "components": [{"type": "RectTransform"}, {"type": "Toggle"},
             {"type": "GirlSwitchToggleUI", "fields": {"_characterType": )" + std::to_string(i) + "}}]}";
}

// Lays out the templates, builds one window for each test and leaves the pointers null if that
// fails, so a test asserts on them before use. Items are made separately and added to the window
// by the test.
struct ChooserViewsTest : app::testing::SceneFixture, ::testing::Test {
  CharacterChooseWindow* window = nullptr;
  engine::ui::ToggleGroup* girls = nullptr;

  // Component types are registered first, because the templates refer to them by name when they
  // are instantiated.
  ChooserViewsTest() {
    engine::RegisterStandInComponents();
    ui::RegisterSceneComponents();
    RegisterSceneComponents();
    // References between parts are written as node paths that begin with the root's own name, so
    // renaming a node means changing the fields that point to it.
    Put("Prefabs/Item.template", R"({"root": {"name": "Item", "components": [{"type": "RectTransform"}, {"type": "Toggle"},
        {"type": "ClothingItem", "fields": {"_toggle": "Item", "_clothingImage": "Item/Image", "_isUnlockedImage": "Item/Lock"}}],
        "children": [{"name": "Image", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                     {"name": "Lock", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}})");
    // An item with no image reference, for the branch that has to cope without one.
    Put("Prefabs/Bare.template", R"({"root": {"name": "Bare", "components": [{"type": "RectTransform"}, {"type": "Toggle"},
        {"type": "ClothingItem", "fields": {"_toggle": "Bare"}}]}})");
    // The Hats and Costumes nodes are each named twice in the fields: as the parent of the items
    // and as the toggle group that keeps one of them on.
    Put("Prefabs/Window.template",
        R"({"root": {"name": "Window", "components": [{"type": "RectTransform"}, {"type": "CharacterChooseWindow", "fields": {
          "OkButton": "Window/Ok", "BuyButton": "Window/Buy", "InfoButton": "Window/Info",
          "CostHardText": "Window/HardPlate/Text", "HardCostPlate": "Window/HardPlate",
          "CostSoftText": "Window/SoftPlate/Text", "SoftCostPlate": "Window/SoftPlate", "Name": "Window/Name",
          "_cancelButton": "Window/Cancel", "_faderButton": "Window/Fader",
          "_hatItemsRoot": "Window/Hats", "_clothesItemRoot": "Window/Costumes",
          "_hatToggleGroup": "Window/Hats", "_clothesToggleGroup": "Window/Costumes",
          "_girlsToggles": ["Window/Girls/G0", "Window/Girls/G1", "Window/Girls/G2", "Window/Girls/G3"]}}],
         "children": [)" + ButtonNode("Ok") + "," + ButtonNode("Buy") + "," + ButtonNode("Info") + R"(,
           {"name": "HardPlate", "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
           {"name": "SoftPlate", "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
           {"name": "Name", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
           {"name": "Cancel", "components": [{"type": "RectTransform"}, {"type": "Button"}]},
           {"name": "Fader", "components": [{"type": "RectTransform"}, {"type": "Button"}]},
           {"name": "Hats", "components": [{"type": "RectTransform"}, {"type": "ToggleGroup"}]},
           {"name": "Costumes", "components": [{"type": "RectTransform"}, {"type": "ToggleGroup"}]},
           {"name": "Girls", "components": [{"type": "RectTransform"}, {"type": "ToggleGroup"}], "children": [)" +
            Girl(0) + "," + Girl(1) + "," + Girl(2) + "," + Girl(3) + "]}]}}");
    auto tpl = engine::Template::Load("Prefabs/Window");
    engine::Node* node = tpl ? engine::Instantiate(*tpl) : nullptr;
    window = node ? node->GetComponent<CharacterChooseWindow>() : nullptr;
    girls = node ? node->GetTransform().Find("Girls")->GetNode().GetComponent<engine::ui::ToggleGroup>() : nullptr;
    // The toggles get their group here, as the template does not give them one. Without it,
    // turning one heroine on would leave the previous one on as well.
    if (girls)
      for (const auto& g : window->GirlsToggles()) g->Toggle()->SetGroup(girls);
  }
  ClothingItem* Item(const char* path = "Prefabs/Item") {
    auto tpl = engine::Template::Load(path);
    engine::Node* node = tpl ? engine::Instantiate(*tpl) : nullptr;
    return node ? node->GetComponent<ClothingItem>() : nullptr;
  }
  // Runs one frame of a thirtieth of a second, enough for a selection that waits for the next
  // frame.
  void Frame() { engine.RunFrames(1, 1.f / 30.f); }
};

// One row gives the flags handed to UpdateButtons and the three buttons expected from them; the
// label names the row when a check fails.
struct ButtonCase {
  const char* label;
  ClothesSelectionFlags flags;
  bool ok, buy, info;
};

TEST_F(ChooserViewsTest, TheButtonsFollowTheSelectionAndReservedItemsAreNeverForSale) {
  ASSERT_NE(window, nullptr);
  // The flags stand in this order: something to select, costume owned, hat owned, costume
  // reserved, hat reserved. The fourth row has an unowned reserved costume with an owned hat, and
  // gives Info. In the seventh the reserved costume is owned and the ordinary hat is not, so Buy
  // is right: what is left to pay for can be sold. With nothing to select, no button shows,
  // whatever the other flags say.
  const ButtonCase cases[] = {
      {"both owned", {true, true, true, false, false}, true, false, false},
      {"one unowned", {true, false, true, false, false}, false, true, false},
      {"none owned", {true, false, false, false, false}, false, true, false},
      {"reserved costume, ordinary owned hat", {true, false, true, true, false}, false, false, true},
      {"both reserved and unowned", {true, false, false, true, true}, false, false, true},
      {"both reserved and won", {true, true, true, true, true}, false, false, true},
      {"a reserved item that was won", {true, true, false, true, false}, false, true, false},
      {"nothing to select", {false, true, true, false, false}, false, false, false},
  };
  for (const auto& c : cases) {
    // All three start switched on, so a button expected to be off must have been turned off by
    // UpdateButtons and not just left as it was.
    window->SetOkButtonActive(true);
    window->SetBuyButtonActive(true);
    window->SetInfoButtonActive(true);
    window->UpdateButtons(c.flags);
    EXPECT_EQ(window->IsOkButtonActive(), c.ok) << c.label;
    EXPECT_EQ(window->IsBuyButtonActive(), c.buy) << c.label;
    EXPECT_EQ(window->IsInfoButtonActive(), c.info) << c.label;
  }
}

TEST_F(ChooserViewsTest, ThePlatesShowTheSummedPriceOneCurrencyAloneOrBoth) {
  ASSERT_NE(window, nullptr);
  auto* hardPlate = window->HardCostPlate.Get();
  auto* softPlate = window->SoftCostPlate.Get();
  // With no price at all both plates stay and read 0; a plate is hidden only when the other
  // currency has something to show.
  window->UpdateClothesCost();
  EXPECT_TRUE(hardPlate->ActiveSelf());
  EXPECT_TRUE(softPlate->ActiveSelf());
  EXPECT_EQ(window->CostHardText->GetText(), "0");
  EXPECT_EQ(window->CostSoftText->GetText(), "0");

  // The prices of the two items are added: 100 and 250 make 350 soft. The hard sum is 0, so its
  // plate goes.
  window->CostumeCurrencyData = app::CurrencyData(0, 100);
  window->HatCurrencyData = app::CurrencyData(0, 250);
  window->UpdateClothesCost();
  EXPECT_FALSE(hardPlate->ActiveSelf());
  EXPECT_TRUE(softPlate->ActiveSelf());
  EXPECT_EQ(window->CostSoftText->GetText(), "350");

  // The costume's 100 is still set, so the sum is now 5 hard and 100 soft, and the plate hidden
  // before has to come back.
  window->HatCurrencyData = app::CurrencyData(5, 0);
  window->UpdateClothesCost();
  EXPECT_TRUE(hardPlate->ActiveSelf());
  EXPECT_TRUE(softPlate->ActiveSelf());
  EXPECT_EQ(window->CostHardText->GetText(), "5");
  EXPECT_EQ(window->CostSoftText->GetText(), "100");
  EXPECT_EQ(window->CurrentCurrency(), app::CurrencyData(5, 100));
}

TEST_F(ChooserViewsTest, ItemsJoinTheirTypesListAndAFakeToggleSelectsOnTheNextFrameReportingOnlyAChange) {
  ASSERT_NE(window, nullptr);
  // Holds the index for an item that goes on and -1 for one that goes off, so an unwanted report
  // of either kind shows up in the comparison.
  std::vector<int> reports;
  ClothingItem* first = Item();
  ClothingItem* second = Item();
  ASSERT_NE(first, nullptr);
  for (auto* item : {first, second}) {
    // Adding does two things that the checks below rely on: it places the item under the root for
    // its type and puts it in that root's toggle group.
    window->AddClothesGO(*item, ClothesType::Hat);
    item->ItemToggled.Subscribe([&reports](bool on, int index, ClothesType) { reports.push_back(on ? index : -1); });
  }
  // The index must be set before the first frame, because the group may then turn an item on and
  // the report carries this number.
  first->Index = 0;
  second->Index = 1;
  EXPECT_EQ(first->GetNode().GetParent()->GetName(), "Hats");
  ASSERT_NE(first->Group(), nullptr);
  EXPECT_EQ(first->Group(), second->Group());
  // The group keeps one on from its start: the first.
  Frame();
  EXPECT_TRUE(first->Toggle()->IsOn());
  // Drops whatever the group's own first selection reported, so that what follows counts the fake
  // toggle alone.
  reports.clear();

  // The selection is put off to the next frame, so a caller must not read it straight away. When
  // it comes, the first item goes off with no report of its own, since a -1 would otherwise stand
  // beside the 1.
  second->FakeToggle();
  EXPECT_FALSE(second->Toggle()->IsOn()) << "not before the next frame";
  Frame();
  EXPECT_TRUE(second->Toggle()->IsOn());
  EXPECT_FALSE(first->Toggle()->IsOn());
  EXPECT_EQ(reports, std::vector<int>{1}) << "it was off: one report";
  reports.clear();
  // The item is on already: nothing changes and nothing is reported, but the request must not
  // swallow the next real tap either, which the lines below check.
  second->FakeToggle();
  Frame();
  EXPECT_TRUE(second->Toggle()->IsOn());
  EXPECT_TRUE(reports.empty()) << "it was on: none";
  // A real tap still reports after the swallowed one.
  first->Toggle()->SetIsOn(true);
  EXPECT_EQ(reports, std::vector<int>{0});
  EXPECT_FALSE(second->Toggle()->IsOn());

  // The flag and the lock picture have to move together in both directions.
  first->SetIsLocked(true);
  EXPECT_TRUE(first->IsLocked());
  EXPECT_TRUE(first->GetNode().GetTransform().Find("Lock")->GetNode().ActiveSelf());
  first->SetIsLocked(false);
  EXPECT_FALSE(first->GetNode().GetTransform().Find("Lock")->GetNode().ActiveSelf());

  engine::LogCapture log;
  // The missing image leads to a logged error and an early end, not to a crash, so the capture is
  // opened just before the call.
  Item("Prefabs/Bare")->SetImageSprite(nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Image not set!"));
}

TEST_F(ChooserViewsTest, HeroineTogglesReportChangesOnceAndForceTogglesNeverReport) {
  ASSERT_NE(window, nullptr);
  ASSERT_NE(girls, nullptr);
  std::vector<world::CharacterType> taps;
  for (const auto& g : window->GirlsToggles())
    g->OnToggleClicked().Subscribe([&taps](world::CharacterType h) { taps.push_back(h); });
  GirlSwitchToggleUI* tirelle = window->GirlsToggles()[0].Get();
  GirlSwitchToggleUI* olvane = window->GirlsToggles()[2].Get();

  // Turning one heroine on turns the others in the group off, but only the one that goes on is
  // reported.
  olvane->Toggle()->SetIsOn(true);
  EXPECT_EQ(taps, std::vector<world::CharacterType>{world::CharacterType::Olvane});
  taps.clear();
  // At once; it was off, so its selection is reported once and the group's echo is swallowed.
  window->FakeToggleGirl(world::CharacterType::Tirelle);
  EXPECT_TRUE(tirelle->Toggle()->IsOn());
  EXPECT_FALSE(olvane->Toggle()->IsOn());
  EXPECT_EQ(taps, std::vector<world::CharacterType>{world::CharacterType::Tirelle});
  taps.clear();
  // She is selected already, so a second request changes nothing and reports nothing.
  window->FakeToggleGirl(world::CharacterType::Tirelle);
  EXPECT_TRUE(taps.empty());

  GirlSwitchToggleUI* idrel = window->GirlsToggles()[3].Get();
  // Here the toggle does change from off to on and still stays silent, unlike FakeToggleGirl,
  // which reports such a change. Use it where the listeners must not react.
  idrel->ForceToggle();
  EXPECT_TRUE(idrel->Toggle()->IsOn());
  EXPECT_TRUE(taps.empty());

  int closes = 0;
  window->OnCloseWindow.Subscribe([&closes] { ++closes; });
  // Both buttons end in the same event, and it can be raised more than once: the window itself
  // does not remember that it was closed, so 2 is expected.
  window->GetNode().GetTransform().Find("Cancel")->GetNode().GetComponent<engine::ui::Button>()->onClick.Raise();
  window->GetNode().GetTransform().Find("Fader")->GetNode().GetComponent<engine::ui::Button>()->onClick.Raise();
  EXPECT_EQ(closes, 2);
}

}  // namespace
}  // namespace attic
