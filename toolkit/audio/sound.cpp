/*
 * Converts between Sound constants and their names with one table for both directions. SoundName
 * and ParseSound scan it row by row, FieldEnumNames exposes it whole for field binding, and the
 * list behind SoundValuesBegin and SoundValuesEnd is derived from it at compile time, so a new
 * constant needs a row here.
 */
#include "toolkit/audio/sound.h"

#include <array>

#include "engine/field_binder.h"

namespace toolkit {
namespace {

constexpr std::array<engine::EnumName<Sound>, 22> kNames{{
    {"None", Sound::None},
    {"ButtonTap", Sound::ButtonTap},
    {"MarkerTap", Sound::MarkerTap},
    {"PopupShow", Sound::PopupShow},
    {"PopupHide", Sound::PopupHide},
    {"Victory", Sound::Victory},
    {"CollectFamiliar", Sound::CollectFamiliar},
    {"Rain", Sound::Rain},
    {"CharRun", Sound::CharRun},
    {"Photo", Sound::Photo},
    {"BackpackOpen", Sound::BackpackOpen},
    {"Encyclopediaopen", Sound::Encyclopediaopen},
    {"MagicCrystal", Sound::MagicCrystal},
    {"PlantCut", Sound::PlantCut},
    {"QuestNotification", Sound::QuestNotification},
    {"NewMessageNotification", Sound::NewMessageNotification},
    {"DailyQuestNotification", Sound::DailyQuestNotification},
    {"Teleporting", Sound::Teleporting},
    {"AllGirlsMagic", Sound::AllGirlsMagic},
    {"Cars", Sound::Cars},
    {"Forest", Sound::Forest},
    {"Park", Sound::Park},
}};

constexpr std::array<Sound, 21> kValues = [] {
  // Skips row 0, so None must stay first in kNames: ButtonTap, row 1, lands in slot 0. The two
  // array sizes are written by hand and must differ by one.
  std::array<Sound, 21> values{};
  for (std::size_t i = 1; i < kNames.size(); ++i) values[i - 1] = kNames[i].value;
  return values;
}();

}  // namespace

std::string_view SoundName(Sound sound) {
  for (const auto& entry : kNames)
    if (entry.value == sound) return entry.name;
  return {};
}

// "Encyclopediaopen" matches but "EncyclopediaOpen" does not; "None" yields Sound::None, not an
// empty result.
std::optional<Sound> ParseSound(std::string_view name) {
  for (const auto& entry : kNames)
    if (entry.name == name) return entry.value;
  return std::nullopt;
}

std::span<const engine::EnumName<Sound>> FieldEnumNames(Sound*) { return kNames; }

const Sound* SoundValuesBegin() { return kValues.data(); }
const Sound* SoundValuesEnd() { return kValues.data() + kValues.size(); }

}  // namespace toolkit
