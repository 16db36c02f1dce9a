#pragma once

#include <memory>

#include "core/di/scene_object.h"
#include "engine/event.h"
#include "engine/object.h"
#include "world/action_tap_processor.h"
#include "world/i_interactive_object.h"
#include "world/i_interactive_objects_manager.h"

namespace engine {
class FieldSink;
class Node;
}  // namespace engine

namespace world {

// Makes a scene object an interactive object: its tap processor's taps are reported to the interactive
// objects' manager with the id and the object's own position; the manager shows, hides and marks it by the
// saved flags. A hidden object stays registered. The kinds derive from it and add their own start and
// destruction steps.
class InteractiveObject : public core::di::SceneObject, public IInteractiveObject {
 public:
  engine::Ref<engine::Node> _activeMark;
  InteractiveObjectID _id{};
  engine::Ref<ActionTapProcessor> _actionTapProcessor;

  std::shared_ptr<IInteractiveObjectsManager> InteractiveObjectsManager;

  engine::Event<InteractiveObjectID, glm::vec3>& Clicked() override { return clicked_; }
  InteractiveObjectID ID() const override { return _id; }
  glm::vec3 Position() const override;
  void SetIsVisible(bool visible) override;
  void SetIsActive(bool active) override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("InteractiveObjectsManager", InteractiveObjectsManager);
    core::di::SceneObject::DeclareDependencies(d);
  }

 private:
  void OnTap(engine::Node& tapped);
  engine::Ref<IInteractiveObject> Self();

  engine::Event<InteractiveObjectID, glm::vec3> clicked_;
};

}  // namespace world
