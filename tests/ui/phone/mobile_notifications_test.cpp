/*
 * Exercises the badges on the HUD's phone button by changing the message, quest and daily models,
 * the saved switches and the store's start, then reading which badges are up, which sounds played
 * and how high the button stands. Badges and sounds are checked straight after a change, while
 * bouncing needs simulated frames, whose heights are sampled and counted. The badges listen only
 * from Build onwards, so what happens before it goes unnoticed until the next refresh. The
 * parameterised suites repeat this over frame lengths, badge kinds, reward box states and the two
 * component versions.
 */
#include "ui/phone/mobile_notifications.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/field_binder.h"
#include "ui/phone/badges_fixture.h"

namespace ui {
namespace {

using testing::BadgesFixture;
constexpr const char* kMessage = "MessageBadge";
constexpr const char* kQuest = "QuestBadge";
constexpr const char* kDaily = "DailyQuestBadge";
// Taken from the component, so the expected peak follows the constant if the bounce height
// changes.
constexpr float kTop = MobileNotificationsBase::kBounceHeight;

class MobileNotificationsTest : public ::testing::Test, protected BadgesFixture {
 protected:
  // Add gives the message the New status by default, which is what makes the model report new
  // data.
  void NewMessage(const std::string& id = "m1") { Add(id, "SCRIPTABLE_TEXTDB_TEXT_HELLO"); }
};

TEST_F(MobileNotificationsTest, TheHudTemplateCarriesTheNewVersionWithItsBadgesHiddenAndTheBounceOn) {
  MobileNotificationsBase* badges = Build();
  ASSERT_NE(badges, nullptr);
  EXPECT_NE(dynamic_cast<MobileNotificationsNew*>(badges), nullptr);
  EXPECT_TRUE(badges->BuiltUp());
  EXPECT_TRUE(badges->_jumpIfActive);
  for (const auto* icon : {&badges->_messageIcon, &badges->_questIcon, &badges->_dailyQuestIcon,
                           &badges->_adsQuestIcon}) {
    ASSERT_NE(icon->Get(), nullptr);
    // The badges hang directly under the button, so they move with it when it bounces.
    EXPECT_EQ(icon->Get()->GetTransform().GetParent(), &Button().GetTransform());
    EXPECT_FALSE(icon->Get()->ActiveSelf());
  }
  // The [0] in the failure text is evaluated only when the check fails, and then the list has at
  // least one entry.
  EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty()) << log.Messages(engine::LogLevel::Error)[0];
  EXPECT_TRUE(log.Messages(engine::LogLevel::Warning).empty()) << log.Messages(engine::LogLevel::Warning)[0];
}

TEST_F(MobileNotificationsTest, ANewMessageRaisesTheBadgePlaysOnceAtTheCameraAndBouncesEveryHalfSecond) {
  Build();
  const float rest = Height();
  NewMessage();
  EXPECT_TRUE(Up(kMessage));
  EXPECT_FALSE(Up(kQuest));
  EXPECT_FALSE(Up(kDaily));
  EXPECT_EQ(Plays("NewMessageNotification"), 1u);
  // The total is checked beside the named count so that no other sound slipped in.
  EXPECT_EQ(sounds->GetEvents().size(), 1u);
  EXPECT_TRUE(AllAtCamera());

  // Nothing before the first second (the badge went up at once, the bounce waits for its first tick).
  const std::vector<float> before = Heights(0.95f);
  // Exact equality is intended: before the first tick nothing may have written to the height.
  EXPECT_TRUE(std::ranges::all_of(before, [&](float y) { return y == rest; }));
  // Then up 15 and back once every half second.
  const float start = engine.GetTime().time;
  std::vector<float> times;
  std::vector<float> heights;
  // The window runs from about 0.95 to 2.75 seconds after the message. It holds the ticks at 1.0,
  // 1.5, 2.0 and 2.5 and ends before the one at 3.0, hence four bounces.
  while (engine.GetTime().time < start + 1.8f) {
    const float last = Height();
    Frame();
    // A bounce is timed where the button crosses half its height on the way up. That happens once
    // per bounce, whereas a test of height alone would match several frames.
    if (last <= rest + kTop / 2 && Height() > rest + kTop / 2) times.push_back(engine.GetTime().time);
    heights.push_back(Height());
  }
  ASSERT_EQ(times.size(), 4u);
  // A crossing is noticed only at the end of a frame, so two of them can seem up to one frame
  // nearer or farther apart than they are.
  for (std::size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.5f, kFrame + 1e-3f);
  // A frame may miss the exact peak, so the maximum can fall slightly short; the next line lets it
  // exceed the peak only by rounding.
  EXPECT_NEAR(*std::ranges::max_element(heights), rest + kTop, 0.1f);
  EXPECT_LE(*std::ranges::max_element(heights), rest + kTop + 1e-3f);
  EXPECT_GE(*std::ranges::min_element(heights), rest);
  EXPECT_EQ(Plays("NewMessageNotification"), 1u);  // bouncing plays nothing
}

// Frames that do not divide the half second let a tick land before the last bounce has come down.
class RestTest : public MobileNotificationsTest, public ::testing::WithParamInterface<float> {};

TEST_P(RestTest, AfterAHundredBouncesTheButtonRestsWhereItStarted) {
  const float frame = GetParam();
  Build();
  // A height other than zero tells a return to the starting place from a reset to the origin. It
  // is set before the message so that the bounce starts from it.
  Button().GetTransform().SetLocalPosition({0.f, 7.f, 0.f});
  NewMessage();
  // One second of waiting and a hundred periods of half a second: 51 seconds of simulated time.
  const std::vector<float> heights = Heights(1.f + 100 * MobileNotificationsBase::kBouncePeriod, frame);
  // At least a hundred, since the window's edges may let one more in.
  EXPECT_GE(Bounces(heights, 7.f), 100);
  EXPECT_LE(*std::ranges::max_element(heights), 7.f + kTop + 1e-3f);
  EXPECT_GE(*std::ranges::min_element(heights), 7.f);
  ASSERT_TRUE(Badges().RestHeight().has_value());
  // Compared exactly, because even a tiny error kept from each bounce would add up over a hundred
  // of them.
  EXPECT_EQ(*Badges().RestHeight(), 7.f);
  // The message read, the running bounce ends and none follows.
  Model().HasNewData(false);
  EXPECT_FALSE(Up(kMessage));
  // Clearing the badge does not cut the bounce short, so this second lets it come down before the
  // button is checked.
  Heights(1.f, frame);
  EXPECT_FALSE(Badges().IsBouncing());
  EXPECT_EQ(Height(), 7.f);
}

// Half a second is 15 frames at 1/30 and 5 at 0.1, but 3.33 at 0.15, where a tick cannot fall on a
// frame's edge every time.
INSTANTIATE_TEST_SUITE_P(Frames, RestTest, ::testing::Values(1.f / 30.f, 0.1f, 0.15f));

struct BounceCase {
  const char* name;
  // Takes the fixture as an argument because the table of cases is created before any test object
  // exists.
  std::function<void(BadgesFixture&)> raise;
  const char* badge;
  bool bounces;
};

class BounceTest : public MobileNotificationsTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(BounceTest, OnlyTheMessageAndTheDailyBadgesBounceTheButton) {
  Build();
  const float rest = Height();
  GetParam().raise(*this);
  EXPECT_TRUE(Up(GetParam().badge));
  for (const char* other : {kMessage, kQuest, kDaily}) {
    // Converted to std::string so that the text is compared and not the addresses of two literals.
    if (std::string(other) != GetParam().badge) {
      EXPECT_FALSE(Up(other)) << other;
    }
  }
  // Ticks at 1.0, 1.5, 2.0 and 2.5 seconds fall inside 2.8 seconds and the next, at 3.0, does not,
  // which gives the four bounces expected below.
  const std::vector<float> heights = Heights(2.8f);
  EXPECT_EQ(Bounces(heights, rest), GetParam().bounces ? 4 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Badges, BounceTest,
    ::testing::Values(
        BounceCase{"Message", [](BadgesFixture& f) { f.Add("m1", "TEXT"); }, kMessage, true},
        BounceCase{"Quest", [](BadgesFixture& f) { f.AddQuest("q1"); }, kQuest, false},
        BounceCase{"Daily",
                   [](BadgesFixture& f) {
                     // Writing to the saved state notifies nobody, so the model's event is raised
                     // by hand to make the badges look again.
                     f.save->state.RewardBox.HardState = app::DailyQuestRewardHardBoxState::Closed;
                     f.Daily().OnDataChange.Raise();
                   },
                   kDaily, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MobileNotificationsTest, TheSwitchedOffMessagesButtonKeepsTheBadgeOffAndSwitchingItOnShowsItAtOnce) {
  GuiControlsManager& controls = Get<GuiControlsManager>();
  Build();
  NewMessage("m1");
  ASSERT_TRUE(Up(kMessage));
  controls.SetGuiControlState(GuiControlID::MessagesButton, false);
  EXPECT_FALSE(Up(kMessage));
  EXPECT_TRUE(Badges()._forcedMsgIconHide);
  // Whatever the model says from now on.
  NewMessage("m2");
  AddQuest("q1");
  Model().ChangeMessageStatus(Model().Messages()[0], progress::RecencyStatus::New);
  // Confirms that the model still has something unread, so the badge can be down only because of
  // the switch.
  EXPECT_TRUE(Model().HasNewData());
  EXPECT_FALSE(Up(kMessage));
  EXPECT_TRUE(Up(kQuest));
  // The refreshes above ran with the badge forced off, and a badge that is not shown plays
  // nothing.
  EXPECT_EQ(Plays("NewMessageNotification"), 1u);
  // The quest badge alone does not bounce.
  const float rest = Height();
  EXPECT_EQ(Bounces(Heights(2.f), rest), 0);
  // Another control leaves it alone.
  controls.SetGuiControlState(GuiControlID::InventoryButton, true);
  EXPECT_FALSE(Up(kMessage));
  controls.SetGuiControlState(GuiControlID::MessagesButton, true);
  EXPECT_TRUE(Up(kMessage));
  EXPECT_FALSE(Badges()._forcedMsgIconHide);
  // Switching the button back on counts as a refresh with an unread message, so the sound plays a
  // second time.
  EXPECT_EQ(Plays("NewMessageNotification"), 2u);
}

TEST_F(MobileNotificationsTest, AButtonSwitchedOffBeforeTheBadgesAreMadeHidesTheMessageBadgeFromTheStart) {
  Get<GuiControlsManager>().SetGuiControlState(GuiControlID::MessagesButton, false);
  Build();
  // The switch changed before the component could listen, so the flag has to come from reading its
  // current state while building.
  EXPECT_TRUE(Badges()._forcedMsgIconHide);
  NewMessage();
  EXPECT_FALSE(Up(kMessage));
  EXPECT_EQ(Plays("NewMessageNotification"), 0u);
}

TEST_F(MobileNotificationsTest, EveryRefreshWhileAMessageIsUnreadPlaysItsSoundAgain) {
  Build();
  NewMessage();
  AddQuest("q1");  // unrelated to the message
  // One play for the message itself and one for the refresh that the quest caused.
  EXPECT_EQ(Plays("NewMessageNotification"), 2u);
  EXPECT_EQ(Plays("QuestNotification"), 1u);
  Quests().HasNewData(false);  // the quest log read
  EXPECT_FALSE(Up(kQuest));
  EXPECT_TRUE(Up(kMessage));
  // Reading the quest log refreshes all the badges: the message, still unread, sounds a third
  // time, while the quest badge goes down silently.
  EXPECT_EQ(Plays("NewMessageNotification"), 3u);
  EXPECT_EQ(Plays("QuestNotification"), 1u);
  EXPECT_TRUE(AllAtCamera());
}

TEST_F(MobileNotificationsTest, OpeningTheMessagesTabClearsTheBadge) {
  // Qualified because the badges' fixture has a Build of its own, used two lines below, which
  // hides this one.
  MessagesListView* tab = MessagesTabFixture::Build();
  ASSERT_NE(tab, nullptr);
  Build();
  NewMessage();
  ASSERT_TRUE(Up(kMessage));
  tab->Show();
  EXPECT_FALSE(Model().HasNewData());
  EXPECT_FALSE(Up(kMessage));
  const float rest = Height();
  EXPECT_EQ(Bounces(Heights(2.f), rest), 0);
  // A message added while the tab is open is read at once: no badge.
  NewMessage("m2");
  EXPECT_FALSE(Up(kMessage));
}

struct DailyCase {
  const char* name;
  std::function<void(app::DailyQuestRewardBox&)> box;
  bool up;
};

class DailyBadgeTest : public MobileNotificationsTest, public ::testing::WithParamInterface<DailyCase> {};

TEST_P(DailyBadgeTest, TheDailyBadgeFollowsTheDailyModelsNewData) {
  Build();
  Daily().AddDailyQuest(std::make_shared<progress::DailyQuest>());  // new data
  EXPECT_TRUE(Up(kDaily));
  EXPECT_EQ(Plays("DailyQuestNotification"), 1u);
  // The box is changed without any notice; the HasNewData(false) that follows is what makes the
  // badges read it.
  GetParam().box(save->state.RewardBox);
  Daily().HasNewData(false);  // read: only a chest to open keeps it up
  // The value just set to false can read back as true: the model keeps reporting new data as long
  // as a chest can be opened.
  EXPECT_EQ(Daily().HasNewData(), GetParam().up);
  EXPECT_EQ(Up(kDaily), GetParam().up);
  // The first play came with the quest. The second refresh plays again only if it leaves the badge
  // up.
  EXPECT_EQ(Plays("DailyQuestNotification"), GetParam().up ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Badges, DailyBadgeTest,
    ::testing::Values(
        DailyCase{"NothingToOpen", [](app::DailyQuestRewardBox&) {}, false},
        DailyCase{"HardChestClosed",
                  [](app::DailyQuestRewardBox& box) { box.HardState = app::DailyQuestRewardHardBoxState::Closed; },
                  true},
        DailyCase{"SoftChestReady",
                  [](app::DailyQuestRewardBox& box) {
                    box.NeedCompletedQuestsToOpen = 3;
                    box.CompletedQuests = 3;
                  },
                  true},
        DailyCase{"SoftChestNotYet",
                  [](app::DailyQuestRewardBox& box) {
                    // Two of three quests is one short of opening, the near side of the limit that
                    // the case above meets with three of three.
                    box.NeedCompletedQuestsToOpen = 3;
                    box.CompletedQuests = 2;
                  },
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MobileNotificationsTest, NothingIsRefreshedAtInjectionAndTheStoresStartRefreshes) {
  // Added before Build, so the component never hears of this change and must catch up at the
  // store's start.
  NewMessage();
  Build();
  EXPECT_FALSE(Up(kMessage));  // as the template has it
  EXPECT_EQ(Plays("NewMessageNotification"), 0u);
  purchases->InitFinished().Raise();
  EXPECT_TRUE(Up(kMessage));
  EXPECT_EQ(Plays("NewMessageNotification"), 1u);
}

TEST_F(MobileNotificationsTest, WithoutAMainCameraTheSoundsPlayUnpositioned) {
  engine::DestroyImmediate(&camera->GetNode());
  Build();
  NewMessage();
  ASSERT_EQ(Plays("NewMessageNotification"), 1u);
  // Without a camera there is no position to play at, and the sound must still be heard rather
  // than skipped.
  EXPECT_FALSE(sounds->GetEvents()[0].is3D);
}

TEST_F(MobileNotificationsTest, ADestroyedComponentStopsBouncingAndListening) {
  std::vector<std::size_t> before;
  // Counts the listeners on each event the badges use. The order matters only for the failure
  // text, which names an event by its index here.
  const auto counts = [&] {
    return std::vector<std::size_t>{Daily().OnDataChange.Count(),
                                    Daily().OnDataRead.Count(),
                                    Quests().QuestModelChanged().Count(),
                                    Quests().OnDataRead.Count(),
                                    Model().OnModelChange.Count(),
                                    Model().OnDataRead.Count(),
                                    purchases->InitFinished().Count(),
                                    Get<GuiControlsManager>().StateUpdated().Count()};
  };
  before = counts();
  Build();
  // Exactly one more on each event: a double subscription would fail just as a missing one does.
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(counts()[i], before[i] + 1) << i;
  const float rest = Height();
  NewMessage();
  // The first bounce starts at one second, so at 1.1 the button is in the air.
  Heights(1.1f);  // in the middle of the first bounce
  ASSERT_TRUE(Badges().IsBouncing());
  ASSERT_GT(Height(), rest);

  engine::DestroyImmediate(&Badges());
  EXPECT_EQ(counts(), before);
  // Destroying the component halfway through a bounce has to put the button back, since nothing
  // will move it afterwards.
  EXPECT_EQ(Height(), rest);
  EXPECT_EQ(Bounces(Heights(2.f), rest), 0);
  NewMessage("m2");
  Get<GuiControlsManager>().SetGuiControlState(GuiControlID::MessagesButton, false);
  EXPECT_TRUE(Up(kMessage));  // nobody hides it any more
  EXPECT_EQ(Plays("NewMessageNotification"), 1u);
}

struct VersionCase {
  const char* type;
  const char* dropped;
  bool bounces;
};

class VersionTest : public MobileNotificationsTest, public ::testing::WithParamInterface<VersionCase> {};

// The new version bounces only with both the message and the daily badge given; the older one bounces for
// whichever of them it has.
TEST_P(VersionTest, ABadgeMissingFromTheTemplateDecidesTheBounceByVersion) {
  Build([](nlohmann::json& button) {
    nlohmann::json& entry = BadgesEntry(button);
    // The packaged entry is rewritten before the template is made, so both versions are built from
    // the same button and the same remaining fields.
    entry["type"] = GetParam().type;
    if (*GetParam().dropped) entry["fields"].erase(GetParam().dropped);
  });
  ASSERT_NE(&Badges(), nullptr);
  const float rest = Height();
  NewMessage();
  // Only whether it bounces is compared, because the number of bounces is covered by the tests
  // above.
  EXPECT_EQ(Bounces(Heights(2.f), rest) > 0, GetParam().bounces);
  // Holds in every case: a missing daily badge may stop the bounce but not the message badge.
  EXPECT_TRUE(Up(kMessage));
}

INSTANTIATE_TEST_SUITE_P(Badges, VersionTest,
                         ::testing::Values(VersionCase{"MobileNotificationsNew", "", true},
                                           VersionCase{"MobileNotificationsNew", "_dailyQuestIcon", false},
                                           VersionCase{"MobileNotifications", "", true},
                                           VersionCase{"MobileNotifications", "_dailyQuestIcon", true}),
                         [](const auto& info) {
                           return std::string(info.param.type) + (*info.param.dropped ? "WithoutDaily" : "Whole");
                         });

// The two versions read their flags in their own declaration order: a file that gets both wrong is refused
// field by field in that order.
template <class T>
std::vector<std::string> RefusedInOrder() {
  auto badges = std::make_shared<T>();
  engine::FieldReport report;
  // Both flags get text where a bool is expected, so each is refused. The JSON object keeps its
  // keys sorted, with _forcedMsgIconHide first, so the older version's opposite order can come
  // only from its declarations.
  engine::FieldSink::Read(nlohmann::json{{"_jumpIfActive", "yes"}, {"_forcedMsgIconHide", "no"}}, *badges, nullptr,
                          report, "badges");
  std::vector<std::string> fields;
  // The outer loop walks the errors as they were reported, which keeps their order; the inner one
  // only finds which field each error names.
  for (const auto& error : report.errors)
    for (const char* field : {"_jumpIfActive", "_forcedMsgIconHide"})
      if (error.find(field) != std::string::npos) fields.push_back(field);
  return fields;
}

TEST(MobileNotificationsFields, TheOlderVersionDeclaresTheBounceBeforeTheForcedHide) {
  EXPECT_EQ(RefusedInOrder<MobileNotifications>(), (std::vector<std::string>{"_jumpIfActive", "_forcedMsgIconHide"}));
  EXPECT_EQ(RefusedInOrder<MobileNotificationsNew>(),
            (std::vector<std::string>{"_forcedMsgIconHide", "_jumpIfActive"}));
}

}  // namespace
}  // namespace ui
