/*
 * Collects the points below its node once, then on request picks one at random among those open to
 * a given heroine. The pick reserves nothing: a point counts as taken only when its Character is
 * set, so two requests in a row can return the same point.
 */
#include "attic/heroines/point_of_interest_controller.h"

#include <algorithm>

#include "core/enumerable_extensions.h"
#include "engine/node.h"

namespace attic {

void PointOfInterestController::OnCreate() {
  SceneObject::OnCreate();
  _pointsOfInterest.clear();
  for (PointOfInterest* point : GetNode().GetComponentsInChildren<PointOfInterest>(true))
    _pointsOfInterest.push_back(engine::Ref<PointOfInterest>::FromThis(point));
}

PointOfInterest* PointOfInterestController::NextPointOfInterest(world::CharacterType heroine) const {
  std::vector<PointOfInterest*> candidates;
  for (const auto& ref : _pointsOfInterest) {
    PointOfInterest* point = ref.Get();
    if (!point || point->Character() || point->Ignores(heroine)) continue;
    const auto& cluster = point->PoiClaster();
    const bool clusterFree = std::all_of(cluster.begin(), cluster.end(), [](const engine::Ref<PointOfInterest>& member) {
      // A neighbour that no longer exists counts as free, and an empty cluster passes too.
      return !member.Get() || !member->Character();
    });
    if (clusterFree) candidates.push_back(point);
  }
  if (candidates.empty()) return nullptr;
  return core::EnumerableExtensions::RandomElement(candidates);
}

}  // namespace attic
