/*
 * Covers text scripts that play the game by themselves, from reading the text to the touches the
 * engine sees. InputScript::Parse turns the text into commands or into one error, and NodePath
 * finds the node a command names. InputScriptRunner then carries out the commands one after
 * another, calling a step function for each frame, until the script completes, quits or fails. The
 * runner tests use a fixed frame of 0.05 s and a probe that records touches, so waits and gestures
 * can be checked frame by frame. A failed command logs an error with its line in the script.
 */
#include "engine/input_script/input_script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <variant>

#include "engine/input_script/input_script_runner.h"
#include "engine/input_script/node_path.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/render/camera.h"
#include "engine/temp_folder.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_data.h"
#include "engine/ui/rect_transform.h"
#include "../recorder.h"

namespace engine::script {
namespace {

using Kind = ScriptCommand::Kind;

// For scripts that ought to be right. An error is reported as a test failure with its line, and an
// empty script is returned so that the caller can go on.
InputScript Parsed(std::string_view text) {
  auto parsed = InputScript::Parse(text);
  if (const auto* error = std::get_if<ScriptError>(&parsed)) {
    ADD_FAILURE() << "line " << error->line << ": " << error->message;
    return {};
  }
  return std::get<InputScript>(std::move(parsed));
}

TEST(InputScriptTest, EveryCommandReadsItsWordsAndNumbers) {
  const InputScript script = Parsed(R"(# a comment, then a blank line

wait 1.5
wait-until active Tirelle* 20
wait-until active **/GameInput
wait-until log "[Market] Files updated" 30
tap "NewGuiRoot(Clone)/Hud/Phone Button"
tap-world CameraVolume/Tap   # a trailing comment
expect active "Main Camera"
expect inactive Loader
expect log "[PlayerSpawnPoint] \"quoted\" text"
mark Heroine
expect moved Heroine 3 12
expect moved Heroine 0.5
expect on-navmesh Heroine
drag 0.5 0.5 0.8 0.5 3
pinch 0.5 0.5 0.2 0.4 1
quit
)");
  const auto& c = script.Commands();
  ASSERT_EQ(c.size(), 16u);
  EXPECT_EQ(c[0].kind, Kind::Wait);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[0].numbers, std::vector<float>{1.5f});
  EXPECT_EQ(c[1].kind, Kind::WaitUntilActive);
  EXPECT_EQ(c[1].path, "Tirelle*");
  EXPECT_EQ(c[1].numbers, std::vector<float>{20.f});
  // The parser leaves the list empty rather than filling in a number, so the default is chosen
  // when the command runs.
  EXPECT_TRUE(c[2].numbers.empty()) << "the default timeout";
  EXPECT_EQ(c[3].kind, Kind::WaitUntilLog);
  EXPECT_EQ(c[3].text, "[Market] Files updated");
  EXPECT_EQ(c[3].numbers, std::vector<float>{30.f});
  EXPECT_EQ(c[4].kind, Kind::Tap);
  // Quotes allow spaces in a path and are not part of it.
  EXPECT_EQ(c[4].path, "NewGuiRoot(Clone)/Hud/Phone Button");
  // The remark behind this command in the script is dropped and adds no words to it.
  EXPECT_EQ(c[5].kind, Kind::TapWorld);
  EXPECT_EQ(c[6].kind, Kind::ExpectActive);
  EXPECT_EQ(c[6].path, "Main Camera");
  EXPECT_EQ(c[7].kind, Kind::ExpectInactive);
  EXPECT_EQ(c[8].kind, Kind::ExpectLog);
  // Inside quotes, \" stands for a plain quote and doesn't end the word.
  EXPECT_EQ(c[8].text, "[PlayerSpawnPoint] \"quoted\" text");
  EXPECT_EQ(c[9].kind, Kind::Mark);
  // A smallest and a largest distance; the next command gives only the smallest.
  EXPECT_EQ(c[10].numbers, (std::vector<float>{3.f, 12.f}));
  EXPECT_EQ(c[11].numbers, std::vector<float>{0.5f});
  EXPECT_EQ(c[12].kind, Kind::ExpectOnNavMesh);
  EXPECT_EQ(c[13].kind, Kind::Drag);
  EXPECT_EQ(c[13].numbers, (std::vector<float>{0.5f, 0.5f, 0.8f, 0.5f, 3.f}));
  EXPECT_EQ(c[14].kind, Kind::Pinch);
  EXPECT_EQ(c[15].kind, Kind::Quit);
  EXPECT_EQ(c[15].line, 18);
}

TEST(InputScriptTest, TheFirstBadLineIsNamedAndNothingOfTheScriptIsKept) {
  struct Case {
    const char* text;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"wait 1\njump 3", 2, "unknown command \"jump\""},
      {"wait x", 1, "\"x\" is not a number"},
      {"wait", 1, "\"wait\" takes 1 numbers"},
      {"wait 1 2", 1, "\"wait\" takes 1 numbers"},
      {"wait -1", 1, "\"wait\" takes no negative number"},
      {"wait nan", 1, "\"nan\" is not a number"},
      {"\n\nwait-until visible X", 3, "\"wait-until\" knows \"active PATH [S]\" and \"log \"TEXT\" [S]\""},
      {"wait-until log", 1, "\"wait-until log\" takes one quoted text and a time"},
      {"wait-until log \"x\" -1", 1, "\"wait-until\" takes no negative number"},
      {"wait-until log \"x\" 1 2", 1, "\"wait-until\" takes 0 or 1 numbers"},
      {"wait-until active", 1, "\"wait-until\" needs a node path"},
      {"tap", 1, "\"tap\" needs a node path"},
      {"tap A B", 1, "\"tap\" takes 0 numbers"},
      {"expect log unquoted words", 1, "\"expect log\" takes one quoted text"},
      {"expect log \"open", 1, "a quoted word is not closed"},
      {"expect sleeping X", 1, "\"expect\" knows active, inactive, log, moved and on-navmesh, not \"sleeping\""},
      {"expect moved X", 1, "\"expect\" takes 1 or 2 numbers"},
      {"drag 0 0 1 1", 1, "\"drag\" takes 5 numbers"},
      {"drag 0 0 1 1 0", 1, "\"drag\" needs a positive duration"},
      {"quit now", 1, "\"quit\" takes 0 numbers"},
  };
  for (const Case& c : cases) {
    auto parsed = InputScript::Parse(c.text);
    // The result holds either a script or an error, so the valid "wait 1" before the bad line is
    // given up as well.
    ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed)) << c.text;
    EXPECT_EQ(std::get<ScriptError>(parsed).line, c.line) << c.text;
    EXPECT_EQ(std::get<ScriptError>(parsed).message, c.message) << c.text;
  }
  auto missing = InputScript::Load("/nonexistent/walk.script");
  ASSERT_TRUE(std::holds_alternative<ScriptError>(missing));
  EXPECT_EQ(std::get<ScriptError>(missing).line, 0);
}

