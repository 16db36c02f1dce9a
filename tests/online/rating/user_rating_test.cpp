// The rate-the-app prompt: which passed quests ask, the dialog flow over the native alerts (answered by the
// platform stand-in's scripted buttons), the stored decision, the checked addresses and the one instance.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/localization/localization.h"
#include "app/scene_components.h"
#include "app/scenes/cache_link_sync.h"
#include "app/scenes/prefabs_provider.h"
#include "core/build_info.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/native_alerts.h"
#include "engine/node.h"
#include "engine/preferences.h"
#include "engine/resources.h"
#include "engine/ui/rect_transform.h"
#include "engine/url_handler.h"
#include "engine/world.h"
#include "online/rating/user_rating_main.h"
#include "online/rating/user_rating_mediator.h"
#include "online/scene_components.h"
#include "ui/scene_components.h"
#include "progress/quests_model.h"
#include "engine/temp_folder.h"
#include "tests/ui/scoped_data_folder.h"

namespace online {
namespace {

using Strings = std::vector<std::string>;
using engine::AlertButton;
using engine::LogLevel;

// Only the Id is filled in, since the tests hand the quest over as already passed. The flag adds
// one default-built collectible entry, which is the difference that makes a "Tutorial2" quest ask
// for a rating.
std::shared_ptr<progress::Quest> PassedQuest(const std::string& id, bool withFirstCollectible = false) {
  auto quest = std::make_shared<progress::Quest>();
  quest->Id = id;
  if (withFirstCollectible) quest->CollectibleParams.push_back(std::make_shared<progress::CollectibleParam>());
  return quest;
}

// The packaged UserRating template built by the window, over the packaged texts in English, with the passed
// quests of a quest model it follows.
class UserRatingTest : public ::testing::Test {
 protected:
  // The order matters. The component types are registered before anything is built from the
  // packaged template, and the alerts and opened addresses, which live outside the fixture, are
  // emptied of what an earlier test left. The bundle identifier and language are set before
  // Initialize, because the instance built there already carries the identifier. The mediator gets
  // its provider and quest model first for the same reason.
  void SetUp() override {
    app::RegisterSceneComponents();
    ui::RegisterSceneComponents();
    RegisterSceneComponents();
    engine::NativeAlerts::Current().Reset();
    engine::UrlHandler::Clear();
    core::BuildInfo::SetBundleIdentifier("com.example.glimmer");
    app::Localization::language("English");
    engine::Node* singletons = world.CreateNode("Singletones");
    provider = world.CreateNode("PrefabsProvider", singletons)->AddComponent<app::PrefabsProvider>();
    provider->UserRating = app::NodeCacheLink("Prefabs/UI/UserRating");
    mediator->PrefabsProvider = engine::Ref<app::PrefabsProvider>::FromThis(provider);
    mediator->QuestsModel = quests;
    uiRoot = engine::ui::RectTransform::CreateNode("UiRoot");
    mediator->Initialize(uiRoot->GetTransform());
  }
  // Alerts, opened addresses and cached links are reached through statics and would otherwise
  // carry over into the next test. The cached links could then still point at nodes of a world
  // that is gone.
  void TearDown() override {
    engine::NativeAlerts::Current().Reset();
    engine::UrlHandler::Clear();
    app::CacheLinkSync::ClearCache();
  }

