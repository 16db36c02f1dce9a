/*
 * Checks how a canvas sizes itself and which graphics it hands out for drawing. Fitting to the
 * screen happens during a frame, so those tests change something, call Step and then read the
 * rectangle. Collecting graphics works at once on the current hierarchy, with no Step between the
 * change and the call.
 */
#include "engine/ui/canvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/glm_matchers.h"
#include "engine/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_fixture.h"

namespace engine::ui::testing {
namespace {

using engine::testing::Near;
using ::testing::ElementsAre;

class CanvasTest : public UiTest {};

TEST_F(CanvasTest, AnOverlayCanvasCoversTheScreenInPixels) {
  RectTransform& rt = Rt(canvasNode);
  // The rectangle is relative to a centred pivot: half of 800 x 600 gives the corner (-400, -300),
  // and the position (400, 300) is the middle of the screen.
  EXPECT_EQ(rt.GetRect(), (Rect{{-400.f, -300.f}, {800.f, 600.f}}));
  EXPECT_THAT(rt.GetPosition(), Near(glm::vec3(400.f, 300.f, 0.f)));

  Node* slot = RectTransform::CreateNode("Slot", canvasNode);
  // Anchors in opposite corners with a zero size delta make the slot exactly as large as its
  // parent, so it shows whether a resize is passed down.
  Rt(slot).SetAnchors({0.f, 0.f}, {1.f, 1.f});
  Rt(slot).SetSizeDelta({0.f, 0.f});

  // A screen change reaches the canvas and everything stretched over it in the next frame.
  engine.GetScreen().SetSize(1024, 768);
  Step();
  EXPECT_EQ(Rt(slot).GetRect().size, glm::vec2(1024.f, 768.f));
  EXPECT_THAT(Rt(slot).GetPosition(), Near(glm::vec3(512.f, 384.f, 0.f)));

  // Moving the canvas by hand does not last: it is fitted again.
  rt.SetPosition({5.f, 5.f, 5.f});
  Step();
  EXPECT_THAT(rt.GetPosition(), Near(glm::vec3(512.f, 384.f, 0.f)));
}

TEST_F(CanvasTest, AWorldCanvasKeepsItsOwnRectangle) {
  Node* node = RectTransform::CreateNode("InWorld");
  auto* worldCanvas = node->AddComponent<Canvas>();
  worldCanvas->SetRenderMode(Canvas::RenderMode::World);
  Rt(node).SetSizeDelta({2.f, 1.f});
  Rt(node).SetPosition({10.f, 0.f, 5.f});
  Step();
  EXPECT_EQ(Rt(node).GetRect().size, glm::vec2(2.f, 1.f));
  EXPECT_THAT(Rt(node).GetPosition(), Near(glm::vec3(10.f, 0.f, 5.f)));
}

TEST_F(CanvasTest, GraphicsDrawDepthFirstInSiblingOrder) {
  Node* back = Box("Back", canvasNode, 0, 0, 10, 10);
  Node* front = Box("Front", canvasNode, 0, 0, 10, 10);
  Node* inner = Box("Inner", back, 0, 0, 10, 10);
  Node* hidden = Box("Hidden", canvasNode, 0, 0, 10, 10);
  for (Node* n : {back, front, inner, hidden}) n->AddComponent<Image>();
  hidden->SetActive(false);

  std::vector<Graphic*> drawn;
  canvas->CollectGraphics(drawn);
  std::vector<std::string> names;
  for (Graphic* g : drawn) names.push_back(g->GetName());
  EXPECT_THAT(names, ElementsAre("Back", "Inner", "Front"));

  front->GetTransform().SetAsFirstSibling();
  // The vector still holds the first call's graphics. Finding exactly three names below shows that
  // CollectGraphics replaces the contents and does not append.
  canvas->CollectGraphics(drawn);
  names.clear();
  for (Graphic* g : drawn) names.push_back(g->GetName());
  EXPECT_THAT(names, ElementsAre("Front", "Back", "Inner"));
}

TEST_F(CanvasTest, AGraphicWithoutARectangleTransformIsReported) {
  LogCapture log;
  Node* plain = world.CreateNode("Plain", canvasNode);
  auto* image = plain->AddComponent<Image>();
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "'Plain' needs a rectangle transform"));
  // The point is the middle of the 800 x 600 screen, yet an image without a rectangle must report
  // a miss.
  EXPECT_FALSE(image->ContainsScreenPoint({400.f, 300.f}));
}

}  // namespace
}  // namespace engine::ui::testing
