/*
 * Moves a save between simulated devices by transfer code and checks the alerts, the window and
 * the stored user id on the way. Device builds a client with its own world and a token panel,
 * either by hand or from the packaged HUD, and several devices can share one server. RequestCode
 * presses the request button and cuts the code out of the alert, Type enters a code in the window,
 * and Settle waits for the result. Alerts have to be closed between steps, because Settle takes an
 * open one as the sign that the reply is in.
 */
#include "online/transfer/token_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/state/save_controller.h"
#include "collecting/scene_components.h"
#include "engine/log.h"
#include "engine/network.h"
#include "engine/preferences.h"
#include "engine/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/app_listener.h"
#include "online/statistics/statistics_service.h"
#include "online/support/online_fixture.h"
#include "online/transfer/transfer_code.h"
#include "ui/localize.h"

namespace online {
namespace {

using app::Json;
using app::PackageType;
using testing::Fault;
using testing::LoopbackGameServer;
using testing::OnlineFixture;

// One device: the real save controller and application listener on its own preferences, connected to the
// shared server as `userId`, with the HUD's token panel (two buttons and the hidden code window).
struct Device : OnlineFixture {
  // The panel built by hand, or (`packaged`) the one of the packaged HUD template, taken out of the HUD.
  Device(std::shared_ptr<LoopbackGameServer> shared, const std::string& userId, bool connect = true,
         bool packaged = false)
      : OnlineFixture(std::move(shared)) {
    // The container is filled before the save controller, the listener and the panel are created,
    // so their lookups can succeed. The name given here is also the name of the node made for the
    // controller below.
    container.RegisterSceneObject<app::ISaveController>("SaveController");
    container.RegisterSingleton<StatisticsService>();
    saves = world.CreateNode("SaveController")->AddComponent<app::SaveController>();
    saves->SetUserId(userId);
    world.CreateNode("APP INIT")->AddComponent<app::AppListener>();

    // Both builders return an inactive panel, which leaves time to connect before it comes to
    // life.
    engine::Node* panel = packaged ? PackagedPanel() : HandMadePanel();
    if (connect) {
      EXPECT_TRUE(Connect());
      // The connection has its own user id beside the save controller's; both start out the same,
      // and a redeem has to change both.
      tasks->SetUserId(userId);
    }
    // Activated last, with its fields set and the connection already settled. The frame after it
    // lets the panel show its buttons.
    panel->SetActive(true);
    Frame();
  }

  engine::Node* HandMadePanel() {
    engine::Node* panel = world.CreateNode("TokenPanel");
    // Switched off before components are added, so the token manager does not start while its
    // button and window fields are still empty.
    panel->SetActive(false);
    request = world.CreateNode("Request", panel)->AddComponent<engine::ui::Button>();
    send = world.CreateNode("Send", panel)->AddComponent<engine::ui::Button>();
    // The names of the panel and the window matter, as the tests look them up by the path
    // TokenPanel/TokenWindow.
    engine::Node* windowNode = world.CreateNode("TokenWindow", panel);
    windowNode->SetActive(false);
    input = world.CreateNode("Input", windowNode)->AddComponent<engine::ui::InputField>();
    confirm = world.CreateNode("Confirm", windowNode)->AddComponent<engine::ui::Button>();
    close = world.CreateNode("Close", windowNode)->AddComponent<engine::ui::Button>();
    fader = world.CreateNode("Fader", windowNode)->AddComponent<engine::ui::Button>();
    window = windowNode->AddComponent<TransferTokenView>();
    window->_input = engine::Ref<engine::ui::InputField>::FromThis(input);
    window->_confirmButton = engine::Ref<engine::ui::Button>::FromThis(confirm);
    window->_closeButton = engine::Ref<engine::ui::Button>::FromThis(close);
    window->_faderButton = engine::Ref<engine::ui::Button>::FromThis(fader);
    tokens = panel->AddComponent<TokenManager>();
    tokens->_requestButton = engine::Ref<engine::ui::Button>::FromThis(request);
    tokens->_sendButton = engine::Ref<engine::ui::Button>::FromThis(send);
    tokens->_tokenWindow = engine::Ref<TransferTokenView>::FromThis(window);
    return panel;
  }

