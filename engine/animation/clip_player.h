#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/behaviour.h"
#include "engine/time.h"
#include "engine/field_binder.h"

namespace engine {

// What a legacy clip does at its end: Once stops and rewinds to 0, Loop starts over, ClampForever holds
// the last pose and keeps playing.
enum class WrapMode : std::uint8_t { Once, Loop, ClampForever };
std::span<const EnumName<WrapMode>> FieldEnumNames(WrapMode*);

// The node properties a clip can animate.
enum class ClipProperty : std::uint8_t {
  LocalPositionX, LocalPositionY, LocalPositionZ,
  LocalScaleX, LocalScaleY, LocalScaleZ,
  LocalEulerX, LocalEulerY, LocalEulerZ,
};
std::span<const EnumName<ClipProperty>> FieldEnumNames(ClipProperty*);

struct ClipCurve {
  ClipProperty property = ClipProperty::LocalPositionX;
  // Value by clip time in seconds.
  AnimationCurve curve;
  // File form: {"property": "LocalPositionY", "curve": {"keys": [...]}}.
  void DeclareFields(FieldSink& f);
};

// A legacy animation clip: a length, a wrap mode and curves over the node's own transform.
struct AnimationClip {
  std::string name;
  float length = 1.f;
  WrapMode wrapMode = WrapMode::Once;
  std::vector<ClipCurve> curves;
  // File form: {"name", "length", "wrapMode": "Once" | "Loop" | "ClampForever", "curves": [...]}.
  void DeclareFields(FieldSink& f);
};

// The playback state of one clip of a player.
class ClipState {
 public:
  explicit ClipState(std::shared_ptr<const AnimationClip> clip);

  const std::string& GetName() const { return clip_->name; }
  const AnimationClip& GetClip() const { return *clip_; }
  float GetLength() const { return clip_->length; }

  // Seconds since the clip's start.
  float time = 0.f;
  float speed = 1.f;
  float weight = 1.f;
  // A playing state is enabled.
  bool enabled = false;
  WrapMode wrapMode;

  // time / length (0 for a clip without length).
  float GetNormalizedTime() const;
  void SetNormalizedTime(float normalizedTime);

 private:
  std::shared_ptr<const AnimationClip> clip_;
};

// The legacy clip player: named clip states, one of them the default clip. Playing a state enables it
// (and stops the others); the animation phase advances the enabled states by frame time x speed, applies
// their wrap modes and writes their curves onto the node (states in order, the later one winning).
//
// File fields: "clips" (the clips themselves, in state order) and "clip" (the default clip's name).
class ClipPlayer : public Behaviour {
 public:
  ClipPlayer() = default;
  ~ClipPlayer() override;

  // Adds a state for the clip (replacing one of the same name); the first clip added becomes the default.
  ClipState& AddClip(std::shared_ptr<const AnimationClip> clip);
  // The default clip's name; empty for none.
  const std::string& GetClipName() const { return defaultClip_; }
  // False (and nothing changes) when the player has no state of that name.
  bool SetClip(std::string_view name);

  // Null when there is no state of that name.
  ClipState* GetState(std::string_view name);
  const ClipState* GetState(std::string_view name) const;
  int GetStateCount() const { return static_cast<int>(states_.size()); }
  // Throws std::out_of_range for a bad index.
  ClipState& GetStateAt(int index);

  // Plays the default clip; false when there is none.
  bool Play();
  // Enables the state with weight 1, keeping its time, and stops every other state; false for an unknown name.
  bool Play(std::string_view name);
  // Disables and rewinds every state.
  void Stop();
  void Stop(std::string_view name);
  bool IsPlaying() const;
  bool IsPlaying(std::string_view name) const;

  // Writes the curves of the enabled states at their current times onto the node, once.
  void Sample();

  // One playback step of `deltaTime` seconds of game time (the animation phase calls it).
  void Advance(float deltaTime);
  static constexpr const char* kModuleName = "ClipPlayers";
  static float FrameDelta(const Time& time) { return time.deltaTime; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void DeclareFields(FieldSink& f) override;

 private:
  static float WrappedTime(const ClipState& state);
  void Apply(const ClipState& state);

  std::vector<ClipState> states_;
  std::string defaultClip_;
};

}  // namespace engine
