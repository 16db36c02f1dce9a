#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/scenes/scene_manager.h"
#include "app/state/teleport.h"
#include "engine/event.h"

namespace world::testing {

// A scene manager whose teleports the test raises; it records the loads asked of it.
class FakeSceneManager final : public app::ISceneManager {
 public:
  engine::Event<app::Teleport>& OnTeleportStarted() override { return started_; }
  engine::Event<app::Teleport>& OnTeleportComplete() override { return complete_; }
  void LoadLastPlayerScene() override {}
  void LoadScene(app::Teleport teleport, const std::string& spawnName) override { loads.emplace_back(teleport, spawnName); }
  void LoadFriendAttic(const attic::IAtticState*) override {}
  app::Teleport CurrentScene() const override { return current; }
  bool IsInLoadProcess() const override { return false; }

  // One whole teleport, as the scene switch raises it; the current location names it from the start.
  void Arrive(app::Teleport to) {
    current = to;
    started_.Raise(to);
    complete_.Raise(to);
  }
  void Start(app::Teleport to) {
    current = to;
    started_.Raise(to);
  }
  void Complete(app::Teleport to) { complete_.Raise(to); }

  app::Teleport current = app::Teleport::EMPTY;
  std::vector<std::pair<app::Teleport, std::string>> loads;

 private:
  engine::Event<app::Teleport> started_;
  engine::Event<app::Teleport> complete_;
};

}  // namespace world::testing