TEST(NodePathTest, NamesMatchByGlob) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // A star stands for any run of characters, even none, and the pattern must cover the whole name:
  // "a*b" fails on "acbd" because of the last letter. Brackets are ordinary characters.
  for (const Case c : {Case{"Tirelle*", "Tirelle(Clone)", true}, Case{"*(Clone)", "Idrel(Clone)", true},
                       Case{"T*e*", "Tirelle", true}, Case{"Tirelle", "Tirelle(Clone)", false},
                       Case{"*", "", true}, Case{"a*b", "ab", true}, Case{"a*b", "acbd", false},
                       Case{"Main Camera", "Main Camera", true}}) {
    EXPECT_EQ(NodePath::NameMatches(c.pattern, c.name), c.matches) << c.pattern << " ~ " << c.name;
  }
}

struct NodePathTest2 : testing::EngineFixture, ::testing::Test {};

TEST_F(NodePathTest2, PathsStartAtRootsUnlessAnyDepthAndTheFirstActiveMatchWins) {
  Node* kept = world.CreateNode("UI");
  // A node kept across scene loads must still be found as a root, next to the ordinary root
  // created below.
  world.KeepAcrossSceneLoads(*kept);
  Node* hidden = world.CreateNode("Panel", kept);
  // Has the same path as the next node and comes first, so a search that ignored the active flag
  // would return this one.
  hidden->SetActive(false);
  Node* shown = world.CreateNode("Panel", kept);
  Node* button = world.CreateNode("Button", shown);
  Node* heroine = world.CreateNode("Tirelle(Clone)");
  EXPECT_EQ(NodePath("UI/Panel").FindActive(world), shown) << "the inactive match is passed by";
  EXPECT_EQ(NodePath("UI/Panel/Button").FindActive(world), button);
  EXPECT_EQ(NodePath("Panel").FindActive(world), nullptr) << "not a root";
  EXPECT_EQ(NodePath("**/Panel/Button").FindActive(world), button);
  EXPECT_EQ(NodePath("**/Button").FindActive(world), button);
  EXPECT_EQ(NodePath("Tirelle*").FindActive(world), heroine);
  EXPECT_EQ(NodePath("*/Panel").FindActive(world), shown);
  // The button's own flag is untouched; it drops out because its parent is off.
  shown->SetActive(false);
  EXPECT_EQ(NodePath("**/Button").FindActive(world), nullptr);
}