  // The HUD is made under an inactive shelf, so that nothing of it but the token panel comes to life.
  engine::Node* PackagedPanel() {
    // Makes the scene's component types known before the template that uses them is loaded.
    collecting::RegisterSceneComponents();
    // Collects what loading and instantiating write to the log; the loop at the end turns lines
    // above or below Info level into test failures.
    engine::LogCapture log;
    auto hud = engine::Template::Load("Prefabs/UI/HUD");
    EXPECT_NE(hud, nullptr);
    // The failure is already recorded, and the hand-made panel takes over so that the members are
    // set and the rest of the test does not run into null pointers. The later checks in this
    // method do the same.
    if (!hud) return HandMadePanel();
    engine::Node* shelf = world.CreateNode("Shelf");
    shelf->SetActive(false);
    engine::Node* panel = engine::Instantiate(*hud, shelf)->Find("Parts/TokenPanel");
    EXPECT_NE(panel, nullptr);
    if (!panel) return HandMadePanel();
    EXPECT_FALSE(panel->ActiveSelf()) << "the token toggle shows it";
    // Takes the panel from under the inactive shelf. It is switched off itself, so it still does
    // not start here, and its path now begins at TokenPanel.
    panel->GetTransform().SetParent(nullptr);
    tokens = panel->GetComponent<TokenManager>();
    EXPECT_NE(tokens, nullptr);
    if (!tokens) return HandMadePanel();
    // The members are read from the template's own wiring, so a test on a packaged panel presses
    // the buttons that the token manager really listens to.
    request = tokens->_requestButton.Get();
    send = tokens->_sendButton.Get();
    window = tokens->_tokenWindow.Get();
    EXPECT_TRUE(request && send && window);
    if (!request || !send || !window) return HandMadePanel();
    EXPECT_FALSE(window->GetNode().ActiveSelf());
    input = window->_input.Get();
    confirm = window->_confirmButton.Get();
    close = window->_closeButton.Get();
    fader = window->_faderButton.Get();
    EXPECT_TRUE(input && confirm && close && fader);
    for (const auto& line : log.Lines())
      if (line.level != engine::LogLevel::Info) ADD_FAILURE() << line.message;
    return panel;
  }

  // Waits for the reply of the request just made: the loader goes once it is in.
  bool Settle() { return Until([&] { return !LoaderShown() && Alert().has_value(); }); }
  std::string Key(const char* key) { return ui::Localize(key); }

