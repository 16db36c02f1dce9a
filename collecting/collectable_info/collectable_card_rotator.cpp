/*
 * Turns a stack of cards by changing their sibling order under one parent. SetActiveCards stores
 * the owned levels, restores the order captured in OnCreate and rereads the children. An arrow
 * press then picks a card with ActiveCard and hands it to MoveCard, which runs the slide and steps
 * through the level list on its own. Cards and levels are therefore two separate sequences that
 * are moved by the same direction value.
 */
#include "collecting/collectable_info/collectable_card_rotator.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/event_wiring.h"
#include "engine/field_binder.h"
#include "engine/node.h"
#include "engine/set_active.h"
#include "engine/tween/tween_manager.h"

namespace collecting {

void CollectableCardRotator::DeclareFields(engine::FieldSink& f) {
  f("_leftArrowButton", _leftArrowButton);
  f("_rightArrowButton", _rightArrowButton);
  f("_cards", _cards);
  engine::Behaviour::DeclareFields(f);
}

void CollectableCardRotator::OnCreate() {
  engine::Behaviour::OnCreate();
  // Keeps the template order before a slide can change it; _cards is rebuilt after each depth
  // change and no longer holds that order.
  _defaultTransform = _cards;
  Listen(true);
}

void CollectableCardRotator::OnDestroy() {
  Listen(false);
  // The slide's callbacks capture this, so the sequence must not outlive the component.
  _slide.Kill();
}

void CollectableCardRotator::Listen(bool subscribe) {
  const engine::EventWiring wire(subscribe);
  using R = CollectableCardRotator;
  if (auto* left = _leftArrowButton.Get()) wire(left->onClick, engine::MakeDelegate(this, &R::MoveLeft));
  if (auto* right = _rightArrowButton.Get()) wire(right->onClick, engine::MakeDelegate(this, &R::MoveRight));
}

void CollectableCardRotator::SetActiveCards(const std::vector<std::int32_t>& stars) {
  engine::SetActive(_leftArrowButton, stars.size() > 1);
  engine::SetActive(_rightArrowButton, stars.size() > 1);
  _activeIndexes = stars;
  // An empty list keeps the earlier level, but MoveCard then returns before using it.
  if (!stars.empty()) _indexOnTop = *std::max_element(stars.begin(), stars.end());
  SetDefaultSiblings();
  RefreshCardsArray();
}

// Searches the captured template list rather than _cards, so the parent is still found while
// _cards is being rebuilt.
engine::Transform* CollectableCardRotator::CardsParent() const {
  for (const auto& card : _defaultTransform)
    if (const engine::Transform* transform = card.Get()) return transform->GetParent();
  return nullptr;
}

// Moving each card to the end in turn reproduces the template order, with its last card in front.
void CollectableCardRotator::SetDefaultSiblings() {
  for (const auto& card : _defaultTransform)
    if (engine::Transform* transform = card.Get()) transform->SetAsLastSibling();
}

void CollectableCardRotator::RefreshCardsArray() {
  engine::Transform* parent = CardsParent();
  if (!parent) return;
  _cards.clear();
  for (int i = 0; i < parent->GetChildCount(); ++i)
    _cards.push_back(engine::Ref<engine::Transform>::FromThis(parent->GetChild(i)));
}

// Inactive cards are skipped: with active cards at sibling indexes 0 and 2, front gives 2 and back
// gives 0. A single active card is the answer for both.
engine::Transform* CollectableCardRotator::ActiveCard(bool front) const {
  engine::Transform* chosen = nullptr;
  for (const auto& card : _cards) {
    engine::Transform* transform = card.Get();
    if (!transform || !transform->GetNode().ActiveSelf()) continue;
    if (!chosen || (front ? transform->GetSiblingIndex() > chosen->GetSiblingIndex()
                          : transform->GetSiblingIndex() < chosen->GetSiblingIndex()))
      chosen = transform;
  }
  return chosen;
}

void CollectableCardRotator::MoveRight() {
  if (engine::Transform* card = ActiveCard(true)) MoveCard(*card, 1);
}

// Takes the rearmost active card, which direction -1 brings to the front; MoveRight sends the
// front card to the back instead.
void CollectableCardRotator::MoveLeft() {
  if (engine::Transform* card = ActiveCard(false)) MoveCard(*card, -1);
}

void CollectableCardRotator::MoveCard(engine::Transform& card, int direction) {
  if (_inProgress) return;
  _inProgress = true;
  const glm::vec3 start = card.GetPosition();
  engine::TweenManager& tweens = engine::Engine::Current().GetTweens();
  const engine::Ref<engine::Transform> moved = engine::Ref<engine::Transform>::FromThis(&card);
  _slide = tweens.NewSequence();
  _slide.Append(tweens.Move(card, {start.x + CardShift, start.y, 0.f}, Duration / 2.f));
  // The depth changes at the far point of the slide, 0.25 s in. The card is held by reference and
  // checked again, as it may be gone by then.
  _slide.AppendCallback([this, moved, direction] {
    if (engine::Transform* transform = moved.Get()) ChangeCardDepth(*transform, direction);
  });
  _slide.Append(tweens.Move(card, {start.x, start.y, 0.f}, Duration / 2.f));
  _slide.AppendCallback([this] { _inProgress = false; });
  if (_activeIndexes.empty()) return;
  const auto top = std::find(_activeIndexes.begin(), _activeIndexes.end(), _indexOnTop);
  // Levels wrap at both ends: with {4, 2, 1} and 4 on top, right gives 2, while left gives index
  // -1, which becomes 2, so level 1.
  auto next = static_cast<int>(top - _activeIndexes.begin()) + direction;
  const auto count = static_cast<int>(_activeIndexes.size());
  if (next >= count) next = 0;
  if (next < 0) next = count - 1;
  _indexOnTop = _activeIndexes[static_cast<std::size_t>(next)];
  OnCardSwitch.Raise(_indexOnTop);
}

void CollectableCardRotator::ChangeCardDepth(engine::Transform& card, int direction) {
  if (direction > 0)
    card.SetAsFirstSibling();
  else if (direction < 0)
    card.SetAsLastSibling();
  RefreshCardsArray();
}

}  // namespace collecting
