#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace engine {
template <class E>
struct EnumName;
}

namespace toolkit {

// The game's sounds. Each constant's name, letter case included, is the name of the sound group that plays
// it. Stored choices hold these numbers, so they never change; 17 and 18 are unused.
enum class Sound : int {
  None = -1,
  ButtonTap = 0,
  MarkerTap = 1,
  PopupShow = 2,
  PopupHide = 3,
  Victory = 4,
  CollectFamiliar = 5,
  Rain = 6,
  CharRun = 7,
  Photo = 8,
  BackpackOpen = 9,
  Encyclopediaopen = 10,
  MagicCrystal = 11,
  PlantCut = 12,
  QuestNotification = 13,
  NewMessageNotification = 14,
  DailyQuestNotification = 15,
  Teleporting = 16,
  AllGirlsMagic = 19,
  Cars = 20,
  Forest = 21,
  Park = 22,
};

// The constant's name ("None" included); "" for a number that is not a constant.
std::string_view SoundName(Sound sound);
// The constant of that exact name.
std::optional<Sound> ParseSound(std::string_view name);
// The name table scene and template files write Sound fields with ("None" included).
std::span<const engine::EnumName<Sound>> FieldEnumNames(Sound*);
// Every constant but None, in declaration order.
const Sound* SoundValuesBegin();
const Sound* SoundValuesEnd();

}  // namespace toolkit