  // Gives the device a network for as long as it lives; a test can put another scope on top to go
  // offline.
  engine::ScopedReachability network{engine::NetworkReachability::ReachableViaLocalAreaNetwork};
  // Plain pointers to components that belong to the world's nodes. The null defaults are applied
  // before the constructor's body runs, so they don't overwrite what the panel builders set.
  app::SaveController* saves = nullptr;
  TokenManager* tokens = nullptr;
  TransferTokenView* window = nullptr;
  engine::ui::Button *request = nullptr, *send = nullptr, *confirm = nullptr, *close = nullptr, *fader = nullptr;
  engine::ui::InputField* input = nullptr;
};

// Device A asks for a code; its save is on the server before the code is made.
std::string RequestCode(Device& a) {
  a.request->onClick.Raise();
  // The loader appears within the click, before a frame has run.
  EXPECT_TRUE(a.LoaderShown());
  EXPECT_TRUE(a.Settle());
  const std::string pattern = a.Key(TokenManager::EnterThisCodeKey);
  const std::string shown = a.Alert().value_or("");
  const std::size_t at = pattern.find("{0}");
  EXPECT_NE(at, std::string::npos);
  EXPECT_EQ(shown.substr(0, at), pattern.substr(0, at));
  // The code stands where the pattern has {0}. With a pattern such as "Use {0} now", at is 4, the
  // code is the eight characters from there, and at + 3 is where the rest of the pattern goes on.
  const std::string code = shown.substr(at, 8);
  // Rebuilds the whole text around the code, which would fail if the code were longer or shorter
  // than eight characters.
  EXPECT_EQ(shown, pattern.substr(0, at) + code + pattern.substr(at + 3));
  // Left open, this alert would satisfy the next Settle at once.
  a.CloseAlert();
  return code;
}

// Opens the window through the send button, enters the code and confirms. The caller has to wait
// for the result, and a failed ASSERT here ends this helper but not the calling test.
void Type(Device& b, const std::string& code) {
  b.send->onClick.Raise();
  ASSERT_TRUE(b.IsActive("TokenPanel/TokenWindow"));
  // Checked on each use, so a device that types several codes also shows that reopening the window
  // clears the old text.
  EXPECT_EQ(b.input->GetText(), "");
  b.input->SetText(code);
  b.confirm->onClick.Raise();
}

// Device B types the code and takes device A's save and account.
void Redeem(Device& b, const std::string& typed, const std::string& code,
            const std::shared_ptr<LoopbackGameServer>& server);

TEST(TokenManagerTest, ASaveMovesToAnotherDeviceByCode) {
  auto server = std::make_shared<LoopbackGameServer>();
  std::string code;
  {
    // The block ends device A before device B is made. What passes between them can therefore only
    // come from the server and the typed code.
    Device a(server, "device-a");
    // An unusual amount, recognised again on the other device after the transfer.
    a.saves->GetGameState()->CurrencyState.CurrencySoft = 4321;
    code = RequestCode(a);
    const auto requests = server->Requests();
    ASSERT_GE(requests.size(), 2u);
    std::vector<PackageType> order;
    // Pings go out on their own schedule and are left out of the comparison.
    for (const auto& r : requests)
      if (r.type != PackageType::Ping) order.push_back(r.type);
    EXPECT_EQ(order, (std::vector<PackageType>{PackageType::SaveGameState, PackageType::RequestTransferToken}))
        << "the code is bound to the save just made";
  }
  std::string typed = " ";
  // Lower case with blanks around it, as a player might type: ABCD2345 would be entered as "
  // abcd2345" here, and Redeem adds a tab and a space. The cast to unsigned char is needed because
  // tolower is undefined for negative values.
  for (char c : code) typed += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  {
    Device b(server, "device-b");
    Redeem(b, typed, code, server);
  }
  // A code is good once.
  Device c(server, "device-c");
  Type(c, code);
  // The code was used up by device B, so the server no longer knows it and the third device keeps
  // its own account.
  ASSERT_TRUE(c.Settle());
  EXPECT_EQ(c.Alert(), c.Key(TokenManager::CodeNotFoundKey));
  EXPECT_EQ(engine::Preferences::Current().GetString(app::SaveController::kUserIdKey), "device-c");
}

void Redeem(Device& b, const std::string& typed, const std::string& code,
            const std::shared_ptr<LoopbackGameServer>& server) {
  Type(b, typed + "\t ");
  ASSERT_TRUE(b.Settle());
  const auto redeems = server->Requests(PackageType::SendTransferToken);
  // Counted before the third device types the same code, so this one entry is device B's.
  ASSERT_EQ(redeems.size(), 1u);
  EXPECT_EQ(redeems[0].data, Json::array({code})) << "upper case, without the blanks";
  EXPECT_EQ(b.Alert(), b.Key(TokenManager::LoadSucceededKey));
  EXPECT_FALSE(b.IsActive("TokenPanel/TokenWindow"));
  EXPECT_EQ(b.saves->GetGameState()->CurrencyState.CurrencySoft, 4321);
  // The stored id has changed as well, so the next start would use the account of device A.
  EXPECT_EQ(engine::Preferences::Current().GetString(app::SaveController::kUserIdKey), "device-a");
  // Sent for its user id alone, to see which account the open connection now uses.
  b.tasks->ExecuteAsyncTask(PackageType::Ping, {});
  ASSERT_TRUE(b.Until([&] { return server->Requests().back().type == PackageType::Ping; }));
  EXPECT_EQ(server->Requests().back().userId, "device-a") << "the connection speaks for the new account";
  // The game quits after the player has closed the success alert, not as soon as the save is in.
  EXPECT_FALSE(b.engine.GetApplication().HasQuit());
  b.CloseAlert();
  b.Frame();
  EXPECT_TRUE(b.engine.GetApplication().HasQuit());
  EXPECT_TRUE(server->Faults().empty());
}

TEST(TokenManagerTest, ThePackagedHudPanelIsWiredToTheTokenManager) {
  auto server = std::make_shared<LoopbackGameServer>();
  Device a(server, "device-a", true, /*packaged=*/true);
  EXPECT_TRUE(a.request->GetNode().ActiveSelf() && a.send->GetNode().ActiveSelf()) << "shown while connected";
  // Returns a marker text when the label or its component is missing, so the comparison fails with
  // a readable message instead of a null access.
  auto label = [](engine::ui::Button* button) {
    engine::Node* node = button->GetNode().Find("Label");
    auto* text = node ? node->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->GetText() : std::string("<no label>");
  };
  EXPECT_EQ(label(a.request), a.Key("TOKEN_MANAGER_REQUEST"));
  EXPECT_EQ(label(a.send), a.Key("TOKEN_MANAGER_SEND"));

  a.send->onClick.Raise();
  ASSERT_TRUE(a.IsActive("TokenPanel/TokenWindow"));
  // The placeholder is handed out as a more general type, and its text can be read only once it is
  // known to be a Text.
  auto* hint = dynamic_cast<engine::ui::Text*>(a.input->GetPlaceholder());
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->GetText(), a.Key(TokenManager::EnterCodeHereKey));
  EXPECT_TRUE(hint->IsEnabled());
  a.fader->onClick.Raise();
  EXPECT_FALSE(a.IsActive("TokenPanel/TokenWindow")) << "the backdrop closes the window";

