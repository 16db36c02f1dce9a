/*
 * Ties text names to engine component classes in the component registry. It is one flat run of
 * Register calls, each pairing a type with its string, and it keeps no state of its own.
 */
#include "engine/stand_in_components.h"

#include "engine/audio/sound_manager.h"
#include "engine/colliders.h"
#include "engine/component_registry.h"
#include "engine/layer_collision_rules.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/particles.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/renderer.h"
#include "engine/render/shadow_projector.h"
#include "engine/render/sprite_renderer.h"
#include "engine/spline_follower.h"

namespace engine {

// The string is the key that scene and template files carry, so changing one breaks the match with
// files already written. Keys leave out the namespace: nav::NavMeshSurface is plain
// "NavMeshSurface". A new component type needs its own line here before files can name it.
void RegisterStandInComponents() {
  ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
  ComponentRegistry::Register<Camera>("Camera");
  ComponentRegistry::Register<Renderer>("Renderer");
  ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
  ComponentRegistry::Register<BoxCollider>("BoxCollider");
  ComponentRegistry::Register<SphereCollider>("SphereCollider");
  ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
  ComponentRegistry::Register<SoundManager>("SoundManager");
  ComponentRegistry::Register<ShadowProjector>("ShadowProjector");
  ComponentRegistry::Register<nav::NavMeshSurface>("NavMeshSurface");
  ComponentRegistry::Register<nav::NavMeshObstacle>("NavMeshObstacle");
  ComponentRegistry::Register<Light>("Light");
  ComponentRegistry::Register<ReflectionProbe>("ReflectionProbe");
  ComponentRegistry::Register<LightProbeGroup>("LightProbeGroup");
  ComponentRegistry::Register<SceneLighting>("SceneLighting");
  ComponentRegistry::Register<SplineFollower>("SplineFollower");
  ComponentRegistry::Register<LayerCollisionRules>("LayerCollisionRules");
}

}  // namespace engine
