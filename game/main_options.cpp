/*
 * Turns the arguments into a MainOptions or an error text and leaves printing and exiting to the
 * caller. Each pass of the loop separates an inline value, rejects unknown names, fetches a
 * missing value from the next argument and converts it. The first error ends the parse, while the
 * rule that links two options waits until all are read, so their order is free.
 */
#include "game/main_options.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "online/tasks/game_server_address.h"

namespace app {
namespace {

// A stepped frame longer than an hour is no run anyone means; the device clock would soon leave its range.
constexpr float kMaxFixedDt = 3600.f;

// from_chars stops at the first character that does not fit, so the end is compared too: "60"
// passes, "60x" and "+60" fail.
bool ParseInt(std::string_view text, int& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

bool ParseFloat(std::string_view text, float& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

// The limit 3600 is written out here and in the --fixed-dt error; both must follow kMaxFixedDt.
std::string MainUsage() {
  return "Usage: glimmerhold [options]\n"
         "  --assets DIR      the packaged data (default: ./assets)\n"
         "  --data-dir DIR    the persistent data folder (default: $XDG_DATA_HOME/glimmerhold)\n"
         "  --frames N        stop after N frames\n"
         "  --fixed-dt S      a stepped clock: every frame advances S seconds (at most 3600), unpaced\n"
         "  --scene NAME      start in this scene of the build list instead of the first\n"
         "  --seed N          seed the random sources, for a reproducible run\n"
         "  --input-script F  play the gestures and checks of script F (needs --fixed-dt); exit 3 when a check\n"
         "                    fails, 2 when the script cannot be read\n"
         "  --game-server HOST:PORT\n"
         "                    connect to this game server (default: none, the game plays offline)\n"
         "  --help            this text\n";
}

// A repeated option overwrites the earlier one: "--frames 5 --frames 9" gives 9.
std::variant<MainOptions, std::string> ParseMainOptions(std::span<const char* const> args) {
  MainOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view option = args[i];
    std::string_view value;
    bool hasValue = false;
    // Both "--frames 60" and "--frames=60".
    if (const auto equals = option.find('='); option.starts_with("--") && equals != std::string_view::npos) {
      // Only the first '=' splits: "--assets=a=b" gives the value "a=b".
      value = option.substr(equals + 1);
      option = option.substr(0, equals);
      hasValue = true;
    }
    if (option == "--help" || option == "-h") {
      if (hasValue) return "--help takes no value";
      // Parsing goes on, so a wrong argument after --help is still reported.
      options.help = true;
      continue;
    }
    // Tested before a value is fetched, so an unknown last argument is not reported as lacking
    // one. The final else below relies on this list: a new option needs an entry here and its own
    // branch.
    if (option != "--assets" && option != "--data-dir" && option != "--frames" && option != "--fixed-dt" &&
        option != "--scene" && option != "--seed" && option != "--input-script" && option != "--game-server")
      return "unknown option '" + std::string(args[i]) + "'";
    if (!hasValue) {
      if (i + 1 >= args.size()) return std::string(option) + " needs a value";
      // Taken even when it starts with dashes, so "--frames -5" reaches the range check.
      value = args[++i];
    }
    if (value.empty()) return std::string(option) + " needs a value";
    if (option == "--assets") {
      options.assets = std::string(value);
    } else if (option == "--data-dir") {
      options.dataDir = std::string(value);
    } else if (option == "--scene") {
      options.scene = std::string(value);
    } else if (option == "--game-server") {
      // Parsed only to validate; the text is stored and RunProgram parses it again.
      if (!online::GameServerAddress::Parse(value))
        return "--game-server takes HOST:PORT, not '" + std::string(value) + "'";
      options.gameServer = std::string(value);
    } else if (option == "--input-script") {
      options.inputScript = std::string(value);
    } else if (option == "--seed") {
      std::uint32_t seed = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
      if (error != std::errc() || end != value.data() + value.size())
        return "--seed takes a whole number from 0 to 4294967295, not '" + std::string(value) + "'";
      options.seed = seed;
    } else if (option == "--frames") {
      // Zero is allowed; negative values are refused because the default -1 means no limit.
      if (!ParseInt(value, options.frames) || options.frames < 0)
        return "--frames takes a whole number >= 0, not '" + std::string(value) + "'";
    } else {
      float dt = 0.f;
      // from_chars also reads "inf" and "nan", hence the isfinite test.
      if (!ParseFloat(value, dt) || !std::isfinite(dt) || dt <= 0.f || dt > kMaxFixedDt)
        return "--fixed-dt takes a number of seconds > 0 and <= 3600, not '" + std::string(value) + "'";
      options.fixedDt = dt;
    }
  }
  if (options.inputScript && !options.fixedDt && !options.help)
    return "--input-script needs --fixed-dt: a script is played on a stepped clock";
  return options;
}

}  // namespace app
