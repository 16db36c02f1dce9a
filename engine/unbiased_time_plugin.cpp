/*
 * Holds one owned plug-in, null at first, which Current lends out and Install swaps.
 */
#include "engine/unbiased_time_plugin.h"

#include <utility>

namespace engine {
namespace {

std::unique_ptr<UnbiasedTimePlugin>& PluginSlot() {
  static std::unique_ptr<UnbiasedTimePlugin> plugin;
  return plugin;
}

}  // namespace

UnbiasedTimePlugin* UnbiasedTimePlugin::Current() { return PluginSlot().get(); }

std::unique_ptr<UnbiasedTimePlugin> UnbiasedTimePlugin::Install(std::unique_ptr<UnbiasedTimePlugin> plugin) {
  // Pointers from Current dangle once the returned owner is dropped.
  return std::exchange(PluginSlot(), std::move(plugin));
}

}  // namespace engine
