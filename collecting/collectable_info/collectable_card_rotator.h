#pragma once

#include <cstdint>
#include <vector>

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/tween/sequence.h"
#include "engine/ui/button.h"

namespace collecting {

// The info window's stack of owned cards, turned by two arrows: the front card slides out to the right,
// changes depth and slides back. The level in front moves at the start of the slide; a press during a
// slide is ignored.
class CollectableCardRotator : public engine::Behaviour {
 public:
  // A whole slide, out and back, in seconds; and its distance.
  static constexpr float Duration = 0.5f;
  static constexpr float CardShift = 360.f;

  engine::Ref<engine::ui::Button> _leftArrowButton;
  engine::Ref<engine::ui::Button> _rightArrowButton;
  // Element i is the card with sibling index i.
  std::vector<engine::Ref<engine::Transform>> _cards;

  // The star level now in front.
  engine::Event<std::int32_t> OnCardSwitch;

  // The owned levels, highest first; the highest goes in front and the cards take their template order.
  void SetActiveCards(const std::vector<std::int32_t>& stars);
  void MoveLeft();
  void MoveRight();
  void MoveCard(engine::Transform& card, int direction);
  void ChangeCardDepth(engine::Transform& card, int direction);
  void SetDefaultSiblings();
  void RefreshCardsArray();

  bool InProgress() const { return _inProgress; }
  std::int32_t IndexOnTop() const { return _indexOnTop; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void Listen(bool subscribe);
  // The active card with the highest (front) or lowest (back) sibling index, or null.
  engine::Transform* ActiveCard(bool front) const;
  engine::Transform* CardsParent() const;

  std::vector<engine::Ref<engine::Transform>> _defaultTransform;
  bool _inProgress = false;
  std::vector<std::int32_t> _activeIndexes;
  std::int32_t _indexOnTop = 0;
  engine::Sequence _slide;
};

}  // namespace collecting
