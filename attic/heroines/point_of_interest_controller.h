#pragma once

#include <vector>

#include "attic/heroines/point_of_interest.h"
#include "core/di/scene_object.h"
#include "domain/world/character_type.h"
#include "engine/object.h"

namespace attic {

// The attic's points of interest (every one among its children) and the choice of a free one.
class PointOfInterestController final : public core::di::SceneObject {
 public:
  // A uniformly random point held by nobody, not ignoring the heroine, whose cluster is all free; null when
  // there is none.
  PointOfInterest* NextPointOfInterest(world::CharacterType heroine) const;
  const std::vector<engine::Ref<PointOfInterest>>& Points() const { return _pointsOfInterest; }

 protected:
  void OnCreate() override;

 private:
  std::vector<engine::Ref<PointOfInterest>> _pointsOfInterest;
};

}  // namespace attic
