#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/object.h"
#include "engine/render/renderer.h"
#include "engine/transform.h"
#include "engine/ui/texture.h"

namespace engine {

// Skinned meshes and render targets of the rendering stand-in: nothing is drawn, but the objects keep what a
// renderer would be given (meshes, materials, bones, targets), so game code that dresses a skeleton or renders
// into a texture can run and be checked. Meshes and textures are shared assets (std::shared_ptr).

class Mesh final : public Object {
 public:
  explicit Mesh(std::string name = {}) : name_(std::move(name)) {}
  const std::string& GetName() const { return name_; }

 private:
  std::string name_;
};

// A render target, holding (pretend) GPU memory from Create to Release.
class RenderTexture final : public ui::Texture {
 public:
  RenderTexture(int width, int height, int depthBits, ui::TextureFormat format)
      : ui::Texture("RenderTexture", width, height, format), depthBits_(depthBits) {}
  bool Is2D() const override { return false; }
  int GetDepth() const { return depthBits_; }
  bool IsCreated() const { return created_; }
  void Create() { created_ = true; }
  void Release() { created_ = false; }

 private:
  int depthBits_;
  bool created_ = false;
};

// A mesh deformed by a skeleton: its materials (those of Renderer), the mesh and the bones (transforms) it
// follows.
class SkinnedMeshRenderer final : public Renderer {
 public:
  const std::shared_ptr<Mesh>& GetSharedMesh() const { return sharedMesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { sharedMesh_ = std::move(mesh); }
  // A slot may be empty (a bone that was not found).
  const std::vector<Ref<Transform>>& GetBones() const { return bones_; }
  void SetBones(std::vector<Ref<Transform>> bones) { bones_ = std::move(bones); }

 private:
  std::shared_ptr<Mesh> sharedMesh_;
  std::vector<Ref<Transform>> bones_;
};

}  // namespace engine
