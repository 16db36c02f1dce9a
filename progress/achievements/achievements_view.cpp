/*
 * Turns clicks on the window's two buttons into its own events and scrolls the row column to a
 * given row. OnStart subscribes and OnDestroy unsubscribes through the same Listen, and the
 * scrolling works on the rects bound in DeclareFields.
 */
#include "progress/achievements/achievements_view.h"

#include "engine/event_wiring.h"
#include "engine/field_binder.h"
#include "engine/transform.h"

namespace progress {

void AchievementsView::DeclareFields(engine::FieldSink& f) {
  f("_closeButton", _closeButton);
  f("_returnButton", _returnButton);
  f("AchievementsContentRectTransform", AchievementsContentRectTransform);
  f("AchievementsScrollViewRectTransform", AchievementsScrollViewRectTransform);
  f("LayoutGroup", LayoutGroup);
  engine::Behaviour::DeclareFields(f);
}

void AchievementsView::OnStart() { Listen(true); }

void AchievementsView::OnDestroy() { Listen(false); }

void AchievementsView::Listen(bool subscribe) {
  // A repeated call with the same value does nothing, so no handler is attached twice.
  if (_listening == subscribe) return;
  _listening = subscribe;
  const engine::EventWiring wire(subscribe);
  if (auto* close = _closeButton.Get()) wire(close->onClick, engine::MakeDelegate(this, &AchievementsView::OnClose));
  if (auto* back = _returnButton.Get()) wire(back->onClick, engine::MakeDelegate(this, &AchievementsView::OnBack));
}

void AchievementsView::ShowComplitedAchievement(engine::Node& row) {
  engine::ui::RectTransform* content = AchievementsContentRectTransform.Get();
  engine::ui::RectTransform* visible = AchievementsScrollViewRectTransform.Get();
  auto* rowRect = row.GetComponent<engine::ui::RectTransform>();
  if (!content || !visible || !rowRect) return;
  const float rowHeight = rowRect->GetRect().Height();
  const float spacing = LayoutGroup ? LayoutGroup->GetSpacing() : 0.f;
  const float index = static_cast<float>(row.GetTransform().GetSiblingIndex());
  glm::vec3 position = content->GetLocalPosition();
  // The sibling index gives the offset, which takes all rows as equally tall. With row height 100,
  // spacing 10, visible height 600 and index 3, y is 330 - 200 = 130; index 0 gives -200, since
  // the result is not clamped.
  position.y = (rowHeight + spacing) * index - (visible->GetRect().Height() * 0.5f - rowHeight);
  content->SetLocalPosition(position);
}

}  // namespace progress
