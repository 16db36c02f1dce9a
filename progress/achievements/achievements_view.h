#pragma once

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/horizontal_vertical_layout.h"
#include "engine/ui/rect_transform.h"

namespace progress {

// The achievements window: close and back buttons, and the scrolled column of chain rows.
class AchievementsView : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Button> _closeButton;
  engine::Ref<engine::ui::Button> _returnButton;
  engine::Event<> CloseButtonClicked;
  engine::Event<> BackButtonClicked;
  // The scrolled content that holds the rows, the visible area, and the content's column layout.
  engine::Ref<engine::ui::RectTransform> AchievementsContentRectTransform;
  engine::Ref<engine::ui::RectTransform> AchievementsScrollViewRectTransform;
  engine::Ref<engine::ui::VerticalLayout> LayoutGroup;

  // Scrolls the content so that the row sits in the visible area; x and z stay.
  void ShowComplitedAchievement(engine::Node& row);

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Listen(bool subscribe);
  void OnClose() { CloseButtonClicked.Raise(); }
  void OnBack() { BackButtonClicked.Raise(); }

  bool _listening = false;
};

}  // namespace progress
