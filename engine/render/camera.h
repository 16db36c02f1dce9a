#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/behaviour.h"
#include "engine/color.h"
#include "engine/vector_math.h"

namespace engine {

class Camera;
class RenderTexture;
class Shader;

// What a camera clears its picture to before it draws.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A component on a camera's node that turns screen points into rays its own way (a perspective package);
// callers that pick through a camera use it instead of the camera's own conversion when present.
class IScreenRayProvider {
 public:
  virtual ~IScreenRayProvider() = default;
  virtual Ray ScreenPointToRay(const glm::vec3& screenPoint) const = 0;
};

// A component that wants to know when a camera renders its node: called once per enabled camera whose
// culling mask holds the node's layer, on nodes that carry an enabled Renderer, in the frame's end-of-frame
// phase (cameras by ascending depth, then in the order they were enabled).
class ICameraRenderListener {
 public:
  virtual ~ICameraRenderListener() = default;
  virtual void OnCameraRender(Camera& camera) = 0;
};

// A camera of the rendering stand-in: nothing is drawn, but the render pass visits what each camera sees.
// Its projection is a perspective one over the whole screen, looking along its node's +Z from the node's
// world position (the node's scale plays no part). Viewport points run 0..1 from the bottom left, screen
// points in pixels; a point's z is its depth along the camera's forward.
class Camera final : public Behaviour {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";
  static constexpr int kLayerCount = 32;

  // Layers the camera renders: bit n for layer n; -1 is every layer.
  int cullingMask = -1;
  // Cameras render in ascending depth.
  float depth = 0.f;
  // With a target the camera renders into it instead of the screen (engine/render_records.h).
  std::shared_ptr<RenderTexture> targetTexture;
  // Vertical, in degrees.
  float fieldOfView = 60.f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 0.f};
  // Per layer, the distance beyond which the layer is not drawn; 0 uses the far plane.
  std::array<float, kLayerCount> layerCullDistances{};

  bool Renders(int layer) const;

  // Width / height: the value set, else the screen's (or the target's) at the time of asking.
  float GetAspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_ = 0.f; }
  bool HasAspectSet() const { return aspect_ > 0.f; }

  // Draws every object whose shader carries the tag with `shader` instead (the stand-in only records it).
  void SetReplacementShader(std::shared_ptr<Shader> shader, std::string replacementTag);
  void ResetReplacementShader();
  const std::shared_ptr<Shader>& GetReplacementShader() const { return replacementShader_; }
  const std::string& GetReplacementTag() const { return replacementTag_; }

  // The ray from the near plane through a viewport point (z is not used).
  Ray ViewportPointToRay(const glm::vec3& viewportPoint) const;
  // The same through a point in pixels.
  Ray ScreenPointToRay(const glm::vec3& screenPoint) const;
  // The exact inverses: (x, y) on the viewport or the screen, z the depth along the forward.
  glm::vec3 WorldToViewportPoint(const glm::vec3& worldPoint) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;
  // The pixel size of what the camera draws into: its target's, else the screen's.
  glm::vec2 PixelSize() const;

  // The first enabled camera tagged "MainCamera" of the current engine, or null.
  static Camera* GetMain();
  // The enabled cameras of the current engine in rendering order.
  static std::vector<Camera*> GetAllCameras();

 protected:
  void DeclareFields(FieldSink& f) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float TanHalfFov() const;

  float aspect_ = 0.f;
  std::shared_ptr<Shader> replacementShader_;
  std::string replacementTag_;
};

}  // namespace engine
