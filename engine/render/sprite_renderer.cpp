/*
 * Decides whether a sprite would show and adds the colour to the fields that the base renderer
 * declares.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/field_binder.h"
#include "engine/node.h"

namespace engine {

bool SpriteRenderer::IsShown() const {
  return IsAlive() && IsAttached() && IsEnabled() && GetNode().ActiveInHierarchy() && sprite_.Get() != nullptr;
}

void SpriteRenderer::DeclareFields(FieldSink& f) {
  f("color", color_);
  Renderer::DeclareFields(f);
}

}  // namespace engine
