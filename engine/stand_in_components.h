#pragma once

namespace engine {

// Registers the component types of the particle, rendering, collider, shadow, navigation and sound stand-ins
// with the component registry under their class names ("ParticleSystem", "Camera", "Renderer", "BoxCollider",
// "SphereCollider", "CapsuleCollider", "SoundManager", "ShadowProjector", "NavMeshSurface",
// "NavMeshObstacle"), so scene and template files may carry them. Call once at start-up; again is harmless.
void RegisterStandInComponents();

}  // namespace engine
