#pragma once

#include <filesystem>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "app/definitions/definition_asset.h"
#include "app/definitions/npc_db.h"
#include "app/fake_save_controller.h"
#include "app/localization/localization.h"
#include "app/models/player_model.h"
#include "app/scene_components.h"
#include "app/scenes/cache_link_sync.h"
#include "app/scenes/prefabs_provider.h"
#include "core/di/scene_object_builder.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/preferences.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "engine/world.h"
#include "ui/alerts/allert_helper.h"
#include "ui/alerts/warning_mediator.h"
#include "ui/back_key/exit_button.h"
#include "ui/dialogues/dialogue_mediator.h"
#include "ui/dialogues/tool_tip_mediator.h"
#include "ui/gui_controls_manager.h"
#include "ui/gui_root.h"
#include "ui/mentor/mentor_mediator.h"
#include "ui/panel_registration.h"
#include "ui/scene_components.h"
#include "scoped_data_folder.h"

namespace ui::testing {

// The interface framework as the game wires it, over the packaged templates and texts: the registry, the
// alert, dialogue, tooltip and mentor windows and their services in a container, the back key's ExitButton
// on "Singletones/ExitButton", the shipped NPCs, and a fresh game state in memory. StartInterface builds the
// layer slots and the windows as the end of the opening video does.
struct WindowsFixture {
  static constexpr float kFrame = 1.f / 30.f;
  static constexpr const char* kSlots = "NewGuiRoot(Clone)";
  static constexpr const char* kAlert = "NewGuiRoot(Clone)/Warning/Alert";
  static constexpr const char* kAlertWindow = "NewGuiRoot(Clone)/Warning/Alert/Window";
  static constexpr const char* kMentorWindow = "NewGuiRoot(Clone)/MentorView/MentorUiWindow/Window";
  static constexpr const char* kDialogue = "NewGuiRoot(Clone)/Dialogue/Dialogue";
  static constexpr const char* kToolTip = "NewGuiRoot(Clone)/ToolTip/ToolTip";
  // A screen point beside every dialog: only a full-screen backdrop is there.
  static constexpr glm::vec2 kBeside{40.f, 40.f};

  engine::TempFolder data;
  ScopedDataFolder dataFolder{data.Path()};
  engine::ScopedPreferences preferences;
  app::ScopedLocalization localization;
  engine::ScopedResourceRoot resources{std::filesystem::path(GLIMMER_SOURCE_DIR) / "assets"};
  engine::LogCapture log;
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  engine::World& world = engine.GetWorld();
  core::di::SceneObjectBuilder container;
  std::shared_ptr<app::testing::FakeSaveController> save = std::make_shared<app::testing::FakeSaveController>();
  app::PrefabsProvider* provider = nullptr;
  ExitButton* exitButton = nullptr;
  engine::ui::UiDriver driver{engine, kFrame};

  WindowsFixture() {
    RegisterSceneComponents();
    app::RegisterSceneComponents();
    engine::Node* singletons = world.CreateNode("Singletones");
    world.KeepAcrossSceneLoads(*singletons);
    provider = world.CreateNode("PrefabsProvider", singletons)->AddComponent<app::PrefabsProvider>();
    provider->NewGuiRoot = engine::AssetRef<engine::Template>("Prefabs/UI/NewGuiRoot");
    provider->FaderRoot = engine::AssetRef<engine::Template>("Prefabs/UI/FaderRoot");
    for (auto [link, path] : {std::pair{&provider->Alert, "Prefabs/UI/Alert"},
                              std::pair{&provider->Dialogue, "Prefabs/UI/Dialogue"},
                              std::pair{&provider->ToolTip, "Prefabs/UI/ToolTip"},
                              std::pair{&provider->MentorUiWindow, "Prefabs/UI/MentorUiWindow"}})
      *link = app::NodeCacheLink(path);
    exitButton = world.CreateNode("ExitButton", singletons)->AddComponent<ExitButton>();

    container.RegisterInstance(std::shared_ptr<core::di::Container>(std::shared_ptr<void>(), &container));
    container.RegisterSceneObject<app::PrefabsProvider>("Singletones/PrefabsProvider");
    container.RegisterSceneObject<ExitButton>("Singletones/ExitButton");
    container.RegisterInstance<app::ISaveController>(save);
    container.RegisterInstance(app::DefinitionAsset::Load<app::NpcDB>("Definitions/NpcDB"));
    auto player = std::make_shared<app::PlayerModel>();
    player->SaveController = save;
    player->OnInjected();
    container.RegisterInstance(player);
    RegisterPanel<DialogueMediator>(container, GuiPanelID::Dialogue);
    RegisterPanel<ToolTipMediator>(container, GuiPanelID::ToolTip);
    container.RegisterSingleton<GuiControlsManager>();
    container.RegisterSingletonAs<AllertHelper, IAllertHelper>();
    RegisterPanel<WarningMediator>(container, GuiPanelID::Warning);
    RegisterPanel<MentorMediator>(container, GuiPanelID::MentorView);
    container.RegisterSingleton<IGuiRoot, GuiRoot>();
  }
  ~WindowsFixture() { app::CacheLinkSync::ClearCache(); }

  // The layer slots and every window built and hidden, then one frame.
  IGuiRoot& StartInterface() {
    auto gui = container.Resolve<IGuiRoot>();
    gui->ShowAfterVideoFinished();
    Frame();
    return *gui;
  }
  GuiRoot& Root() { return static_cast<GuiRoot&>(*container.Resolve<IGuiRoot>()); }
  template <class T>
  T& Get() {
    return *container.Resolve<T>();
  }

  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
  }
  // Frames until `seconds` of game time have passed.
  void Advance(float seconds) {
    const float end = engine.GetTime().time + seconds;
    while (engine.GetTime().time + 1e-4f < end) engine.Step(kFrame);
  }
  // A node by its path from an active top node; the nodes below it may be inactive.
  engine::Node* Find(std::string_view path) {
    const std::size_t slash = path.find('/');
    engine::Node* top = world.FindNode(path.substr(0, slash));
    return top && slash != std::string_view::npos ? top->Find(path.substr(slash + 1)) : top;
  }
  // How often exactly that line was logged.
  std::size_t Logged(engine::LogLevel level, std::string_view message) const {
    std::size_t count = 0;
    for (const auto& line : log.Messages(level)) count += line == message ? 1 : 0;
    return count;
  }
  bool IsActive(std::string_view path) {
    engine::Node* node = Find(path);
    return node && node->ActiveInHierarchy();
  }
  // The alert's message while it is open, else "".
  std::string OpenAlert() {
    if (!IsActive(kAlertWindow)) return "";
    return Find(std::string(kAlertWindow) + "/Message")->GetComponent<engine::ui::Text>()->GetText();
  }
  static std::string AlertButton(const char* name) { return std::string(kAlertWindow) + "/" + name; }
  // The packaged text of a key, or the key.
  static std::string Text(const char* key) { return app::Localization::Get(key).value_or(key); }
};

}  // namespace ui::testing
