/*
 * Steps a material's texture offset through the cells of a grid, following a value read from
 * another node. Start checks the set-up, scales the texture to one cell and sets _ready; until
 * that succeeds Update does nothing. Each Update takes GetValue, turns it into a cell index and
 * then an offset, and writes to the material only when the cell has changed. UVAnimationMulti
 * overrides GetValue alone to choose the source, so the stepping is shared.
 */
#include "toolkit/uv_animation.h"

#include <cmath>
#include <limits>

#include "engine/log.h"
#include "engine/node.h"
#include "engine/render/renderer.h"

namespace toolkit {
namespace {

using Attribute = UVAnimationMulti::AnimatedAttribute;

constexpr engine::EnumName<Attribute> kAttributeNames[] = {
    {"TranslateX", Attribute::TranslateX}, {"TranslateY", Attribute::TranslateY},
    {"TranslateZ", Attribute::TranslateZ}, {"RotateX", Attribute::RotateX},
    {"RotateY", Attribute::RotateY},       {"RotateZ", Attribute::RotateZ},
    {"ScaleX", Attribute::ScaleX},         {"ScaleY", Attribute::ScaleY},
    {"ScaleZ", Attribute::ScaleZ}};

// Truncation toward zero; values an int32 cannot hold saturate (and NaN gives 0) instead of being undefined.
std::int32_t TruncateToInt(float value) {
  // NaN fails both comparisons below and would otherwise reach the cast.
  if (std::isnan(value)) return 0;
  // The bound is 2^31 because a float can't hold 2147483647 exactly; from 2^31 upwards the cast
  // would be out of range.
  if (value >= 2147483648.f) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483648.f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

}  // namespace

// The pointer is never read; its type alone selects this overload for the enum.
std::span<const engine::EnumName<Attribute>> FieldEnumNames(Attribute*) { return kAttributeNames; }

void UVAnimation::DeclareFields(engine::FieldSink& f) {
  f("_animatedNode", _animatedNode);
  f("_gridWidth", _gridWidth);
  f("_gridHeight", _gridHeight);
  f("_posXScale", _posXScale);
  f("_indexOffset", _indexOffset);
  f("_texture", _texture);
  engine::Behaviour::DeclareFields(f);
}

void UVAnimation::Start() {
  // Cleared first, so that a repeated Start that fails leaves Update idle and not running on old
  // set-up.
  _ready = false;
  if (!_animatedNode) {
    engine::Log::Error("Animated node not set!", this);
    return;
  }
  // A grid without cells would divide by zero at every step.
  if (_gridWidth <= 0 || _gridHeight <= 0) {
    engine::Log::Error("[UVAnimation] '" + GetNode().GetName() + "': the grid must be at least 1 x 1, it is " +
                           std::to_string(_gridWidth) + " x " + std::to_string(_gridHeight),
                       this);
    return;
  }
  engine::Renderer* renderer = GetNode().GetComponent<engine::Renderer>();
  _material = renderer ? renderer->GetMaterial() : nullptr;
  if (!_material) {
    engine::Log::Error("[UVAnimation] '" + GetNode().GetName() + "' has no renderer with a material", this);
    return;
  }
  // A 4 x 4 grid gives a cell of 0.25 x 0.25 of the texture.
  _cellSize = glm::vec2(1.f / static_cast<float>(_gridWidth), 1.f / static_cast<float>(_gridHeight));
  _material->SetTextureScale(_texture, _cellSize);
  // Starts from the material's real offset, so the first Update writes only if the wanted cell
  // differs from what is already shown.
  _prevOffset = _material->GetTextureOffset(_texture);
  _ready = true;
}

glm::vec2 UVAnimation::GetCellOffset(std::int32_t cellIndex) const {
  // With a width of 4, index 6 is row 1, column 2, so with 4 rows the offset is (0.5, 0.25). The
  // width can't be zero here because Start refused such a grid.
  const std::int32_t row = cellIndex / _gridWidth;
  const std::int32_t column = cellIndex - _gridWidth * row;
  return {_cellSize.x * static_cast<float>(column), _cellSize.y * static_cast<float>(row)};
}

void UVAnimation::Update() {
  // The node is tested again because it is a public field and may have been cleared since Start.
  if (!_ready || !_animatedNode) return;
  const float v = GetValue();
  // Adding 0.5 before truncating rounds a non-negative sum to the nearest cell: x = -0.05 with
  // scale -100 and no index offset gives 5.5, so cell 5.
  const std::int32_t index = TruncateToInt(v * _posXScale + static_cast<float>(_indexOffset) + 0.5f);
  const glm::vec2 offset = GetCellOffset(index);
  // Different cells lie at least one whole cell apart on some axis, so half a cell separates a
  // real step from rounding noise and spares the material a write on every frame.
  if (std::fabs(offset.x - _prevOffset.x) > _cellSize.x * 0.5f || std::fabs(offset.y - _prevOffset.y) > _cellSize.y * 0.5f) {
    _material->SetTextureOffset(_texture, offset);
    _prevOffset = offset;
  }
}

float UVAnimation::GetValue() { return _animatedNode->GetLocalPosition().x; }

void UVAnimationMulti::DeclareFields(engine::FieldSink& f) {
  f("_attribute", _attribute);
  UVAnimation::DeclareFields(f);
}

float UVAnimationMulti::GetValue() {
  // Dereferenced without a test: Update has checked the node before it calls GetValue.
  const engine::Transform& t = *_animatedNode;
  switch (_attribute) {
    case Attribute::TranslateX: return t.GetLocalPosition().x;
    case Attribute::TranslateY: return t.GetLocalPosition().y;
    case Attribute::TranslateZ: return t.GetLocalPosition().z;
    case Attribute::RotateX: return t.GetLocalEulerAngles().x;
    case Attribute::RotateY: return t.GetLocalEulerAngles().y;
    case Attribute::RotateZ: return t.GetLocalEulerAngles().z;
    case Attribute::ScaleX: return t.GetLocalScale().x;
    case Attribute::ScaleY: return t.GetLocalScale().y;
    case Attribute::ScaleZ: return t.GetLocalScale().z;
  }
  return t.GetLocalPosition().x;
}

}  // namespace toolkit
