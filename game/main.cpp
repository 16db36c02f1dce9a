/*
 * Turns the command line into an exit code: a parse error prints the usage to stderr and gives 2,
 * help prints to stdout and gives 0, otherwise RunMain decides.
 */
#include <cstdio>
#include <span>
#include <variant>

#include "game/main_options.h"
#include "game/main_program.h"

int main(int argc, char** argv) {
  auto parsed = app::ParseMainOptions(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "glimmerhold: %s\n%s", error->c_str(), app::MainUsage().c_str());
    return 2;
  }
  const auto& options = std::get<app::MainOptions>(parsed);
  if (options.help) {
    std::fputs(app::MainUsage().c_str(), stdout);
    return 0;
  }
  return app::RunMain(options);
}
