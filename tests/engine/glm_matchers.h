/*
 * Compares glm vectors, requiring every component to differ by under 1e-4.
 */
#pragma once

#include <gmock/gmock.h>

#include <glm/glm.hpp>
#include <glm/gtc/epsilon.hpp>

namespace engine::testing {

MATCHER_P(Near, expected, "") { return glm::all(glm::epsilonEqual(arg, expected, 1e-4f)); }

}  // namespace engine::testing
