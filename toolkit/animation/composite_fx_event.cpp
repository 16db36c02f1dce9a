/*
 * Ties one named effect of an effect container to animation events. Slot 0 lives in its own field
 * and is copied into the slot list when playing starts, while access to another slot first fits
 * the list to the container's count.
 */
#include "toolkit/animation/composite_fx_event.h"

#include "engine/log.h"

namespace toolkit {

int CompositeFXEvent::MountPointsCount() const {
  const toolkit::FXContainer* container = FXContainer.Get();
  return container ? container->GetMountPointsCount(_fxName) : 1;
}

void CompositeFXEvent::FitSlots() {
  // Resizing keeps nodes already set and drops those past a smaller count. A count below 1 is
  // skipped, so element 0, which Play writes unchecked, exists at all times.
  const int count = MountPointsCount();
  if (count >= 1 && static_cast<int>(_mountPoints.size()) != count) _mountPoints.resize(static_cast<std::size_t>(count));
}

engine::Ref<engine::Node> CompositeFXEvent::GetMountPoint(int idx) {
  if (idx == 0) return _mountPoint;
  FitSlots();
  if (idx < 0 || idx >= static_cast<int>(_mountPoints.size())) {
    engine::Log::Error("Mount point " + std::to_string(idx) + " of '" + _fxName + "' is out of range");
    return {};
  }
  return _mountPoints[static_cast<std::size_t>(idx)];
}

void CompositeFXEvent::SetMountPoint(int idx, engine::Ref<engine::Node> obj) {
  if (idx == 0) {
    _mountPoint = std::move(obj);
    return;
  }
  FitSlots();
  if (idx < 0 || idx >= static_cast<int>(_mountPoints.size())) {
    engine::Log::Error("Mount point " + std::to_string(idx) + " of '" + _fxName + "' is out of range");
    return;
  }
  _mountPoints[static_cast<std::size_t>(idx)] = std::move(obj);
}

void CompositeFXEvent::Play() {
  toolkit::FXContainer* container = FXContainer.Get();
  if (!container) {
    if (!_reportedNoContainer)
      engine::Log::Error("No effect container to play '" + _fxName + "' of \"" + AnimationName() + "\"");
    _reportedNoContainer = true;
    return;
  }
  _mountPoints[0] = _mountPoint;
  container->Play(_fxName, _mountPoints);
  _playing = true;
}

void CompositeFXEvent::Stop() {
  if (!_playing) return;
  // Cleared before the container is called, so a second Stop, such as Leave after TimeToStop,
  // returns early.
  _playing = false;
  if (toolkit::FXContainer* container = FXContainer.Get()) container->Stop(_fxName);
}

}  // namespace toolkit