// Writes down the touches of every frame it sees.
class TouchProbe final : public Behaviour {
 public:
  // One entry per touch and frame, in the order of the touches, so a gesture with two fingers adds
  // two entries a frame.
  std::vector<std::pair<TouchPhase, glm::vec2>> seen;

 protected:
  void Update() override {
    const Input& input = GetEngine().GetInput();
    for (int i = 0; i < input.TouchCount(); ++i) seen.emplace_back(input.GetTouch(i).phase, input.GetTouch(i).position);
  }
};

// A button that counts its clicks.
class Clicks final : public Behaviour, public ui::IPointerClick {
 public:
  // Counts finished clicks, not touches, so one tap must raise it by exactly one.
  int count = 0;
  void OnPointerClick(const ui::PointerData&) override { ++count; }
};

struct RunnerTest : testing::EngineFixture, ::testing::Test {
  // Exactly 20 of these make a second, from which the expected frame counts below follow.
  static constexpr float kFrame = 0.05f;
  int frames = 0;
  // The frame length is handed over twice, to Step and to the runner, and both must agree, or the
  // times in a script would no longer match the frames run.
  InputScriptRunner runner{engine, [this] { engine.Step(kFrame); ++frames; }, kFrame};
  // Created with the fixture, so it is there to see a gesture's first frame.
  TouchProbe* probe = world.CreateNode("Probe")->AddComponent<TouchProbe>();

  InputScriptRunner::Outcome Run(std::string_view text) { return runner.Run(Parsed(text)); }
};

TEST_F(RunnerTest, WaitsRunFramesAndWaitUntilStopsAtTheFirstMatchOrTimesOut) {
  EXPECT_EQ(Run("wait 1"), InputScriptRunner::Outcome::Completed);
  // 1 s / 0.05 s = 20 frames.
  EXPECT_EQ(frames, 20);
  frames = 0;
  Node* late = world.CreateNode("Late");
  late->SetActive(false);
  int step = 0;
  // Turned on by the test after a few frames: the wait returns on that frame.
  InputScriptRunner timed(engine, [&] {
    engine.Step(kFrame);
    if (++step == 7) late->SetActive(true);
  }, kFrame);
  EXPECT_EQ(timed.Run(Parsed("wait-until active Late 2")), InputScriptRunner::Outcome::Completed);
  // The wait looks again after each frame and runs none beyond the one that brought the match.
  EXPECT_EQ(step, 7);
  LogCapture log;
  EXPECT_EQ(timed.Run(Parsed("\nwait-until active Never 0.5")), InputScriptRunner::Outcome::Failed);
  EXPECT_EQ(step, 7 + 10);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[InputScript] line 2: \"Never\" was not active within 0.5 s"));
}

