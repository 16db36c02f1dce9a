/*
 * Plays clips by moving the time of each enabled state and writing its curves straight onto the
 * node's local transform. Advance steps the times and calls Apply, which maps a raw time into the
 * clip through WrappedTime; Sample calls Apply too but leaves the times alone. The default clip is
 * held by name, so it survives the replacement of its state.
 */
#include "engine/animation/clip_player.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/engine_module.h"
#include "engine/log.h"
#include "engine/transform.h"

namespace engine {
namespace {

constexpr EnumName<WrapMode> kWrapModeNames[] = {
    {"Once", WrapMode::Once}, {"Loop", WrapMode::Loop}, {"ClampForever", WrapMode::ClampForever}};

constexpr EnumName<ClipProperty> kClipPropertyNames[] = {
    {"LocalPositionX", ClipProperty::LocalPositionX}, {"LocalPositionY", ClipProperty::LocalPositionY},
    {"LocalPositionZ", ClipProperty::LocalPositionZ}, {"LocalScaleX", ClipProperty::LocalScaleX},
    {"LocalScaleY", ClipProperty::LocalScaleY},       {"LocalScaleZ", ClipProperty::LocalScaleZ},
    {"LocalEulerX", ClipProperty::LocalEulerX},       {"LocalEulerY", ClipProperty::LocalEulerY},
    {"LocalEulerZ", ClipProperty::LocalEulerZ}};

}  // namespace

std::span<const EnumName<WrapMode>> FieldEnumNames(WrapMode*) { return kWrapModeNames; }
std::span<const EnumName<ClipProperty>> FieldEnumNames(ClipProperty*) { return kClipPropertyNames; }

void ClipCurve::DeclareFields(FieldSink& f) {
  f("property", property);
  f("curve", curve);
}

void AnimationClip::DeclareFields(FieldSink& f) {
  f("name", name);
  f("length", length);
  f("wrapMode", wrapMode);
  f("curves", curves);
}

// A null clip is replaced by an empty one, so the getters can dereference clip_ without a test.
// wrapMode is declared before clip_ and so is initialised first, while clip has not yet been moved
// from. It is the state's own copy: changing it leaves the shared clip as it was.
ClipState::ClipState(std::shared_ptr<const AnimationClip> clip)
    : wrapMode(clip ? clip->wrapMode : WrapMode::Once), clip_(clip ? std::move(clip) : std::make_shared<AnimationClip>()) {}

float ClipState::GetNormalizedTime() const { return GetLength() > 0.f ? time / GetLength() : 0.f; }

void ClipState::SetNormalizedTime(float normalizedTime) { time = normalizedTime * GetLength(); }

ClipPlayer::~ClipPlayer() = default;

// Replacing keeps the slot in states_, and with it the write order, but resets time, speed and
// enabled, so a playing clip stops. A new name may grow the vector, which invalidates pointers and
// references to states obtained earlier.
ClipState& ClipPlayer::AddClip(std::shared_ptr<const AnimationClip> clip) {
  ClipState state(std::move(clip));
  if (defaultClip_.empty() && states_.empty()) defaultClip_ = state.GetName();
  for (auto& existing : states_)
    if (existing.GetName() == state.GetName()) return existing = std::move(state);
  states_.push_back(std::move(state));
  return states_.back();
}

bool ClipPlayer::SetClip(std::string_view name) {
  if (!GetState(name)) return false;
  defaultClip_ = std::string(name);
  return true;
}

ClipState* ClipPlayer::GetState(std::string_view name) {
  for (auto& s : states_)
    if (s.GetName() == name) return &s;
  return nullptr;
}

const ClipState* ClipPlayer::GetState(std::string_view name) const {
  for (const auto& s : states_)
    if (s.GetName() == name) return &s;
  return nullptr;
}

ClipState& ClipPlayer::GetStateAt(int index) {
  if (index < 0 || index >= GetStateCount())
    throw std::out_of_range("Clip state index " + std::to_string(index) + " is out of range");
  return states_[static_cast<std::size_t>(index)];
}

bool ClipPlayer::Play() { return !defaultClip_.empty() && Play(defaultClip_); }

bool ClipPlayer::Play(std::string_view name) {
  ClipState* target = GetState(name);
  if (!target) return false;
  for (auto& s : states_)
    if (&s != target && s.enabled) {
      s.enabled = false;
      s.time = 0.f;
    }
  target->enabled = true;
  target->weight = 1.f;
  return true;
}

void ClipPlayer::Stop() {
  for (auto& s : states_) {
    s.enabled = false;
    s.time = 0.f;
  }
}

void ClipPlayer::Stop(std::string_view name) {
  if (ClipState* s = GetState(name)) {
    s->enabled = false;
    s->time = 0.f;
  }
}

bool ClipPlayer::IsPlaying() const {
  for (const auto& s : states_)
    if (s.enabled) return true;
  return false;
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
  const ClipState* s = GetState(name);
  return s && s->enabled;
}

float ClipPlayer::WrappedTime(const ClipState& state) {
  const float length = state.GetLength();
  // fmod keeps the sign of the time, so a loop running backwards needs the length added: with
  // length 2, a time of -0.5 becomes 1.5, while 4.5 becomes 0.5. A loop without length cannot be
  // divided and falls through to the clamp, which gives 0.
  if (state.wrapMode == WrapMode::Loop && length > 0.f) {
    const float t = std::fmod(state.time, length);
    return t < 0.f ? t + length : t;
  }
  return std::fmin(std::fmax(state.time, 0.f), length);
}

void ClipPlayer::Apply(const ClipState& state) {
  if (state.GetClip().curves.empty()) return;
  Transform& t = GetTransform();
  // Starting from the current values lets axes without a curve keep theirs, including what an
  // earlier state has just written.
  glm::vec3 position = t.GetLocalPosition();
  glm::vec3 scale = t.GetLocalScale();
  glm::vec3 euler = t.GetLocalEulerAngles();
  bool moved = false, scaled = false, turned = false;
  const float time = WrappedTime(state);
  for (const auto& c : state.GetClip().curves) {
    const float v = c.curve.Evaluate(time);
    // The arithmetic relies on ClipProperty listing x, y, z for position, scale and euler in that
    // order: LocalScaleY is 4, so 4 / 3 = 1 picks scale and 4 % 3 = 1 picks y.
    const int axis = static_cast<int>(c.property) % 3;
    switch (static_cast<int>(c.property) / 3) {
      case 0: position[axis] = v; moved = true; break;
      case 1: scale[axis] = v; scaled = true; break;
      default: euler[axis] = v; turned = true; break;
    }
  }
  if (moved) t.SetLocalPosition(position);
  if (scaled) t.SetLocalScale(scale);
  if (turned) t.SetLocalEulerAngles(euler);
}

void ClipPlayer::Sample() {
  for (const auto& s : states_)
    if (s.enabled) Apply(s);
}

void ClipPlayer::Advance(float deltaTime) {
  for (auto& s : states_) {
    if (!s.enabled) continue;
    s.time += deltaTime * s.speed;
    // The end depends on the direction: with negative speed it is 0, so a Once state played
    // backwards from time 0 ends on its first step. Forwards, with length 1, speed 2 and time 0.9,
    // a step of 0.1 gives 1.1, which Apply clamps to 1 before the rewind.
    const bool ended = s.speed >= 0.f ? s.time >= s.GetLength() : s.time <= 0.f;
    if (ended && s.wrapMode == WrapMode::Once) {
      // The last pose is shown before the state rewinds.
      Apply(s);
      s.enabled = false;
      s.time = 0.f;
      continue;
    }
    Apply(s);
  }
}

void ClipPlayer::DeclareFields(FieldSink& f) {
  std::vector<AnimationClip> clips;
  if (!f.IsReading())
    for (const auto& s : states_) clips.push_back(s.GetClip());
  f("clips", clips);
  if (f.IsReading())
    for (auto& clip : clips) AddClip(std::make_shared<const AnimationClip>(std::move(clip)));
  // By now the clips just read have states, which SetClip requires. A name without one draws a
  // warning and leaves the default as it was.
  std::string clip = defaultClip_;
  f("clip", clip);
  if (f.IsReading() && clip != defaultClip_ && !SetClip(clip))
    Log::Warning("[ClipPlayer] No clip \"" + clip + "\" to play by default");
  Behaviour::DeclareFields(f);
}

void ClipPlayer::OnEnable() { ModuleOf<AnimatedMembers<ClipPlayer>>(GetEngine()).members.Add(*this); }

void ClipPlayer::OnDisable() {
  if (auto* module = GetEngine().FindModule<AnimatedMembers<ClipPlayer>>()) module->members.Remove(*this);
}

}  // namespace engine
