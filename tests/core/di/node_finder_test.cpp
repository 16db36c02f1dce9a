/*
 * Checks how paths are turned into nodes of a scene. The fixture builds one tree with inactive
 * nodes and repeated names, and the tests compare the full path of the found node or the exact
 * error text. MaskFinder is tried globally and from a given node, with "*" standing for a child
 * that is active. DefaultFinder is compared with it on the same tree, and both are also run with
 * no engine present.
 */
#include "core/di/node_finder.h"

#include <gtest/gtest.h>

#include <string>

#include "container_error.h"
#include "scene_fixture.h"

namespace core::di {
namespace {

using testing::ContainerErrorOf;
using testing::SceneFixture;

// Roots in order:
//   Hidden (inactive)  / Main Camera
//   World              / Dark (inactive) / Lamp
//                      / Main Camera
//                      / Menu / Off (inactive), On, Later
//   Main Camera        / Lens
//   UI Root            / Panel
struct NodeFinderTest : SceneFixture, ::testing::Test {
  // Creation order matters, since siblings and roots are searched in that order and the expected
  // first matches depend on it. Off comes before On so that "*" has an inactive child to skip.
  NodeFinderTest() {
    engine::Node* hidden = Node("Hidden", nullptr, false);
    Node("Main Camera", hidden);
    worldRoot = Node("World");
    Node("Lamp", Node("Dark", worldRoot, false));
    Node("Main Camera", worldRoot);
    menu = Node("Menu", worldRoot);
    Node("Off", menu, false);
    Node("On", menu);
    Node("Later", menu);
    Node("Lens", Node("Main Camera"));
    Node("Panel", Node("UI Root"));
  }

  // Lets a lookup be compared as text, which also tells apart nodes sharing a name. An exception
  // from the finder passes straight through.
  std::string PathFound(std::string_view path) {
    auto node = finder.Find(path);
    return node ? node->GetPath() : "<absent>";
  }

