/*
 * Checks that EditorDebug turns values of several types into log text and passes the context
 * object on, and that InputCapture takes a key handler without calling it.
 */
#include "toolkit/debug/editor_debug.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/world.h"
#include "toolkit/debug/debug_components.h"

namespace toolkit {
namespace {

TEST(EditorDebugTest, ForwardsAnyValueAsTextWithItsContext) {
  engine::Engine engine(std::make_unique<engine::ManualClock>());
  engine::Node* node = engine.GetWorld().CreateNode("Context");
  const engine::Object* seen = nullptr;
  auto previous = engine::Log::SetSink([&](engine::LogLevel, std::string_view, const engine::Object* context) {
    seen = context;
  });
  EditorDebug::LogError(42, node);
  // The lambda holds a reference to the local variable seen, so the earlier sink must be back in
  // place before this test returns.
  engine::Log::SetSink(previous);
  EXPECT_EQ(seen, node);

  engine::LogCapture log;
  EditorDebug::Log(2.5f);
  EditorDebug::LogWarning(std::string("text"));
  EXPECT_EQ(log.Lines(), (std::vector<engine::LogLine>{{engine::LogLevel::Info, "2.5"},
                                                       {engine::LogLevel::Warning, "text"}}));
}

TEST(InputCaptureTest, AcceptsAHandlerAndNeverRunsIt) {
  bool ran = false;
  InputCapture::AddHandler(engine::KeyCode::Escape, [&] { ran = true; });
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace toolkit
