/*
 * Builds resource names for packaged settings and applies a saved record to a controller.
 */
#include "toolkit/animation/animation_xml_serializer.h"

#include "toolkit/animation/base_animation_controller.h"
#include "toolkit/animation/character_animation_controller_xml_proxy.h"
#include "toolkit/node_extensions.h"

namespace toolkit {

// For example, "/Resources/SavedSettings/CharControllers" with "Hero" gives
// "SavedSettings/CharControllers/Hero", without an extension.
std::string AnimationXMLSerializer::ResourceName(std::string_view path, std::string_view filename) {
  // A path shorter than the prefix leaves nothing rather than failing.
  const std::string_view folder = path.substr(std::min<std::size_t>(11, path.size()));
  return std::string(folder) + "/" + std::string(filename);
}

void AnimationXMLSerializer::RestoreControllerSettings(BaseAnimationController& controller,
                                                       const std::optional<std::string>& name) {
  const std::string templateName = name.value_or(NodeExtensions::GetTemplateName(controller.GetNode()));
  auto record = LoadFromResources<CharacterAnimationControllerXmlProxy>(PathToControllerBackups, templateName);
  // With no readable record the controller keeps its current settings; the loader has already
  // logged why.
  if (record) record->LoadSettings(controller);
}

}  // namespace toolkit
