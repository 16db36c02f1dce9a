/*
 * Feeds touches, mouse input and submits into the event system and checks which nodes react, and
 * in what order. Targets are laid out in screen pixels, input is queued and taken up by a Step,
 * and handlers append "Node.Event" entries to one journal shared by the whole test. Because that
 * journal spans all nodes, comparing it checks the order between nodes as well as within one. Hit
 * tests skip the input and ask Raycast directly.
 */
#include "engine/ui/event_system.h"

#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_fixture.h"

namespace engine::ui::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A press-and-click target that does not drag (a button inside a scrolling list).
class ClickRecorder : public Behaviour, public IPointerDown, public IPointerUp, public IPointerClick {
 public:
  // The journal is borrowed, not copied: recorders on several nodes write to the same list, which
  // has to exist whenever an event arrives.
  explicit ClickRecorder(std::vector<std::string>& journal) : journal_(journal) {}
  void OnPointerDown(const PointerData&) override { journal_.push_back(GetName() + ".Down"); }
  void OnPointerUp(const PointerData&) override { journal_.push_back(GetName() + ".Up"); }
  void OnPointerClick(const PointerData&) override { journal_.push_back(GetName() + ".Click"); }

 private:
  std::vector<std::string>& journal_;
};

// Fails on every click, to show what an exception does to the other handlers of the same node.
class Thrower : public Behaviour, public IPointerClick {
 public:
  void OnPointerClick(const PointerData&) override { throw std::runtime_error("broken handler"); }
};

class EventSystemTest : public UiTest {
 protected:
  EventSystem& events = UiSystem::Of(engine).GetEventSystem();
  UiDriver driver{engine, kFrame};
  std::vector<std::string> journal;

  // The Image is what makes the node hittable. A plain Box takes no hits itself and gets pointer
  // events only through a child that was hit.
  Node* Target(const std::string& name, Node* parent, float x, float y, float w, float h) {
    Node* node = Box(name, parent, x, y, w, h);
    node->AddComponent<Image>();
    return node;
  }
  // Keeps the order of Raycast, topmost first, so tests can compare the whole stack under a point.
  std::vector<std::string> HitNames(glm::vec2 point) {
    std::vector<RaycastHit> hits;
    events.Raycast(point, hits);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.node->GetName());
    return names;
  }
  // Runs one frame per phase, so a press and its release are never handled in the same frame.
  // Tests that need two fingers in one frame queue the touches themselves.
  void Touch(int finger, TouchPhase phase, glm::vec2 position) {
    engine.GetInput().QueueTouch(finger, phase, position);
    Step();
  }
};

TEST_F(EventSystemTest, HitsComeTopmostFirstBySortOrderThenHierarchyThenSiblings) {
  Node* back = Target("Back", canvasNode, 0, 0, 100, 100);
  Target("Inner", back, 40, 40, 30, 30);
  Target("Front", canvasNode, 50, 50, 100, 100);

  // Later in the hierarchy but sorted below.
  Node* below = RectTransform::CreateNode("BelowCanvas");
  below->AddComponent<Canvas>()->SetSortOrder(-1);
  Target("Under", below, 0, 0, 200, 200);
  // The same sort order as the first canvas and later in the hierarchy: above it.
  Node* above = RectTransform::CreateNode("AboveCanvas");
  above->AddComponent<Canvas>();
  Target("Over", above, 0, 0, 100, 100);
  // A world canvas takes no hits.
  Node* inWorld = RectTransform::CreateNode("WorldCanvas");
  inWorld->AddComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::World);
  Target("Far", inWorld, -1000, -1000, 5000, 5000);

  // Front covers 50 to 150 and Inner, placed inside Back, covers 40 to 70, so (60, 60) lies in all
  // five overlay targets. At (120, 120) only Front and the 200-pixel Under remain.
  EXPECT_THAT(HitNames({60, 60}), ElementsAre("Over", "Front", "Inner", "Back", "Under"));
  EXPECT_THAT(HitNames({120, 120}), ElementsAre("Front", "Under"));
  EXPECT_THAT(HitNames({100, 10}), ElementsAre("Under")) << "right and top edges are outside";
  // Far spans -1000 to 4000 and contains this point, so an empty result also proves that the world
  // canvas is left out.
  EXPECT_THAT(HitNames({500, 500}), IsEmpty());
}

