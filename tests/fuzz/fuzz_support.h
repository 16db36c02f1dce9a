#pragma once

// What every fuzz target shares: a quiet log, and a data folder, a preferences store and the packaged
// resources of its own, set up once per process. GLIMMER_FUZZ_LOG=1 keeps the log on stderr, for looking
// at one input (`<target> crash-file`).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string_view>

#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"

namespace fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

inline std::span<const std::uint8_t> AsBytes(const std::uint8_t* data, std::size_t size) { return {data, size}; }

// A broken promise of the code under test that no sanitizer sees: reported, then a crash for the fuzzer.
[[noreturn]] inline void Fail(const char* what, std::string_view detail = {}) {
  std::fprintf(stderr, "fuzz check failed: %s\n%.*s\n", what, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

inline void Sandbox() {
  static const bool ready = [] {
    if (!std::getenv("GLIMMER_FUZZ_LOG"))
      engine::Log::SetSink([](engine::LogLevel, std::string_view, const engine::Object*) {});
    // A download a fuzzed input asks for meets a closed port at once: a run never leaves the machine.
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY"})
      setenv(name, "http://127.0.0.1:9", 1);
    unsetenv("no_proxy");
    unsetenv("NO_PROXY");
    static engine::TempFolder data("glimmerhold-fuzz");
    engine::FileSystem::SetPersistentDataPath(data.Path());
    engine::Resources::SetRoot(std::filesystem::path(GLIMMER_SOURCE_DIR) / "assets");
    static engine::ScopedPreferences preferences;
    return true;
  }();
  (void)ready;
}

}  // namespace fuzz
