#pragma once

#include <glm/glm.hpp>

#include "engine/behaviour.h"
#include "engine/event.h"

namespace world {

// The heroine's body in a location as character control sees it: where she is and what she reports.
class IPlayerAgent {
 public:
  virtual ~IPlayerAgent() = default;
  // Movement started or its direction changed; movement stopped; plant cutting finished.
  virtual engine::Event<>& Moved() = 0;
  virtual engine::Event<>& Stopped() = 0;
  virtual engine::Event<>& CutPlantProgressComplete() = 0;
  // The heroine's world position; zero once her object is gone, and writes are then ignored.
  virtual glm::vec3 CurrentWorldPosition() const = 0;
  virtual void CurrentWorldPosition(const glm::vec3& position) = 0;
};

// The component on the root of the heroine's object in a location.
class PlayerAgent final : public engine::Behaviour, public IPlayerAgent {
 public:
  engine::Event<>& Moved() override { return moved_; }
  engine::Event<>& Stopped() override { return stopped_; }
  engine::Event<>& CutPlantProgressComplete() override { return cutPlantProgressComplete_; }
  glm::vec3 CurrentWorldPosition() const override;
  void CurrentWorldPosition(const glm::vec3& position) override;

 private:
  engine::Event<> moved_;
  engine::Event<> stopped_;
  engine::Event<> cutPlantProgressComplete_;
};

}  // namespace world