TEST_F(EventSystemTest, CanvasGroupsTargetsAndActivityDecideWhatIsHit) {
  Node* back = Target("Back", canvasNode, 0, 0, 100, 100);
  Node* inner = Target("Inner", back, 0, 0, 50, 50);
  Node* front = Target("Front", canvasNode, 0, 0, 100, 100);
  ASSERT_THAT(HitNames({10, 10}), ElementsAre("Front", "Inner", "Back"));

  auto* group = back->AddComponent<CanvasGroup>();
  group->SetBlocksRaycasts(false);
  EXPECT_THAT(HitNames({10, 10}), ElementsAre("Front")) << "the whole subtree lets hits through";

  auto* innerGroup = inner->AddComponent<CanvasGroup>();
  innerGroup->SetIgnoreParentGroups(true);
  EXPECT_THAT(HitNames({10, 10}), ElementsAre("Front", "Inner")) << "a group that ignores its parents starts afresh";
  // A disabled group no longer shields Inner, which falls back under Back's group and lets hits
  // through again.
  innerGroup->SetEnabled(false);
  EXPECT_THAT(HitNames({10, 10}), ElementsAre("Front"));

  group->SetBlocksRaycasts(true);
  group->SetAlpha(0.f);
  EXPECT_THAT(HitNames({10, 10}), ElementsAre("Front", "Inner", "Back")) << "an invisible group still blocks";

  // Two separate ways to drop out of hit testing: Front stays visible but is no target, while
  // Inner's image is switched off. Back, below both, is then the only hit.
  front->GetComponent<Image>()->SetRaycastTarget(false);
  inner->GetComponent<Image>()->SetEnabled(false);
  EXPECT_THAT(HitNames({10, 10}), ElementsAre("Back"));
  back->SetActive(false);
  EXPECT_THAT(HitNames({10, 10}), IsEmpty());
}

TEST_F(EventSystemTest, ATapClicksTheFirstAncestorThatHandlesIt) {
  Node* grandparent = Box("Grandparent", canvasNode, 0, 0, 300, 300);
  grandparent->AddComponent<ClickRecorder>(journal);
  Node* parent = Box("Parent", grandparent, 0, 0, 200, 200);
  parent->AddComponent<ClickRecorder>(journal);
  // A handler that is switched off does not count.
  Node* child = Target("Child", parent, 0, 0, 100, 100);
  child->AddComponent<ClickRecorder>(journal)->SetEnabled(false);

  // The hit lands on Child, whose recorder is disabled, so the search moves up to Parent and stops
  // there. Grandparent has an enabled recorder too but must stay silent.
  driver.TapAt({50, 50});
  EXPECT_THAT(journal, ElementsAre("Parent.Down", "Parent.Up", "Parent.Click"));
}

TEST_F(EventSystemTest, DragThresholdSeparatesClicksFromDrags) {
  Node* node = Target("Node", canvasNode, 0, 0, 400, 400);
  node->AddComponent<PointerRecorder>(journal);
  events.SetDragThreshold(20.f);

  // 19 pixels away is still a tap.
  Touch(0, TouchPhase::Began, {100, 100});
  Touch(0, TouchPhase::Moved, {119, 100});
  Touch(0, TouchPhase::Ended, {119, 100});
  EXPECT_THAT(journal, ElementsAre("Node.Down", "Node.Up", "Node.Click"));
  journal.clear();

  // Distance is measured from the press, not from the last move. At 110 the pointer is 10 pixels
  // away and nothing is sent; at 120 it is exactly 20 away, which is enough, and BeginDrag and the
  // first Drag arrive together. Going back to 100 gives the second Drag.
  Touch(0, TouchPhase::Began, {100, 100});
  Touch(0, TouchPhase::Moved, {110, 100});
  Touch(0, TouchPhase::Moved, {120, 100});
  Touch(0, TouchPhase::Moved, {100, 100});
  Touch(0, TouchPhase::Ended, {100, 100});
  EXPECT_THAT(journal, ElementsAre("Node.Down", "Node.BeginDrag", "Node.Drag", "Node.Drag", "Node.Up",
                                   "Node.Drop(Node)", "Node.EndDrag"))
      << "no click once dragged, even when the pointer comes back";
}

