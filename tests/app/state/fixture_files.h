/*
 * Loads stored game states for the tests, as text or as a parsed tree.
 */
#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/state/json_utils.h"

namespace app::testing {

// A hand-written stored game state from tests/app/state/data/.
inline std::string FixtureText(const std::string& name) {
  // Built from the source directory, so the working directory does not matter.
  std::ifstream file(std::string(GLIMMER_SOURCE_DIR) + "/tests/app/state/data/" + name);
  // Names the missing file, instead of letting empty text fail later as bad JSON.
  if (!file) throw std::runtime_error("missing fixture " + name);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

inline Json FixtureTree(const std::string& name) { return Json::parse(FixtureText(name)); }

}  // namespace app::testing
