#include <algorithm>
#include <utility>
#include <vector>

#include "app/state/fast_json.h"
#include "app/state/game_state.h"
#include "app/state/game_state_actualizer.h"
#include "app/state/json_utils.h"

namespace app {

bool JsonUtils::LoadGameStateThroughTree(std::string_view text, GameState& out, std::string* error) {
  std::string reason;
  auto tree = Parse(text, &reason);
  GameState loaded;
  if (tree && GameStateActualizer().ActualizeJson(*tree, &reason) &&
      FillFromTree(loaded, *tree, JsonReadMode::Strict, &reason)) {
    out = std::move(loaded);
    return true;
  }
  if (error) *error = reason;
  return false;
}

std::optional<bool> JsonUtils::LoadCurrentGameState(std::string_view text, GameState& out, std::string* error) {
  // Kept between loads for their buffers. Main thread only, as every load is. The parser reads a little past
  // the end of its input, so the text is copied into a padded buffer that is reused rather than allocated.
  static simdjson::dom::parser parser;
  static std::vector<char> padded;
  if (padded.size() < text.size() + simdjson::SIMDJSON_PADDING) padded.resize(text.size() + simdjson::SIMDJSON_PADDING);
  std::copy(text.begin(), text.end(), padded.begin());
  simdjson::dom::element root;
  // Malformed text, and what only the tree reads (numbers beyond 64 bits, deep nesting), are reported by the
  // tree road in its own words.
  if (parser.parse(padded.data(), text.size(), false).get(root) != simdjson::SUCCESS) return std::nullopt;
  if (root.type() != simdjson::dom::element_type::OBJECT) return std::nullopt;
  const simdjson::dom::object members = root.get_object().value_unsafe();
  simdjson::dom::element version;
  if (members.at_key("JSonVersion").get(version) != simdjson::SUCCESS) return std::nullopt;
  std::int64_t number = 0;
  if (version.get_int64().get(number) != simdjson::SUCCESS || number != GameStateActualizer::TargetJsonVersion)
    return std::nullopt;

  GameState loaded;
  json_detail::ReadContext ctx{JsonReadMode::Strict};
  try {
    json_detail::ReadValue(loaded, root, ctx);
  } catch (const JsonReadError& e) {
    if (error) *error = e.Message();
    return false;
  } catch (const json_detail::RepeatedName&) {
    return std::nullopt;
  }
  out = std::move(loaded);
  return true;
}

bool JsonUtils::LoadGameState(std::string_view text, GameState& out, std::string* error) {
  // The straight road reads names in stored order and sees a name given twice only when it reaches the second
  // one; a fault before it may be a value the tree, which keeps the later one, never reads. So only the tree
  // refuses a text, in its own words.
  if (LoadCurrentGameState(text, out) == std::optional<bool>(true)) return true;
  return LoadGameStateThroughTree(text, out, error);
}

}  // namespace app