TEST_F(EventSystemTest, ADragHandledAboveThePressReleasesThePressEarly) {
  Node* list = Target("List", canvasNode, 0, 0, 400, 400);
  list->AddComponent<PointerRecorder>(journal);
  Node* item = Target("Item", list, 0, 0, 100, 100);
  item->AddComponent<ClickRecorder>(journal);

  // Item handles the press but not drags, so the drag goes to List. Item.Up comes right after
  // List.BeginDrag instead of at the release, and no Click follows. The pointer ends at y = 150,
  // above Item's 100-pixel height but still inside List, which therefore receives its own drop.
  driver.Drag({50, 50}, {50, 150}, 4);
  EXPECT_THAT(journal, ElementsAre("Item.Down", "List.BeginDrag", "Item.Up", "List.Drag", "List.Drag", "List.Drag",
                                   "List.Drag", "List.Drop(List)", "List.EndDrag"));
}

TEST_F(EventSystemTest, AReleaseOverAnotherNodeDoesNotClick) {
  Target("A", canvasNode, 0, 0, 100, 100)->AddComponent<ClickRecorder>(journal);
  Target("B", canvasNode, 200, 0, 100, 100)->AddComponent<ClickRecorder>(journal);
  Touch(0, TouchPhase::Began, {50, 50});
  Touch(0, TouchPhase::Ended, {250, 50});
  // Up goes to the node that was pressed, wherever the finger lifts. B lies under the release but
  // gets nothing, since a click needs press and release on the same node.
  EXPECT_THAT(journal, ElementsAre("A.Down", "A.Up"));
}

TEST_F(EventSystemTest, ADropReachesTheTargetUnderANonBlockingDragClone) {
  Node* source = Target("Source", canvasNode, 0, 0, 100, 100);
  source->AddComponent<PointerRecorder>(journal);
  Node* target = Target("Target", canvasNode, 300, 0, 100, 100);
  target->AddComponent<PointerRecorder>(journal);
  // The dragged copy covers the target, as the battery clone does.
  Node* clone = Target("Clone", canvasNode, 300, 0, 100, 100);
  clone->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);

  ASSERT_TRUE(driver.DragNodeTo("Source", "Target", 3));
  EXPECT_THAT(journal, ::testing::Contains("Target.Drop(Source)"));
  // The drop is delivered before the source hears that its drag is over, so a drop handler runs
  // while the drag has not yet ended.
  EXPECT_EQ(journal.back(), "Source.EndDrag");

  journal.clear();
  clone->GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
  // The same path as before in coordinates, from the middle of Source to the middle of Target.
  // Clone is a later sibling of Target with the same rectangle, so it is now the topmost hit, and
  // the drop does not pass on to the node beneath it.
  driver.Drag({50, 50}, {350, 50}, 3);
  EXPECT_THAT(journal, ::testing::Not(::testing::Contains("Target.Drop(Source)")))
      << "a blocking clone without a drop handler swallows the drop";
}

