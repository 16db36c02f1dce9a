#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "app/models/player_model.h"
#include "core/di/scene_object.h"
#include "domain/attic/clothes_db.h"
#include "domain/world/character_type.h"
#include "engine/node.h"
#include "engine/render/camera.h"
#include "engine/render_records.h"

namespace app {

// The off-screen portrait of a dressed heroine for the profile and the clothes panels: a copy of her attic
// template under its own camera, rendered into a texture. It holds at most one copy and one target.
class RenderTextureManager : public core::di::SceneObject {
 public:
  std::shared_ptr<app::PlayerModel> PlayerModel;

  // Replaces the shown heroine and the target: a copy of her attic template under the camera, standing still,
  // dressed in the costume and hat; the camera is switched on and renders into a new target of
  // textureSize's whole parts. Null, with an error, when the template cannot be had.
  std::shared_ptr<engine::RenderTexture> CreateRenderTexture(world::CharacterType characterType,
                                                             const attic::ClothesData& costumeData,
                                                             const attic::ClothesData& hatData, glm::vec2 textureSize);
  // Releases the previous target and makes a new one: 16-bit depth, 8-bit ARGB colour.
  std::shared_ptr<engine::RenderTexture> GetRenderTexture(glm::vec2 textureSize);
  // Destroys the shown heroine at once, switches the camera off, detaches and releases the target.
  void RemoveRenderTexture();
  void ShowRenderTexture(bool state);
  static void ReleaseTexture(engine::RenderTexture* texture);

  engine::Node* CurrentPrefab() const { return currentPrefab_.Get(); }

  // Editor-set.
  engine::Ref<engine::Camera> _camera;
  glm::vec3 _characterPosition{0.0f};
  // Euler angles, degrees.
  glm::vec3 _characterRotation{0.0f};

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("PlayerModel", PlayerModel);
    SceneObject::DeclareDependencies(d);
  }

 private:
  engine::Ref<engine::Node> currentPrefab_;
  std::shared_ptr<engine::RenderTexture> _renderTexture;
};

}  // namespace app