TEST_F(RunnerTest, WaitUntilLogRunsFramesUntilALineFromAnyThreadComes) {
  int step = 0;
  // Declared outside the step function so that it outlives the frame that starts it and can be
  // joined later.
  std::thread worker;
  // A worker writes the line once the fifth frame has run, as a download finishing would.
  InputScriptRunner waiting(engine, [&] {
    engine.Step(kFrame);
    // The counter equals 5 only once, even though the second script keeps raising it, so one
    // thread is started and never overwritten while running.
    if (++step == 5) worker = std::thread([] { Log::Info("[Market] Files updated"); });
  }, kFrame);
  EXPECT_EQ(waiting.Run(Parsed("wait-until log \"Files updated\" 30")), InputScriptRunner::Outcome::Completed);
  // Needed before the test ends: destroying a thread that was not joined ends the program.
  worker.join();
  // Not an exact count, because the thread may write its line some frames after it was started.
  EXPECT_GE(step, 5);

  LogCapture log;
  EXPECT_EQ(waiting.Run(Parsed("wait-until log \"never written\" 0.02")), InputScriptRunner::Outcome::Failed);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error,
                                    "[InputScript] line 1: no log line contained \"never written\" within 0.02 s"));
}

TEST_F(RunnerTest, ChecksFailWithTheirLineAndEndTheScript) {
  world.CreateNode("Here");
  struct Case {
    const char* script;
    InputScriptRunner::Outcome outcome;
    const char* error;
  };
  // A null error means that only the outcome is checked. The "wait 0" in front shows that the
  // reported line is the failing command's. In the last row the check behind quit would fail if it
  // ran, so the outcome Quit proves that the script ended there.
  const Case cases[] = {
      {"expect active Here", InputScriptRunner::Outcome::Completed, nullptr},
      {"expect inactive Here", InputScriptRunner::Outcome::Failed,
       "[InputScript] line 1: expected no active node at \"Here\"; one is active"},
      {"wait 0\nexpect active Gone", InputScriptRunner::Outcome::Failed,
       "[InputScript] line 2: expected an active node at \"Gone\"; there is none"},
      {"expect log \"marker 42\"", InputScriptRunner::Outcome::Completed, nullptr},
      {"expect log \"never written\"", InputScriptRunner::Outcome::Failed,
       "[InputScript] line 1: no log line contains \"never written\""},
      {"expect moved Here 1", InputScriptRunner::Outcome::Failed, "[InputScript] line 1: \"Here\" was not marked"},
      {"expect on-navmesh Here", InputScriptRunner::Outcome::Failed, nullptr},
      {"quit\nexpect active Gone", InputScriptRunner::Outcome::Quit, nullptr},
  };
  // Written before any script starts, so "expect log" must also find lines that are older than the
  // script.
  Log::Info("marker 42 was written");
  for (const Case& c : cases) {
    // A new capture for each row, so that an error from an earlier row can't satisfy this one.
    LogCapture log;
    EXPECT_EQ(Run(c.script), c.outcome) << c.script;
    if (c.error) {
      EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.script;
    }
  }
  // The quit in the last row reaches the application too and doesn't merely end the script.
  EXPECT_TRUE(engine.GetApplication().HasQuit());
}

TEST_F(RunnerTest, MarksMeasureHowFarANodeMoved) {
  Node* walker = world.CreateNode("Walker");
  // The mark is set by one script and used by the next three, so the runner keeps marks between
  // runs.
  EXPECT_EQ(Run("mark Walker"), InputScriptRunner::Outcome::Completed);
  // Moves the node by 5, as 3 * 3 + 4 * 4 = 25. That lies within 4.9 to 5.1, falls short of 5.5
  // and exceeds the upper bound of 4.
  walker->GetTransform().SetPosition({3.f, 0.f, 4.f});
  EXPECT_EQ(Run("expect moved Walker 4.9 5.1"), InputScriptRunner::Outcome::Completed);
  EXPECT_EQ(Run("expect moved Walker 5.5"), InputScriptRunner::Outcome::Failed);
  EXPECT_EQ(Run("expect moved Walker 1 4"), InputScriptRunner::Outcome::Failed);
}

