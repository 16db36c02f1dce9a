/*
 * Converts a controller's animation events to and from XML through plain proxy objects. For
 * saving, the proxies are built from the live events and WriteXml turns them into elements; for
 * loading, ReadXml fills the proxies and LoadSettings makes new events from them. Node references
 * do not go into the XML: mount points are kept as node names and looked up again from the
 * controller's node, and a sound's target becomes that node itself.
 */
#include "toolkit/animation/character_animation_controller_xml_proxy.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

#include "core/text.h"
#include "engine/log.h"
#include "toolkit/animation/base_animation_controller.h"
#include "toolkit/animation/composite_fx_event.h"
#include "toolkit/animation/sound_animation_event.h"
#include "toolkit/node_extensions.h"

namespace toolkit {
namespace {

// std::to_chars gives the shortest text that reads back to the same float, whatever the locale,
// and 32 characters are enough for it. The special values are handled apart so that they get the
// spellings ReadFloat looks for.
std::string FloatText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0.f ? "INF" : "-INF";
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}

float ReadFloat(const pugi::xml_attribute& attribute) {
  std::string_view text = core::TrimWhiteSpace(attribute.value());
  if (text == "INF") return std::numeric_limits<float>::infinity();
  if (text == "-INF") return -std::numeric_limits<float>::infinity();
  if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
  // std::from_chars does not take a leading plus, so one is removed here: "+0.5" is read as 0.5.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float value = 0.f;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be used up: "0.5s" stops at the s and throws, as does an empty
  // attribute.
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    throw std::runtime_error("\"" + std::string(attribute.value()) + "\" is not a valid value for " +
                             attribute.name());
  return value;
}

// A missing attribute leaves out as it was, so the proxy's default stands; an attribute with bad
// text throws.
void ReadFloat(const pugi::xml_node& element, const char* name, float& out) {
  if (auto attribute = element.attribute(name)) out = ReadFloat(attribute);
}

// Keeps a missing attribute, which leaves out untouched, apart from an empty one, which stores an
// empty string. WriteText keeps the same difference by writing nothing when there is no value.
void ReadText(const pugi::xml_node& element, const char* name, std::optional<std::string>& out) {
  if (auto attribute = element.attribute(name)) out = attribute.value();
}

void WriteText(pugi::xml_node& element, const char* name, const std::optional<std::string>& value) {
  if (value) element.append_attribute(name) = value->c_str();
}

void WriteFloat(pugi::xml_node& element, const char* name, float value) {
  element.append_attribute(name) = FloatText(value).c_str();
}

}  // namespace

AudioEventProxy::AudioEventProxy(const SoundAnimationEvent& parent)
    : AnimName(parent.AnimationName()),
      TimeToPlay(parent.TimeToPlay()),
      TimeToStop(parent.TimeToStop()),
      Sound(parent.Sound()) {}

void AudioEventProxy::LoadSettings(SoundAnimationEvent& target, engine::Transform& controllerTransform) const {
  target.SetAnimationName(AnimName.value_or(""));
  target.SetTimeToPlay(TimeToPlay);
  target.SetTimeToStop(TimeToStop);
  target.SetSound(Sound);
  target.TargetNode = engine::Ref<engine::Node>::FromThis(&controllerTransform.GetNode());
}

CompositeFXProxy::CompositeFXProxy(CompositeFXEvent& parent)
    : AnimName(parent.AnimationName()),
      TimeToPlay(parent.TimeToPlay()),
      TimeToStop(parent.TimeToStop()),
      FXName(parent.FXName()) {
  std::vector<std::string> names;
  const int count = parent.MountPointsCount();
  for (int i = 0; i < count; ++i) {
    const engine::Node* node = parent.GetMountPoint(i).Get();
    // An empty slot still adds a name, so that index i in the list is slot i of the event.
    names.push_back(node ? node->GetName() : std::string());
  }
  MountPoints = std::move(names);
}

void CompositeFXProxy::LoadSettings(CompositeFXEvent& target, engine::Transform& controllerTransform) const {
  target.SetAnimationName(AnimName.value_or(""));
  target.SetTimeToPlay(TimeToPlay);
  target.SetTimeToStop(TimeToStop);
  target.SetFXName(FXName.value_or(""));
  engine::Node& controllerNode = controllerTransform.GetNode();
  // First, so that the event's slots already follow the count of the container's entry.
  target.FXContainer = engine::Ref<FXContainer>::FromThis(controllerNode.GetComponentInChildren<FXContainer>());
  if (!MountPoints) return;
  const int count = target.MountPointsCount();
  for (std::size_t i = 0; i < MountPoints->size(); ++i) {
    // With 2 slots and the names a, b and c, the first two are set, the warning quotes c and the
    // loop ends.
    if (static_cast<int>(i) >= count) {
      engine::Log::Warning("[CompositeFXProxy] '" + target.FXName() + "' takes " + std::to_string(count) +
                           " mount points; the names from \"" + (*MountPoints)[i] + "\" on are left out");
      return;
    }
    engine::Node* mount = NodeExtensions::FindChildRecoursively(controllerNode, (*MountPoints)[i]);
    target.SetMountPoint(static_cast<int>(i), engine::Ref<engine::Node>::FromThis(mount));
  }
}

