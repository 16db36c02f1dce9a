/*
 * Reports wardrobe and attic actions to statistics. Init subscribes to two sources independently,
 * so either can be absent while the other is still gathered. Each handler sends one event through
 * the service stored by Init.
 */
#include "online/statistics/attic_stats_gatherer.h"

#include "attic/i_attic_customization_mediator.h"
#include "core/enum_info.h"
#include "online/statistics/statistics_service.h"
#include "online/statistics/stats_params.h"
#include "ui/hud/neighbour.h"

namespace online {

void AtticStatsGatherer::Init(StatisticsService& service) {
  // Stored before any subscription, because the handlers use it without a null check.
  _service = &service;
  if (ClothesSwitcherModel) {
    ClothesSwitcherModel->OnClothesBought() += engine::MakeDelegate(this, &AtticStatsGatherer::OnClothesBought);
    ClothesSwitcherModel->OnClothesSet() += engine::MakeDelegate(this, &AtticStatsGatherer::OnClothesSet);
  }
  ui::Neighbour<attic::IAtticCustomizationMediator> customization(
      "AtticCustomizationMediator", "placed attic items are not gathered", "Statistics");
  // The screen may be absent from the container; then only the clothes events are gathered.
  if (auto* mediator = customization.Get(Container.get()))
    mediator->OnStorageItemPlaced() += engine::MakeDelegate(this, &AtticStatsGatherer::OnStorageItemPlaced);
}

void AtticStatsGatherer::OnClothesBought(std::string name) {
  _service->LogEvent(core::EnumToString(StatsGroup::IAP), {{core::EnumToString(StatsEvents::Costume), name}});
}

// The character is the parameter's key and the value stays empty: the event tells whose clothes
// were set, not which.
void AtticStatsGatherer::OnClothesSet(world::CharacterType character) {
  _service->LogEvent(core::EnumToString(StatsGroup::Girl), {{core::EnumToString(character), ""}});
}

// The value joins the decoration type and the Placed postfix with the underscore, so one Attic key
// covers all types and the value tells them apart.
void AtticStatsGatherer::OnStorageItemPlaced(shops::DecorType decorType) {
  _service->LogEvent(core::EnumToString(StatsGroup::Location),
                     {{core::EnumToString(StatsEvents::Attic),
                       core::EnumToString(decorType) + StatsParams::Underscore + core::EnumToString(StatsPostfix::Placed)}});
}

void AtticStatsGatherer::DeclareDependencies(core::di::DependencySink& d) {
  d("ClothesSwitcherModel", ClothesSwitcherModel);
  d("Container", Container);
  Injectable::DeclareDependencies(d);
}

}  // namespace online
