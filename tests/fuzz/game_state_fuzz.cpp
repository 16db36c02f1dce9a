// The stored game state: the text under "GameState" through the one load of a start (a current save read
// straight from its text, every other text parsed, migrated and read strictly through the tree), through the
// tree road alone, and through the plain read of a server copy, then written back. Both roads of the one
// load give the same records and errors; a failed load leaves its target as it was; what a loaded state
// writes must load again and write the same text, or the next start would lose the progress.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/state/game_state.h"
#include "app/state/json_utils.h"
#include "core/date_time.h"
#include "fuzz/fuzz_support.h"

namespace {

struct Outcome {
  std::optional<app::GameState> state;
  std::string error;
};

using Load = Outcome (*)(std::string_view);

template <bool (*LoadInto)(std::string_view, app::GameState&, std::string*)>
Outcome LoadWith(std::string_view text) {
  Outcome outcome;
  app::GameState state;
  const std::string before = app::JsonUtils::GetJsonString(state);
  if (LoadInto(text, state, &outcome.error)) {
    outcome.state = std::move(state);
  } else if (app::JsonUtils::GetJsonString(state) != before) {
    fuzz::Fail("a failed load changed the state it was given", outcome.error);
  }
  return outcome;
}

const Load kLoadStored = LoadWith<app::JsonUtils::LoadGameState>;
const Load kLoadThroughTree = LoadWith<app::JsonUtils::LoadGameStateThroughTree>;
// A plain read fills its target as it goes: only what it loads is checked.
Outcome LoadPlain(std::string_view text) {
  Outcome outcome;
  outcome.state.emplace();
  if (!app::JsonUtils::FillFromJson(*outcome.state, text, app::JsonReadMode::Plain, &outcome.error))
    outcome.state.reset();
  return outcome;
}

void CheckWriteBack(const app::GameState& state, Load load) {
  const std::string written = app::JsonUtils::GetJsonString(state);
  const Outcome again = load(written);
  if (!again.state) fuzz::Fail("a written game state does not load again", again.error + "\n" + written);
  if (app::JsonUtils::GetJsonString(*again.state) != written)
    fuzz::Fail("a written game state changes when it is loaded and written again", written);
}

void CheckSameAsTree(const Outcome& stored, std::string_view text) {
  const Outcome tree = kLoadThroughTree(text);
  if (stored.state.has_value() != tree.state.has_value() || stored.error != tree.error)
    fuzz::Fail("the straight road and the tree road disagree on a text", stored.error + " | " + tree.error);
  if (stored.state &&
      app::JsonUtils::GetJsonString(*stored.state) != app::JsonUtils::GetJsonString(*tree.state))
    fuzz::Fail("the straight road and the tree road read different records", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Sandbox();
  // A migration dates what it adds by the device clock: every road of one input reads the same time.
  core::ScopedDeviceClock clock(core::DateTime(2024, 5, 1, 10, 0, 0, 0, core::DateTimeKind::Utc), core::TimeSpan());
  const std::string_view text = fuzz::AsText(data, size);
  const Outcome stored = kLoadStored(text);
  CheckSameAsTree(stored, text);
  if (stored.state) CheckWriteBack(*stored.state, kLoadStored);
  if (const Outcome plain = LoadPlain(text); plain.state) CheckWriteBack(*plain.state, LoadPlain);
  return 0;
}
