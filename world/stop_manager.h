#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"

namespace engine {
class FieldSink;
class Node;
}  // namespace engine

namespace world {

// One stop point of a lane: a control point of the cars' path.
class PathPointView final : public engine::Behaviour {
 public:
  engine::Ref<engine::Node> Point;
  bool IsBusy = false;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

// Hands out a lane's stop points in list order while the heroine is on the crossing.
class StopManager final : public engine::Behaviour {
 public:
  std::vector<engine::Ref<PathPointView>> _stopPointList;

  // The first free point; the first entry's point when all are busy; null without entries.
  engine::Node* GetFreePoint() const;
  void SetPointBusy(const engine::Node* point);
  void SetAllPointFree();

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace world
