#pragma once

#include <map>
#include <memory>
#include <vector>

#include "app/state/save_controller.h"
#include "core/di/injectable.h"
#include "world/i_interactive_objects_manager.h"

namespace world {

// The tappable objects until their own manager is registered: the saved visible and active flags (a
// missing key is added, visible for characters) and the scripts' tap listeners. No location object
// registers with it, so a forced tap finds nothing; Click stands for a tap within reach.
class DefaultInteractiveObjectsManager final : public core::di::Injectable,
                                               public core::di::IDependent,
                                               public IInteractiveObjectsManager {
 public:
  std::shared_ptr<app::ISaveController> SaveController;

  void OnInjected() override;

  void SubscribeClickListener(InteractiveObjectID id, ClickHandler handler) override;
  void UnsubscribeClickListener(InteractiveObjectID id, const ClickHandler& handler) override;
  void ForceClick(InteractiveObjectID, bool) override {}
  // An id without a saved flag: the error "Can't find interactive object with ID=<name>".
  void SetIsVisible(InteractiveObjectID id, bool visible) override;

  // A tap on the object: the first listener takes it while the object is active.
  void Click(InteractiveObjectID id);
  std::size_t ListenerCount(InteractiveObjectID id) const;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  app::GameState* State();
  void SetIsActive(InteractiveObjectID id, bool active);

  std::map<InteractiveObjectID, std::vector<ClickHandler>> listeners_;
};

}  // namespace world