TEST_F(EventSystemTest, EachFingerDragsItsOwnNode) {
  Target("Left", canvasNode, 0, 0, 100, 100)->AddComponent<PointerRecorder>(journal);
  Target("Right", canvasNode, 400, 0, 100, 100)->AddComponent<PointerRecorder>(journal);
  auto& input = engine.GetInput();
  input.QueueTouch(0, TouchPhase::Began, {50, 50});
  input.QueueTouch(1, TouchPhase::Began, {450, 50});
  Step();
  input.QueueTouch(0, TouchPhase::Moved, {50, 90});
  input.QueueTouch(1, TouchPhase::Moved, {450, 90});
  Step();
  // Only finger 1 moves in this frame, so Left gets no further Drag although its finger is still
  // down and counted. The delta is the move since the last frame, 95 - 90 = 5, not the 45 since
  // the press.
  input.QueueTouch(1, TouchPhase::Moved, {450, 95});
  Step();
  EXPECT_THAT(journal, ElementsAre("Left.Down", "Right.Down", "Left.BeginDrag", "Left.Drag", "Right.BeginDrag",
                                   "Right.Drag", "Right.Drag"));
  ASSERT_NE(events.FindPointer(1), nullptr);
  EXPECT_EQ(events.FindPointer(1)->delta, glm::vec2(0.f, 5.f));
  EXPECT_EQ(events.GetPointerCount(), 2);
}

TEST_F(EventSystemTest, TheMouseIsAPointerWhenNoFingerIsDown) {
  Target("Node", canvasNode, 0, 0, 100, 100)->AddComponent<ClickRecorder>(journal);
  auto& input = engine.GetInput();
  input.QueueMousePosition({20, 20});
  // Position and button are queued for the same frame, so the press must already use the new
  // position. The release gets a frame of its own.
  input.QueueMouseButton(0, true);
  Step();
  input.QueueMouseButton(0, false);
  Step();
  EXPECT_THAT(journal, ElementsAre("Node.Down", "Node.Up", "Node.Click"));
}

TEST_F(EventSystemTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
  LogCapture log;
  Node* node = Target("Node", canvasNode, 0, 0, 100, 100);
  // Added ahead of the recorder, so that the click has another handler to reach after the one that
  // throws.
  node->AddComponent<Thrower>();
  node->AddComponent<ClickRecorder>(journal);
  driver.TapAt({10, 10});
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "[EventSystem] Exception in OnPointerClick of 'Node'"));
  EXPECT_THAT(journal, ::testing::Contains("Node.Click"));
}

TEST_F(EventSystemTest, SubmitGoesToTheNodesOwnHandlersOnly) {
  Node* parent = Box("Parent", canvasNode, 0, 0, 100, 100);
  parent->AddComponent<PointerRecorder>(journal);
  Node* child = Box("Child", parent, 0, 0, 10, 10);
  // Unlike a tap, a submit does not climb to the parent: it returns false and leaves no entry,
  // although Parent has a handler for it.
  EXPECT_FALSE(events.Submit(*child));
  EXPECT_TRUE(events.Submit(*parent));
  EXPECT_THAT(journal, ElementsAre("Parent.Submit"));
}

TEST_F(EventSystemTest, AButtonClicksOnlyWhileItCanReact) {
  Node* panel = Box("Panel", canvasNode, 0, 0, 200, 200);
  Node* node = Target("Button", panel, 0, 0, 100, 100);
  auto* button = node->AddComponent<Button>();
  int clicks = 0;
  button->onClick += [&] { ++clicks; };

  driver.TapAt({10, 10});
  EXPECT_TRUE(events.Submit(*node));
  // One click from the tap and one from the submit: both routes raise onClick.
  EXPECT_EQ(clicks, 2);

  auto* group = panel->AddComponent<CanvasGroup>();
  // The two locks are tried one at a time: first a group on the parent panel, against both tap and
  // submit, then the button's own flag. The group is released before the button is locked, so each
  // has to stop the click alone, and the count stays at 2.
  group->SetInteractable(false);
  driver.TapAt({10, 10});
  events.Submit(*node);
  group->SetInteractable(true);
  button->SetInteractable(false);
  driver.TapAt({10, 10});
  EXPECT_EQ(clicks, 2);
  button->SetInteractable(true);
  driver.TapAt({10, 10});
  EXPECT_EQ(clicks, 3);
}

}  // namespace
}  // namespace engine::ui::testing
