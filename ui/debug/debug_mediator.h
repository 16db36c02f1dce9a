#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/scenes/prefabs_provider.h"
#include "core/di/container.h"
#include "core/di/injectable.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "ui/debug/debug_view.h"
#include "ui/gui_panel.h"

namespace ui {

// The cheat panel (panel Debug): developer buttons that give currency, complete or skip content, step the
// time of day and the weather, and throw the run away. Registered only in cheat builds; the class itself
// knows nothing of the build flag. Every collaborator is looked up at each tap, so a cheat whose class is
// not built yet only says so and the rest of a multi-step cheat runs. Main thread only.
class DebugMediator : public core::di::Injectable, public IGuiPanel {
 public:
  static constexpr std::int32_t SoftGift = 10000;
  static constexpr std::int32_t HardGift = 5000;
  static constexpr const char* StartScene = "_Start";

  engine::Ref<app::PrefabsProvider> PrefabsProvider;
  std::shared_ptr<core::di::Container> Container;

  ~DebugMediator() override;

  GuiPanelID GuiPanelId() const override { return GuiPanelID::Debug; }
  // Builds the panel into its slot and connects every button.
  void Initialize(engine::Transform& uiRoot) override;
  void Show() override;
  void Hide() override;

  DebugView* View() const { return _debugView.Get(); }

  void OnCurrencySoft();
  void OnCurrencyHard();
  void OnQuestItems();
  void OnQuestCooldown();
  void OnAtticGradeUp();
  void OnAtticGradeDown();
  void OnShopsGradeUp();
  void OnShopsGradeDown();
  void OnEnableAllGui();
  void OnUnlockAll();
  void OnUpgradeAll();
  void OnDailyUpdate();
  void OnNextOffer();
  void OnNextLightCycle();
  void OnSwitchWeather();
  void OnGetAllCollectables();
  void OnSkipTutorial();
  // Deletes every stored preference, then a new run starts on the start scene at the end of this frame.
  void OnRestartGame();
  void OnChangeRatingPoints(float points);
  void OnMaxCameraCharge();
  void OnMinCameraCharge();
  void OnCloseAllSlots();

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  // The collaborator from the container; absent: "[DebugMediator] <button>: <Class> is not built yet".
  template <class T>
  std::shared_ptr<T> Find(std::string_view button, std::string_view className) const {
    auto found = Container ? Container->TryResolve<T>() : nullptr;
    if (!found)
      engine::Log::Warning("[DebugMediator] " + std::string(button) + ": " + std::string(className) +
                           " is not built yet");
    return found;
  }
  void Wire(bool connect);
  void SwitchOnDailyAndSeasonQuests(std::string_view button);

  engine::Ref<DebugView> _debugView;
};

}  // namespace ui
