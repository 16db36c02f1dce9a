#pragma once

#include "engine/behaviour.h"
#include "engine/object.h"

namespace engine {
class Node;
}

namespace app {

// The scene after the version check: waits a second, then loads "_Start". Its references are set in the
// scene but the running game does not use them.
class LoadController : public engine::Behaviour {
 public:
  static constexpr float Delay = 1.f;
  static constexpr const char* StartScene = "_Start";

  void OnTryAgain() {}

  int TryCount = 10;
  engine::Ref<engine::Node> _taskManager;
  engine::Ref<engine::Node> _noConnectWindow;
  engine::Ref<engine::Node> _loader;
  engine::Ref<engine::Node> _tryAgain;

 protected:
  void OnStart() override;
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace app
