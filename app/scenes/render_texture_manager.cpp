/*
 * Builds a posed, dressed copy of a heroine under a dedicated camera and has that camera draw into
 * a texture for the interface. CreateRenderTexture drops the earlier copy, makes and dresses the
 * new one, and only then replaces the target through GetRenderTexture. RemoveRenderTexture undoes
 * all of it, while ShowRenderTexture merely pauses or resumes the camera.
 */
#include "app/scenes/render_texture_manager.h"

#include "app/models/skinned_mesh_manager.h"
#include "app/models/skinned_mesh_tools.h"
#include "domain/attic/i_character_attic_agent.h"
#include "engine/animation/animator.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/templates.h"
#include "engine/vector_math.h"
#include "engine/world.h"

namespace app {
void RenderTextureManager::DeclareFields(engine::FieldSink& f) {
  f("_camera", _camera);
  f("_characterPosition", _characterPosition);
  f("_characterRotation", _characterRotation);
  SceneObject::DeclareFields(f);
}

std::shared_ptr<engine::RenderTexture> RenderTextureManager::CreateRenderTexture(world::CharacterType characterType,
                                                                                 const attic::ClothesData& costumeData,
                                                                                 const attic::ClothesData& hatData,
                                                                                 glm::vec2 textureSize) {
  // Destroyed at once and not at the end of the frame, so that the old and new heroine are never
  // under the camera together.
  if (engine::Node* previous = currentPrefab_.Get()) engine::DestroyImmediate(previous);
  currentPrefab_.Reset();
  engine::Camera* camera = _camera.Get();
  engine::Node* prefab =
      PlayerModel ? PlayerModel->GetCharacterPrefab(characterType, world::CharacterPlace::Attic) : nullptr;
  // A missing player model ends here too, as it leaves the template null. The previous copy is
  // already gone by now, but the camera and its target are left as they were.
  if (!camera || !prefab) {
    engine::Log::Error("[RenderTextureManager] No camera or no attic template for " +
                       core::EnumToString(characterType));
    return nullptr;
  }
  // Made a child of the camera's node, so the position and rotation set below are relative to the
  // camera.
  engine::Node* copy = engine::Instantiate(*prefab, &camera->GetNode());
  if (!copy) return nullptr;
  currentPrefab_ = engine::Ref<engine::Node>::FromThis(copy);
  engine::Transform& transform = copy->GetTransform();
  transform.SetLocalPosition(_characterPosition);
  transform.SetLocalRotation(engine::Euler(_characterRotation));
  transform.SetLocalScale(glm::vec3(1.0f));

  // The copy stands still: no walking behaviour, and no animator to move it by root motion or to run the
  // attic's hooks, removed before its first evaluation.
  if (auto* agent = copy->GetComponent<attic::ICharacterAtticAgent>())
    engine::DestroyImmediate(dynamic_cast<engine::Object*>(agent));
  if (auto* animator = copy->GetComponent<engine::Animator>()) engine::DestroyImmediate(animator);

  // The body renderer takes the costume and the head renderer the hat. A model or a material alone
  // is enough for an item to be put on.
  if (auto* manager = copy->GetComponent<SkinnedMeshManager>()) {
    for (auto [renderer, clothes] : {std::pair{manager->bodyMeshRenderer.Get(), &costumeData},
                                     std::pair{manager->headMeshRenderer.Get(), &hatData}}) {
      // An item the catalogue lacks comes as an empty record: that part stays undressed.
      if (renderer && (clothes->ClothesModel || clothes->ClothesMaterial))
        SkinnedMeshTools::Dress(*renderer, clothes->ClothesModel.Get(), clothes->ClothesMaterial, transform);
    }
  }

  camera->GetNode().SetActive(true);
  // This releases the texture returned by the previous call, even if a caller still holds it.
  auto target = GetRenderTexture(textureSize);
  camera->targetTexture = target;
  return target;
}

std::shared_ptr<engine::RenderTexture> RenderTextureManager::GetRenderTexture(glm::vec2 textureSize) {
  // Released explicitly, since replacing the pointer would not free the target while someone else
  // shares it.
  ReleaseTexture(_renderTexture.get());
  // The casts drop fractions: 256.9 by 128.2 becomes 256 by 128.
  _renderTexture = std::make_shared<engine::RenderTexture>(static_cast<int>(textureSize.x),
                                                           static_cast<int>(textureSize.y), 16,
                                                           engine::ui::TextureFormat::ARGB32);
  _renderTexture->Create();
  return _renderTexture;
}

void RenderTextureManager::RemoveRenderTexture() {
  // Each step copes with having nothing to do, so this may be called before any portrait was made
  // or twice in a row.
  if (engine::Node* shown = currentPrefab_.Get()) engine::DestroyImmediate(shown);
  currentPrefab_.Reset();
  if (engine::Camera* camera = _camera.Get()) {
    camera->GetNode().SetActive(false);
    // Detached before the release below, so the camera does not keep a released target.
    camera->targetTexture = nullptr;
  }
  ReleaseTexture(_renderTexture.get());
  _renderTexture.reset();
}

void RenderTextureManager::ShowRenderTexture(bool state) {
  // The copy and the target are kept, so showing the portrait again needs no rebuilding.
  if (engine::Camera* camera = _camera.Get()) camera->GetNode().SetActive(state);
}

void RenderTextureManager::ReleaseTexture(engine::RenderTexture* texture) {
  if (texture && texture->IsCreated()) texture->Release();
}

}  // namespace app
