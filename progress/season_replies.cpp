/*
 * Turns server replies, flat lists of elements addressed by index, into typed records and checks
 * counts, amounts and enumeration values on the way. Each reader stops at the first failed check,
 * describes it in error and returns an empty optional, so a caller does not get a half-read reply.
 * The helpers follow the same pattern with a bool: false means that error has been filled. An
 * absent value that the protocol allows is a success and leaves the matching field empty.
 */
#include "progress/season_replies.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "core/enum_info.h"
#include "online/tasks/reply_values.h"

namespace progress {
namespace {

// The constant false lets a bool helper report and leave in one return statement; readers that
// return an optional ignore it and return an empty one themselves.
bool SeasonRepliesFail(std::string& error, std::string what) {
  error = std::move(what);
  return false;
}

std::string At(std::size_t index) { return " at index " + std::to_string(index); }

// JSON null, or a text that is JSON null, as the server writes an absent record.
bool SeasonRepliesIsNull(const app::Package& reply, std::size_t index) {
  const app::Json* element = online::ReplyElement(reply, index);
  // An element that cannot be found counts as null as well, so a reader that must tell the two
  // apart checks the size first.
  if (!element || element->is_null()) return true;
  return element->is_string() && element->get_ref<const std::string&>() == "null";
}

// The output is written only after a successful parse, and the parser's own reason is added to the
// error when it gives one.
template <class T>
bool SeasonRepliesRecord(const app::Package& reply, std::size_t index, T& out, std::string& error) {
  std::string why;
  auto record = online::ReplyRecord<T>(reply, index, &why);
  if (!record) return SeasonRepliesFail(error, "unreadable record" + At(index) + (why.empty() ? "" : ": " + why));
  out = std::move(*record);
  return true;
}

// Both bounds are inclusive, so 0 and MaxRewardAmount pass. The currency is compared as a number
// because a parsed enumeration can hold a value that has no name.
bool SeasonRepliesAmount(const app::KeyValuePair<app::CurrencyType, std::int32_t>& amount, const std::string& what,
                         std::string& error) {
  const int currency = core::ToInt(amount.Key);
  if (currency != 0 && currency != 1)
    return SeasonRepliesFail(error, what + " has currency " + std::to_string(currency));
  if (amount.Value < 0 || amount.Value > SeasonReplyLimits::MaxRewardAmount)
    return SeasonRepliesFail(error, what + " has amount " + std::to_string(amount.Value));
  return true;
}

bool SeasonRepliesEntities(const app::Package& reply, std::size_t index, std::vector<app::Entity>& out,
                           std::string& error) {
  if (!SeasonRepliesRecord(reply, index, out, error)) return false;
  if (out.size() > SeasonReplyLimits::MaxRewardEntities)
    return SeasonRepliesFail(error, std::to_string(out.size()) + " entities" + At(index));
  // Every entity's compensation is checked, and one bad amount refuses the whole list.
  for (const app::Entity& entity : out)
    if (!SeasonRepliesAmount(entity.CompensationReward, "entity '" + entity.Name + "'", error)) return false;
  return true;
}

bool SeasonRepliesTimeOfDay(core::TimeSpan time) {
  // Midnight at 0 ticks is valid, while a full 24 hours is not.
  return time.Ticks() >= 0 && time.Ticks() < core::TimeSpan::TicksPerDay;
}

bool SeasonRepliesWeekday(core::DayOfWeek day) { return core::ToInt(day) >= 0 && core::ToInt(day) <= 6; }

// The flags of an enumeration: no bit beyond its highest named one.
template <class E>
bool SeasonRepliesFlags(E value, int allBits) {
  const int bits = static_cast<int>(core::ToInt(value));
  // With allBits 15 the value 5 passes, but 16 sets a bit outside the mask and is refused. Zero,
  // no flags at all, passes.
  return bits >= 0 && (bits & ~allBits) == 0;
}

// Takes a JSON boolean or the words true and false in any letter case, such as "True". Numbers and
// other texts give an empty result.
std::optional<bool> SeasonRepliesBool(const app::Package& reply, std::size_t index) {
  const app::Json* element = online::ReplyElement(reply, index);
  if (!element) return std::nullopt;
  if (element->is_boolean()) return element->get<bool>();
  if (!element->is_string()) return std::nullopt;
  std::string text = element->get<std::string>();
  // The character goes in as unsigned because tolower is undefined for negative values other than
  // EOF.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

// An absent row is a success with an empty output; false is kept for a row that is present but
// unreadable.
bool SeasonRepliesRatingRow(const app::Package& reply, std::size_t index, std::optional<app::UserRatingInfo>& out,
                            std::string& error) {
  if (SeasonRepliesIsNull(reply, index)) {
    out.reset();
    return true;
  }
  app::UserRatingInfo row;
  if (!SeasonRepliesRecord(reply, index, row, error)) return false;
  out = std::move(row);
  return true;
}

}  // namespace

std::optional<app::Season> ReadSeasonReply(const app::Package& reply, std::string& error) {
  app::Season season;
  if (!SeasonRepliesRecord(reply, 0, season, error)) return std::nullopt;
  if (!SeasonRepliesWeekday(season.StartDay) || !SeasonRepliesWeekday(season.EndDay)) {
    SeasonRepliesFail(error, "a weekday outside 0-6");
    return std::nullopt;
  }
  if (!SeasonRepliesTimeOfDay(season.StartTime) || !SeasonRepliesTimeOfDay(season.EndTime)) {
    SeasonRepliesFail(error, "a time outside one day");
    return std::nullopt;
  }
  // A limit of zero passes; only negative ones are refused.
  if (season.EntryLimit < 0) {
    SeasonRepliesFail(error, "entry limit " + std::to_string(season.EntryLimit));
    return std::nullopt;
  }
  return season;
}

// Element 0 is the league count n, elements 1 to n are the leagues and the next n are their entity
// lists. With n = 3, the first league is at index 1 and its entities are at index 4.
std::optional<LeaguesAndEntitiesList> ReadLeaguesReply(const app::Package& reply, std::string& error) {
  const std::optional<std::int64_t> count = online::ReplyInteger(reply, 0);
  // The count is bounded before it is converted to an unsigned size, so a negative one cannot turn
  // into a huge number in the size check below.
  if (!count || *count < 0 || *count > SeasonReplyLimits::MaxLeagues) {
    SeasonRepliesFail(error, count ? "league count " + std::to_string(*count) : "no league count");
    return std::nullopt;
  }
  const auto n = static_cast<std::size_t>(*count);
  // Three leagues need at least 7 elements; extra ones are ignored.
  if (reply.Data.size() < 1 + 2 * n) {
    SeasonRepliesFail(error, std::to_string(reply.Data.size()) + " elements for " + std::to_string(n) + " leagues");
    return std::nullopt;
  }
  LeaguesAndEntitiesList leagues;
  for (std::size_t i = 1; i <= n; ++i) {
    app::League league;
    std::vector<app::Entity> entities;
    // The chain stops at the first failure, so error describes that one and the later checks
    // cannot overwrite it.
    if (!SeasonRepliesRecord(reply, i, league, error) ||
        !SeasonRepliesAmount(league.Reward.CurrencyReward, "league '" + league.Name + "'", error) ||
        !SeasonRepliesEntities(reply, n + i, entities, error))
      return std::nullopt;
    leagues.emplace_back(std::move(league), std::move(entities));
  }
  return leagues;
}

std::optional<RewardReply> ReadRewardReply(const app::Package& reply, std::string& error) {
  RewardReply read;
  const std::optional<std::int64_t> kind = online::ReplyInteger(reply, 0);
  if (!kind) {
    SeasonRepliesFail(error, "no reply kind");
    return std::nullopt;
  }
  read.Kind = *kind;
  // A reply of another kind is not an error: it comes back with only Kind set, and the caller must
  // look at that before using the rest.
  if (read.Kind != core::ToInt(app::PackageType::RewardRequest)) return read;
  // Reward, border and entities must each have an element, even when it is null.
  if (reply.Data.size() < 4) {
    SeasonRepliesFail(error, std::to_string(reply.Data.size()) + " elements");
    return std::nullopt;
  }
  if (!SeasonRepliesIsNull(reply, 1)) {
    app::LeagueReward reward;
    if (!SeasonRepliesRecord(reply, 1, reward, error) ||
        !SeasonRepliesAmount(reward.CurrencyReward, "the reward", error))
      return std::nullopt;
    read.Reward = reward;
  }
  if (!SeasonRepliesIsNull(reply, 2)) {
    // The border is read in 64 bits and checked against the 32-bit range, so the cast below cannot
    // change its value.
    const std::optional<std::int64_t> border = online::ReplyInteger(reply, 2);
    if (!border || *border < std::numeric_limits<std::int32_t>::min() ||
        *border > std::numeric_limits<std::int32_t>::max()) {
      SeasonRepliesFail(error, "unreadable border" + At(2));
      return std::nullopt;
    }
    read.Border = static_cast<std::int32_t>(*border);
  }
  if (!SeasonRepliesIsNull(reply, 3) && !SeasonRepliesEntities(reply, 3, read.Entities, error)) return std::nullopt;
  return read;
}

std::optional<SubseasonsReply> ReadSubseasonsReply(const app::Package& reply, std::string& error) {
  SubseasonsReply read;
  if (!SeasonRepliesRecord(reply, 0, read.Subseasons, error) ||
      !SeasonRepliesRecord(reply, 1, read.CommonModificators, error) ||
      !SeasonRepliesRecord(reply, 2, read.PersonalModificators, error))
    return std::nullopt;
  // Comparing the longest of the three lists with the limit covers all of them at once.
  const std::size_t most = std::max({read.Subseasons.size(), read.CommonModificators.size(),
                                     read.PersonalModificators.size()});
  if (most > SeasonReplyLimits::MaxSubseasonEntries) {
    SeasonRepliesFail(error, "a list of " + std::to_string(most) + " entries");
    return std::nullopt;
  }
  auto modTypeKnown = [](const app::Modificator& m) { return core::ToInt(m.ModType) >= 0 && core::ToInt(m.ModType) <= 2; };
  for (const app::CommonModificator& common : read.CommonModificators) {
    // Each mask allows the low bits of one filter: 15 the lowest four, 63 the lowest six and 3 the
    // lowest two.
    if (!modTypeKnown(common.Modificator) || !SeasonRepliesFlags(common.Filters, 15) ||
        !SeasonRepliesFlags(common.GroupTypeFilter, 3) || !SeasonRepliesFlags(common.LocationTypeFilter, 63) ||
        !SeasonRepliesFlags(common.LightCycleFilter, 15) || !SeasonRepliesFlags(common.WeatherFilter, 3)) {
      SeasonRepliesFail(error, "common modificator '" + common.ModName + "' has unknown flags");
      return std::nullopt;
    }
  }
  // Personal modificators are checked for their kind alone.
  for (const app::PersonalModificator& personal : read.PersonalModificators) {
    if (!modTypeKnown(personal.Modificator)) {
      SeasonRepliesFail(error, "personal modificator '" + personal.ModName + "' has an unknown kind");
      return std::nullopt;
    }
  }
  return read;
}

// False is a valid answer from the server; an empty result means that the flag could not be read.
std::optional<bool> ReadRatingReply(const app::Package& reply, std::string& error) {
  const std::optional<bool> accepted = SeasonRepliesBool(reply, 0);
  if (!accepted) SeasonRepliesFail(error, "no acceptance flag");
  return accepted;
}

// Element 0 is the availability flag, element 1 the row count n, and the rows start at index 2.
// When no row is present, the collected count follows them at index n + 2.
std::optional<StandingsReply> ReadStandingsReply(const app::Package& reply, std::string& error) {
  StandingsReply read;
  const std::optional<bool> available = SeasonRepliesBool(reply, 0);
  if (!available) {
    SeasonRepliesFail(error, "no availability flag");
    return std::nullopt;
  }
  read.Available = *available;
  // An unavailable table ends here, so its reply needs no count or rows.
  if (!read.Available) return read;
  const std::optional<std::int64_t> count = online::ReplyInteger(reply, 1);
  if (!count || *count < 0 || *count > SeasonReplyLimits::MaxStandingsRows) {
    SeasonRepliesFail(error, count ? "row count " + std::to_string(*count) : "no row count");
    return std::nullopt;
  }
  const auto n = static_cast<std::size_t>(*count);
  if (reply.Data.size() < n + 2) {
    SeasonRepliesFail(error, std::to_string(reply.Data.size()) + " elements for " + std::to_string(n) + " rows");
    return std::nullopt;
  }
  // Each row keeps its position in the reply, and an absent one stays as an empty entry instead of
  // moving the later rows up.
  read.Rows.resize(n);
  bool anyRow = false;
  for (std::size_t i = 0; i < n; ++i) {
    if (!SeasonRepliesRatingRow(reply, i + 2, read.Rows[i], error)) return std::nullopt;
    anyRow = anyRow || read.Rows[i].has_value();
  }
  // This also holds for a count of zero, where the collected count is expected at index 2.
  if (!anyRow) {
    read.CollectedCount = online::ReplyInteger(reply, n + 2);
    if (!read.CollectedCount) {
      SeasonRepliesFail(error, "no collected count" + At(n + 2));
      return std::nullopt;
    }
  }
  return read;
}

// The outer optional is empty when the reply is unreadable, the inner one when the server sent no
// row.
std::optional<std::optional<app::UserRatingInfo>> ReadFriendReply(const app::Package& reply, std::string& error) {
  // An empty reply is refused here because the row reader would take the missing element for an
  // absent row.
  if (reply.Data.empty()) {
    SeasonRepliesFail(error, "no row");
    return std::nullopt;
  }
  std::optional<app::UserRatingInfo> row;
  if (!SeasonRepliesRatingRow(reply, 0, row, error)) return std::nullopt;
  return row;
}

}  // namespace progress
