/*
 * Fills the quantity dialog from a ware and turns slider moves and clicks into events that carry
 * the chosen quantity. OnCreate wires the controls once, and OnDestroy unwires them through the
 * same Listen. StartTransaction stores the ware and sets what depends on it; from then on each
 * slider report reaches OnValueChanged, which derives the quantity from the slider's position and
 * rewrites the labels. The ware is shared with its supplier, so the Quantity that
 * UpdateMaxQuantity writes is seen there too.
 */
#include "shops/windows/shop_transaction_view.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "app/localization/composite_format.h"
#include "app/localization/localization.h"
#include "collecting/atlas_sprite.h"
#include "engine/event_wiring.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/set_active.h"

namespace shops {
namespace {

constexpr const char* kBuyForKey = "SCRIPTABLE_TEXTDB_TEXT_BUYFOR";

// A label the template lacks is skipped, so a missing field costs one text and not the whole
// dialog.
void ShowDialogText(const engine::Ref<engine::ui::Text>& label, std::string text) {
  if (auto* l = label.Get()) l->SetText(std::move(text));
}

// Treats the text as a key; one the table does not know comes back unchanged. Callers may
// therefore pass either a key or a finished text.
std::string LookedUpOnceMore(const std::string& text) { return app::Localization::Get(text).value_or(text); }

}  // namespace

std::string BuyForText(std::int32_t quantity) {
  // Without a table entry the key itself becomes the pattern, so the label shows the key and is
  // not left blank.
  const std::string pattern = app::Localization::Get(kBuyForKey).value_or(kBuyForKey);
  // The quantity is argument 0 and there is no other: the pattern "Buy {0} for" with 3 gives "Buy
  // 3 for".
  const std::string arguments[] = {app::FormatArgument(quantity)};
  std::string why;
  if (auto formatted = app::CompositeFormat(pattern, std::span<const std::string>(arguments), &why))
    return *formatted;
  engine::Log::Warning(std::string("[ShopTransaction] Bad format in '") + kBuyForKey + "': " + why);
  return pattern;
}

// A field added here needs its row in ReportMissingFields as well, or its absence from a template
// goes unreported.
void ShopTransactionView::DeclareFields(engine::FieldSink& f) {
  f("_transactionInfos", _transactionInfos);
  f("_confirmButton", _confirmButton);
  f("_closeButton", _closeButton);
  f("_faderButton", _faderButton);
  f("_faderCircleButton", _faderCircleButton);
  f("_wareTexture", _wareTexture);
  f("_outsideWareTexture", _outsideWareTexture);
  f("_currencyTexture", _currencyTexture);
  f("_collectableView", _collectableView);
  f("_scrollingContainer", _scrollingContainer);
  f("_currentQuantityLabel", _currentQuantityLabel);
  f("_maxQuantityLabel", _maxQuantityLabel);
  f("_quantityScrollBar", _quantityScrollBar);
  f("_totalPriceLabel", _totalPriceLabel);
  f("_infoLabel", _infoLabel);
  f("_transactionLabel", _transactionLabel);
  f("_iterateLeftButton", _iterateLeftButton);
  f("_iterateRightButton", _iterateRightButton);
  engine::Behaviour::DeclareFields(f);
}

// Only reports: one error for each absent field, so a single run names all the gaps of a template.
// The dialog still opens afterwards, which is why the methods below test the controls before they
// use them.
void ShopTransactionView::ReportMissingFields() {
  const std::pair<const char*, bool> fields[] = {
      {"_transactionInfos", _transactionInfos.Get() != nullptr},
      {"_confirmButton", _confirmButton.Get() != nullptr},
      {"_closeButton", _closeButton.Get() != nullptr},
      {"_faderButton", _faderButton.Get() != nullptr},
      {"_faderCircleButton", _faderCircleButton.Get() != nullptr},
      {"_wareTexture", _wareTexture.Get() != nullptr},
      {"_outsideWareTexture", _outsideWareTexture.Get() != nullptr},
      {"_currencyTexture", _currencyTexture.Get() != nullptr},
      {"_collectableView", _collectableView.Get() != nullptr},
      {"_scrollingContainer", _scrollingContainer.Get() != nullptr},
      {"_currentQuantityLabel", _currentQuantityLabel.Get() != nullptr},
      {"_maxQuantityLabel", _maxQuantityLabel.Get() != nullptr},
      {"_quantityScrollBar", _quantityScrollBar.Get() != nullptr},
      {"_totalPriceLabel", _totalPriceLabel.Get() != nullptr},
      {"_infoLabel", _infoLabel.Get() != nullptr},
      {"_transactionLabel", _transactionLabel.Get() != nullptr},
      {"_iterateLeftButton", _iterateLeftButton.Get() != nullptr},
      {"_iterateRightButton", _iterateRightButton.Get() != nullptr},
  };
  for (const auto& [name, present] : fields)
    if (!present) engine::Log::Error("[ShopTransactionView] The template " + GetNode().GetName() + " has no " + name, this);
}

// At creation: the dialog may be opened before its first frame.
void ShopTransactionView::OnCreate() {
  engine::Behaviour::OnCreate();
  ReportMissingFields();
  Listen(true);
  // Has an effect only once a ware is set; before the first StartTransaction it returns at once.
  OnValueChanged();
}

void ShopTransactionView::OnDestroy() { Listen(false); }

// One body serves both directions, so what is subscribed and what is unsubscribed cannot drift
// apart. The delegates are built anew on each call; removal matches them by object and method.
void ShopTransactionView::Listen(bool subscribe) {
  const engine::EventWiring wire(subscribe);
  using V = ShopTransactionView;
  if (auto* bar = _quantityScrollBar.Get()) wire(bar->onValueChanged, engine::MakeDelegate(this, &V::OnScrollValue));
  if (auto* b = _confirmButton.Get()) wire(b->onClick, engine::MakeDelegate(this, &V::OnConfirm));
  // A tap on either dimmer counts as pressing close.
  for (const auto* close : {&_closeButton, &_faderButton, &_faderCircleButton})
    if (auto* b = close->Get()) wire(b->onClick, engine::MakeDelegate(this, &V::OnClose));
  if (auto* b = _iterateLeftButton.Get()) wire(b->onClick, engine::MakeDelegate(this, &V::OnIterateLeft));
  if (auto* b = _iterateRightButton.Get()) wire(b->onClick, engine::MakeDelegate(this, &V::OnIterateRight));
}

void ShopTransactionView::StartTransaction(std::shared_ptr<ShopWare> ware,
                                           app::CollectibleGroupType collectibleGroupType,
                                           const std::string& infoText, const std::string& transactionText,
                                           engine::ui::Sprite* currencyTexture, bool iterationEnabled,
                                           bool faderIsSolid, const app::AtlasHolder* atlasHolder,
                                           ShopTransactionType transactionType) {
  // Set before the check for a null ware, so the arrows follow iterationEnabled even when there is
  // nothing to show.
  engine::SetActive(_iterateLeftButton, iterationEnabled);
  engine::SetActive(_iterateRightButton, iterationEnabled);
  // Reported, when it moves, to the handler that still holds the previous ware.
  if (auto* bar = _quantityScrollBar.Get()) bar->SetValue(0.f);
  _ware = std::move(ware);
  _transactionType = transactionType;
  if (!_ware) return;
  if (engine::ui::Sprite* sprite = collecting::AtlasSprite(atlasHolder, _ware->TextureName)) {
    const auto ref = engine::Ref<engine::ui::Sprite>::FromThis(sprite);
    if (auto* picture = _wareTexture.Get()) picture->SetSprite(ref);
    if (auto* picture = _outsideWareTexture.Get()) picture->SetSprite(ref);
  }
  // A null icon clears the image; otherwise the currency of the previous transaction would stay
  // beside the new price.
  if (auto* icon = _currencyTexture.Get())
    icon->SetSprite(currencyTexture ? engine::Ref<engine::ui::Sprite>::FromThis(currencyTexture)
                                    : engine::Ref<engine::ui::Sprite>());
  if (auto* bar = _quantityScrollBar.Get()) bar->SetNumberOfSteps(std::max(_ware->Quantity, 0));
  ShowDialogText(_infoLabel, LookedUpOnceMore(infoText));
  // Kept because OnValueChanged rewrites the transaction label at each slider move and needs the
  // sale text again.
  _saleText = LookedUpOnceMore(transactionText);
  ShowDialogText(_transactionLabel, _saleText);
  // Read back from the slider, so that the label states the steps it really has; the clamped
  // Quantity stands in when the template has no slider.
  ShowDialogText(_maxQuantityLabel, std::to_string(_quantityScrollBar.Get() ? _quantityScrollBar->GetNumberOfSteps()
                                                                      : std::max(_ware->Quantity, 0)));
  // The slider was set to 0 above, which stands for one unit, so the total starts as the unit
  // price.
  ShowDialogText(_totalPriceLabel, std::to_string(_ware->Price));
  engine::SetActive(_faderButton, faderIsSolid);
  engine::SetActive(_faderCircleButton, !faderIsSolid);
  // Card and outside picture exclude each other, and both branches set both, because the dialog is
  // reused and the previous ware may have been of the other sort.
  if (_ware->IsCollectable) {
    if (auto* card = _collectableView.Get()) {
      card->GetNode().SetActive(true);
      card->Initialize(_ware->Stars, 1, collectibleGroupType);
    }
    engine::SetActive(_outsideWareTexture, false);
  } else {
    engine::SetActive(_collectableView, false);
    engine::SetActive(_outsideWareTexture, true);
  }
  // With a single unit there is nothing to choose: the slider is hidden and
  // ScrollValueToCurrentValue gives 1.
  engine::SetActive(_scrollingContainer, _ware->Quantity > 1);
  if (auto* infos = _transactionInfos.Get()) infos->FillInfo(_ware->ID);
}

// Leaves the slider's value alone, so the same position can come to mean another quantity: at 0.5,
// five steps give 3 and nine steps give 5. At 0 it is 1 either way. The ware keeps the number as
// given, while slider and label never go below 0.
void ShopTransactionView::UpdateMaxQuantity(std::int32_t quantity) {
  if (_ware) _ware->Quantity = quantity;
  if (auto* bar = _quantityScrollBar.Get()) bar->SetNumberOfSteps(std::max(quantity, 0));
  ShowDialogText(_maxQuantityLabel, std::to_string(std::max(quantity, 0)));
  engine::SetActive(_scrollingContainer, quantity > 1);
}

std::int32_t ShopTransactionView::ScrollValueToCurrentValue() const {
  const engine::ui::Scrollbar* bar = _quantityScrollBar.Get();
  const int steps = bar ? bar->GetNumberOfSteps() : 0;
  // Also keeps steps - 1 from being 0 in the division below.
  if (steps <= 1) return 1;
  const float step = 1.f / static_cast<float>(steps - 1);
  // N steps have N - 1 gaps: with five steps a gap is 0.25, so the value 0.75 is gap 3 and
  // quantity 4. Rounding to the nearest absorbs float error; a plain cast would turn 2.9999 into 2
  // and lose a unit.
  return static_cast<std::int32_t>(std::nearbyint(bar->GetValue() / step)) + 1;
}

void ShopTransactionView::OnValueChanged() {
  if (!_ware) return;
  const std::int32_t quantity = ScrollValueToCurrentValue();
  ShowDialogText(_currentQuantityLabel, std::to_string(quantity));
  // Widened before multiplying: 50,000 units at 50,000 make 2,500,000,000, which a 32-bit integer
  // cannot hold.
  ShowDialogText(_totalPriceLabel, std::to_string(static_cast<std::int64_t>(quantity) * _ware->Price));
  ShowDialogText(_transactionLabel, _transactionType == ShopTransactionType::Buy ? BuyForText(quantity) : _saleText);
}

}  // namespace shops
