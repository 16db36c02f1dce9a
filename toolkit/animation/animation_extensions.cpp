/*
 * Poses or plays a clip chosen by name. Each public function resolves the state through StateOf
 * before it writes anything, then sets the time and either samples once or starts playback.
 */
#include "toolkit/animation/animation_extensions.h"

#include <string>

#include "engine/object.h"
#include "toolkit/node_extensions.h"

namespace toolkit {
namespace {

engine::ClipState& StateOf(engine::ClipPlayer& animation, std::string_view clip) {
  if (engine::ClipState* state = animation.GetState(clip)) return *state;
  throw engine::MissingObjectError("Animation '" + std::string(clip) + "' not found in '" +
                                   NodeExtensions::GetPath(animation.GetNode()) + "'");
}

void SampleState(engine::ClipPlayer& animation, engine::ClipState& state) {
  // The state is enabled only around the sample, so it adds nothing to later frames. Its weight
  // stays at 1, and a state that was enabled beforehand ends up disabled.
  state.enabled = true;
  state.weight = 1.f;
  animation.Sample();
  state.enabled = false;
}

}  // namespace

void AnimationExtensions::Sample(engine::ClipPlayer& animation, std::string_view clip, float time) {
  engine::ClipState& state = StateOf(animation, clip);
  state.time = time;
  SampleState(animation, state);
}

void AnimationExtensions::SampleNormalized(engine::ClipPlayer& animation, std::string_view clip, float normalizedTime) {
  engine::ClipState& state = StateOf(animation, clip);
  state.SetNormalizedTime(normalizedTime);
  SampleState(animation, state);
}

void AnimationExtensions::Play(engine::ClipPlayer& animation, std::string_view clip, float speed, float startTime) {
  engine::ClipState& state = StateOf(animation, clip);
  state.speed = speed;
  state.weight = 1.f;
  // startTime is a fraction of the clip, so 0.5 starts halfway through.
  state.SetNormalizedTime(startTime);
  animation.Play(clip);
}

}  // namespace toolkit
