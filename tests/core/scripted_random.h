/*
 * Replaces random draws by values that a test lists beforehand, and notes each draw as text so
 * that the requested bounds can be checked. The generator can be passed directly or installed as
 * the shared one through the scoped holder, which puts the previous generator back at its end. A
 * draw without a scripted value throws, so unexpected draws do not go unnoticed.
 */
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/random.h"
#include "core/random_utils.h"

namespace core::testing {

// A generator whose draws are scripted per kind of draw; every call is recorded as text.
class ScriptedRandom : public IRandom {
 public:
  // One queue per kind of draw, so scripts for different kinds do not depend on how the calls are
  // interleaved.
  std::deque<int> next;
  std::deque<int> bounded;
  std::deque<int> ranged;
  std::deque<double> doubles;
  // Used for Next(min, max) once `ranged` is exhausted.
  std::function<int(int, int)> rangedFallback;
  // Entries are added before any check, so a draw that throws is recorded too.
  std::vector<std::string> calls;

  int Next() override {
    calls.push_back("Next()");
    return Pop(next, "Next()");
  }
  int Next(int max) override {
    calls.push_back("Next(" + std::to_string(max) + ")");
    int value = Pop(bounded, "Next(max)");
    // For max 5 the script may hold 0 to 4. With max 0 or less only negative values are refused.
    if (value < 0 || (max > 0 && value >= max)) throw std::logic_error("scripted bounded draw out of range");
    return value;
  }
  int Next(int min, int max) override {
    calls.push_back("Next(" + std::to_string(min) + "," + std::to_string(max) + ")");
    if (min > max) throw std::invalid_argument("min > max");
    // Scripted values come first, and the fallback takes over when they run out. Neither is
    // checked against the bounds, so Next(4,4) may return 4.
    if (ranged.empty() && rangedFallback) return rangedFallback(min, max);
    return Pop(ranged, "Next(min,max)");
  }
  double NextDouble() override {
    calls.push_back("NextDouble()");
    return Pop(doubles, "NextDouble()");
  }

 private:
  template <class T>
  static T Pop(std::deque<T>& values, const char* what) {
    if (values.empty()) throw std::logic_error(std::string("no scripted value left for ") + what);
    T value = values.front();
    values.pop_front();
    return value;
  }
};

// Installs a scripted generator as the shared one for the life of the object.
class ScopedScriptedRandom {
 public:
  ScopedScriptedRandom() {
    auto scripted = std::make_unique<ScriptedRandom>();
    // Taken before the move, since ownership passes to RandomUtils.
    random_ = scripted.get();
    previous_ = RandomUtils::SetGenerator(std::move(scripted));
  }
  // After this the scripted generator is no longer the shared one, so pointers obtained from this
  // object must not be used.
  ~ScopedScriptedRandom() { RandomUtils::SetGenerator(std::move(previous_)); }
  // A copy would restore the previous generator a second time. Holders should be nested, so that
  // the last one installed is the first one removed.
  ScopedScriptedRandom(const ScopedScriptedRandom&) = delete;
  ScopedScriptedRandom& operator=(const ScopedScriptedRandom&) = delete;

  ScriptedRandom* operator->() { return random_; }
  ScriptedRandom& operator*() { return *random_; }

 private:
  ScriptedRandom* random_;
  std::unique_ptr<IRandom> previous_;
};

}  // namespace core::testing
