// The phone's view from variants of the packaged template: tabs found by node whatever their class, a node
// without a tab or a missing part reported once by field with the rest of the phone working, and the home
// page coming back when the phone closes over a tab.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/component_registry.h"
#include "engine/log.h"
#include "engine/templates.h"
#include "ui/phone/phone_fixture.h"

namespace ui {
namespace {

using engine::LogLevel;
using Strings = std::vector<std::string>;

// A tab of any class: it shows and hides its node and notes it.
class JournalTab final : public engine::Behaviour, public IMobileTab {
 public:
  Strings calls;
  engine::Event<IMobileTab*> closeTab;
  void Show() override {
    GetNode().SetActive(true);
    calls.push_back("show");
  }
  void Hide() override {
    GetNode().SetActive(false);
    calls.push_back("hide");
  }
  engine::Event<IMobileTab*>& CloseTab() override { return closeTab; }
};

constexpr const char* kForeignTabs[] = {"Messages", "Quests", "DailyQuests"};

class MobileViewTest : public ::testing::Test, protected testing::PhoneFixture {
 protected:
  MobileViewTest() { engine::ComponentRegistry::Register<JournalTab>("JournalTab"); }

  // The packaged phone with the messages, quests and daily quests nodes holding only `tab` (none when
  // empty), without the field `dropped`.
  static nlohmann::json Variant(const std::string& tab, const std::string& dropped = {}) {
    std::ifstream file(std::filesystem::path(GLIMMER_SOURCE_DIR) / "assets/Prefabs/UI/Mobile.template");
    nlohmann::json document = nlohmann::json::parse(file);
    nlohmann::json& root = document["root"];
    for (auto& component : root["components"])
      if (component["type"] == "MobileView" && !dropped.empty()) component["fields"].erase(dropped);
    for (auto& child : root["children"])
      for (const char* name : kForeignTabs)
        if (child["name"] == name) {
          child["components"] = nlohmann::json::array({{{"type", "RectTransform"}}});
          if (!tab.empty()) child["components"].push_back({{"type", tab}});
        }
    return document;
  }

  // A copy of the variant in the phone's slot, active, after the interface started; the log holds what its
  // creation reported.
  MobileView& Build(const nlohmann::json& document) {
    if (!started_) Start();
    started_ = true;
    if (view_) engine::Destroy(&view_->GetNode());
    events_.clear();
    variant_ = engine::Template::FromJson(document, "phone variant");
    EXPECT_NE(variant_, nullptr);
    engine::Node* node = engine::Instantiate(*variant_, Find("NewGuiRoot(Clone)/Mobile"));
    node->SetName("Variant");
    view_ = node->GetComponent<MobileView>();
    view_->MobilePanelClick.Subscribe([this] { events_.push_back("tab opened"); });
    view_->MobilePanelHide.Subscribe([this] { events_.push_back("tab closed"); });
    Frame();
    return *view_;
  }
  std::string Part(const char* part) { return std::string("NewGuiRoot(Clone)/Mobile/Variant/") + part; }
  std::string VariantLabel(const char* part) {
    return Find(Part(part))->GetComponent<toolkit::UILabelWrapper>()->text();
  }
  JournalTab* Tab(const char* node) { return Find(Part(node))->GetComponent<JournalTab>(); }
  std::vector<std::string> Errors() {
    std::vector<std::string> errors;
    for (const auto& line : log.Messages(LogLevel::Error))
      if (line.starts_with("[Mobile")) errors.push_back(line);
    return errors;
  }

