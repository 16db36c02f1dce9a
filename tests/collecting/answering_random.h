#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "core/random.h"
#include "core/random_utils.h"

namespace collecting::testing {

// The shared generator answering every kind of draw from one list (0 once it runs out), with every bound it was asked for kept;
// installed for as long as it lives.
class AnsweringRandom final : public core::IRandom {
 public:
  struct State {
    std::deque<int> answers;
    std::vector<int> bounds;
  };

  static std::shared_ptr<State> Install(std::unique_ptr<core::IRandom>& previous) {
    auto state = std::make_shared<State>();
    previous = core::RandomUtils::SetGenerator(std::make_unique<AnsweringRandom>(state));
    return state;
  }
  explicit AnsweringRandom(std::shared_ptr<State> state) : state_(std::move(state)) {}

  int Next() override { return Take(-1); }
  int Next(int max) override { return Take(max); }
  int Next(int min, int max) override { return min + Take(max - min); }
  double NextDouble() override { return 0.0; }

 private:
  int Take(int bound) {
    state_->bounds.push_back(bound);
    if (state_->answers.empty()) return 0;
    const int answer = state_->answers.front();
    state_->answers.pop_front();
    return answer;
  }
  std::shared_ptr<State> state_;
};

// Installs a scripted generator and puts the previous one back.
struct ScopedAnsweringRandom {
  std::unique_ptr<core::IRandom> previous;
  std::shared_ptr<AnsweringRandom::State> state = AnsweringRandom::Install(previous);
  ~ScopedAnsweringRandom() { core::RandomUtils::SetGenerator(std::move(previous)); }
  void Answer(std::initializer_list<int> answers) { state->answers.insert(state->answers.end(), answers); }
};

}  // namespace collecting::testing
