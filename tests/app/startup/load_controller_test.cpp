#include "app/startup/load_controller.h"

#include "app/startup/startup_fixture.h"

namespace app {
namespace {

class LoadControllerTest : public StartupFixture {};

TEST_F(LoadControllerTest, LoadsTheStartSceneOneSecondAfterItsFirstFrame) {
  Put("Scenes/_Load.scene", R"({"roots": [{"name": "Load", "components": [{"type": "LoadController"}]}]})");
  PutEmptyScene("_Start");
  UseBuildList(R"(["Scenes/_Load", "Scenes/_Start"])");
  ASSERT_TRUE(engine_.GetSceneLoader().LoadScene("_Load"));
  Frames(1, 0.125f);  // loaded, first frame
  EXPECT_EQ(engine_.GetWorld().FindComponentOfType<LoadController>()->TryCount, 10);
  Frames(7, 0.125f);  // 0.875 s
  EXPECT_EQ(ActiveScene(), "_Load");
  Frames(2, 0.125f);  // the wait ended at 1 s; the load took effect at the next frame
  EXPECT_EQ(ActiveScene(), "_Start");
}

}  // namespace
}  // namespace app
