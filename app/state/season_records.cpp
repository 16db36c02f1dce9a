/*
 * Renders season and league records as single lines of text, looks up league names through a
 * function the caller passes in, and orders leagues by border. The texts nest: a league's line
 * embeds the text of its reward. No function changes a record or keeps state, so calls may come in
 * any order.
 */
#include "app/state/season_records.h"

namespace app {
namespace {
std::string BoolText(bool value) { return value ? "True" : "False"; }
}  // namespace

std::string Season::ToString() const {
  return "SEASON: START: " + core::EnumToString(StartDay) + " " + StartTime.ToString() +
         " | END: " + core::EnumToString(EndDay) + " " + EndTime.ToString() + " | LIMIT: " + std::to_string(EntryLimit);
}

std::string LeagueReward::ToString() const {
  // Starts with a space and its own label, so inside a league's line the label stands twice:
  // "REWARD:  REWARD: " and then the currency and amount.
  return " REWARD: " + core::EnumToString(CurrencyReward.Key) + ", " + std::to_string(CurrencyReward.Value);
}

std::string LeagueReward::GetStringReward(const LeagueReward& reward) {
  return "Currency reward: " + core::EnumToString(reward.CurrencyReward.Key) + " " +
         std::to_string(reward.CurrencyReward.Value);
}

std::string League::ToString() const {
  return "LEAGUE: NAME: " + Name + " | IS_TOP: " + BoolText(IsTop) + " | BORDER: " + std::to_string(Border) +
         " | REWARD: " + Reward.ToString() + " |";
}

std::string Subseason::ToString() const { return "SUBSEASON: NAME: " + Name + " | "; }

std::string LeagueNamesExtension::GetLocalizedName(LeagueNames name,
                                                   const std::function<std::string(std::string_view)>& localize) {
  switch (name) {
    case LeagueNames::None: return localize("SCRIPTABLE_TEXTDB_TEXT_NONE_LEAGUE");
    case LeagueNames::GrandEnchantress: return localize("SCRIPTABLE_TEXTDB_TEXT_GRANDENCHANTRESS_LEAGUE");
    case LeagueNames::Diamond: return localize("SCRIPTABLE_TEXTDB_TEXT_DIAMOND_LEAGUE");
    case LeagueNames::Platina: return localize("SCRIPTABLE_TEXTDB_TEXT_PLATINA_LEAGUE");
    case LeagueNames::Gold: return localize("SCRIPTABLE_TEXTDB_TEXT_GOLD_LEAGUE");
    case LeagueNames::Silver: return localize("SCRIPTABLE_TEXTDB_TEXT_SILVER_LEAGUE");
    case LeagueNames::Bronze: return localize("SCRIPTABLE_TEXTDB_TEXT_BRONZE_LEAGUE");
  }
  // Reached only by a number cast to the enum that matches no case. Without a default label,
  // compilers can warn when a new league has no case.
  return "";
}

int LeagueComparer::Compare(const League& x, const League& y) const {
  // Reversed on purpose for a descending order: borders 100 and 50 give -1, so 100 comes first.
  // Comparing instead of subtracting cannot overflow, and equal borders tie whatever the names.
  if (x.Border < y.Border) return 1;
  if (x.Border > y.Border) return -1;
  return 0;
}

}  // namespace app