// Two passes sort the events by type, so their order across types is not kept: effect A, sound B,
// effect C come back from LoadSettings as B, A, C. Events of other types are not stored.
CharacterAnimationControllerXmlProxy::CharacterAnimationControllerXmlProxy(std::string name,
                                                                           BaseAnimationController& controller)
    : Name(std::move(name)) {
  for (const auto& event : controller.AnimationEvents())
    if (auto* cue = dynamic_cast<SoundAnimationEvent*>(event.get())) AudioEvents.emplace_back(*cue);
  for (const auto& event : controller.AnimationEvents())
    if (auto* fx = dynamic_cast<CompositeFXEvent*>(event.get())) CompositeFXEvents.emplace_back(*fx);
  engine::Log::Info("Made a backup for \"" + controller.GetNode().GetName() + "\".");
}

void CharacterAnimationControllerXmlProxy::LoadSettings(BaseAnimationController& controller) const {
  std::vector<std::shared_ptr<IAnimationEvent>> events;
  engine::Transform& transform = controller.GetTransform();
  for (const auto& proxy : AudioEvents) {
    auto cue = std::make_shared<SoundAnimationEvent>();
    proxy.LoadSettings(*cue, transform);
    events.push_back(std::move(cue));
  }
  for (const auto& proxy : CompositeFXEvents) {
    auto fx = std::make_shared<CompositeFXEvent>();
    proxy.LoadSettings(*fx, transform);
    events.push_back(std::move(fx));
  }
  // Handed over only when complete, so an exception while the events are being built leaves the
  // controller's old list in place.
  controller.SetAnimationEvents(std::move(events));
  engine::Log::Info("Restored events count: " + std::to_string(AudioEvents.size()) + " audio, " +
                    std::to_string(CompositeFXEvents.size()) + " composite fx");
  engine::Log::Info("\"" + controller.GetNode().GetName() + "\" restored from backup.");
}

// Both group elements are written even when they hold nothing. The element and attribute names
// have to match those in ReadXml.
void CharacterAnimationControllerXmlProxy::WriteXml(pugi::xml_node& root) const {
  WriteText(root, "Name", Name);
  pugi::xml_node audio = root.append_child("AudioEvents");
  for (const auto& e : AudioEvents) {
    pugi::xml_node element = audio.append_child("AudioEvent");
    WriteText(element, "AnimationName", e.AnimName);
    WriteFloat(element, "TimeToPlay", e.TimeToPlay);
    WriteFloat(element, "TimeToStop", e.TimeToStop);
    element.append_attribute("Sound") = std::string(SoundName(e.Sound)).c_str();
  }
  pugi::xml_node composite = root.append_child("CompositeFXEvents");
  for (const auto& e : CompositeFXEvents) {
    pugi::xml_node element = composite.append_child("CompositeFX");
    WriteText(element, "AnimationName", e.AnimName);
    WriteFloat(element, "TimeToPlay", e.TimeToPlay);
    WriteFloat(element, "TimeToStop", e.TimeToStop);
    WriteText(element, "FXName", e.FXName);
    if (e.MountPoints) element.append_attribute("MountPoints") = core::Join(*e.MountPoints, " ").c_str();
  }
}

// Starts from an empty object, so nothing of an earlier read remains. A missing group element
// reads as an empty list, since a null pugixml node has no children. A bad value throws, and the
// object then holds only the entries read before it.
void CharacterAnimationControllerXmlProxy::ReadXml(const pugi::xml_node& root) {
  *this = CharacterAnimationControllerXmlProxy();
  ReadText(root, "Name", Name);
  for (const pugi::xml_node& element : root.child("AudioEvents").children("AudioEvent")) {
    AudioEventProxy e;
    ReadText(element, "AnimationName", e.AnimName);
    ReadFloat(element, "TimeToPlay", e.TimeToPlay);
    ReadFloat(element, "TimeToStop", e.TimeToStop);
    // No Sound attribute keeps the proxy's default, while a name that ParseSound does not know
    // ends the whole read.
    if (auto sound = element.attribute("Sound")) {
      auto parsed = ParseSound(core::TrimWhiteSpace(sound.value()));
      if (!parsed) throw std::runtime_error("\"" + std::string(sound.value()) + "\" is not a valid value for Sound");
      e.Sound = *parsed;
    }
    AudioEvents.push_back(std::move(e));
  }
  for (const pugi::xml_node& element : root.child("CompositeFXEvents").children("CompositeFX")) {
    CompositeFXProxy e;
    ReadText(element, "AnimationName", e.AnimName);
    ReadFloat(element, "TimeToPlay", e.TimeToPlay);
    ReadFloat(element, "TimeToStop", e.TimeToStop);
    ReadText(element, "FXName", e.FXName);
    // Without the attribute the list stays unset, and LoadSettings then leaves the event's mount
    // points alone. Tabs and line ends separate names too, although WriteXml joins them with a
    // single space.
    if (auto mounts = element.attribute("MountPoints")) e.MountPoints = core::SplitAny(mounts.value(), " \t\r\n", true);
    CompositeFXEvents.push_back(std::move(e));
  }
}

}  // namespace toolkit
