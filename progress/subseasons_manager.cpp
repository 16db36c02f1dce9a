/*
 * Holds the subseasons and their modificators, and turns them into bonus chances, rating points
 * and spawn weights. OnStart requests the data, and an accepted reply replaces all three lists at
 * once, with the personal names split and filtered first. GetAdditionalChance sums over those
 * lists, and OnCardCollected uses that sum to scale the points it sends to the server.
 * RecalcSpawnWeights stands apart: it works only on the weights and percents passed to it.
 */
#include "progress/subseasons_manager.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/enum_info.h"
#include "engine/log.h"
#include "progress/season_replies.h"
#include "toolkit/debug/debug_log_extensions.h"

namespace progress {
namespace {

// Strips blanks from the ends only: " Red Fox " gives "Red Fox", and a text of nothing but blanks
// gives an empty string.
std::string SubseasonsManagerTrim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

// The card event is left in OnDestroy; at the container's end the character control may be gone already.
SubseasonsManager::~SubseasonsManager() = default;

void SubseasonsManager::DeclareDependencies(core::di::DependencySink& d) {
  d("TaskManager", TaskManager);
  d("CollectableGroupsDb", CollectableGroupsDb);
  d("CharacterControl", CharacterControl);
  d("ProjectSettingsDb", ProjectSettingsDb);
  d("PlayerModel", PlayerModel);
  d("SeasonConsumablesModel", SeasonConsumablesModel);
  core::di::SceneObject::DeclareDependencies(d);
}

void SubseasonsManager::OnInjected() {
  // Leaves the earlier control first, so a second injection cannot subscribe twice and count each
  // card double.
  Unsubscribe();
  if (CharacterControl) {
    CharacterControl->CollectedCardSucccess += engine::MakeDelegate(this, &SubseasonsManager::OnCardCollected);
    listenedCharacter_ = CharacterControl;
  }
}

void SubseasonsManager::Unsubscribe() {
  // The weak pointer lets a control that is already gone be skipped; the reset makes a repeated
  // call harmless.
  if (auto character = listenedCharacter_.lock())
    character->CollectedCardSucccess -= engine::MakeDelegate(this, &SubseasonsManager::OnCardCollected);
  listenedCharacter_.reset();
}

void SubseasonsManager::OnStart() { RequestSubseason(); }

void SubseasonsManager::OnDestroy() {
  Unsubscribe();
  requests_.Stop();
  core::di::SceneObject::OnDestroy();
}

void SubseasonsManager::RequestSubseason() {
  requests_.Send(TaskManager.Get(), app::PackageType::SubseasonsData, {},
                 [this](const app::Package& reply) { ParseSubseasonsInfo(reply); });
}

void SubseasonsManager::ParseSubseasonsInfo(const app::Package& reply) {
  std::string error;
  std::optional<SubseasonsReply> read = ReadSubseasonsReply(reply, error);
  if (!read) {
    engine::Log::Error("[SubseasonsManager] Malformed SubseasonsData reply: " + error);
    return;
  }
  // Reached only after the whole reply was read, so a malformed one keeps the previous lists in
  // force.
  _subseasons = std::move(read->Subseasons);
  _commonModificators = std::move(read->CommonModificators);
  _personalModificators = ProcessPersonalModificators(std::move(read->PersonalModificators));
  LogInfo();
}

// Splits each comma-separated name list, trims the names and drops empty ones: "A, B,,C" gives A,
// B and C. For the Rarity type, names outside the rare list are dropped too, and a modificator
// left with none is skipped. Other types are kept even with an empty list.
std::vector<app::PersonalModificator> SubseasonsManager::ProcessPersonalModificators(
    std::vector<app::PersonalModificator> data) const {
  std::vector<std::string> rare;
  if (CollectableGroupsDb)
    for (const std::string& name : CollectableGroupsDb->RareEntitiesNames()) rare.push_back(name);
  std::vector<app::PersonalModificator> kept;
  for (app::PersonalModificator& modificator : data) {
    std::vector<std::string> names;
    std::string_view rest = modificator.Names;
    while (true) {
      const auto comma = rest.find(',');
      // For the last name `comma` is npos, and substr then takes all that remains; the loop ends
      // only after that name is stored.
      std::string name = SubseasonsManagerTrim(rest.substr(0, comma));
      if (!name.empty()) names.push_back(std::move(name));
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
    if (modificator.Modificator.ModType == app::ModType::Rarity) {
      std::erase_if(names, [&](const std::string& name) {
        return std::find(rare.begin(), rare.end(), name) == rare.end();
      });
      if (names.empty()) {
        toolkit::DebugLogExtensions::LogWarning(*this, "SKIP BECAUSE OF NO SUITABLE ENTITIES " + modificator.ToString());
        continue;
      }
    }
    modificator.SetNames(std::move(names));
    kept.push_back(std::move(modificator));
  }
  return kept;
}

std::int32_t SubseasonsManager::GetAdditionalChance(const app::CollectibleGroup& group, ModType modType) {
  // The two ModType enums are matched by number, so their values must stay equal; a value changed
  // in one alone would pick the wrong modificators.
  const auto type = static_cast<app::ModType>(core::ToInt(modType));
  std::int32_t personal = 0;
  for (const app::PersonalModificator& modificator : _personalModificators)
    if (modificator.IsEntitySuitable(type, group.Name)) personal += modificator.Modificator.Value;
  std::int32_t common = 0;
  for (const app::CommonModificator& modificator : _commonModificators)
    if (modificator.IsEntitySuitable(type, group)) common += modificator.Modificator.Value;
  std::int32_t result = personal + common;
  // The bait depends on the group alone, whatever modType was asked for, and is added on top of
  // both sums.
  if (group.IsRareable() && SeasonConsumablesModel)
    result += SeasonConsumablesModel->GetConsumableIntChance(SeasonConsumableType::Bait);
  return result;
}

std::int32_t SubseasonsManager::GetAdditionalChance(const std::string& groupName, ModType modType) {
  // An unknown group name, or no group database, gives a bonus of 0.
  const app::CollectibleGroup* group = CollectableGroupsDb ? CollectableGroupsDb->GetByID(groupName) : nullptr;
  return group ? GetAdditionalChance(*group, modType) : 0;
}

// Together with GetUnchangedPercentsSum this splits the weights in two. With weights 50, 30, 20
// and additions 10, 0, the changed sum is 50 and the unchanged one is 30 + 20 = 50: an entry past
// the end of the additions counts as unchanged.
float SubseasonsManager::GetChangedPercentsSum(const std::vector<float>& weightPts,
                                               const std::vector<std::int32_t>& additionalPts) {
  double sum = 0.0;
  for (std::size_t i = 0; i < weightPts.size() && i < additionalPts.size(); ++i)
    if (additionalPts[i] != 0) sum += weightPts[i];
  return static_cast<float>(sum);
}

float SubseasonsManager::GetUnchangedPercentsSum(const std::vector<float>& weightPts,
                                                 const std::vector<std::int32_t>& additionalPts) {
  double sum = 0.0;
  for (std::size_t i = 0; i < weightPts.size(); ++i)
    if (i >= additionalPts.size() || additionalPts[i] == 0) sum += weightPts[i];
  return static_cast<float>(sum);
}

void SubseasonsManager::OnCardCollected(collecting::CollectableType type, std::string id, std::int32_t stars) {
  // A listener of the collected card: whatever happens here must not stop the card's other listeners.
  try {
    if (PlayerModel && PlayerModel->IsTutorialEnabled()) return;
    const app::CollectibleGroup* group = CollectableGroupsDb ? CollectableGroupsDb->GetByID(id) : nullptr;
    if (!group || !ProjectSettingsDb) return;
    const std::int32_t bonus = GetAdditionalChance(*group, ModType::Rating);
    const auto& table = ProjectSettingsDb->RatingPoints();
    auto record = std::find_if(table.begin(), table.end(), [&](const auto& r) { return r.GroupType() == type; });
    // The star count is the index into the points: with 3 entries, 0 to 2 are accepted. The sign
    // is tested before the cast, since a negative count would become a huge index.
    if (record == table.end() || stars < 0 || static_cast<std::size_t>(stars) >= record->Points().size()) {
      engine::Log::Warning("[SubseasonsManager] No rating points for " + core::EnumToString(type) + " with " +
                           std::to_string(stars) + " stars");
      return;
    }
    auto points = static_cast<float>(record->Points()[static_cast<std::size_t>(stars)]);
    if (CollectableGroupsDb->IsRareable(id)) points *= static_cast<float>(ProjectSettingsDb->RareablePointsModificator());
    // The bonus is a percentage on top of the points: 10 points with a bonus of 50 send (0.5 + 1)
    // * 10 = 15.
    SendRatingPoints((static_cast<float>(bonus) / 100.0f + 1.0f) * points);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[SubseasonsManager] Rating points of a card not sent: ") + e.what());
  }
}

void SubseasonsManager::SendRatingPoints(float points) {
  requests_.Send(TaskManager.Get(), app::PackageType::SendRating, {app::Json(points)},
                 [this](const app::Package& reply) { ParseRatingReply(reply); });
}

void SubseasonsManager::ParseRatingReply(const app::Package& reply) {
  std::string error;
  const std::optional<bool> accepted = ReadRatingReply(reply, error);
  if (!accepted) {
    engine::Log::Error("[SubseasonsManager] Malformed SendRating reply: " + error);
    return;
  }
  // Refused points are only logged, not sent again.
  if (!*accepted) toolkit::DebugLogExtensions::LogWarning(*this, "Rating points was not updated!");
}

void SubseasonsManager::LogInfo() const {
  for (const app::Subseason& subseason : _subseasons) toolkit::DebugLogExtensions::LogWarning(*this, subseason.ToString());
  for (const app::CommonModificator& modificator : _commonModificators)
    toolkit::DebugLogExtensions::LogWarning(*this, modificator.ToString());
  for (const app::PersonalModificator& modificator : _personalModificators)
    toolkit::DebugLogExtensions::LogWarning(*this, modificator.ToString());
}

void SubseasonsManager::LogWeights(const std::vector<std::int32_t>& weights,
                                   const std::vector<std::int32_t>& additionalPercents, bool isBefore) const {
  std::int64_t percents = 0;
  std::string weightsText = "WEIGHTS: ";
  for (std::int32_t weight : weights) weightsText += std::to_string(weight) + " ";
  std::string percentsText = "ADD PERCENTS: ";
  for (std::int32_t percent : additionalPercents) {
    percentsText += std::to_string(percent) + " ";
    percents += percent;
  }
  // Percents that add up to 0 log nothing, which keeps draws without a bonus out of the log.
  if (percents == 0) return;
  toolkit::DebugLogExtensions::LogWarning(*this, isBefore ? "BEFORE: " : "AFTER: ");
  toolkit::DebugLogExtensions::LogWarning(*this, weightsText);
  toolkit::DebugLogExtensions::LogWarning(*this, percentsText);
}

// Turns the weights, in place, into whole percents with the extras added, taking the room for them
// from the entries without an extra. Weights 50, 50 with extras 25, 0 become shares 75 and 50; the
// boosted one keeps its 75 and the other is scaled by 25 / 50 to 25. Without extras, 1, 3 becomes
// 25, 75.
std::vector<std::int32_t>& RecalcSpawnWeights(std::vector<std::int32_t>& weights,
                                              const std::vector<std::int32_t>& additionalPercents) {
  // 32-bit float on purpose: the balance of the draws was tuned with it. A divisor of 0 makes its factor 0,
  // so no NaN reaches the conversion to whole numbers.
  auto extraOf = [&](std::size_t i) { return i < additionalPercents.size() ? additionalPercents[i] : 0; };
  float total = 0.f;
  for (std::int32_t weight : weights) total += static_cast<float>(weight);
  std::vector<float> shares(weights.size());
  float boostedSum = 0.f;
  float otherSum = 0.f;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    // Weights that are all 0 give shares of 0, so only an extra can lift an entry.
    const float share = total != 0.f ? static_cast<float>(weights[i]) * 100.f / total : 0.f;
    shares[i] = share + static_cast<float>(extraOf(i));
    (extraOf(i) != 0 ? boostedSum : otherSum) += shares[i];
  }
  // The boosted entries may take at most 100 together. Weights 50, 50 with extras 150, 0 give
  // shares 200 and 50: the boosted factor is 100 / 200 = 0.5, which leaves 100, and the other
  // entry drops to 0.
  const float boostedTarget = boostedSum < 100.f ? boostedSum : 100.f;
  const float boostedFactor = boostedSum != 0.f ? boostedTarget / boostedSum : 0.f;
  const float otherFactor = otherSum != 0.f ? (100.f - boostedTarget) / otherSum : 0.f;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    // Rounding down can leave the total under 100: three equal weights become 33 each, 99 in all,
    // so a draw should use the real sum.
    const float scaled = std::floor(shares[i] * (extraOf(i) != 0 ? boostedFactor : otherFactor));
    // Converting a value outside int (NaN included) is undefined: such an entry gets 0.
    weights[i] = std::isfinite(scaled) && std::fabs(scaled) < 2.0e9f ? static_cast<std::int32_t>(scaled) : 0;
  }
  return weights;
}

}  // namespace progress
