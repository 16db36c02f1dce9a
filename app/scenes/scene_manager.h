#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/scenes/async_operation_observable.h"
#include "app/scenes/cache_link_sync.h"
#include "app/state/save_controller.h"
#include "app/state/teleport.h"
#include "core/di/injectable.h"
#include "domain/attic/attic_data.h"
#include "domain/attic/i_attic_mediator.h"
#include "domain/attic/i_attic_model.h"
#include "domain/ui/ui_types.h"
#include "engine/delegate.h"
#include "engine/engine.h"
#include "engine/event.h"
#include "engine/log.h"
#include "engine/reactive/subscription.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"

namespace app {

// Moves the player from one location scene to another. Main thread only.
class ISceneManager {
 public:
  virtual ~ISceneManager() = default;

  virtual engine::Event<Teleport>& OnTeleportStarted() = 0;
  virtual engine::Event<Teleport>& OnTeleportComplete() = 0;
  virtual void LoadLastPlayerScene() = 0;
  virtual void LoadScene(Teleport tpName, const std::string& spawnName) = 0;
  virtual void LoadFriendAttic(const attic::IAtticState* atticState) = 0;
  virtual Teleport CurrentScene() const = 0;
  virtual bool IsInLoadProcess() const = 0;
};

// The parts of a switch that do not depend on the collaborators' types.
namespace scene_switch {

inline constexpr const char* kStartPoint = "StartPoint";
inline constexpr const char* kBusyError = "Calling change scene being in scene loading process";
inline constexpr const char* kFriendAtticError = "Friend attic visit not implemented";

// The scene of a location other than the attic; absent for EMPTY, the attic and unknown values.
std::optional<std::string_view> SceneName(Teleport teleport);
// "LOC_Attic_Level<level>".
std::string AtticSceneName(int level);
// A location the switch can go to: a named location or the attic.
bool IsLocation(Teleport teleport);

}  // namespace scene_switch

// The scene switch: save, fade out, OnTeleportStarted, save again, release the template links, load the
// location asynchronously while feeding the loading bar, OnTeleportComplete, fade back in. The collaborators
// are the fader (ShowFade, HideFade, UpdateLoadingBar, FadeComplete), the player model
// (LastVisitedTeleportName, stored in the game state) and the spawn model (TeleportTo); the game binds
// them with `SceneManager`.
//
// A location that cannot be loaded does not leave the game behind the fade, nor make the next start go
// back into it: the previous location and the last visited location are restored, OnTeleportComplete is
// raised for the previous location and the fade is lifted. A first load that fails falls back to the bus
// stop once.
template <class FaderMediatorT, class PlayerModelT, class PlayerSpawnModelT>
class BasicSceneManager : public core::di::Injectable, public ISceneManager, public core::di::IDependent {
 public:
  std::shared_ptr<ISaveController> SaveController;
  std::shared_ptr<FaderMediatorT> FaderMediator;
  std::shared_ptr<PlayerModelT> PlayerModel;
  std::shared_ptr<attic::IAtticMediator> AtticMediator;
  std::shared_ptr<attic::IAtticModel> AtticModel;
  std::shared_ptr<PlayerSpawnModelT> PlayerSpawnModel;

  BasicSceneManager() = default;
  BasicSceneManager(const BasicSceneManager&) = delete;
  BasicSceneManager& operator=(const BasicSceneManager&) = delete;
  // No unsubscribing here: the fader is a singleton of the same container, which destroys its singletons
  // together and in no set order, so it may already be gone.
  ~BasicSceneManager() override = default;

  void OnInjected() override { AtticMediator->SetAtticData(false, AtticModel->AtticSlots(), AtticModel->Storage()); }

  engine::Event<Teleport>& OnTeleportStarted() override { return onTeleportStarted_; }
  engine::Event<Teleport>& OnTeleportComplete() override { return onTeleportComplete_; }

  void LoadLastPlayerScene() override {
    Teleport last = PlayerModel->LastVisitedTeleportName();
    // A stored value without a location (EMPTY, or one this build does not know) starts in the attic.
    if (!scene_switch::IsLocation(last)) last = Teleport::TELEPORT_ATTIC;
    LoadScene(last, scene_switch::kStartPoint);
  }

