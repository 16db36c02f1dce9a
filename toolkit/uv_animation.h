#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include <glm/vec2.hpp>

#include "engine/behaviour.h"
#include "engine/field_binder.h"
#include "engine/material.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace toolkit {

// Shows one cell of a texture laid out as a grid, chosen by a value of an animated node (its local x for this
// class): index = trunc(value x _posXScale + _indexOffset + 0.5), cells counted row by row from (0, 0), the
// texture's offset moved only when it changes by more than half a cell. Rows are not wrapped by the grid
// height. Without an animated node, or with a grid that is not at least 1 x 1, or without a renderer, it
// reports the fault once before its first frame and stays idle.
class UVAnimation : public engine::Behaviour {
 public:
  // Editor data.
  engine::Ref<engine::Transform> _animatedNode;
  std::int32_t _gridWidth = 4;
  std::int32_t _gridHeight = 4;
  float _posXScale = -100.f;
  std::int32_t _indexOffset = 0;
  std::string _texture = engine::Material::kMainTexture;

  // Set-up: the texture scale becomes one cell.
  void Start();
  // The grid step.
  void Update() override;

 protected:
  void OnStart() override { Start(); }
  void DeclareFields(engine::FieldSink& f) override;
  virtual float GetValue();

 private:
  glm::vec2 GetCellOffset(std::int32_t cellIndex) const;

  glm::vec2 _cellSize{0.f};
  std::shared_ptr<engine::Material> _material;
  glm::vec2 _prevOffset{0.f};
  bool _ready = false;
};

// The same, driven by one of nine transform attributes of the animated node.
class UVAnimationMulti : public UVAnimation {
 public:
  enum class AnimatedAttribute : std::int32_t {
    TranslateX = 0, TranslateY = 1, TranslateZ = 2,
    RotateX = 3, RotateY = 4, RotateZ = 5,
    ScaleX = 6, ScaleY = 7, ScaleZ = 8,
  };

  AnimatedAttribute _attribute = AnimatedAttribute::TranslateX;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  // Positions and scales by coordinate, rotations as local Euler angles in degrees (0 to 360); any other
  // value reads the local x.
  float GetValue() override;
};

std::span<const engine::EnumName<UVAnimationMulti::AnimatedAttribute>> FieldEnumNames(
    UVAnimationMulti::AnimatedAttribute*);

}  // namespace toolkit
