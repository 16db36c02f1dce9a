#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/node.h"
#include "engine/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/pointer_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui::testing {

// An engine on a manual clock with an 800x600 screen and one overlay canvas.
class UiTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 30.f;

  Engine engine{std::make_unique<ManualClock>()};
  World& world = engine.GetWorld();
  Node* canvasNode = nullptr;
  Canvas* canvas = nullptr;

  UiTest() {
    engine.GetScreen().SetSize(800, 600);
    canvasNode = RectTransform::CreateNode("Canvas");
    canvas = canvasNode->AddComponent<Canvas>();
  }

  static RectTransform& Rt(Node* node) { return *RectTransform::Of(*node); }

  // A node under `parent` whose rectangle is (x, y, w, h) in the parent's rectangle, measured from the
  // parent's lower-left corner (anchors and pivot at the lower left).
  static Node* Box(const std::string& name, Node* parent, float x, float y, float w, float h) {
    Node* node = RectTransform::CreateNode(name, parent);
    RectTransform& rect = Rt(node);
    rect.SetAnchors({0.f, 0.f}, {0.f, 0.f});
    rect.SetPivot({0.f, 0.f});
    rect.SetSizeDelta({w, h});
    rect.SetAnchoredPosition({x, y});
    return node;
  }

  void Step(int frames = 1) { engine.RunFrames(frames, kFrame); }
};

// Writes every pointer event it gets as "<node>.<Event>" lines.
class PointerRecorder : public Behaviour,
                        public IPointerDown,
                        public IPointerUp,
                        public IPointerClick,
                        public IBeginDrag,
                        public IDrag,
                        public IEndDrag,
                        public IDrop,
                        public ISubmit {
 public:
  explicit PointerRecorder(std::vector<std::string>& journal) : journal_(journal) {}

  void OnPointerDown(const PointerData&) override { Add("Down"); }
  void OnPointerUp(const PointerData&) override { Add("Up"); }
  void OnPointerClick(const PointerData&) override { Add("Click"); }
  void OnBeginDrag(const PointerData&) override { Add("BeginDrag"); }
  void OnDrag(const PointerData&) override { Add("Drag"); }
  void OnEndDrag(const PointerData&) override { Add("EndDrag"); }
  void OnDrop(const PointerData& p) override { Add("Drop(" + (p.dragNode ? p.dragNode->GetName() : std::string("-")) + ")"); }
  void OnSubmit() override { Add("Submit"); }

 private:
  void Add(const std::string& what) { journal_.push_back(GetName() + "." + what); }
  std::vector<std::string>& journal_;
};

}  // namespace engine::ui::testing
