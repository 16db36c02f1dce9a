#pragma once

#include <glm/vec4.hpp>

#include "core/di/injectable.h"
#include "engine/color.h"
#include "engine/object.h"
#include "engine/render/camera.h"

namespace world {

// The vegetation shaders' global wind, translucency and shadow values, and the main camera's cull distances
// for the tree and detail layers, set once when the container builds it. Container singleton.
class WindSetupCS : public core::di::Injectable, public core::di::IDependent {
 public:
  static constexpr int kTreeLayer = 8;
  static constexpr int kMediumDetailsLayer = 9;

  engine::Color VertexLitTranslucencyColor{0.73f, 0.85f, 0.4f, 1.f};
  float ShadowStrength = 0.8f;
  glm::vec4 _wind{0.1f, 0.1f, 0.1f, 0.07f};
  // Editable, not applied.
  float _windFrequency = 2.f;
  float _grassWindFrequency = 2.f;
  float _treeDistance = 200.f;
  float _mediumDetailsDistance = 45.f;

  engine::Ref<engine::Camera> Camera;

  void OnInjected() override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("Camera", Camera);
    core::di::Injectable::DeclareDependencies(d);
  }
};

}  // namespace world
