/*
 * Checks CharacterControl from its two sides: the agent it steers, and the touch panel and
 * teleports that drive it. The first fixture registers real PlayerAgent components and follows
 * positions and passed-on reports; the steering fixture uses an agent that keeps a journal, so
 * that commands can be compared in order. A press or drag becomes a direction, turned by the
 * agent's camera yaw, and reaches the agent only while movement is allowed. One agent is held at a
 * time, and its reports are passed on until it is unregistered or replaced.
 */
#include "world/character_control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/di/container.h"
#include "engine/delegate.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "world/player_agent.h"
#include "../engine/glm_matchers.h"
#include "../engine/recorder.h"
#include "fake_scene_manager.h"

namespace world {
namespace {

using engine::testing::Near;

// The control here has no panel and no scene manager and is never told that it was injected:
// registration, position and reports work without them.
struct CharacterControlTest : engine::testing::EngineFixture, ::testing::Test {
  CharacterControl control;
  std::vector<std::string> reports;

  CharacterControlTest() {
    // All three events write to one list, so their order is checked along with their number.
    control.PlayerMoved.Subscribe([this] { reports.push_back("moved"); });
    control.PlayerStopped.Subscribe([this] { reports.push_back("stopped"); });
    control.CutPlantProgressComplete.Subscribe([this] { reports.push_back("cut"); });
  }
  PlayerAgent* MakeAgent(const std::string& name, const glm::vec3& position) {
    engine::Node* node = world.CreateNode(name);
    node->GetTransform().SetPosition(position);
    return node->AddComponent<PlayerAgent>();
  }
  static engine::Ref<IPlayerAgent> RefTo(PlayerAgent* agent) { return engine::Ref<PlayerAgent>::FromThis(agent); }
};

TEST_F(CharacterControlTest, TheRegisteredAgentIsWhereTheHeroineIsAndItsReportsArePassedOn) {
  EXPECT_FALSE(control.HasAnyAgentregistered());
  EXPECT_THAT(control.CharWorldPosition(), Near(glm::vec3(0.f)));
  // Without an agent a write is lost rather than kept: the agent registered next stays at its own
  // (2, 0, 3) and is not moved to (1, 1, 1).
  control.CharWorldPosition({1.f, 1.f, 1.f});

  PlayerAgent* agent = MakeAgent("Heroine", {2.f, 0.f, 3.f});
  control.Register(RefTo(agent));
  EXPECT_TRUE(control.HasAnyAgentregistered());
  EXPECT_THAT(control.CharWorldPosition(), Near(glm::vec3(2.f, 0.f, 3.f)));
  // With an agent the write goes through to its node.
  control.CharWorldPosition({5.f, 0.f, 5.f});
  EXPECT_THAT(agent->GetTransform().GetPosition(), Near(glm::vec3(5.f, 0.f, 5.f)));

  agent->Moved().Raise();
  agent->Stopped().Raise();
  agent->CutPlantProgressComplete().Raise();
  EXPECT_EQ(reports, (std::vector<std::string>{"moved", "stopped", "cut"}));

  control.Unregister(RefTo(agent));
  EXPECT_FALSE(control.HasAnyAgentregistered());
  // The agent lives on and still raises its events, but the control has let go of them, so the
  // count stays at 3.
  agent->Moved().Raise();
  agent->CutPlantProgressComplete().Raise();
  EXPECT_EQ(reports.size(), 3u);
}

TEST_F(CharacterControlTest, UnsetHandlesDoNothing) {
  PlayerAgent* agent = MakeAgent("Heroine", {2.f, 0.f, 3.f});
  control.Register(RefTo(agent));
  // An empty handle is no request to clear: neither registering nor unregistering one may push out
  // the current agent.
  control.Register({});
  control.Unregister({});
  EXPECT_TRUE(control.HasAnyAgentregistered());
  EXPECT_THAT(control.CharWorldPosition(), Near(glm::vec3(2.f, 0.f, 3.f)));
}

TEST_F(CharacterControlTest, AnAgentGoingWithItsSceneIsForgottenWhenItsSpawnPointUnregistersIt) {
  PlayerAgent* agent = MakeAgent("Heroine", {2.f, 0.f, 3.f});
  // Taken while the agent is alive and used again after Destroy, as a spawn point would do with
  // the handle it kept.
  auto handle = RefTo(agent);
  control.Register(handle);
  // Destroy only marks the node; it goes later, in the frame stepped below.
  engine::Destroy(&agent->GetNode());
  // Already pending destruction: the handle reads as absent but still names the agent.
  control.Unregister(handle);
  // The agent has to be recognised by identity. A check that the handle is still alive would skip
  // the unregistering and leave a dying agent registered.
  EXPECT_FALSE(control.HasAnyAgentregistered());
  EXPECT_THAT(control.CharWorldPosition(), Near(glm::vec3(0.f)));
  engine.Step(0.02f);
  EXPECT_FALSE(control.HasAnyAgentregistered());
}

// An agent that writes down what it is told.
class FakeAgent final : public IPlayerAgent {
 public:
  // The journal is held by reference and must outlive the agent. The yaw is fixed, so that the
  // expected directions can be worked out by hand.
  explicit FakeAgent(std::vector<std::string>& journal, float yaw = 0.f) : journal_(journal), yaw_(yaw) {}
  engine::Event<>& Moved() override { return moved_; }
  engine::Event<>& Stopped() override { return stopped_; }
  engine::Event<>& CutPlantProgressComplete() override { return cut_; }
  void Move(bool move) override { journal_.push_back(move ? "walk" : "stand"); }
  void MoveDirection(glm::vec2 dir) override {
    // Adding 0.f after the rounding turns a negative zero into a plain one; otherwise the text
    // would read -0.000 and the comparison would fail.
    char text[48];
    // Rounded first, so that a hair below zero is written as 0.
    std::snprintf(text, sizeof text, "dir (%.3f, %.3f)", std::round(dir.x * 1000.f) / 1000.f + 0.f,
                  std::round(dir.y * 1000.f) / 1000.f + 0.f);
    journal_.push_back(text);
  }
  glm::vec3 CurrentWorldPosition() const override { return glm::vec3(0.f); }
  void CurrentWorldPosition(const glm::vec3&) override {}
  float CameraYRotation() const override { return yaw_; }
  void ShowCutPlantProgress() override { journal_.push_back("progress"); }

