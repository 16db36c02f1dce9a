/*
 * Drives the application listener through a fake save controller and a fake task manager, and
 * checks when a state is saved locally and when a packed one goes to the server. Application
 * notices wait for the next engine step, while events raised on the fakes reach the listener at
 * once. Each captured request keeps its reply subject, so a test answers by index and then reads
 * the timestamp and the log. One test uses the real save controller instead, to compare the text
 * sent with the text stored.
 */
#include "game/app_listener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/fake_save_controller.h"
#include "app/state/save_controller.h"
#include "app/state/tree_without_type_names.h"
#include "core/di/scene_object_builder.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/preferences.h"
#include "engine/reactive/subject.h"
#include "engine/world.h"
#include "online/authorization/client_packing_helper.h"
#include "online/statistics/statistics_service.h"
#include "online/tasks/i_task_manager.h"
#include "online/tasks/reply_values.h"

namespace app {
namespace {

using engine::LogLevel;

// A task manager that records what it is asked to send and lets the test answer each request.
class FakeTaskManager final : public online::ITaskManager {
 public:
  // One captured call. The reply is the same subject the caller was handed, so a request stays
  // open until Answer pushes a package into it.
  struct Request {
    PackageType type;
    std::vector<Json> args;
    bool outOfOrder;
    std::shared_ptr<engine::Subject<Package>> reply;
  };

  // Returned by ConnectedToServer at each call, so a test can drop the connection after the
  // listener is set up.
  bool connected = true;
  std::vector<Request> requests;

  engine::Event<>& Connected() override { return connectedEvent_; }
  engine::Event<bool>& Disconnected() override { return disconnected_; }
  engine::Event<>& Kicked() override { return kicked_; }
  engine::Event<>& GameOutdated() override { return outdated_; }
  engine::Event<>& Paused() override { return paused_; }
  bool ConnectedToServer() const override { return connected; }
  bool HasServerAddress() const override { return true; }
  void ConnectToServer() override {}
  void SetUserId(const std::string&) override {}
  void Disconnect() override {}
  void ReportGameOutdated() override {}
  // Both ways of sending end in Add and differ only in the flag they record, which is how a test
  // tells a queued send from an out-of-order one.
  Reply ExecuteAsyncTask(PackageType type, std::vector<Json> args) override { return Add(type, args, false); }
  Reply ExecuteOutOfOrderTask(PackageType type, std::vector<Json> args) override { return Add(type, args, true); }

  // Completes one request by hand: the value becomes the first entry of a Success package's data,
  // and the stream then ends. An index that was never requested throws from at().
  void Answer(std::size_t index, Json value) {
    Package package;
    package.PackageType = PackageType::Success;
    package.Data.push_back(std::move(value));
    requests.at(index).reply->OnNext(package);
    requests.at(index).reply->OnCompleted();
  }

 private:
  Reply Add(PackageType type, std::vector<Json>& args, bool outOfOrder) {
    auto reply = std::make_shared<engine::Subject<Package>>();
    // The arguments are moved out of the caller's by-value vector, while the subject is shared
    // between this record and the returned reply.
    requests.push_back({type, std::move(args), outOfOrder, reply});
    return reply;
  }

  engine::Event<> connectedEvent_, kicked_, outdated_, paused_;
  engine::Event<bool> disconnected_;
};

class AppListenerTest : public ::testing::Test {
 protected:
  // The log capture is a member, so it already listens when this body creates the listener. The
  // services are registered before the listener's node exists, and one frame runs before any test
  // body starts.
  AppListenerTest() {
    container_->RegisterInstance<ISaveController>(save_);
    container_->RegisterInstance<online::ITaskManager>(tasks_);
    container_->RegisterSingleton<online::StatisticsService>();
    listener_ = world_.CreateNode("APP INIT")->AddComponent<AppListener>();
    engine_.Step(0.1f);
  }

  // One frame that delivers the notices queued before it.
  void Step() { engine_.Step(0.1f); }