TEST_F(RunnerTest, OnTheNavMeshIsWithinAHairOfTheMesh) {
  auto* ground = world.CreateNode("Ground")->AddComponent<nav::NavMeshSurface>();
  ground->vertices = {{-5.f, 0.f, -5.f}, {-5.f, 0.f, 5.f}, {5.f, 0.f, 5.f}, {5.f, 0.f, -5.f}};
  // Two triangles sharing the diagonal from corner 0 to corner 2 make up a flat square, 10 by 10,
  // at height 0.
  ground->indices = {0, 1, 2, 0, 2, 3};
  Node* on = world.CreateNode("On");
  // Both nodes stand over the same point of the mesh and differ only in height: 0.03 still counts
  // as on it, 0.2 doesn't.
  on->GetTransform().SetPosition({1.f, 0.03f, 1.f});
  Node* off = world.CreateNode("Off");
  off->GetTransform().SetPosition({1.f, 0.2f, 1.f});
  EXPECT_EQ(Run("expect on-navmesh On"), InputScriptRunner::Outcome::Completed);
  EXPECT_EQ(Run("expect on-navmesh Off"), InputScriptRunner::Outcome::Failed);
}

TEST_F(RunnerTest, ADragMovesOneFingerOverItsFirstPartThenHoldsAndLifts) {
  // Positions are fractions of the screen: half of its width is 640 and half of its height 360, so
  // 0.8 of the width is 1024.
  EXPECT_EQ(Run("drag 0.5 0.5 0.8 0.5 1"), InputScriptRunner::Outcome::Completed);
  EXPECT_EQ(frames, 21) << "a second of frames, then the lift";
  ASSERT_FALSE(probe->seen.empty());
  EXPECT_EQ(probe->seen.front(), std::make_pair(TouchPhase::Began, glm::vec2(640.f, 360.f)));
  EXPECT_EQ(probe->seen.back(), std::make_pair(TouchPhase::Ended, glm::vec2(1024.f, 360.f)));
  // 0.3 s of travel at 0.05 s a frame: six moves, the last one at the end point, then the finger rests.
  int moves = 0;
  for (const auto& [phase, position] : probe->seen) moves += phase == TouchPhase::Moved;
  EXPECT_EQ(moves, 6);
  // Entry 0 is the touch down and entries 1 to 6 are the moves, so the finger has arrived by entry
  // 6 and rests from entry 7 on.
  EXPECT_EQ(probe->seen[6], std::make_pair(TouchPhase::Moved, glm::vec2(1024.f, 360.f)));
  EXPECT_EQ(probe->seen[7].first, TouchPhase::Stationary);
}

TEST_F(RunnerTest, APinchSpreadsTwoFingersAboutItsCentre) {
  // The numbers are the centre, the distance between the fingers at the start and at the end as
  // shares of the width, and the time.
  EXPECT_EQ(Run("pinch 0.5 0.5 0.2 0.4 0.2"), InputScriptRunner::Outcome::Completed);
  ASSERT_GE(probe->seen.size(), 4u);
  // 0.2 of 1280 is 256 pixels between the fingers, so each starts 128 from the centre. At 0.4 it
  // is 256 to either side. They move apart sideways only, at a fixed height.
  EXPECT_EQ(probe->seen[0], std::make_pair(TouchPhase::Began, glm::vec2(640.f - 128.f, 360.f)));
  EXPECT_EQ(probe->seen[1], std::make_pair(TouchPhase::Began, glm::vec2(640.f + 128.f, 360.f)));
  // The right finger is recorded second in each frame, so the last entry belongs to it.
  const auto& last = probe->seen.back();
  EXPECT_EQ(last, std::make_pair(TouchPhase::Ended, glm::vec2(640.f + 256.f, 360.f)));
}