 private:
  std::vector<std::string>& journal_;
  float yaw_;
  engine::Event<> moved_, stopped_, cut_;
};

TEST(CharacterSteeringTest, TheScreenDirectionTurnsByTheCameraYawAndIsNormalised) {
  // The point is a position on the screen from 0 to 1, with the centre at (0.5, 0.5); the yaw is
  // in degrees.
  struct Case {
    glm::vec2 point;
    float yaw;
    glm::vec2 expected;
  };
  // Each part of a unit vector along the diagonal, about 0.707.
  const float h = std::sqrt(0.5f);
  const Case cases[] = {
      {{0.75f, 0.5f}, 0.f, {1.f, 0.f}},     {{0.5f, 0.9f}, 0.f, {0.f, 1.f}},
      {{0.75f, 0.5f}, 90.f, {0.f, -1.f}},   {{0.5f, 0.9f}, 90.f, {1.f, 0.f}},
      {{0.9f, 0.9f}, 0.f, {h, h}},          {{0.55f, 0.55f}, 0.f, {h, h}},  // the distance does not matter
      {{0.5f, 0.5f}, 45.f, {0.f, 0.f}},     {{0.25f, 0.5f}, 180.f, {1.f, 0.f}},
  };
  for (const Case& c : cases) {
    // For (0.75, 0.5) the offset from the centre is (0.25, 0), normalised (1, 0), and a yaw of 90
    // turns it to (0, -1). The centre itself has no direction and must give zero, not the result
    // of dividing by a length of 0.
    const glm::vec2 d = CharacterControl::TransConvertMoveDirection(c.point, c.yaw);
    // A tolerance is needed because the sine and cosine of 90 or 180 degrees are not exact in
    // float.
    EXPECT_NEAR(d.x, c.expected.x, 1e-5f) << c.point.x << " " << c.point.y << " yaw " << c.yaw;
    EXPECT_NEAR(d.y, c.expected.y, 1e-5f) << c.point.x << " " << c.point.y << " yaw " << c.yaw;
  }
}

// The journal is declared before the agent that refers to it, so it is built earlier and destroyed
// later.
struct SteeringTest : engine::testing::EngineFixture, ::testing::Test {
  core::di::Container container;
  std::shared_ptr<testing::FakeSceneManager> scenes = std::make_shared<testing::FakeSceneManager>();
  std::shared_ptr<GameInputMediator> panel = std::make_shared<GameInputMediator>();
  std::shared_ptr<CharacterControl> steering = std::make_shared<CharacterControl>();
  std::vector<std::string> journal;
  std::shared_ptr<FakeAgent> agent = std::make_shared<FakeAgent>(journal, 90.f);

