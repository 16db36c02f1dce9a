#include "toolkit/audio/sound.h"

#include <array>
#include <utility>

namespace toolkit {
namespace {

constexpr std::array<std::pair<Sound, std::string_view>, 22> kNames{{
    {Sound::None, "None"},
    {Sound::ButtonTap, "ButtonTap"},
    {Sound::MarkerTap, "MarkerTap"},
    {Sound::PopupShow, "PopupShow"},
    {Sound::PopupHide, "PopupHide"},
    {Sound::Victory, "Victory"},
    {Sound::CollectFamiliar, "CollectFamiliar"},
    {Sound::Rain, "Rain"},
    {Sound::CharRun, "CharRun"},
    {Sound::Photo, "Photo"},
    {Sound::BackpackOpen, "BackpackOpen"},
    {Sound::Encyclopediaopen, "Encyclopediaopen"},
    {Sound::MagicCrystal, "MagicCrystal"},
    {Sound::PlantCut, "PlantCut"},
    {Sound::QuestNotification, "QuestNotification"},
    {Sound::NewMessageNotification, "NewMessageNotification"},
    {Sound::DailyQuestNotification, "DailyQuestNotification"},
    {Sound::Teleporting, "Teleporting"},
    {Sound::AllGirlsMagic, "AllGirlsMagic"},
    {Sound::Cars, "Cars"},
    {Sound::Forest, "Forest"},
    {Sound::Park, "Park"},
}};

constexpr std::array<Sound, 21> kValues = [] {
  std::array<Sound, 21> values{};
  for (std::size_t i = 1; i < kNames.size(); ++i) values[i - 1] = kNames[i].first;
  return values;
}();

}  // namespace

std::string_view SoundName(Sound sound) {
  for (const auto& [value, name] : kNames)
    if (value == sound) return name;
  return {};
}

std::optional<Sound> ParseSound(std::string_view name) {
  for (const auto& [value, text] : kNames)
    if (text == name) return value;
  return std::nullopt;
}

const Sound* SoundValuesBegin() { return kValues.data(); }
const Sound* SoundValuesEnd() { return kValues.data() + kValues.size(); }

}  // namespace toolkit
