#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/material.h"
#include "engine/render/renderer.h"
#include "engine/transform.h"
#include "engine/vector_math.h"
#include "engine/world.h"
#include "toolkit/uv_animation.h"
#include "../engine/glm_matchers.h"
#include "../engine/recorder.h"

namespace toolkit {
namespace {

using engine::testing::Near;

struct UVAnimationTest : engine::testing::EngineFixture, ::testing::Test {
  engine::Node* sheet = world.CreateNode("Sheet");
  engine::Node* driver = world.CreateNode("Driver");
  std::shared_ptr<engine::Material> shared = engine::Material::Create(nullptr, "Atlas");

  UVAnimationTest() { sheet->AddComponent<engine::Renderer>()->SetSharedMaterial(shared); }

  template <class T = UVAnimation>
  T* Make() {
    T* uv = sheet->AddComponent<T>();
    uv->_animatedNode = engine::Ref<engine::Transform>::FromThis(&driver->GetTransform());
    return uv;
  }
  glm::vec2 Offset() { return sheet->GetComponent<engine::Renderer>()->GetMaterial()->GetTextureOffset("_MainTex"); }
  void DriveX(float x) {
    driver->GetTransform().SetLocalPosition({x, 0.f, 0.f});
    engine.Step(0.1f);
  }
};

TEST_F(UVAnimationTest, TheValuePicksACellRowByRow) {
  Make();
  engine.Step(0.1f);
  auto material = sheet->GetComponent<engine::Renderer>()->GetMaterial();
  EXPECT_NE(material, shared) << "the renderer's own copy is animated";
  EXPECT_THAT(material->GetTextureScale("_MainTex"), Near(glm::vec2(0.25f, 0.25f)));
  // trunc(-0.05 x -100 + 0.5) = 5: column 1 of row 1.
  DriveX(-0.05f);
  EXPECT_THAT(Offset(), Near(glm::vec2(0.25f, 0.25f)));
  // Index -1: row 0, column -1.
  DriveX(0.016f);
  EXPECT_THAT(Offset(), Near(glm::vec2(-0.25f, 0.f)));
  // Rows past the grid height are not wrapped: index 21 is row 5.
  DriveX(-0.21f);
  EXPECT_THAT(Offset(), Near(glm::vec2(0.25f, 1.25f)));
}

TEST_F(UVAnimationTest, AnOffsetMovedByLessThanHalfACellIsLeftAlone) {
  UVAnimation* uv = Make();
  uv->_gridWidth = 1;
  uv->_gridHeight = 1;
  uv->_posXScale = 0.4f;
  engine.Step(0.1f);
  auto material = sheet->GetComponent<engine::Renderer>()->GetMaterial();
  material->SetTextureOffset("_MainTex", {0.3f, 0.f});
  // Restarts from that offset; index 1 gives (0, 1): x is off by 0.3 (< 0.5), y by 1 (> 0.5).
  uv->Start();
  DriveX(2.f);
  EXPECT_THAT(Offset(), Near(glm::vec2(0.f, 1.f)));
  // Index 0 -> (0, 0): neither coordinate moves by more than half a cell, so nothing is written.
  material->SetTextureOffset("_MainTex", {0.3f, 0.4f});
  uv->Start();
  DriveX(0.f);
  EXPECT_THAT(Offset(), Near(glm::vec2(0.3f, 0.4f)));
}

TEST_F(UVAnimationTest, FaultsAreReportedOnceAndLeaveItIdle) {
  engine::LogCapture log;
  auto* unset = sheet->AddComponent<UVAnimation>();
  UVAnimation* flat = Make();
  flat->_gridWidth = 0;
  engine.RunFrames(3, 0.1f);
  driver->GetTransform().SetLocalPosition({-0.05f, 0.f, 0.f});
  engine.RunFrames(2, 0.1f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Animated node not set!"));
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "at least 1 x 1"));
  EXPECT_THAT(Offset(), Near(glm::vec2(0.f)));
  (void)unset;
}

TEST_F(UVAnimationTest, TheMultiFormReadsTheChosenAttribute) {
  struct Case {
    UVAnimationMulti::AnimatedAttribute attribute;
    glm::vec3 position, euler, scale;
    glm::vec2 offset;
  };
  using A = UVAnimationMulti::AnimatedAttribute;
  for (const Case& c : {Case{A::TranslateY, {0.f, 0.04f, 0.f}, {}, {1.f, 1.f, 1.f}, {0.f, 0.25f}},
                        Case{A::RotateY, {}, {0.f, 90.f, 0.f}, {1.f, 1.f, 1.f}, {0.5f, 0.75f}},
                        Case{A::ScaleZ, {}, {}, {1.f, 1.f, 0.02f}, {0.5f, 0.f}}}) {
    engine::Node* node = world.CreateNode("Multi");
    node->AddComponent<engine::Renderer>()->SetSharedMaterial(shared);
    auto* uv = node->AddComponent<UVAnimationMulti>();
    uv->_animatedNode = engine::Ref<engine::Transform>::FromThis(&driver->GetTransform());
    uv->_attribute = c.attribute;
    uv->_posXScale = c.attribute == A::RotateY ? 0.15f : 100.f;
    driver->GetTransform().SetLocalPosition(c.position);
    driver->GetTransform().SetLocalEulerAngles(c.euler);
    driver->GetTransform().SetLocalScale(c.scale);
    engine.Step(0.1f);
    EXPECT_THAT(node->GetComponent<engine::Renderer>()->GetMaterial()->GetTextureOffset("_MainTex"), Near(c.offset))
        << static_cast<int>(c.attribute);
  }
}

}  // namespace
}  // namespace toolkit
