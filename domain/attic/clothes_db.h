#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/object.h"
#include "engine/render_records.h"

namespace attic {

// One costume or hat: a model with skinned meshes and the material it is worn with.
struct ClothesData {
  std::string Name;
  // The template node holding the clothes' skinned meshes.
  engine::Ref<engine::Node> ClothesModel;
  std::shared_ptr<engine::Material> ClothesMaterial;
};

// The clothes definitions, as the application shell reads them. The wardrobe's subsystem fills it.
class ClothesDB {
 public:
  std::vector<ClothesData> ClothesDatas;
};

}  // namespace attic
