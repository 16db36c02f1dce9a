/*
 * Forwards card requests to the card widget and ties a click on the full-screen button to
 * dismissing it. The click handler is added in OnCreate and removed in OnDestroy with the same
 * delegate, and a missing card or button makes the step do nothing.
 */
#include "collecting/cutting/cut_plant_view.h"

#include "engine/field_binder.h"

namespace collecting {

void CutPlantView::DeclareFields(engine::FieldSink& f) {
  f("_card", _card);
  f("_fadeButton", _fadeButton);
  engine::Behaviour::DeclareFields(f);
}

void CutPlantView::OnCreate() {
  if (engine::ui::Button* fade = _fadeButton.Get())
    fade->onClick.Subscribe(engine::MakeDelegate(this, &CutPlantView::DismissCard));
}

void CutPlantView::OnDestroy() {
  if (engine::ui::Button* fade = _fadeButton.Get())
    fade->onClick.Unsubscribe(engine::MakeDelegate(this, &CutPlantView::DismissCard));
}

void CutPlantView::DismissCard() {
  // The popup's own node is not switched off here.
  if (CardNewUi* card = _card.Get()) card->DisableCard();
}

void CutPlantView::ShowCard(const app::AtlasHolder* atlasHolder, const std::string& familiarName,
                            const std::string& familiarPicture, CollectableType type, std::int32_t stars) {
  if (CardNewUi* card = _card.Get()) card->ShowCard(atlasHolder, familiarName, familiarPicture, type, stars);
}

}  // namespace collecting
