// The log's listener event beside its sink: main-thread lines at once, a listener's own lines after the
// raise it is in, other threads' lines at the next frame's input phase in order.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {
namespace {

struct Heard {
  std::vector<std::string> lines;
  void Hear(const LogEntry& entry) {
    // Indexed by the numeric value of entry.type, so the order here has to match that enum.
    static constexpr const char* kTypes[] = {"Log", "Warning", "Error", "Assert", "Exception"};
    lines.push_back(std::string(kTypes[static_cast<int>(entry.type)]) + ": " + entry.text +
                    (entry.stackTrace.empty() ? "" : " @ " + entry.stackTrace));
  }
};

class LogListenersTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::MessageWritten().Subscribe(MakeDelegate(&heard, &Heard::Hear)); }
  // The delegate is built anew, so Unsubscribe has to match it by object and method. It must
  // happen here, before heard is destroyed, or the log would keep a delegate to a dead object.
  void TearDown() override { Log::MessageWritten().Unsubscribe(MakeDelegate(&heard, &Heard::Hear)); }

  LogCapture capture;
  Engine engine{std::make_unique<ManualClock>()};
  Heard heard;
};

TEST_F(LogListenersTest, MainThreadLinesReachTheListenersAtOnceAndTheSinkStillGetsThem) {
  Log::Info("one");
  Log::Warning("two");
  // An empty text is still raised, and is heard as "Error: ".
  Log::Error("");
  EXPECT_EQ(heard.lines, (std::vector<std::string>{"Log: one", "Warning: two", "Error: "}));
  EXPECT_EQ(capture.Lines().size(), 3u);
}

TEST_F(LogListenersTest, ALineAListenerWritesFollowsTheRaiseItIsIn) {
  struct Echo {
    // Both listeners append to the same vector, which makes their relative order visible.
    std::vector<std::string>* order;
    void Hear(const LogEntry& entry) {
      order->push_back("echo heard " + entry.text);
      // Only "first" is answered; replying to each line would make Echo answer its own output
      // without end.
      if (entry.text == "first") Log::Info("echoed");
    }
  } echo{&heard.lines};
  Log::MessageWritten().Subscribe(MakeDelegate(&echo, &Echo::Hear));
  Log::Info("first");
  // echo is a local, so it has to be unsubscribed before the test returns.
  Log::MessageWritten().Unsubscribe(MakeDelegate(&echo, &Echo::Hear));
  EXPECT_EQ(heard.lines, (std::vector<std::string>{"Log: first", "echo heard first", "Log: echoed",
                                                   "echo heard echoed"}));
}

TEST_F(LogListenersTest, OtherThreadsLinesWaitForTheNextFrameAndKeepTheirOrder) {
  std::thread worker([] {
    Log::Info("worker one");
    Log::Warning("worker two");
  });
  // Joining first guarantees that both worker lines were written before "main", yet the listener
  // hears "main" first.
  worker.join();
  Log::Info("main");
  EXPECT_EQ(heard.lines, (std::vector<std::string>{"Log: main"}));
  EXPECT_EQ(capture.Lines().size(), 3u) << "the sink gets every line when it is written";
  engine.Step(0.1f);
  EXPECT_EQ(heard.lines, (std::vector<std::string>{"Log: main", "Log: worker one", "Warning: worker two"}));
  // A second frame raises nothing again: the waiting lines were used up by the first.
  engine.Step(0.1f);
  EXPECT_EQ(heard.lines.size(), 3u);
}

}  // namespace
}  // namespace engine