  void LoadScene(Teleport tpName, const std::string& spawnName) override {
    if (isInLoadProcess_) {
      engine::Log::Error(scene_switch::kBusyError);
      return;
    }
    if (!scene_switch::IsLocation(tpName)) {
      engine::Log::Error("[SceneManager] There is no location for the teleport " + core::EnumToString(tpName));
      return;
    }
    SaveController->SaveGame();
    previousLastVisited_ = PlayerModel->LastVisitedTeleportName();
    PlayerSpawnModel->TeleportTo = spawnName;
    PlayerModel->LastVisitedTeleportName(tpName);
    _currentTeleportAttempt = tpName;
    isInLoadProcess_ = true;
    FaderMediator->ShowFade(tpName == Teleport::TELEPORT_ATTIC ? ui::FadeType::Attic : ui::FadeType::Scene);
    FaderMediator->FadeComplete().Subscribe(FadeHandler());
  }

  void LoadFriendAttic(const attic::IAtticState* /*atticState*/) override {
    engine::Log::Error(scene_switch::kFriendAtticError);
  }

  Teleport CurrentScene() const override { return currentScene_; }
  bool IsInLoadProcess() const override { return isInLoadProcess_; }

 private:
  engine::Delegate<void()> FadeHandler() { return engine::MakeDelegate(this, &BasicSceneManager::OnFadeComplete); }

  void OnFadeComplete() {
    FaderMediator->FadeComplete().Unsubscribe(FadeHandler());
    engine::Log::Info("[SceneManager] OnTeleportStarted " + core::EnumToString(_currentTeleportAttempt));
    onTeleportStarted_.Raise(_currentTeleportAttempt);
    SaveController->SaveGame();
    CacheLinkSync::ClearCache();
    std::string sceneName;
    if (_currentTeleportAttempt == Teleport::TELEPORT_ATTIC) {
      sceneName = scene_switch::AtticSceneName(AtticModel->Level());
      AtticMediator->SetAtticData(false, AtticModel->AtticSlots(), AtticModel->Storage());
    } else {
      sceneName = std::string(*scene_switch::SceneName(_currentTeleportAttempt));
    }
    previousScene_ = currentScene_;
    currentScene_ = _currentTeleportAttempt;
    operation_ = engine::Engine::Current().GetSceneLoader().LoadSceneAsync(sceneName);
    if (!operation_) {
      OnLoadFailed(sceneName);
      return;
    }
    progress_ = AsyncOperationObservable::ToObservable(operation_)->Subscribe(
        [this](const float& progress) { FaderMediator->UpdateLoadingBar(progress); }, {},
        [this] { OnLoadComplete(); });
  }

  void OnLoadComplete() {
    auto operation = std::move(operation_);
    if (!operation->Succeeded()) {
      OnLoadFailed(operation->GetSceneName());
      return;
    }
    engine::Log::Info("[SceneManager] Loading... Complete 100%");
    isInLoadProcess_ = false;
    engine::Log::Info("[SceneManager] OnTeleportComplete " + core::EnumToString(currentScene_));
    onTeleportComplete_.Raise(currentScene_);
    FaderMediator->HideFade();
  }

  void OnLoadFailed(const std::string& sceneName) {
    engine::Log::Error("[SceneManager] The scene " + sceneName + " could not be loaded; staying in " +
                       core::EnumToString(previousScene_));
    currentScene_ = previousScene_;
    isInLoadProcess_ = false;
    // With no location loaded yet, the fresh profile's location is the one to come back to.
    const bool firstLoad = previousScene_ == Teleport::EMPTY;
    PlayerModel->LastVisitedTeleportName(firstLoad ? Teleport::TELEPORT_BUSSTOP : previousLastVisited_);
    const bool fallBack = firstLoad && _currentTeleportAttempt != Teleport::TELEPORT_BUSSTOP;
    onTeleportComplete_.Raise(currentScene_);
    FaderMediator->HideFade();
    if (fallBack && !isInLoadProcess_) LoadScene(Teleport::TELEPORT_BUSSTOP, scene_switch::kStartPoint);
  }

  engine::Event<Teleport> onTeleportStarted_;
  engine::Event<Teleport> onTeleportComplete_;
  Teleport _currentTeleportAttempt = Teleport::EMPTY;
  Teleport currentScene_ = Teleport::EMPTY;
  bool isInLoadProcess_ = false;
  Teleport previousScene_ = Teleport::EMPTY;
  Teleport previousLastVisited_ = Teleport::EMPTY;
  std::shared_ptr<engine::SceneLoadOperation> operation_;
  engine::ScopedSubscription progress_;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("SaveController", SaveController);
    d("FaderMediator", FaderMediator);
    d("PlayerModel", PlayerModel);
    d("AtticMediator", AtticMediator);
    d("AtticModel", AtticModel);
    d("PlayerSpawnModel", PlayerSpawnModel);
    core::di::Injectable::DeclareDependencies(d);
  }
};

}  // namespace app