  MaskFinder finder;
  engine::Node* worldRoot;
  engine::Node* menu;
};

TEST_F(NodeFinderTest, FindsByNameAnywhereByRootAndThroughStars) {
  struct Case {
    const char* path;
    const char* found;
  } const cases[] = {
      // Pre-order over the active roots: the inactive root's camera is not seen, the child comes before the root.
      {"Main Camera", "/World/Main Camera"},
      {"/Main Camera", "/Main Camera"},
      {"Lamp", "/World/Dark/Lamp"},
      {"World/Dark/Lamp", "/World/Dark/Lamp"},
      {"Menu/*", "/World/Menu/On"},
      {"World/*", "/World/Main Camera"},
      {"/UI Root/*", "/UI Root/Panel"},
      {"UI Root/Panel", "/UI Root/Panel"},
  };
  for (const auto& c : cases) EXPECT_EQ(PathFound(c.path), c.found) << c.path;
}

TEST_F(NodeFinderTest, MalformedAndUnmatchedPathsThrowTheirMessages) {
  const std::string star = "Path can't start with symbol \"*\"!";
  struct Case {
    const char* path;
    std::string message;
  } const cases[] = {
      {"", "Invalid path: "},
      {"/", "Invalid path: /"},
      {"a//b", "Invalid path: a//b"},
      {"a/", "Invalid path: a/"},
      {"//a", "Invalid path: //a"},
      {"*//", "Invalid path: *//"},
      {"*", star},
      {"*/Menu", star},
      {"/*/Menu", star},
      {"Nowhere", "Can't find game object \"Nowhere\""},
      {"/Lamp", "Can't find game object \"/Lamp\""},
      {"/Hidden", "Can't find game object \"/Hidden\""},
      {"main camera", "Can't find game object \"main camera\""},
      {"UI Root/Camera", "Can't find game object \"/UI Root/Camera\""},
      {"World/Menu/Missing", "Can't find game object \"/World/Menu/Missing\""},
      {"World/Dark/*", "Can't find game object \"/World/Dark/*\""},
      // The first "Main Camera" is the start; the root one with a lens is not tried next.
      {"Main Camera/Lens", "Can't find game object \"/World/Main Camera/Lens\""},
  };
  for (const auto& c : cases) EXPECT_EQ(ContainerErrorOf([&] { finder.Find(c.path); }), c.message) << c.path;
}

TEST_F(NodeFinderTest, NodesPendingDestructionAreNotFound) {
  // Each removed node was the first match for its path, so the lookups below must move on to the
  // next: the root camera, and Later instead of On.
  world.Destroy(*worldRoot->FindChild("Main Camera"));
  world.Destroy(*menu->FindChild("On"));
  EXPECT_EQ(PathFound("Main Camera"), "/Main Camera");
  EXPECT_EQ(PathFound("Menu/*"), "/World/Menu/Later");
}

TEST_F(NodeFinderTest, KeptAcrossLoadsRootsComeFirstThenScenesInLoadOrder) {
  // Nodes made from here on belong to the second scene, so its Lamp comes after the one in the
  // first and is not chosen.
  world.SetActiveScene(world.CreateScene("Second"));
  Node("Lamp", Node("Late"));
  EXPECT_EQ(PathFound("Lamp"), "/World/Dark/Lamp");
  engine::Node* services = Node("Services");
  Node("Lamp", services);
  // Services was created last in the later scene, yet keeping it across loads moves its Lamp ahead
  // of both others.
  world.KeepAcrossSceneLoads(*services);
  EXPECT_EQ(PathFound("Lamp"), "/Services/Lamp");
}

TEST_F(NodeFinderTest, FromANodeEverySegmentIsFollowedFromThere) {
  EXPECT_EQ(finder.Find("Menu/On", *worldRoot)->GetPath(), "/World/Menu/On");
  // Dark is inactive but is named outright, so the search goes through it.
  EXPECT_EQ(finder.Find("Dark/Lamp", *worldRoot)->GetPath(), "/World/Dark/Lamp");
  EXPECT_EQ(finder.Find("Menu/*", *worldRoot)->GetPath(), "/World/Menu/On");
  // A leading slash is refused before the segments are checked: "/" gets the advice to remove it
  // here, while the global search calls it an invalid path. Messages for missing nodes start with
  // the path of the given node.
  struct Case {
    const char* path;
    std::string message;
  } const cases[] = {
      {"/Menu", "Remove first '/' to search from definite object"},
      {"/", "Remove first '/' to search from definite object"},
      {"Menu//On", "Invalid path: Menu//On"},
      {"*/On", "Path can't start with symbol \"*\"!"},
      // No global lookup: a node elsewhere is not found.
      {"Panel", "Can't find game object \"/World/Panel\""},
      {"Menu/Off/x", "Can't find game object \"/World/Menu/Off/x\""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ContainerErrorOf([&] { finder.Find(c.path, *worldRoot); }), c.message) << c.path;
}

TEST_F(NodeFinderTest, DefaultFinderIsTheEnginesLookupOfActiveNodes) {
  DefaultFinder defaultFinder;
  EXPECT_EQ(defaultFinder.Find("World/Menu/On")->GetPath(), "/World/Menu/On");
  EXPECT_EQ(defaultFinder.Find("/Main Camera")->GetPath(), "/Main Camera");
  // Lamp sits under the inactive Dark, so this lookup misses it, while MaskFinder finds it by the
  // same name.
  EXPECT_EQ(ContainerErrorOf([&] { defaultFinder.Find("Lamp"); }), "Can't find game object \"Lamp\"");
}

// Uses no fixture, since the fixture would create an engine and make it current. The assertion
// stops the test if one is left over.
TEST(NodeFinderWithoutEngineTest, FindsNothing) {
  ASSERT_EQ(engine::Engine::TryCurrent(), nullptr);
  EXPECT_EQ(ContainerErrorOf([] { MaskFinder().Find("Main Camera"); }), "Can't find game object \"Main Camera\"");
  EXPECT_EQ(ContainerErrorOf([] { DefaultFinder().Find("Main Camera"); }), "Can't find game object \"Main Camera\"");
}

}  // namespace
}  // namespace core::di
