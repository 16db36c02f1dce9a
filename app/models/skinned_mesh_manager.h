#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/render_records.h"

namespace app {

// On every heroine's template: the renderers that wear her costume and her hat.
class SkinnedMeshManager : public engine::Component {
 public:
  engine::Ref<engine::SkinnedMeshRenderer> bodyMeshRenderer;
  engine::Ref<engine::SkinnedMeshRenderer> headMeshRenderer;
};

}  // namespace app
