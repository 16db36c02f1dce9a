#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/time_span.h"
#include "engine/log.h"
#include "engine/node.h"
#include "online/scene_components.h"
#include "online/support/loopback_game_server.h"
#include "online/support/step_until.h"
#include "online/tasks/connect_controller.h"
#include "online/tasks/task_manager.h"
#include "ui/loader_mediator.h"
#include "ui/windows_fixture.h"

namespace online::testing {

// The interface framework with the loader, a task manager on "TaskManager" with short waits, and the
// connection's controller, against a loopback game server. The interface is started; nothing connects
// until a test asks.
struct OnlineFixture : ui::testing::WindowsFixture {
  static constexpr const char* kAlertMessage = "NewGuiRoot(Clone)/Warning/Alert/Window/Message";

  explicit OnlineFixture(std::shared_ptr<LoopbackGameServer> shared = std::make_shared<LoopbackGameServer>())
      : server(std::move(shared)) {
    online::RegisterSceneComponents();
    provider->Loader = app::NodeCacheLink("Prefabs/UI/Loader");
    ui::RegisterPanel<ui::LoaderMediator>(container, ui::GuiPanelID::Loader);
    container.RegisterSceneObject<ITaskManager>("TaskManager");
    gui = &StartInterface();
    gui->GuiPanelShown() += [this](ui::GuiPanelID id) {
      if (id == ui::GuiPanelID::Loader) panels.push_back("show");
    };
    gui->GuiPanelHidden() += [this](ui::GuiPanelID id) {
      if (id == ui::GuiPanelID::Loader) panels.push_back("hide");
    };
    tasks = world.CreateNode("TaskManager")->AddComponent<TaskManager>();
    tasks->SetServerAddress("127.0.0.1", server->Port());
    tasks->SetConnectionTiming(Timing());
    controller = world.CreateNode("ConnectController")->AddComponent<ConnectController>();
  }

  static ConnectionTiming Timing() {
    ConnectionTiming timing;
    timing.IdleWait = std::chrono::milliseconds(20);
    timing.RetryPause = std::chrono::milliseconds(20);
    timing.ReadTimeout = std::chrono::milliseconds(500);
    timing.WriteTimeout = std::chrono::milliseconds(500);
    timing.OutOfOrderTimeout = std::chrono::milliseconds(500);
    return timing;
  }

  bool Connect() {
    tasks->ConnectToServer();
    return Until([&] { return tasks->ConnectedToServer(); });
  }
  // Frames (the device clock advancing with them) until `done`, for at most 10 s of real time.
  template <class Pred>
  bool Until(Pred done) {
    return StepUntil(engine, [&] {
      clock.Advance(core::TimeSpan::FromSeconds(kFrame));
      return done();
    }, kFrame);
  }
  // Frames of `seconds` game time, the device clock with them.
  void Play(float seconds) {
    for (float t = 0.f; t < seconds - 1e-4f; t += kFrame) {
      clock.Advance(core::TimeSpan::FromSeconds(kFrame));
      engine.Step(kFrame);
    }
  }

  // The text of the alert on screen, or nothing.
  std::optional<std::string> Alert() {
    if (!IsActive(kAlertMessage)) return std::nullopt;
    auto* text = Find(kAlertMessage)->GetComponent<engine::ui::Text>();
    return text ? std::optional(text->GetText()) : std::nullopt;
  }
  void CloseAlert() { Get<ui::WarningMediator>().Close(); }
  bool LoaderShown() {
    engine::Node* view = Get<ui::LoaderMediator>().View();
    return view && view->ActiveInHierarchy();
  }

  core::ScopedDeviceClock clock{core::DateTime(2026, 3, 1, 12, 0, 0, 0, core::DateTimeKind::Utc), core::TimeSpan()};
  std::shared_ptr<LoopbackGameServer> server;
  ui::IGuiRoot* gui = nullptr;
  TaskManager* tasks = nullptr;
  ConnectController* controller = nullptr;
  // "show" and "hide" of the loader, in order.
  std::vector<std::string> panels;
};

}  // namespace online::testing
