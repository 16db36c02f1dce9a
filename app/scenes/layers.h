#pragma once

#include <string>

namespace app {

// A named layer of the project, resolved against the engine's layer table on first use.
class Layer {
 public:
  explicit Layer(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  const std::string& ToString() const { return name_; }
  // The engine's number for the name; -1, with the error "No layer specified for <name>", when the project
  // has no such layer.
  int LayerIndex();
  // 1 << LayerIndex(); 0 for a layer the project does not have.
  int Mask();

 private:
  void Init();

  std::string name_;
  int index_ = -1;
  int mask_ = 0;
  bool inited_ = false;
};

// The game's layers; the engine project's layer names must match these.
struct Layers {
  static inline Layer IgnoreRaycast{"Ignore Raycast"};
  static inline Layer Water{"Water"};
  static inline Layer Default{"Default"};
  static inline Layer Static{"Static"};
  static inline Layer ClickEvent{"ClickEvent"};
  static inline Layer Navigation{"Navigation"};
  static inline Layer Obstacle{"Obstacle"};
  static inline Layer UI{"UI"};
  static inline Layer UI3D{"3DUI"};
  static inline Layer CameraAdjustment{"CameraAdjustment"};
  static inline Layer CameraFade{"CameraFade"};
  static inline Layer Player{"Player"};
  static inline Layer Player_LP{"Player_LP"};

  // The mask taps are cast with onto clickable objects.
  static int ClickMask() { return ClickEvent.Mask(); }
};

}  // namespace app
