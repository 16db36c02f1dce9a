/*
 * Logs one start message and ends with exit code 0.
 */
#include "engine/log.h"

int main() {
  engine::Log::Info("Glimmerhold: headless start");
  return 0;
}
