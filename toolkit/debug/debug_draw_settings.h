#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/material.h"
#include "engine/render/shader.h"

namespace toolkit {

// Scene data for DebugDraw: a material to draw with, or a shader to make one from. No behaviour.
class DebugDrawSettings : public engine::Component {
 public:
  std::shared_ptr<engine::Shader> Shader;
  std::shared_ptr<engine::Material> Material;
};

}  // namespace toolkit