  // The request is made after the window was opened and dismissed, which shows that cancelling
  // leaves the panel usable.
  const std::string code = RequestCode(a);
  EXPECT_EQ(code.size(), 8u);
  EXPECT_EQ(server->Requests(PackageType::RequestTransferToken).size(), 1u);
}

TEST(TokenManagerTest, AFailedRedeemNamesItsReasonAndLeavesTheStateAlone) {
  auto server = std::make_shared<LoopbackGameServer>();
  server->StoreSave("owner", R"({"JSonVersion":5})", 3);
  Device b(server, "device-b");
  // A mark on the local state; it must still be there after all the failed attempts.
  b.saves->GetGameState()->CurrencyState.CurrencySoft = 11;
  // Borrows the owner's identity for the connection only. The save controller keeps device-b, and
  // the connection gets its id back before the code is returned, so the redeem itself comes from
  // device-b.
  auto codeOfOwner = [&] {
    // The owner's code, made as another device would.
    b.tasks->SetUserId("owner");
    b.request->onClick.Raise();
    EXPECT_TRUE(b.Settle());
    const std::string shown = b.Alert().value_or("");
    const std::size_t at = b.Key(TokenManager::EnterThisCodeKey).find("{0}");
    b.CloseAlert();
    b.tasks->SetUserId("device-b");
    return shown.substr(at, 8);
  };
  const std::string used = codeOfOwner();
  // Applies to the first redeem: the server reports success, but the data is a text that can't be
  // read as a save record.
  server->Inject(Fault::Success({Json("no record")}, PackageType::SendTransferToken));
  struct Case {
    const char* what;
    std::string code;
    std::function<void()> before;
    const char* alert;
  };
  // An empty code asks the loop for a fresh one. Two cases share the code ZZZZ2222 and differ in
  // the server's answer: an unknown code has its own alert, while an error text without one falls
  // back to the general load error.
  const std::vector<Case> cases = {
      {"unreadable record", used, [] {}, TokenManager::LoadErrorKey},
      {"unknown", "ZZZZ2222", [] {}, TokenManager::CodeNotFoundKey},
      {"expired", "", [&] { server->AdvanceClock(LoopbackGameServer::kTokenLifetimeSeconds); },
       TokenManager::CodeExpiredKey},
      {"another error", "ZZZZ2222", [&] { server->Inject(Fault::Error("Bad", PackageType::SendTransferToken)); },
       TokenManager::LoadErrorKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string code = c.code;
    // The code is made before the case's preparation runs. In the expired case the clock then
    // moves by the full lifetime, which is already enough for the code to be out of date.
    if (code.empty()) code = codeOfOwner();
    c.before();
    Type(b, code);
    ASSERT_TRUE(b.Settle());
    EXPECT_EQ(b.Alert(), b.Key(c.alert));
    EXPECT_FALSE(b.LoaderShown());
    // Both the alert and the window are closed, so the next case starts from the same state.
    b.CloseAlert();
    b.close->onClick.Raise();
    EXPECT_FALSE(b.IsActive("TokenPanel/TokenWindow"));
  }
  // The save, the stored account and the running game are all as they were before the first
  // attempt.
  EXPECT_EQ(b.saves->GetGameState()->CurrencyState.CurrencySoft, 11);
  EXPECT_EQ(engine::Preferences::Current().GetString(app::SaveController::kUserIdKey), "device-b");
  EXPECT_FALSE(b.engine.GetApplication().HasQuit());
}

TEST(TokenManagerTest, WithoutTheNetworkOrAConnectionNothingIsAskedOfTheServer) {
  auto server = std::make_shared<LoopbackGameServer>();
  // The buttons are hidden without a connection, but Raise calls their handlers directly, so the
  // refusals behind them can still be tried.
  Device b(server, "device-b", /*connect=*/false);
  EXPECT_FALSE(b.IsActive("TokenPanel/Request")) << "the buttons show only while connected";
  EXPECT_FALSE(b.IsActive("TokenPanel/Send"));

  // Not connected: the task manager refuses, and the player hears why.
  b.request->onClick.Raise();
  EXPECT_FALSE(b.LoaderShown());
  EXPECT_EQ(b.Alert(), b.Key(TokenManager::NoConnectionKey));
  b.CloseAlert();
  Type(b, "ABCD2345");
  EXPECT_FALSE(b.LoaderShown());
  // The same missing connection is reported differently for the two actions: asking for a code
  // names the connection, redeeming gives the general load error.
  EXPECT_EQ(b.Alert(), b.Key(TokenManager::LoadErrorKey));
  b.CloseAlert();

  // Blanks only: nothing at all.
  b.input->SetText(" \t ");
  b.confirm->onClick.Raise();
  // The text is empty once trimmed, so confirming it stops before a request is made or an alert is
  // shown.
  EXPECT_FALSE(b.Alert().has_value());
  b.fader->onClick.Raise();
  EXPECT_FALSE(b.IsActive("TokenPanel/TokenWindow")) << "the fader cancels like the close button";

  // No network: the no-internet alert, no window, no request.
  engine::ScopedReachability offline(engine::NetworkReachability::NotReachable);
  // Both buttons check the network first: the alert is the general no-connection one instead of
  // the token manager's own, and the send button does not open its window.
  for (engine::ui::Button* button : {b.request, b.send}) {
    button->onClick.Raise();
    EXPECT_EQ(b.Alert(), ui::Localize("SCRIPTABLE_TEXTDB_TEXT_ALERT_NOCONNECTION"));
    EXPECT_FALSE(b.IsActive("TokenPanel/TokenWindow"));
    b.CloseAlert();
  }
  // Covers the whole test, the typed code included: refusals happen on the device and nothing was
  // sent.
  EXPECT_TRUE(server->Requests().empty());
}

TEST(TransferCodeTest, UpperCaseByAsciiRulesThenTrimmed) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {" ab12cd ", "AB12CD"}, {"\tq w\n", "Q W"}, {"istanbul", "ISTANBUL"}, {"\xc3\xa4x", "\xc3\xa4X"}, {"  ", ""}};
  for (const auto& [typed, sent] : cases) EXPECT_EQ(NormalizeTransferCode(typed), sent) << typed;
}

}  // namespace
}  // namespace online
