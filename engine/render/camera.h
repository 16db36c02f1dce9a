#pragma once

#include <vector>

#include "engine/behaviour.h"

namespace engine {

class Camera;

// A component that wants to know when a camera renders its node: called once per enabled camera whose
// culling mask holds the node's layer, on nodes that carry an enabled Renderer, in the frame's end-of-frame
// phase (cameras by ascending depth, then in the order they were enabled).
class ICameraRenderListener {
 public:
  virtual ~ICameraRenderListener() = default;
  virtual void OnCameraRender(Camera& camera) = 0;
};

// A camera of the rendering stand-in: nothing is drawn, but the render pass visits what each camera sees.
class Camera final : public Behaviour {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  // Layers the camera renders: bit n for layer n; -1 is every layer.
  int cullingMask = -1;
  // Cameras render in ascending depth.
  float depth = 0.f;

  bool Renders(int layer) const;

  // The first enabled camera tagged "MainCamera" of the current engine, or null.
  static Camera* GetMain();
  // The enabled cameras of the current engine in rendering order.
  static std::vector<Camera*> GetAllCameras();

 protected:
  void DeclareFields(FieldSink& f) override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
