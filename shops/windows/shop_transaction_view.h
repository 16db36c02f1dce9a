#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/scenes/atlas_holder.h"
#include "domain/app/collectible_flags.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "shops/windows/shop_transaction_infos.h"
#include "shops/windows/shop_transaction_type.h"
#include "shops/windows/shop_ware.h"
#include "ui/widgets/collectable_view.h"

namespace shops {

// The localised "Buy {0} for" with the quantity. The table may be a downloaded copy: a pattern that does not
// format gives the looked-up text as it stands, with a warning.
std::string BuyForText(std::int32_t quantity);

// The quantity dialog: the ware's picture or card, the question, a stepped slider from 1 to the ware's
// Quantity, the total with the currency's icon, confirm and close, two dimmers and two arrows. It shows
// what it is given and reports the player's choice; it does not trade.
class ShopTransactionView : public engine::Behaviour {
 public:
  engine::Event<std::int32_t> ConfirmButtonClicked;
  engine::Event<> CloseButtonClicked;
  engine::Event<> IterateLeftButtonClicked;
  engine::Event<> IterateRightButtonClicked;

  engine::Ref<ShopTransactionInfos> _transactionInfos;
  engine::Ref<engine::ui::Button> _confirmButton;
  engine::Ref<engine::ui::Button> _closeButton;
  engine::Ref<engine::ui::Button> _faderButton;
  engine::Ref<engine::ui::Button> _faderCircleButton;
  engine::Ref<engine::ui::Image> _wareTexture;
  engine::Ref<engine::ui::Image> _outsideWareTexture;
  engine::Ref<engine::ui::Image> _currencyTexture;
  engine::Ref<ui::CollectableView> _collectableView;
  engine::Ref<engine::Node> _scrollingContainer;
  engine::Ref<engine::ui::Text> _currentQuantityLabel;
  engine::Ref<engine::ui::Text> _maxQuantityLabel;
  engine::Ref<engine::ui::Scrollbar> _quantityScrollBar;
  engine::Ref<engine::ui::Text> _totalPriceLabel;
  engine::Ref<engine::ui::Text> _infoLabel;
  engine::Ref<engine::ui::Text> _transactionLabel;
  engine::Ref<engine::ui::Button> _iterateLeftButton;
  engine::Ref<engine::ui::Button> _iterateRightButton;

  // Fills the dialog for the ware; the sale text stays on the transaction label of a sale. No icon: none.
  void StartTransaction(std::shared_ptr<ShopWare> ware, app::CollectibleGroupType collectibleGroupType,
                        const std::string& infoText, const std::string& transactionText,
                        engine::ui::Sprite* currencyTexture, bool iterationEnabled, bool faderIsSolid,
                        const app::AtlasHolder* atlasHolder, ShopTransactionType transactionType);
  void UpdateMaxQuantity(std::int32_t quantity);
  // From the slider: 1 to its number of steps; 1 with one step or none.
  std::int32_t ScrollValueToCurrentValue() const;
  // The labels that follow the slider, for the current quantity.
  void OnValueChanged();
  const std::shared_ptr<ShopWare>& Ware() const { return _ware; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void Listen(bool subscribe);
  void ReportMissingFields();
  void OnScrollValue(float) { OnValueChanged(); }
  void OnConfirm() { ConfirmButtonClicked.Raise(ScrollValueToCurrentValue()); }
  void OnClose() { CloseButtonClicked.Raise(); }
  void OnIterateLeft() { IterateLeftButtonClicked.Raise(); }
  void OnIterateRight() { IterateRightButtonClicked.Raise(); }

  std::shared_ptr<ShopWare> _ware;
  ShopTransactionType _transactionType = ShopTransactionType::Buy;
  std::string _saleText;
};

}  // namespace shops