  // Dereferences the instance unchecked, so call it only while the instance's node lives. The test
  // that destroys the node compares Instance() with null instead.
  UserRatingMain& Rating() { return *UserRatingMain::Instance(); }
  // Raises the model's event directly. The mediator follows it from Initialize on and asks within
  // the call, so a test can read Dialogs() straight after without running a frame.
  void Pass(const std::shared_ptr<progress::Quest>& quest) { quests->OnQuestPassed.Raise(quest); }
  // The dialogs asked for so far, each as its message and buttons.
  Strings Dialogs() const {
    Strings shown;
    for (const auto& call : engine::NativeAlerts::Current().Calls()) {
      std::string line;
      // Skips the first and the last argument and joins the rest: five arguments a, b, c, d, e
      // give "b | c | d". Writing i + 1 < size, not i < size - 1, keeps the unsigned arithmetic
      // from wrapping when a call has no arguments.
      for (std::size_t i = 1; i + 1 < call.arguments.size(); ++i) line += (i > 1 ? " | " : "") + call.arguments[i];
      shown.push_back(line);
    }
    return shown;
  }
  // A counting quest passed, and the stand-in pressing these buttons on the dialogs that follow, one a frame.
  void PassAndAnswer(const std::string& questId, std::initializer_list<AlertButton> buttons) {
    // Answers are queued before the quest passes because the first dialog is asked inside that
    // call. With two buttons, frame one presses the first and brings up the second dialog, and
    // frame two presses the second, so the flow has ended on return.
    for (AlertButton b : buttons) engine::NativeAlerts::Current().QueueAnswer(b);
    Pass(PassedQuest(questId));
    engine.RunFrames(static_cast<int>(buttons.size()), 0.1f);
  }
  // Reads through a reopened store, so a decision held only in memory would not count. 0 is also
  // the result when nothing was stored, meaning the player may be asked again.
  int ReviewShown() { return preferences.Reopen().GetInt(UserRatingMain::ReviewShown, 0); }

  // The expected texts use the exact format Dialogs() builds: message first, then the buttons,
  // separated by " | ". They are the English texts, so they hold only while the language set in
  // SetUp stays.
  static constexpr const char* kFirst = "Do you like our game? | Yes | Not really";
  static constexpr const char* kRate = "Would you rate us, please? | Yes | No, thanks | Remind me later";
  static constexpr const char* kFeedback =
      "Would you tell us what you think of the game? | Yes | No, thanks | Remind me later";

