/*
 * Logs spell casts and ended cooldowns as Item events under the Magic key. Init finds the spell
 * events through the container and subscribes one handler to each; the prefix of the value tells
 * the two kinds apart.
 */
#include "online/statistics/magic_stats_gatherer.h"

#include "core/enum_info.h"
#include "domain/collecting/i_spell_events.h"
#include "online/statistics/statistics_service.h"
#include "online/statistics/stats_params.h"
#include "ui/hud/neighbour.h"

namespace online {

MagicStatsGatherer::MagicStatsGatherer()
    : _group(core::EnumToString(StatsGroup::Item)),
      _event(core::EnumToString(StatsEvents::Magic)),
      _useKey(core::EnumToString(StatsPostfix::Use)),
      _cooldownKey(core::EnumToString(StatsPostfix::Skip)) {}

// The service pointer is stored first because the handlers use it without a check.
void MagicStatsGatherer::Init(StatisticsService& service) {
  _service = &service;
  ui::Neighbour<collecting::ISpellEvents> magic("MagicMediator", "spells cast and cooled down are not gathered",
                                                "Statistics");
  // When the lookup yields nothing, no handler is added and the gatherer stays silent.
  if (auto* spells = magic.Get(Container.get())) {
    spells->OnSpellCast() += engine::MakeDelegate(this, &MagicStatsGatherer::OnSpellCast);
    spells->OnSpellCooldown() += engine::MakeDelegate(this, &MagicStatsGatherer::OnSpellCooldown);
  }
}

void MagicStatsGatherer::OnSpellCast(collecting::SpellType spell) {
  _service->LogEvent(_group, {{_event, _useKey + StatsParams::Underscore + core::EnumToString(spell)}});
}

// "Skip_<spell>" here means that the cooldown is over, not that a cast was skipped.
void MagicStatsGatherer::OnSpellCooldown(collecting::SpellType spell) {
  _service->LogEvent(_group, {{_event, _cooldownKey + StatsParams::Underscore + core::EnumToString(spell)}});
}

void MagicStatsGatherer::DeclareDependencies(core::di::DependencySink& d) {
  d("Container", Container);
  Injectable::DeclareDependencies(d);
}

}  // namespace online
