#pragma once

#include "engine/behaviour.h"
#include "engine/color.h"

namespace engine {
class FieldSink;
}  // namespace engine

namespace world {

// Resets the highlight and unlit-colour globals to neutral, when enabled and when destroyed.
class LMControllerGlobalColor final : public engine::Behaviour {
 public:
  engine::Color _zeroColor{0.f, 0.f, 0.f, 0.f};
  engine::Color _oneColor{1.f, 1.f, 1.f, 1.f};

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void OnEnable() override { Reset(); }
  void OnDestroy() override { Reset(); }

 private:
  void Reset();
};

}  // namespace world
