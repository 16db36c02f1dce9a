/*
 * Checks the stream that reports an async operation's progress: a value on subscribing, one per
 * frame while it runs, then a last one and completion. The operation is moved by hand and the
 * engine stepped frame by frame, so the recorder shows which frame gave which value.
 */
#include "app/scenes/async_operation_observable.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/errors.h"
#include "engine/engine.h"

namespace app {
namespace {

class SteppedOperation final : public engine::AsyncOperation {
 public:
  void Progress(float value) { SetProgress(value); }
  void Done() { Finish(); }
};

struct Recorder {
  std::vector<float> values;
  int completions = 0;
  engine::Subscription Watch(const std::shared_ptr<engine::AsyncOperation>& op) {
    // The lambdas hold a bare pointer to the recorder, so it must outlive their use. Dropping the
    // returned handle does not cancel: some tests ignore it and still get values.
    return AsyncOperationObservable::ToObservable(op)->Subscribe([this](const float& v) { values.push_back(v); }, {},
                                                                 [this] { ++completions; });
  }
};

class AsyncOperationObservableTest : public ::testing::Test {
 protected:
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  std::shared_ptr<SteppedOperation> op = std::make_shared<SteppedOperation>();
  Recorder recorder;
};

TEST_F(AsyncOperationObservableTest, EmitsEveryFrameWhileRunningThenOnceMoreAndCompletes) {
  recorder.Watch(op);
  op->Progress(0.5f);
  engine.Step(0.02f);
  engine.Step(0.02f);
  op->Done();
  engine.Step(0.02f);
  engine.Step(0.02f);
  // 0 comes on subscribing, 0.5 on each of the two running frames and 1 on the frame after Done;
  // the fourth step adds nothing.
  EXPECT_EQ(recorder.values, (std::vector<float>{0.f, 0.5f, 0.5f, 1.f}));
  EXPECT_EQ(recorder.completions, 1);
}

TEST_F(AsyncOperationObservableTest, AnOperationAlreadyDoneEmitsOnceAndCompletesAtOnce) {
  op->Done();
  recorder.Watch(op);
  // No frame is stepped, so the value and the completion both came from within Subscribe.
  EXPECT_EQ(recorder.values, std::vector<float>{1.f});
  EXPECT_EQ(recorder.completions, 1);
}

TEST_F(AsyncOperationObservableTest, DisposingCancelsTheRestAndTheCompletion) {
  auto subscription = recorder.Watch(op);
  engine.Step(0.02f);
  subscription.Dispose();
  op->Done();
  engine.Step(0.02f);
  engine.Step(0.02f);
  // One 0 is from subscribing and one from the single step before Dispose.
  EXPECT_EQ(recorder.values, (std::vector<float>{0.f, 0.f}));
  EXPECT_EQ(recorder.completions, 0);
}

TEST_F(AsyncOperationObservableTest, NoOperationIsAnArgumentError) {
  try {
    AsyncOperationObservable::ToObservable(nullptr);
    FAIL() << "no exception";
  } catch (const core::ArgumentNullError& e) {
    EXPECT_EQ(e.ParamName(), "asyncOperation");
  }
}

}  // namespace
}  // namespace app
