/*
 * Resolves a heroine, given as an enum value or as text, to her avatar texture; the text form
 * parses first and then hands over to the enum form.
 */
#include "progress/ratings/avatars_db.h"

#include <string>

#include "core/enum_info.h"
#include "engine/log.h"

namespace progress {

std::shared_ptr<engine::ui::Texture> AvatarsDb::GetAvatar(world::CharacterType character) const {
  for (const Avatar& avatar : Avatars)
    if (avatar.Character == character) return avatar.AvatarTexture.Value();
  return DefaultAvatar.Value();
}

std::shared_ptr<engine::ui::Texture> AvatarsDb::GetAvatar(std::string_view character) const {
  // A number that names no heroine is refused like any other unknown text.
  const auto heroine = core::EnumParse<world::CharacterType>(character);
  // The first test catches text that does not parse, the second a number that parses but belongs
  // to no enumerator.
  if (!heroine || core::EnumName(*heroine).empty()) {
    engine::Log::Warning("COuldn't get avatar for character: " + std::string(character));
    return DefaultAvatar.Value();
  }
  return GetAvatar(*heroine);
}

}  // namespace progress
