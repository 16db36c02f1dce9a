/*
 * Moves a texture a little each frame by reading the main texture offset, adding speed times frame
 * time and writing it back. The material holds the running offset, so changing OffsetSpeed alters
 * the pace without a jump.
 */
#include "toolkit/base_texture_animator.h"

#include "engine/engine.h"
#include "engine/material.h"
#include "engine/node.h"
#include "engine/render/renderer.h"

namespace toolkit {

void BaseTextureAnimator::DeclareFields(engine::FieldSink& f) {
  f("OffsetSpeed", OffsetSpeed);
  engine::Behaviour::DeclareFields(f);
}

void BaseTextureAnimator::Update() {
  engine::Renderer* renderer = GetNode().GetComponent<engine::Renderer>();
  auto material = renderer ? renderer->GetMaterial() : nullptr;
  if (!material) return;
  const float dt = GetEngine().GetTime().deltaTime;
  // At speed 0.5, a 0.02 s frame adds 0.01.
  material->SetTextureOffset(engine::Material::kMainTexture,
                             material->GetTextureOffset(engine::Material::kMainTexture) + OffsetSpeed * dt);
}

}  // namespace toolkit
