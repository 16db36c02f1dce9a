#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/field_binder.h"

namespace app {

// Logs its message once, when created: the packaged start scene carries one, so a run shows that the scene
// loaded.
class StartMessage final : public engine::Behaviour {
  void DeclareFields(engine::FieldSink& f) override {
    f("message", message);
    engine::Behaviour::DeclareFields(f);
  }

 public:
  std::string message;

 protected:
  void OnCreate() override;
};

}  // namespace app