TEST_F(RunnerTest, TapWorldTouchesWhereTheMainCameraSeesTheNode) {
  Node* cameraNode = world.CreateNode("Main Camera");
  // The tag, not the node's name, is what marks the main camera.
  cameraNode->SetTag(Camera::kMainCameraTag);
  cameraNode->AddComponent<Camera>();
  Node* target = world.CreateNode("Target");
  target->GetTransform().SetPosition({2.f, 1.f, 10.f});
  EXPECT_EQ(Run("tap-world Target"), InputScriptRunner::Outcome::Completed);
  // Worked out by the camera itself, so the test doesn't depend on its field of view. The depth in
  // z is left out of the comparison.
  const glm::vec3 expected = cameraNode->GetComponent<Camera>()->WorldToScreenPoint({2.f, 1.f, 10.f});
  // A tap is two entries in all: the finger goes down in one and lifts in the other.
  ASSERT_EQ(probe->seen.size(), 2u);
  EXPECT_EQ(probe->seen[0], std::make_pair(TouchPhase::Began, glm::vec2(expected.x, expected.y)));
  EXPECT_EQ(probe->seen[1].first, TouchPhase::Ended);
  // Such a point has no place on the screen, so the command fails instead of touching somewhere.
  target->GetTransform().SetPosition({0.f, 0.f, -5.f});
  EXPECT_EQ(Run("tap-world Target"), InputScriptRunner::Outcome::Failed) << "behind the camera";
}

// A shop's own camera casts the taps while the main one is switched off: tap-world projects through the
// camera the game names, and through the main camera again once it names none.
TEST_F(RunnerTest, TapWorldProjectsThroughTheTappingCameraWhenTheGameNamesOne) {
  Node* mainNode = world.CreateNode("Main Camera");
  mainNode->SetTag(Camera::kMainCameraTag);
  auto* main = mainNode->AddComponent<Camera>();
  Node* shopNode = world.CreateNode("Shop Camera");
  // Far above the main camera, so the two see the booth in different directions and a touch cast
  // through the wrong one would land elsewhere.
  shopNode->GetTransform().SetPosition({0.f, 100.f, 0.f});
  auto* shop = shopNode->AddComponent<Camera>();
  Node* booth = world.CreateNode("Booth");
  booth->GetTransform().SetPosition({1.f, 101.f, 6.f});
  Camera* tapping = shop;
  // Captures the variable by reference, so the assignment of null further down changes the answer
  // without a second call. The runner must therefore ask again for each tap.
  runner.SetTapCamera([&tapping] { return tapping; });
  main->SetEnabled(false);
  EXPECT_EQ(Run("tap-world Booth"), InputScriptRunner::Outcome::Completed);
  const glm::vec3 throughShop = shop->WorldToScreenPoint(booth->GetTransform().GetPosition());
  ASSERT_EQ(probe->seen.size(), 2u);
  EXPECT_EQ(probe->seen[0], std::make_pair(TouchPhase::Began, glm::vec2(throughShop.x, throughShop.y)));

  main->SetEnabled(true);
  // With no camera named, the runner falls back to the main one, which has just been switched on
  // again.
  tapping = nullptr;
  Node* street = world.CreateNode("Street");
  street->GetTransform().SetPosition({-2.f, 0.5f, 8.f});
  // Drops the first tap's entries, so that index 0 is the start of the second tap.
  probe->seen.clear();
  EXPECT_EQ(Run("tap-world Street"), InputScriptRunner::Outcome::Completed);
  const glm::vec3 throughMain = main->WorldToScreenPoint(street->GetTransform().GetPosition());
  ASSERT_EQ(probe->seen.size(), 2u);
  EXPECT_EQ(probe->seen[0], std::make_pair(TouchPhase::Began, glm::vec2(throughMain.x, throughMain.y)));
}

TEST_F(RunnerTest, TapTouchesTheCentreOfAnInterfaceNode) {
  Node* root = ui::RectTransform::CreateNode("Canvas");
  root->AddComponent<ui::Canvas>();
  Node* button = ui::RectTransform::CreateNode("Button", root);
  // Gives the button an area, so that its centre is a point inside it that a touch can hit.
  ui::RectTransform::Of(*button)->SetSizeDelta({100.f, 40.f});
  button->AddComponent<ui::Image>();
  auto* clicks = button->AddComponent<Clicks>();
  EXPECT_EQ(Run("tap Canvas/Button"), InputScriptRunner::Outcome::Completed);
  // The touch goes down and lifts over the same button, which the interface turns into a single
  // click.
  EXPECT_EQ(clicks->count, 1);
  // A path that leads to no node fails the script instead of being skipped.
  EXPECT_EQ(Run("tap Canvas/Missing"), InputScriptRunner::Outcome::Failed);
}

}  // namespace
}  // namespace engine::script
