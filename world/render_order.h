#pragma once

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/render/renderer.h"

namespace engine {
class FieldSink;
}  // namespace engine

namespace world {

// Sets its renderer's first material's render queue at scene start.
class RenderOrder final : public engine::Behaviour {
 public:
  int RenderQueue = 2000;
  int IndexShift = 0;

  void UpdateRenderQueue();

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void OnStart() override { UpdateRenderQueue(); }
};

// A mesh that only serves light baking: its renderer is off while the game runs.
class SimplifiedMesh final : public engine::Behaviour {
 public:
  engine::Ref<engine::Renderer> _renderer;
  bool _wasEnabled = false;

 protected:
  void OnCreate() override;
};

// Draws its box collider in the scene editor only.
class VisibleCollider final : public engine::Behaviour {};

}  // namespace world