  std::shared_ptr<engine::Template> variant_;
  MobileView* view_ = nullptr;
  Strings events_;
  bool started_ = false;
};

TEST_F(MobileViewTest, NodesWithoutATabAreReportedByFieldAndTheRestOfThePhoneWorks) {
  MobileView& view = Build(Variant(""));
  EXPECT_EQ(Errors(),
            (Strings{"[MobileView] The phone's _messagesPlace 'Messages' holds no tab: its button does nothing",
                     "[MobileView] The phone's _questsPlace 'Quests' holds no tab: its button does nothing",
                     "[MobileView] The phone's _dailyQuestsPlace 'DailyQuests' holds no tab: its button does "
                     "nothing"}));
  for (const char* button : {"Main/Messages", "Main/Quests", "Main/DailyQuests"}) {
    ASSERT_TRUE(driver.Tap(Part(button))) << button;
    EXPECT_TRUE(IsActive(Part("Main"))) << button;
  }
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(view.CurrentTab(), nullptr);
  ASSERT_TRUE(driver.Tap(Part("Main/Settings")));
  EXPECT_TRUE(IsActive(Part("Options")));
  EXPECT_EQ(events_, Strings{"tab opened"});
  EXPECT_EQ(VariantLabel("Main/Time"), "07:05");
}

TEST_F(MobileViewTest, AMissingPartIsOneErrorNamingItsField) {
  const struct {
    const char* field;
    const char* stillWorking;
  } cases[] = {
      {"_timeLabel", "Main/Date"},
      {"_dateLabel", "Main/Time"},
      {"_rainIcon", "Main/Markers/Morning"},
      {"_closeButton", "Backdrop"},
      {"_main", "Main/Settings"},
  };
  for (const auto& c : cases) {
    Build(Variant("JournalTab", c.field));
    EXPECT_EQ(Errors(), Strings{std::string("[MobileView] The phone has no ") + c.field}) << c.field;
    EXPECT_TRUE(IsActive(Part(c.stillWorking))) << c.field;
    ASSERT_TRUE(driver.Tap(Part("Main/Settings"))) << c.field;
    EXPECT_TRUE(IsActive(Part("Options"))) << c.field;
    EXPECT_EQ(events_, Strings{"tab opened"}) << c.field;
    log.Clear();
  }
}

TEST_F(MobileViewTest, TabsOfAnyClassAreOpenedAndClosedByTheirOwnEvent) {
  MobileView& view = Build(Variant("JournalTab"));
  EXPECT_TRUE(Errors().empty());
  JournalTab* quests = Tab("Quests");
  ASSERT_NE(quests, nullptr);

  view.ClickMobilePanel(quests);
  EXPECT_FALSE(IsActive(Part("Main")));
  EXPECT_TRUE(IsActive(Part("Quests")));
  EXPECT_EQ(view.CurrentTab(), quests);
  quests->closeTab.Raise(quests);
  EXPECT_TRUE(IsActive(Part("Main")));
  EXPECT_FALSE(IsActive(Part("Quests")));
  EXPECT_EQ(quests->calls, (Strings{"show", "hide"}));
  EXPECT_EQ(events_, (Strings{"tab opened", "tab closed"}));
  EXPECT_EQ(view.CurrentTab(), quests) << "kept after closing";

  // A tab that is not one of the phone's is refused.
  auto* stranger = world.CreateNode("Stranger")->AddComponent<JournalTab>();
  view.ClickMobilePanel(stranger);
  view.ClickMobilePanel(nullptr);
  EXPECT_TRUE(IsActive(Part("Main")));
  EXPECT_EQ(events_.size(), 2u);
}

TEST_F(MobileViewTest, ClosingThePhoneOverATabHidesTheTabWithoutATabClosedEvent) {
  MobileView& view = Build(Variant("JournalTab"));
  JournalTab* daily = Tab("DailyQuests");
  view.ClickMobilePanel(daily);
  view.GetNode().SetActive(false);
  EXPECT_EQ(daily->calls, (Strings{"show", "hide"}));
  EXPECT_EQ(events_, Strings{"tab opened"});
  EXPECT_FALSE(view.IsTabOpen());
  // While closed the phone does not listen to its tabs.
  daily->closeTab.Raise(daily);
  EXPECT_EQ(events_, Strings{"tab opened"});

  view.GetNode().SetActive(true);
  EXPECT_TRUE(IsActive(Part("Main")));
  EXPECT_FALSE(IsActive(Part("DailyQuests")));
  daily->Show();
  daily->closeTab.Raise(daily);
  EXPECT_EQ(events_, (Strings{"tab opened", "tab closed"})) << "listening again once open";
}

}  // namespace
}  // namespace ui
