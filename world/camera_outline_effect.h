#pragma once

#include <memory>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/render/shader.h"

namespace engine {
class Node;
}

namespace world {

// On a camera: a second camera under it draws the heroine's outline layer (10) again over the picture, with
// the outline shader in place of every shader tagged "PlayerOutline".
class CameraOutlineEffect final : public engine::Behaviour {
 public:
  static constexpr int kOutlineMask = 1024;
  static constexpr const char* kOutlineShader = "Custom/PlayerOutline";
  static constexpr const char* kOutlineTag = "PlayerOutline";

  engine::Camera* OutlineCamera() const { return outlineCamera_.Get(); }
  const std::shared_ptr<engine::Shader>& OutLineShader() const { return outLineShader_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::Node> outlineNode_;
  engine::Ref<engine::Camera> outlineCamera_;
  std::shared_ptr<engine::Shader> outLineShader_;
};

}  // namespace world