  SteeringTest() {
    // The dependencies are set by hand and must be in place before OnInjected, which starts
    // listening to them.
    steering->GameUiInput = panel;
    steering->SceneManager = scenes;
    steering->OnInjected();
    steering->Register(engine::Ref<IPlayerAgent>(agent));
  }
  // Runs before the members are destroyed, so the panel and the scenes still exist when the
  // control is disposed.
  ~SteeringTest() override { steering->OnDispose(); }
};

TEST_F(SteeringTest, PressesAndDragsWalkHerOnlyOnceATeleportHasCompleted) {
  // This press is dropped, not saved for later: it does not show up in the journal after the
  // teleport either.
  panel->OnPressDown().Raise({0.75f, 0.5f});
  EXPECT_TRUE(journal.empty()) << "CanMove is false at creation";
  scenes->Complete(app::Teleport::TELEPORT_BUSSTOP);
  EXPECT_TRUE(steering->CanMove());
  panel->OnPressDown().Raise({0.75f, 0.5f});
  // The position is straight above the centre, so (0, 1), which a yaw of 90 turns to (1, 0). Had
  // the delta counted, the journal would show (0, -1) again.
  panel->OnDrag().Raise({0.1f, 0.f}, {0.5f, 0.9f});
  panel->OnPressUp().Raise({0.5f, 0.9f});
  // Yaw 90: right of centre is -Z; the drag's delta is ignored, its position counts.
  EXPECT_EQ(journal, (std::vector<std::string>{"dir (0.000, -1.000)", "walk", "dir (1.000, 0.000)", "walk", "stand"}));
}

TEST_F(SteeringTest, FocusBackAndSwitchMoveModeStopHerAndTheSwitchHoldsUntilCleared) {
  scenes->Complete(app::Teleport::TELEPORT_CITY);
  panel->OnApplicationFocus().Raise(false);
  EXPECT_TRUE(journal.empty()) << "losing focus does nothing";
  panel->OnApplicationFocus().Raise(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"stand"}));
  journal.clear();
  // The switch does two things: it stops her at once and takes CanMove away, although the teleport
  // has completed.
  steering->SwitchMoveMode(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"stand"}));
  EXPECT_FALSE(steering->CanMove());
  panel->OnPressDown().Raise({0.75f, 0.5f});
  // Still the one "stand": the press added neither a direction nor a walk.
  EXPECT_EQ(journal.size(), 1u);
  // Clearing the switch is enough to walk again; no new teleport is needed.
  steering->SwitchMoveMode(false);
  panel->OnPressDown().Raise({0.75f, 0.5f});
  EXPECT_EQ(journal.back(), "walk");
  steering->ShowCutPlantProgress();
  EXPECT_EQ(journal.back(), "progress");
}

TEST_F(SteeringTest, UnregisteringAnotherAgentLeavesTheSteeredOneAndRegisteringLetsTheFormerGo) {
  scenes->Complete(app::Teleport::TELEPORT_CITY);
  std::vector<std::string> otherJournal;
  auto other = std::make_shared<FakeAgent>(otherJournal);
  int moved = 0, cut = 0;
  steering->PlayerMoved.Subscribe([&] { ++moved; });
  steering->CutPlantProgressComplete.Subscribe([&] { ++cut; });
  // A late-destroyed spawn point of another heroine: its agent goes, the steered one stays.
  steering->Unregister(engine::Ref<IPlayerAgent>(other));
  EXPECT_TRUE(steering->HasAnyAgentregistered());
  panel->OnPressDown().Raise({0.75f, 0.5f});
  EXPECT_EQ(journal.back(), "walk");
  // Proves that the reports, too, are still connected after the foreign agent was unregistered,
  // not only the steering.
  agent->CutPlantProgressComplete().Raise();
  EXPECT_EQ(cut, 1);
  // A second heroine replaces the first, which no longer reports.
  steering->Register(engine::Ref<IPlayerAgent>(other));
  // Registering has to disconnect the former agent first; otherwise both would report and a move
  // would be counted for the wrong one.
  agent->Moved().Raise();
  agent->CutPlantProgressComplete().Raise();
  EXPECT_EQ(moved, 0);
  EXPECT_EQ(cut, 1);
  other->Moved().Raise();
  EXPECT_EQ(moved, 1);
  steering->Unregister(engine::Ref<IPlayerAgent>(other));
  EXPECT_FALSE(steering->HasAnyAgentregistered());
}

}  // namespace
}  // namespace world