  // Declaration order is construction order: the data folder override needs this path, and the log
  // capture must exist before SetUp builds the template, whose start message a test looks for.
  engine::TempFolder data;
  ui::testing::ScopedDataFolder dataFolder{data.Path()};
  engine::ScopedPreferences preferences;
  app::ScopedLocalization localization;
  engine::ScopedResourceRoot resources{std::filesystem::path(GLIMMER_SOURCE_DIR) / "assets"};
  engine::LogCapture log;
  // A manual clock makes game time move only through RunFrames. The engine is declared before the
  // world reference, which is bound to it, and after the log and resources, so it is destroyed
  // before them.
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  engine::World& world = engine.GetWorld();
  app::PrefabsProvider* provider = nullptr;
  engine::Node* uiRoot = nullptr;
  std::shared_ptr<progress::QuestsModel> quests = std::make_shared<progress::QuestsModel>();
  std::shared_ptr<UserRatingMediator> mediator = std::make_shared<UserRatingMediator>();
};

// The name alone decides most cases, but "Tutorial2" asks only when it has a collectible entry.
// The table checks the rule by itself, and the passes at the end check that the mediator applies
// it.
TEST_F(UserRatingTest, OnlyQuestsPastTheFirstTutorialsAsk) {
  struct Case {
    std::shared_ptr<progress::Quest> quest;
    bool asks;
  } cases[] = {
      {PassedQuest("Tutorial"), false},          {PassedQuest("Tutorial_park"), false},
      {PassedQuest("UL_City_ParkGate"), false},  {PassedQuest("Tutorial2"), false},
      {PassedQuest("Tutorial2", true), true},    {PassedQuest("UL_Park_Bridge"), true},
  };
  for (const Case& c : cases) EXPECT_EQ(UserRatingMediator::IsNotStartQuest(*c.quest), c.asks) << c.quest->Id;

  // A first collectible entry that is null counts as having none, so a list that is merely not
  // empty is not enough.
  auto withNullFirst = PassedQuest("Tutorial2");
  withNullFirst->CollectibleParams.push_back(nullptr);
  EXPECT_FALSE(UserRatingMediator::IsNotStartQuest(*withNullFirst));

  Pass(PassedQuest("Tutorial"));
  Pass(PassedQuest("UL_City_ParkGate"));
  EXPECT_TRUE(Dialogs().empty());
  Pass(PassedQuest("UL_Park_Bridge"));
  EXPECT_EQ(Dialogs(), (Strings{kFirst}));
}

TEST_F(UserRatingTest, TheTemplateBuildsTheOneInstanceWhichStartsOnceAndKeepsTheFirst) {
  ASSERT_NE(UserRatingMain::Instance(), nullptr);
  EXPECT_EQ(Rating().bundleId, "com.example.glimmer");
  // The field holds the Russian text, which also serves as the localisation key. The dialog shows
  // its English counterpart, as kFirst expects.
  EXPECT_EQ(Rating()._reviewStartQuestion, "Вам нравится наша игра?");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[UserRating] UserRating started"));

  UserRatingMain* first = UserRatingMain::Instance();
  engine::Node* second = world.CreateNode("SecondRating");
  // The duplicate reports itself as soon as it is added, but its node goes only with the next
  // frame, hence the frame before the lookup. The first instance must stay registered throughout.
  second->AddComponent<UserRatingMain>();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[UserRating] UserRatingMain already created"));
  engine.RunFrames(1, 0.1f);
  EXPECT_EQ(UserRatingMain::Instance(), first);
  EXPECT_EQ(world.FindNode("SecondRating"), nullptr);

  engine::Destroy(&first->GetNode());
  engine.RunFrames(1, 0.1f);
  EXPECT_EQ(UserRatingMain::Instance(), nullptr);
  // The mediator still hears passed quests after the instance's node has gone. It has to notice
  // the missing instance and warn, not use it.
  Pass(PassedQuest("UL_Park_Bridge"));
  EXPECT_TRUE(Dialogs().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "[UserRatingMediator] The rating dialogs were not built: no rating is asked for"));
}

// "Later" is the neutral button and leaves the stored value at 0, so the next counting quest
// starts over at the first question. Dialogs() accumulates over both flows, which is why the
// second check lists four dialogs.
TEST_F(UserRatingTest, NoThenLaterAsksTheFirstQuestionAgainAtTheNextCountingQuest) {
  PassAndAnswer("UL_Park_Bridge", {AlertButton::Cancel, AlertButton::Neutral});
  EXPECT_EQ(Dialogs(), (Strings{kFirst, kFeedback}));
  EXPECT_FALSE(Rating().IsDialogOpen());
  EXPECT_EQ(ReviewShown(), 0);

  // Yes, then later: the same again.
  PassAndAnswer("UL_Park_Fountain", {AlertButton::Ok, AlertButton::Neutral});
  EXPECT_EQ(Dialogs(), (Strings{kFirst, kFeedback, kFirst, kRate}));
  EXPECT_FALSE(Rating().IsDialogOpen());
  EXPECT_EQ(ReviewShown(), 0);
  EXPECT_TRUE(engine::UrlHandler::Opened().empty());
}

TEST_F(UserRatingTest, EveryOtherAnswerEndsThePromptForGoodAndOpensWhatItPromises) {
  struct Case {
    const char* name;
    AlertButton first, second;
    std::string prefix, mail;
    Strings opened;
    Strings warnings;
  } cases[] = {
      {"rate", AlertButton::Ok, AlertButton::Ok, "market://details?id=", "", {"market://details?id=com.example.glimmer"}, {}},
      {"rate on the web", AlertButton::Ok, AlertButton::Ok, "https://store.example/app?id=", "",
       {"https://store.example/app?id=com.example.glimmer"}, {}},
      {"no thanks to rating", AlertButton::Ok, AlertButton::Cancel, "market://details?id=", "", {}, {}},
      {"feedback", AlertButton::Cancel, AlertButton::Ok, "", "help@example.org", {"mailto:help@example.org"}, {}},
      {"no thanks to feedback", AlertButton::Cancel, AlertButton::Cancel, "", "help@example.org", {}, {}},
      {"no store address", AlertButton::Ok, AlertButton::Ok, "", "", {}, {"[UserRating] No store address is set"}},
      {"no support address", AlertButton::Cancel, AlertButton::Ok, "", "", {}, {"[UserRating] No support address is set"}},
      {"store prefix of another scheme", AlertButton::Ok, AlertButton::Ok, "javascript:alert(1)//", "", {},
       {"[UserRating] Address refused"}},
      {"mail with a header", AlertButton::Cancel, AlertButton::Ok, "", "help@example.org?bcc=all@example.org", {},
       {"[UserRating] Address refused"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case ends by storing the decision, which would silence the next one. Deleting is
    // followed by a save so that the reopened store that ReviewShown() reads is empty as well.
    preferences.Store().DeleteAll();
    preferences.Store().Save();
    engine::UrlHandler::Clear();
    log.Clear();
    // All cases share one instance, so both addresses are set every time, even to empty, or a case
    // would inherit the previous one's. The bundle identifier is appended to the prefix, and the
    // mail address follows "mailto:".
    Rating()._storeReviewUrlPrefix = c.prefix;
    Rating()._supportMail = c.mail;
    PassAndAnswer("UL_Park_Bridge", {c.first, c.second});
    EXPECT_EQ(engine::UrlHandler::Opened(), c.opened);
    EXPECT_EQ(log.Messages(LogLevel::Warning), c.warnings);
    // Holds for the refused and missing addresses too: the answer ends the prompt whether or not a
    // page could be opened.
    EXPECT_EQ(ReviewShown(), 1) << "stored at once, so a restart asks nothing";

    // Clears the recorded calls, so an empty list afterwards proves that the second quest asked
    // nothing.
    engine::NativeAlerts::Current().Reset();
    Pass(PassedQuest("UL_Park_Fountain"));
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[UsetRating] Rate dialog was already shown"));
  }
}

TEST_F(UserRatingTest, ADialogClosedWithoutAButtonHoldsTheFlowUntilItsAlertGoes) {
  // With no default answer and nothing queued, no button is ever pressed and the first dialog
  // stays open over the frames that follow.
  engine::NativeAlerts::Current().SetDefaultAnswer(std::nullopt);
  Pass(PassedQuest("UL_Park_Bridge"));
  engine.RunFrames(2, 0.1f);
  EXPECT_TRUE(Rating().IsDialogOpen());
  Pass(PassedQuest("UL_Park_Fountain"));
  EXPECT_EQ(Dialogs(), (Strings{kFirst})) << "a second flow would answer every button twice";
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[UserRating] A rating dialog is open"));

  // A scene switch drops the alert's node, and the flow with it.
  engine::Destroy(world.FindNode(app::AndroidAlertMain::NodeName));
  engine.RunFrames(1, 0.1f);
  EXPECT_FALSE(Rating().IsDialogOpen());
  engine::NativeAlerts::Current().SetDefaultAnswer(AlertButton::Ok);
  Pass(PassedQuest("UL_Park_Fountain"));
  // A single frame answers kFirst with Ok and brings up kRate, which is still unanswered. That is
  // why the list ends there and nothing is stored yet.
  engine.RunFrames(1, 0.1f);
  EXPECT_EQ(Dialogs(), (Strings{kFirst, kFirst, kRate})) << "one answer, one step";
  EXPECT_EQ(ReviewShown(), 0);
}

TEST_F(UserRatingTest, ATextWithoutLocalisationShowsAsItsKey) {
  app::Localization::language("Russian");
  // Only the "no" button gets an unknown key. The question and the "yes" button keep their Russian
  // texts, so one missing entry does not affect the others.
  Rating()._reviewStartQuestionNo = "A text no table has";
  Pass(PassedQuest("UL_Park_Bridge"));
  EXPECT_EQ(Dialogs(), (Strings{"Вам нравится наша игра? | Да | A text no table has"}));
  EXPECT_EQ(UserRatingMain::Loc("A text no table has"), "A text no table has");
}

}  // namespace
}  // namespace online
