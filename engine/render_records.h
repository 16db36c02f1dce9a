#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/behaviour.h"
#include "engine/component.h"
#include "engine/material.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/ui/texture.h"

namespace engine {

// Render-side data of the headless engine: nothing is drawn, but the objects keep what a renderer would be
// given, so game code that sets meshes, materials (engine/material.h), bones and render targets can run and
// be checked. Textures are the interface toolkit's (engine/ui/texture.h). Assets (materials, meshes,
// textures) are shared by everyone who uses them, through std::shared_ptr.

class Mesh final : public Object {
 public:
  explicit Mesh(std::string name = {}) : name_(std::move(name)) {}
  const std::string& GetName() const { return name_; }

 private:
  std::string name_;
};

// A picture loaded from the packaged resources.
class Texture2D final : public ui::Texture {
 public:
  using ui::Texture::Texture;
};

enum class RenderTextureFormat : std::uint8_t { ARGB32 };

// A render target. It holds (pretend) GPU memory from Create to Release.
class RenderTexture final : public ui::Texture {
 public:
  RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
      : ui::Texture("RenderTexture", width, height), depthBits_(depthBits), format_(format) {}
  int GetDepth() const { return depthBits_; }
  RenderTextureFormat GetFormat() const { return format_; }
  bool IsCreated() const { return created_; }
  void Create() { created_ = true; }
  void Release() { created_ = false; }

 private:
  int depthBits_;
  RenderTextureFormat format_;
  bool created_ = false;
};

// A mesh deformed by a skeleton: the mesh, its materials and the bones (transforms) it follows.
class SkinnedMeshRenderer final : public Component {
 public:
  const std::shared_ptr<Mesh>& GetSharedMesh() const { return sharedMesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { sharedMesh_ = std::move(mesh); }
  // The list is returned and assigned as a whole, as the renderer would be given it.
  const std::vector<std::shared_ptr<Material>>& GetSharedMaterials() const { return sharedMaterials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) { sharedMaterials_ = std::move(materials); }
  // A slot may be empty (a bone that was not found).
  const std::vector<Ref<Transform>>& GetBones() const { return bones_; }
  void SetBones(std::vector<Ref<Transform>> bones) { bones_ = std::move(bones); }

 private:
  std::shared_ptr<Mesh> sharedMesh_;
  std::vector<std::shared_ptr<Material>> sharedMaterials_;
  std::vector<Ref<Transform>> bones_;
};

// A camera; with a target texture it renders into it instead of the screen.
class Camera final : public Behaviour {
 public:
  const std::shared_ptr<RenderTexture>& GetTargetTexture() const { return targetTexture_; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { targetTexture_ = std::move(texture); }

 private:
  std::shared_ptr<RenderTexture> targetTexture_;
};

}  // namespace engine
