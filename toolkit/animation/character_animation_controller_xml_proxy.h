#pragma once

#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/transform.h"
#include "toolkit/audio/sound.h"

namespace toolkit {

class BaseAnimationController;
class CompositeFXEvent;
class SoundAnimationEvent;

// The settings record of one sound cue: <AudioEvent AnimationName TimeToPlay TimeToStop Sound />.
struct AudioEventProxy {
  AudioEventProxy() = default;
  explicit AudioEventProxy(const SoundAnimationEvent& parent);
  // Sets the cue from the record, its target to the controller's node.
  void LoadSettings(SoundAnimationEvent& target, engine::Transform& controllerTransform) const;

  std::optional<std::string> AnimName;
  float TimeToPlay = 0.f;
  float TimeToStop = -1.f;
  // An absent attribute reads as the zero value, ButtonTap.
  toolkit::Sound Sound = toolkit::Sound::ButtonTap;

  bool operator==(const AudioEventProxy&) const = default;
};

// The settings record of one composite effect:
// <CompositeFX AnimationName TimeToPlay TimeToStop FXName MountPoints="name name" />.
struct CompositeFXProxy {
  CompositeFXProxy() = default;
  // Mount point names 0 .. MountPointsCount - 1 (an empty slot has an empty name).
  explicit CompositeFXProxy(CompositeFXEvent& parent);
  // Sets the event from the record; its container is the first one on the controller's node or its active
  // descendants, its mount points the nodes of those names below the controller's node. Names past the
  // container entry's count are left out with a warning.
  void LoadSettings(CompositeFXEvent& target, engine::Transform& controllerTransform) const;

  std::optional<std::string> AnimName;
  float TimeToPlay = 0.f;
  // Zero when absent: such an effect stops at the very start of its state.
  float TimeToStop = 0.f;
  std::optional<std::string> FXName;
  std::optional<std::vector<std::string>> MountPoints;

  bool operator==(const CompositeFXProxy&) const = default;
};

// The settings document of an animated template's events (the root element of the file). Reading matches
// names exactly, takes attributes in any order, ignores what it does not know and keeps a record's plain
// values for absent attributes; malformed numbers or an unknown sound name make the document unreadable
// (std::runtime_error). Writing follows the documented order; floats are written in their shortest exact
// form, "INF", "-INF" or "NaN".
class CharacterAnimationControllerXmlProxy {
 public:
  CharacterAnimationControllerXmlProxy() = default;
  // A record of the controller's events: its sound cues, then its composite effects, each in list order.
  CharacterAnimationControllerXmlProxy(std::string name, BaseAnimationController& controller);

  // Replaces the controller's event list: all sound cues first, then all composite effects.
  void LoadSettings(BaseAnimationController& controller) const;

  void WriteXml(pugi::xml_node& root) const;
  void ReadXml(const pugi::xml_node& root);

  std::optional<std::string> Name;
  std::vector<AudioEventProxy> AudioEvents;
  std::vector<CompositeFXProxy> CompositeFXEvents;

  bool operator==(const CharacterAnimationControllerXmlProxy&) const = default;
};

}  // namespace toolkit
