#pragma once

#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/object.h"
#include "toolkit/animation/fx_container.h"
#include "toolkit/animation/i_animation_event.h"

namespace toolkit {

// A composite visual effect: plays an entry of an effect container on the event's mount points, and stops
// it at TimeToStop and on leaving the state. Mount point 0 is MountPoint; the further slots follow the
// count of the container's entry.
class CompositeFXEvent : public AnimationEventBase {
 public:
  CompositeFXEvent() : _mountPoints(1) {}

  const std::string& FXName() const { return _fxName; }
  void SetFXName(std::string name) { _fxName = std::move(name); }
  const engine::Ref<engine::Node>& MountPoint() const { return _mountPoint; }
  void SetMountPoint(engine::Ref<engine::Node> mountPoint) { _mountPoint = std::move(mountPoint); }
  bool IsPlaying() const { return _playing; }

  // The container's count for FXName; 1 without a container.
  int MountPointsCount() const;
  // Slot 0 is MountPoint; another index first sizes the slots to MountPointsCount. An index outside the
  // slots is reported and gives none (or sets nothing).
  engine::Ref<engine::Node> GetMountPoint(int idx);
  void SetMountPoint(int idx, engine::Ref<engine::Node> obj);

  void Enter() override {}
  // Plays FXName on the mount points; without a container it is reported (once) and nothing plays.
  void Play() override;
  // Only when playing.
  void Stop() override;
  void Leave() override { Stop(); }

  engine::Ref<toolkit::FXContainer> FXContainer;

 private:
  void FitSlots();

  std::string _fxName;
  engine::Ref<engine::Node> _mountPoint;
  std::vector<engine::Ref<engine::Node>> _mountPoints;
  bool _playing = false;
  bool _reportedNoContainer = false;
};

}  // namespace toolkit
