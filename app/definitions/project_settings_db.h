/*
 * Holds the game's tuning values and the small records nested in them. JSON text goes in through
 * FromJson, which fills the private fields by way of the record list at the end of each class;
 * after that the getters only read. Two getters do more than hand back a field: the refresh hour
 * is taken modulo 24, and the delivery duration is turned into a float. The skip price is static
 * and uses no loaded value.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/app/currency.h"
#include "domain/app/record_info.h"
#include "domain/collecting/collectable_type.h"
#include "domain/ui/ui_types.h"

namespace app {

// The icon of one currency.
class CurrencyTypeTextureDefinition {
 public:
  // The app:: prefix is needed: inside the class the plain name CurrencyType means this method.
  app::CurrencyType CurrencyType() const { return _currencyType; }
  // The sprite's name.
  const std::string& Texture() const { return _texture; }

 private:
  app::CurrencyType _currencyType{};
  std::string _texture;

 public:
  // The record list stands in a public section and names the private fields; a new field has to be
  // added here to be read.
  GLIMMER_RECORD(CurrencyTypeTextureDefinition, "Zerv.Tavik.Data.Definition.CurrencyTypeTextureDefinition",
                 DataContract, GLIMMER_FIELD(_currencyType), GLIMMER_FIELD(_texture))
};

// How many hard-currency units one unit of a currency is worth.
class CurrencyExchangeRateDefinition {
 public:
  app::CurrencyType CurrencyType() const { return _currencyType; }
  // At a rate of 0.05, 100 units are worth 5 hard-currency units.
  float RateToHard() const { return _rateToHard; }

 private:
  app::CurrencyType _currencyType{};
  float _rateToHard = 0.0f;

 public:
  GLIMMER_RECORD(CurrencyExchangeRateDefinition, "Zerv.Tavik.Data.Definition.CurrencyExchangeRateDefinition",
                 DataContract, GLIMMER_FIELD(_currencyType), GLIMMER_FIELD(_rateToHard))
};

// Subseason rating points per collected card of a kind, indexed by stars.
class RatingPoints {
 public:
  collecting::CollectableType GroupType() const { return _groupType; }
  // The whole list is returned; the caller picks the index and has to check it against the size,
  // which the data decides.
  const std::vector<std::int32_t>& Points() const { return _ratingPoints; }

 private:
  collecting::CollectableType _groupType{};
  std::vector<std::int32_t> _ratingPoints;

 public:
  // DataContract makes both members required under strict reading, so an entry without its list is
  // an error for the settings around it too.
  GLIMMER_RECORD(RatingPoints, "Zerv.Tavik.Data.Definition.RatingPoints", DataContract, GLIMMER_FIELD(_groupType),
                 GLIMMER_FIELD_FLAGS(_ratingPoints, Array))
};

// The game's sheet of tuning values, loaded from design data and read-only at run time.
class ProjectSettingsDB {
 public:
  // Reads the settings from their data asset's JSON text; a malformed text, an unknown or a missing field is
  // logged as an error and gives nothing.
  static std::optional<ProjectSettingsDB> FromJson(std::string_view text);

  // Collectables.
  float ActiveSpawnPoints() const { return _activeSpawnPoints; }
  float CollectableInteractiveAngle() const { return _collectableInteractiveAngle; }
  float CollectableInteractiveDistance() const { return _collectableInteractiveDistance; }
  float CollectableAppearanceDistance() const { return _collectableAppearanceDistance; }
  // This Min and Max pair, like the others below, is returned as stored. Check does not compare
  // the two, so keeping Min at or below Max is up to the data.
  std::int32_t CollectableRespawnDelayMin() const { return _collectableRespawnDelayMin; }
  std::int32_t CollectableRespawnDelayMax() const { return _collectableRespawnDelayMax; }
  std::int32_t CollectableLifetimeMin() const { return _collectableLifetimeMin; }
  std::int32_t CollectableLifetimeMax() const { return _collectableLifetimeMax; }
  std::int32_t CollectableSpawnPointBlockDuration() const { return _collectableSpawnPointBlockDuration; }
  std::int32_t QuestRequirementSpawnChanceMod() const { return _questRequirementSpawnChanceMod; }
  float RarePlantSpawnChance() const { return _rarePlantSpawnChance; }
  // Trade.
  float SellingMod() const { return _sellingMod; }
  // A reference into this object, as with the other list getters: it must not outlive the
  // settings.
  const std::vector<float>& StarsPriceMod() const { return _starsPriceMod; }
  const std::vector<std::string>& InstantConsumableWares() const { return _instantConsumableWares; }
  const std::vector<app::CurrencyTypeTextureDefinition>& CurrencyTypeTextureDefinitions() const {
    return _currencyTypeTextureDefinitions;
  }
  // The getter has the same name as its element type, singular though it returns a list; app::
  // keeps the type reachable.
  const std::vector<app::CurrencyExchangeRateDefinition>& CurrencyExchangeRateDefinition() const {
    return _currencyExchangeRateDefinition;
  }
  // The stored hour modulo 24, so a refresh moment is always a valid time (an hour outside 0..23 is an error
  // line at load).
  std::int32_t SlotsRefreshHourUtc() const { return (_slotsRefreshHourUTC % 24 + 24) % 24; }
  float HardShopMod() const { return _hardShopMod; }
  float DeliveryShopMod() const { return _deliveryShopMod; }
  // Stored as a whole number and converted here; a float holds integers exactly up to 16777216.
  float DeliveryDuration() const { return static_cast<float>(_deliveryDuration); }
  // Nature.
  std::int32_t WeatherIntervalMin() const { return _weatherIntervalMin; }
  std::int32_t WeatherIntervalMax() const { return _weatherIntervalMax; }
  std::int32_t RainPercentage() const { return _rainPercentage; }
  // The four day-part hours are handed out as read, with no range check or wrap, unlike the
  // refresh hour above.
  std::int32_t MorningHour() const { return _morningHour; }
  std::int32_t AfternoonHour() const { return _afternoonHour; }
  std::int32_t EveningHour() const { return _eveningHour; }
  std::int32_t NightHour() const { return _nightHour; }
  // Interactivity.
  float NpcTapProcessorActivationDistance() const { return _npcTapProcessorActivationDistance; }
  // Interface.
  std::int32_t ShowLowChargesAmount() const { return _showLowChargesAmount; }
  ui::ExtLinkPanelType DefaultAdButton() const { return _defaultAdButton; }
  std::int32_t AdButtonsChangingTimeMins() const { return _adButtonsChangingTimeMins; }
  float FrameWareScaleMod() const { return _frameWareScaleMod; }
  float VaseWareScaleMod() const { return _vaseWareScaleMod; }
  // Player start.
  std::int32_t StartSoftCurrencyAmount() const { return _startSoftCurrencyAmount; }
  std::int32_t StartHardCurrencyAmount() const { return _startHardCurrencyAmount; }
  // Rating points.
  const std::vector<app::RatingPoints>& RatingPoints() const { return _ratingPoints; }
  std::int32_t RareablePointsModificator() const { return _rareablePointsModificator; }
  // Socials.
  std::int32_t MaxFriendsForRatings() const { return _maxFriendsForRatings; }
  std::int32_t FriendInvitationPendingDays() const { return _friendInvitationPendingDays; }
  // Server.
  std::int32_t RewardRequestFrequencyMins() const { return _rewardRequestFrequencyMins; }

  // The hard-currency price of skipping a wait of `seconds`: a piecewise-linear curve through one minute,
  // one hour, one day and one week, extended beyond a week, rounded half to even; 0 for no wait.
  static std::int32_t GetHardCountBySeconds(std::int32_t seconds);

  // Refuses nothing; a refresh hour outside 0..23 is an error line.
  bool Check(std::string& error) const;

 private:
  // The zeros below are only starting values: strict reading fails on a missing member, so
  // settings that FromJson returns have had every field read from the data.
  float _activeSpawnPoints = 0.0f;
  float _collectableInteractiveAngle = 0.0f;
  float _collectableInteractiveDistance = 0.0f;
  float _collectableAppearanceDistance = 0.0f;
  std::int32_t _collectableRespawnDelayMin = 0;
  std::int32_t _collectableRespawnDelayMax = 0;
  std::int32_t _collectableLifetimeMin = 0;
  std::int32_t _collectableLifetimeMax = 0;
  std::int32_t _collectableSpawnPointBlockDuration = 0;
  std::int32_t _questRequirementSpawnChanceMod = 0;
  float _rarePlantSpawnChance = 0.0f;
  float _sellingMod = 0.0f;
  std::vector<float> _starsPriceMod;
  std::vector<std::string> _instantConsumableWares;
  std::vector<app::CurrencyTypeTextureDefinition> _currencyTypeTextureDefinitions;
  // Nothing here checks that a currency is listed once, or at all; a lookup has to allow for both.
  std::vector<app::CurrencyExchangeRateDefinition> _currencyExchangeRateDefinition;
  // Kept as read; the getter wraps it, -1 to 23 and 25 to 1. Adding 24 before the second modulo is
  // needed because % keeps the sign of a negative number in C++.
  std::int32_t _slotsRefreshHourUTC = 0;
  float _hardShopMod = 0.0f;
  float _deliveryShopMod = 0.0f;
  std::int32_t _deliveryDuration = 0;
  std::int32_t _weatherIntervalMin = 0;
  std::int32_t _weatherIntervalMax = 0;
  std::int32_t _rainPercentage = 0;
  std::int32_t _morningHour = 0;
  std::int32_t _afternoonHour = 0;
  std::int32_t _eveningHour = 0;
  std::int32_t _nightHour = 0;
  float _npcTapProcessorActivationDistance = 0.0f;
  std::int32_t _showLowChargesAmount = 0;
  ui::ExtLinkPanelType _defaultAdButton{};
  std::int32_t _adButtonsChangingTimeMins = 0;
  float _frameWareScaleMod = 0.0f;
  float _vaseWareScaleMod = 0.0f;
  std::int32_t _startSoftCurrencyAmount = 0;
  std::int32_t _startHardCurrencyAmount = 0;
  // app:: is needed, since RatingPoints alone names the getter in this class.
  std::vector<app::RatingPoints> _ratingPoints;
  std::int32_t _rareablePointsModificator = 0;
  std::int32_t _maxFriendsForRatings = 0;
  std::int32_t _friendInvitationPendingDays = 0;
  // A new tuning value needs a getter, a field here, an entry in the record list below and a
  // member in the data asset: a listed field missing from the data makes the whole load fail.
  std::int32_t _rewardRequestFrequencyMins = 0;

 public:
  // A data member not listed here counts as unknown and fails the strict read, so a field can't be
  // dropped from the code alone while the data still has it.
  GLIMMER_RECORD(ProjectSettingsDB, "Zerv.Tavik.Data.Definition.ProjectSettingsDB", DataContract,
                 GLIMMER_FIELD(_activeSpawnPoints), GLIMMER_FIELD(_collectableInteractiveAngle),
                 GLIMMER_FIELD(_collectableInteractiveDistance), GLIMMER_FIELD(_collectableAppearanceDistance),
                 GLIMMER_FIELD(_collectableRespawnDelayMin), GLIMMER_FIELD(_collectableRespawnDelayMax),
                 GLIMMER_FIELD(_collectableLifetimeMin), GLIMMER_FIELD(_collectableLifetimeMax),
                 GLIMMER_FIELD(_collectableSpawnPointBlockDuration), GLIMMER_FIELD(_questRequirementSpawnChanceMod),
                 GLIMMER_FIELD(_rarePlantSpawnChance), GLIMMER_FIELD(_sellingMod),
                 GLIMMER_FIELD_FLAGS(_starsPriceMod, Array), GLIMMER_FIELD_FLAGS(_instantConsumableWares, Array),
                 GLIMMER_FIELD_FLAGS(_currencyTypeTextureDefinitions, Array),
                 GLIMMER_FIELD_FLAGS(_currencyExchangeRateDefinition, Array), GLIMMER_FIELD(_slotsRefreshHourUTC),
                 GLIMMER_FIELD(_hardShopMod), GLIMMER_FIELD(_deliveryShopMod), GLIMMER_FIELD(_deliveryDuration),
                 GLIMMER_FIELD(_weatherIntervalMin), GLIMMER_FIELD(_weatherIntervalMax), GLIMMER_FIELD(_rainPercentage),
                 GLIMMER_FIELD(_morningHour), GLIMMER_FIELD(_afternoonHour), GLIMMER_FIELD(_eveningHour),
                 GLIMMER_FIELD(_nightHour), GLIMMER_FIELD(_npcTapProcessorActivationDistance),
                 GLIMMER_FIELD(_showLowChargesAmount), GLIMMER_FIELD(_defaultAdButton),
                 GLIMMER_FIELD(_adButtonsChangingTimeMins), GLIMMER_FIELD(_frameWareScaleMod),
                 GLIMMER_FIELD(_vaseWareScaleMod), GLIMMER_FIELD(_startSoftCurrencyAmount),
                 GLIMMER_FIELD(_startHardCurrencyAmount), GLIMMER_FIELD_FLAGS(_ratingPoints, Array),
                 GLIMMER_FIELD(_rareablePointsModificator), GLIMMER_FIELD(_maxFriendsForRatings),
                 GLIMMER_FIELD(_friendInvitationPendingDays), GLIMMER_FIELD(_rewardRequestFrequencyMins))
};

}  // namespace app