  // Declared first because the two references below bind to parts of it, and so that it is
  // destroyed after the other members.
  engine::Engine engine_{std::make_unique<engine::ManualClock>()};
  engine::World& world_ = engine_.GetWorld();
  engine::Application& application_ = engine_.GetApplication();
  std::shared_ptr<core::di::SceneObjectBuilder> container_ = std::make_shared<core::di::SceneObjectBuilder>();
  std::shared_ptr<testing::FakeSaveController> save_ = std::make_shared<testing::FakeSaveController>();
  std::shared_ptr<FakeTaskManager> tasks_ = std::make_shared<FakeTaskManager>();
  engine::LogCapture log_;
  // Not owned here: the pointer must not be used once a test has destroyed the node and stepped.
  AppListener* listener_ = nullptr;
};

TEST_F(AppListenerTest, PauseSavesOnlyOnceTheStateIsLoadedAndFocusLossSavesAlways) {
  std::vector<std::string> raised;
  struct Journal {
    std::vector<std::string>* out;
    void Pause(bool p) { out->push_back(std::string("pause ") + (p ? "true" : "false")); }
    void Focus(bool f) { out->push_back(std::string("focus ") + (f ? "true" : "false")); }
  } journal{&raised};
  listener_->OnPauseEvent += engine::MakeDelegate(&journal, &Journal::Pause);
  listener_->OnFocusEvent += engine::MakeDelegate(&journal, &Journal::Focus);

  // One row holds the loaded flag, the notice to send as a member pointer, its argument and the
  // number of local saves it should cause.
  struct Case {
    bool loaded;
    void (engine::Application::*notify)(bool);
    bool value;
    int saves;
  };
  // Only two rows save: a pause with a loaded state, and a focus loss even with none loaded.
  // Resuming and regaining focus save nothing.
  const Case cases[] = {
      {true, &engine::Application::NotifyPause, true, 1},   {true, &engine::Application::NotifyPause, false, 0},
      {false, &engine::Application::NotifyPause, true, 0},  {false, &engine::Application::NotifyFocus, false, 1},
      {true, &engine::Application::NotifyFocus, true, 0},
  };
  for (const Case& c : cases) {
    save_->loaded = c.loaded;
    // The fake's counter runs on across the rows, so each row is judged by its difference, not by
    // the total.
    const int before = save_->saves;
    (application_.*c.notify)(c.value);
    Step();
    EXPECT_EQ(save_->saves - before, c.saves) << "loaded " << c.loaded << " value " << c.value;
  }
  // All five notices are passed on in order, including the three that caused no save.
  EXPECT_EQ(raised, (std::vector<std::string>{"pause true", "pause false", "pause true", "focus false", "focus true"}));
  EXPECT_TRUE(log_.ContainsSubstring(LogLevel::Info, "[AppListener] OnApplicationPause True "));
}

TEST_F(AppListenerTest, EveryLocalSaveWhileConnectedSendsOnePackedState) {
  save_->state.LastVisitedTeleportName = Teleport::TELEPORT_CITY;
  save_->AfterSave().Raise();
  save_->AfterSave().Raise();
  // The second save sends its own request although the first is still unanswered; the two are not
  // merged.
  ASSERT_EQ(tasks_->requests.size(), 2u);
  for (const auto& request : tasks_->requests) {
    EXPECT_EQ(request.type, PackageType::SaveGameState);
    EXPECT_FALSE(request.outOfOrder);
    ASSERT_EQ(request.args.size(), 1u);
    // The state is not touched between the saves and this check, so packing it afresh must give
    // the value that was sent.
    EXPECT_EQ(request.args[0], online::ToWireValue(online::ClientPackingHelper::Pack(save_->state)));
  }
  // The timestamp arrives as text here and as a number in the out-of-order test; both are read as
  // integers.
  tasks_->Answer(0, "1234");
  EXPECT_EQ(save_->timestamp, 1234);
  EXPECT_TRUE(log_.Contains(LogLevel::Info, "[AppListener] SaveGameState response received: timestamp is 1234"));
  // A reply that is no integer keeps the timestamp.
  tasks_->Answer(1, "later");
  EXPECT_EQ(save_->timestamp, 1234);
  EXPECT_TRUE(log_.ContainsSubstring(LogLevel::Error, "[AppListener] The SaveGameState response holds no timestamp"));
}

TEST_F(AppListenerTest, AfterASaveTheTextThatSaveStoredIsSentNotTheStateWrittenAgain) {
  GameState atTheSave;
  // The saved text holds 5 soft currency and the live state 9, so the unpacked text shows which of
  // the two was sent.
  atTheSave.CurrencyState.CurrencySoft = 5;
  const StoredText saved = JsonUtils::GetStoredText(atTheSave);
  save_->state.CurrencyState.CurrencySoft = 9;
  // The fake keeps only a pointer, so the stored text has to outlive every send below.
  save_->savedText = &saved;
  save_->AfterSave().Raise();
  // A send that follows no save packs the live state, whatever text a save left behind.
  tasks_->Paused().Raise();
  // Taking the listener down sends once more, which makes the third request after the save and the
  // pause.
  world_.Destroy(listener_->GetNode());
  Step();
  ASSERT_EQ(tasks_->requests.size(), 3u);
  const std::string expected[] = {saved.text, JsonUtils::GetJsonString(save_->state),
                                  JsonUtils::GetJsonString(save_->state)};
  for (std::size_t i = 0; i < 3; ++i) {
    // The packed bytes travel as a JSON binary value. They are unpacked again so that the
    // comparison is between texts.
    const auto& bytes = tasks_->requests[i].args.at(0)["Bytes"].get_binary();
    const auto text = online::ClientPackingHelper::UnpackString(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_EQ(text, expected[i]) << "request " << i;
  }
}

// Over the real save controller, with a handler ahead of the listener that moves the state on as soon as it
// is stored: the server gets the state as that save stored it.
TEST(AppListenerOverSavesTest, TheSendAfterASaveCarriesWhatThatSaveStored) {
  engine::ScopedPreferences preferences;
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  auto container = std::make_shared<core::di::SceneObjectBuilder>();
  auto tasks = std::make_shared<FakeTaskManager>();
  container->RegisterSceneObject<ISaveController>("SaveController");
  container->RegisterInstance<online::ITaskManager>(tasks);
  container->RegisterSingleton<online::StatisticsService>();
  // The node's name matches the one given to RegisterSceneObject above.
  auto* saves = engine.GetWorld().CreateNode("SaveController")->AddComponent<SaveController>();
  GameState& state = *saves->GetGameState();
  state.QuestScenarios.insert_or_assign("new_year", std::make_shared<scenarios::NewYearQuest>());
  state.CurrencyState.CurrencySoft = 40;
  // Attached before the listener is created, so this handler runs first and raises the currency
  // from 40 to 41 before the listener sends.
  saves->AfterSave() += [&] { state.CurrencyState.CurrencySoft += 1; };
  engine.GetWorld().CreateNode("APP INIT")->AddComponent<AppListener>();
  engine.Step(0.1f);

  saves->SaveGame();
  ASSERT_EQ(tasks->requests.size(), 1u);
  const auto& bytes = tasks->requests[0].args.at(0)["Bytes"].get_binary();
  const auto sent = online::ClientPackingHelper::UnpackString(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  ASSERT_TRUE(sent.has_value());
  const Json stored = Json::parse(preferences.Store().GetString(SaveController::kGameStateKey));
  // The stored text carries type names that the sent text lacks, so they are stripped and parsed
  // trees are compared.
  EXPECT_EQ(Json::parse(*sent), testing::TreeWithoutTypeNames(stored));
  EXPECT_EQ(Json::parse(*sent)["CurrencyState"]["CurrencySoft"], 40);
  EXPECT_EQ(state.CurrencyState.CurrencySoft, 41);
}

TEST_F(AppListenerTest, TheTaskManagersPauseSendsOutOfOrder) {
  tasks_->Paused().Raise();
  // No step is needed: the request is there as soon as the event has been raised.
  ASSERT_EQ(tasks_->requests.size(), 1u);
  EXPECT_TRUE(tasks_->requests[0].outOfOrder);
  EXPECT_TRUE(log_.Contains(LogLevel::Info,
                            "[AppListener] SaveGameStateForced() called... SaveGameState request is sending..."));
  tasks_->Answer(0, 77);
  EXPECT_EQ(save_->timestamp, 77);
  EXPECT_TRUE(log_.Contains(LogLevel::Info, "[AppListener] (Forced) SaveGameState response received: timestamp is 77"));
}

TEST_F(AppListenerTest, NothingIsSentWithoutAConnection) {
  tasks_->connected = false;
  save_->AfterSave().Raise();
  tasks_->Paused().Raise();
  application_.NotifyPause(true);
  Step();
  // Raising AfterSave does not count as a save in the fake, so the single one comes from the pause
  // notice. Local saving goes on without a connection.
  EXPECT_EQ(save_->saves, 1);
  EXPECT_TRUE(tasks_->requests.empty());
}

TEST_F(AppListenerTest, DestroyingItSendsOnceThenListensNoMore) {
  world_.Destroy(listener_->GetNode());
  Step();
  ASSERT_EQ(tasks_->requests.size(), 1u);
  save_->AfterSave().Raise();
  tasks_->Paused().Raise();
  EXPECT_EQ(tasks_->requests.size(), 1u);
  // The reply of a listener that is gone changes nothing.
  tasks_->Answer(0, "5");
  // The fake still holds the reply subject, so the answer is really delivered, yet the timestamp
  // keeps its initial 0.
  EXPECT_EQ(save_->timestamp, 0);
}

TEST_F(AppListenerTest, QuitSavesAndEveryFrameRaisesTheUpdate) {
  int updates = 0;
  struct Counter {
    int* n;
    void Add() { ++*n; }
  } counter{&updates};
  listener_->OnApplicationUpdate += engine::MakeDelegate(&counter, &Counter::Add);
  Step();
  Step();
  // Checked before the quit, because the step that delivers the quit notice is one more frame.
  EXPECT_EQ(updates, 2);
  application_.Quit();
  Step();
  EXPECT_EQ(save_->saves, 1);
}

TEST_F(AppListenerTest, AfterTheQuitNoticeTheSaveGoesOutOfOrderOnceAndNothingFollows) {
  application_.Quit();
  Step();
  // The quit's local save raises AfterSave; a second save must not send again.
  save_->AfterSave().Raise();
  save_->AfterSave().Raise();
  ASSERT_EQ(tasks_->requests.size(), 1u);
  EXPECT_TRUE(tasks_->requests[0].outOfOrder) << "a queued save could reach the server after the program ended";
  tasks_->Answer(0, 12);
  EXPECT_EQ(save_->timestamp, 12);
  // Unlike a teardown in normal running, this one adds no request, since the quit's save has
  // already been sent.
  world_.Destroy(listener_->GetNode());
  Step();
  EXPECT_EQ(tasks_->requests.size(), 1u);
}

}  // namespace
}  // namespace app
