// The stored game state: the text under "GameState" through the load road of a start (parse, migrate,
// strict read) and through the plain read of a server copy, then written back. What a loaded state writes
// must load again and write the same text, or the next start would lose the progress.

#include <optional>
#include <string>
#include <string_view>

#include "app/state/game_state.h"
#include "app/state/game_state_actualizer.h"
#include "app/state/json_utils.h"
#include "fuzz/fuzz_support.h"

namespace {

using Load = std::optional<app::GameState> (*)(std::string_view);

std::optional<app::GameState> LoadStored(std::string_view text) {
  auto tree = app::JsonUtils::Parse(text);
  if (!tree || !app::GameStateActualizer().ActualizeJson(*tree)) return std::nullopt;
  std::optional<app::GameState> state(std::in_place);
  if (!app::JsonUtils::FillFromTree(*state, *tree, app::JsonReadMode::Strict)) return std::nullopt;
  return state;
}

std::optional<app::GameState> LoadPlain(std::string_view text) {
  std::optional<app::GameState> state(std::in_place);
  if (!app::JsonUtils::FillFromJson(*state, text, app::JsonReadMode::Plain)) return std::nullopt;
  return state;
}

void CheckWriteBack(const app::GameState& state, Load load) {
  const std::string written = app::JsonUtils::GetJsonString(state);
  const auto again = load(written);
  if (!again) fuzz::Fail("a written game state does not load again", written);
  if (app::JsonUtils::GetJsonString(*again) != written)
    fuzz::Fail("a written game state changes when it is loaded and written again", written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Sandbox();
  const std::string_view text = fuzz::AsText(data, size);
  for (Load load : {Load{LoadStored}, Load{LoadPlain}})
    if (const auto state = load(text)) CheckWriteBack(*state, load);
  return 0;
}
