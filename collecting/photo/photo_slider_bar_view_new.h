#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/atlas_holder.h"
#include "collecting/cards/card_new_ui.h"
#include "domain/collecting/collectable_type.h"
#include "domain/progress/season_consumable_state.h"
#include "engine/animation/animation_curve.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/texture.h"
#include "toolkit/ui/widget_wrappers.h"

namespace collecting {

// The photo window: a thumb showing the familiar sweeps over a bar of three nested zones (green inside
// yellow inside red) until the photo button is pressed; the new card, the camera's charge and the season
// consumables held.
class PhotoSliderBarViewNew : public engine::Behaviour {
 public:
  engine::Event<> OnCameraClick;
  engine::Event<> OnCloseButtonClick;

  engine::Ref<toolkit::UISpriteWrapper> _greenArea;
  engine::Ref<toolkit::UISpriteWrapper> _yellowArea;
  engine::Ref<toolkit::UISpriteWrapper> _redArea;
  engine::Ref<toolkit::UISliderWrapper> _photoSliderBar;
  engine::Ref<toolkit::UiTextureWrapper> _sliderThumb;
  engine::Ref<CardNewUi> _card;
  engine::Ref<engine::ui::Button> _takePhotoButton;
  engine::Ref<engine::ui::Button> _closeButton;
  engine::Ref<engine::ui::Button> _faderButton;
  engine::Ref<toolkit::UISpriteWrapper> _chargeFiller;
  std::vector<engine::Ref<engine::ui::Image>> consumablesIcons;

  // Starts a sweep over that curve; a sweep still running is stopped first (two would drive one slider).
  void InitPhotoCamera(const std::shared_ptr<engine::ui::Texture>& familiarTexture, std::int32_t red,
                       std::int32_t yellow, std::int32_t green, const engine::AnimationCurve& sliderCurve);
  // Integer zone widths over the bar's width; parts summing to 0 give zones of width 0.
  void CalculateArea(std::int32_t redPart, std::int32_t yellowPart, std::int32_t greenPart);
  // The zone under the thumb; a thumb exactly on a border belongs to the outer zone.
  PhotoProgressResult CalculateRangeTap() const;
  // Familiars only: stops the sweep and shows the card.
  void ShowCard(const app::AtlasHolder* atlasList, const std::string& familiarName, const std::string& familiarPicture,
                CollectableType type, std::int32_t stars);
  void UpdateChargeFiller(float fillerValue);
  void InitConsumables();
  void SetConsumableIcon(progress::SeasonConsumableType consumableType, engine::ui::Sprite* sprite);

  std::int32_t BarWidth() const { return _barWidth; }
  std::int32_t GreenWidth() const { return greenWidth_; }
  std::int32_t YellowWidth() const { return yellowWidth_; }
  std::int32_t RedWidth() const { return redWidth_; }
  bool IsCatch() const { return _isCatch; }
  bool IsSweeping() const { return sweep_.IsRunning(); }

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Coroutine UpdatePhotoScrollBar(engine::AnimationCurve animationCurve);
  void CameraClicked() { OnCameraClick.Raise(); }
  void CloseClicked() { OnCloseButtonClick.Raise(); }
  void Listen(bool subscribe);
  static void SetZone(const engine::Ref<toolkit::UISpriteWrapper>& zone, std::int32_t width);

  std::map<progress::SeasonConsumableType, engine::Ref<engine::ui::Image>> _consumables;
  std::int32_t _barWidth = 0;
  std::int32_t greenWidth_ = 0;
  std::int32_t yellowWidth_ = 0;
  std::int32_t redWidth_ = 0;
  bool _isCatch = false;
  engine::RoutineHandle sweep_;
};

}  // namespace collecting
