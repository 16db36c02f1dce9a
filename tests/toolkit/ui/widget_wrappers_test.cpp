/*
 * Checks thin components that drive interface widgets: sprite, texture, label, toggle, fade and
 * typewriter. Nodes are built under a canvas, the wrapper is added after its widget where there is
 * one, and the result is read mostly from the widget itself. The timed tests run frames of 0.1 s,
 * so the moment of completion can be worked out.
 */
#include "toolkit/ui/widget_wrappers.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/log.h"
#include "toolkit/ui/sprite_holder.h"
#include "toolkit/ui/tween_alpha_wrapper.h"
#include "toolkit/ui/typewriter_effect_wrapper.h"
#include "engine/ui/ui_fixture.h"

namespace toolkit {
namespace {

using engine::ui::testing::UiTest;

class WidgetWrappersTest : public UiTest {};

TEST_F(WidgetWrappersTest, SpriteWrapperAssignsOnlyWhatTheAtlasHolds) {
  engine::Node* node = Box("Icon", canvasNode, 0, 0, 99.9f, 20);
  auto* image = node->AddComponent<engine::ui::Image>();
  auto* wrapper = node->AddComponent<UISpriteWrapper>();
  auto holder = std::make_shared<SpriteHolder>();
  holder->AddSprite(engine::ui::Sprite::Create("coin", nullptr, {}));
  // Without an atlas nothing happens.
  wrapper->spriteName("coin");
  EXPECT_EQ(image->GetSprite(), nullptr);
  wrapper->atlas(holder);
  wrapper->SetSprite("coin");
  engine::ui::Sprite* shown = image->GetSprite();
  ASSERT_NE(shown, nullptr);
  // Asking for the sprite already shown leaves the same object in place, while an unknown name
  // below clears it.
  wrapper->SetSprite("coin");
  EXPECT_EQ(image->GetSprite(), shown);
  wrapper->spriteName("missing");
  EXPECT_EQ(image->GetSprite(), nullptr);
  // 99.9 is cut to 99, not rounded to 100. Setting the width below keeps the height of 20.
  EXPECT_EQ(wrapper->width(), 99);
  wrapper->width(50);
  EXPECT_EQ(Rt(node).GetSizeDelta(), glm::vec2(50.f, 20.f));
}

TEST_F(WidgetWrappersTest, TextureWrapperDisablesOnNullAndCutsAWholeSprite) {
  engine::Node* node = Box("Portrait", canvasNode, 0, 0, 10, 10);
  auto* image = node->AddComponent<engine::ui::Image>();
  auto* wrapper = node->AddComponent<UiTextureWrapper>();
  wrapper->SetImage(image);
  // Null comes first so that the image is disabled and the real texture has to enable it again.
  wrapper->mainTexture(nullptr);
  EXPECT_FALSE(image->IsEnabled());
  auto texture = std::make_shared<engine::ui::Texture>("face", 64, 32);
  wrapper->mainTexture(texture);
  EXPECT_TRUE(image->IsEnabled());
  ASSERT_NE(image->GetSprite(), nullptr);
  EXPECT_EQ(image->GetSprite()->GetRect().Width(), 64.f);
  EXPECT_EQ(image->GetSprite()->GetRect().Height(), 32.f);
  EXPECT_EQ(image->GetSprite()->GetPixelsPerUnit(), 100.f);
  EXPECT_EQ(image->GetSprite()->GetPivot(), glm::vec2(0.5f));
}

TEST_F(WidgetWrappersTest, MissingWidgetIsReportedAndOperationsDoNothing) {
  engine::LogCapture log;
  auto* label = Box("Label", canvasNode, 0, 0, 1, 1)->AddComponent<UILabelWrapper>();
  label->SetText("x");
  EXPECT_EQ(label->text(), "");
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "[UILabelWrapper] No text label"));
}

TEST_F(WidgetWrappersTest, ToggledObjectsFollowOnlyTheOnSwitch) {
  engine::Node* node = Box("Toggle", canvasNode, 0, 0, 1, 1);
  auto* toggle = node->AddComponent<engine::ui::Toggle>();
  toggle->SetIsOn(false);
  engine::Node* a = Box("A", canvasNode, 0, 0, 1, 1);
  engine::Node* b = Box("B", canvasNode, 0, 0, 1, 1);
  // A starts inactive and B active, so switching on has to change both.
  a->SetActive(false);
  auto* wrapper = node->AddComponent<UIToggledObjectsWrapper>();
  wrapper->_activate = {engine::Ref<engine::Node>::FromThis(a)};
  wrapper->_deactivate = {engine::Ref<engine::Node>::FromThis(b)};
  toggle->SetIsOn(true);
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_FALSE(b->ActiveSelf());
  // B is turned back on by hand, so applying the lists again on switching off would be noticed,
  // and so would undoing them, since A would go inactive.
  b->SetActive(true);
  toggle->SetIsOn(false);
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_TRUE(b->ActiveSelf());
}

TEST_F(WidgetWrappersTest, AlphaFadeReachesItsEndAndFinishesOncePerFade) {
  engine::Node* node = Box("Fader", canvasNode, 0, 0, 1, 1);
  auto* group = node->AddComponent<engine::ui::CanvasGroup>();
  group->SetAlpha(0.f);
  auto* fader = node->AddComponent<TweenAlphaWrapper>();
  fader->SetFadeInTime(0.3f);
  int finished = 0;
  fader->onFinished.push_back([&] { ++finished; });
  fader->PlayForward();
  // The second call comes before the first fade has run; both end within the three frames, 0.3 s,
  // and report once each.
  fader->PlayForward();
  engine.RunFrames(3, 0.1f);
  EXPECT_FLOAT_EQ(group->GetAlpha(), 1.f);
  EXPECT_EQ(finished, 2);
}

TEST_F(WidgetWrappersTest, AlphaFadeOnAnImageKeepsItsColour) {
  engine::Node* node = Box("Veil", canvasNode, 0, 0, 1, 1);
  auto* image = node->AddComponent<engine::ui::Image>();
  image->SetColor({0.2f, 0.4f, 0.6f, 1.f});
  auto* fader = node->AddComponent<TweenAlphaWrapper>();
  fader->SetFadeOutTime(0.2f);
  // With no canvas group on the node the fade works on the image colour; alpha goes from 1 to 0 in
  // two frames and the other channels stay.
  fader->PlayReverse();
  engine.RunFrames(2, 0.1f);
  EXPECT_EQ(image->GetColor(), glm::vec4(0.2f, 0.4f, 0.6f, 0.f));
}

TEST_F(WidgetWrappersTest, TypewriterCompletesOneSecondAfterEveryReset) {
  auto* typewriter = Box("Text", canvasNode, 0, 0, 1, 1)->AddComponent<TypewriterEffectWrapper>();
  std::vector<double> at;
  typewriter->onFinished.push_back([&] { at.push_back(engine.GetTime().time); });
  typewriter->ResetToBeginning();
  engine.RunFrames(5, 0.1f);
  // Called at 0.5 s, before the first completion, which it does not cancel: the callbacks come at
  // 1.0 and 1.5. Eleven more frames reach 1.6, one past the second.
  typewriter->ResetToBeginning();
  engine.RunFrames(11, 0.1f);
  ASSERT_EQ(at.size(), 2u);
  EXPECT_NEAR(at[0], 1.0, 1e-4);
  EXPECT_NEAR(at[1], 1.5, 1e-4);
}

}  // namespace
}  // namespace toolkit
