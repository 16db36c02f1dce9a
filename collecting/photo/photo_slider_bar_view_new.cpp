/*
 * Lays out the photo bar, moves the thumb over it and tells which zone the thumb is in.
 * InitPhotoCamera sets the zones and starts a coroutine that drives the slider, CalculateRangeTap
 * compares the slider's value with the stored widths, and ShowCard sets _isCatch to end the
 * coroutine. Clicks are passed on as events, so the star level is decided elsewhere.
 * InitConsumables has to run before SetConsumableIcon, which skips types without a mapped icon.
 */
#include "collecting/photo/photo_slider_bar_view_new.h"

#include "engine/event_wiring.h"
#include "engine/field_binder.h"
#include "engine/engine.h"
#include "engine/ui/rect_transform.h"

namespace collecting {

void PhotoSliderBarViewNew::DeclareFields(engine::FieldSink& f) {
  f("_greenArea", _greenArea);
  f("_yellowArea", _yellowArea);
  f("_redArea", _redArea);
  f("_photoSliderBar", _photoSliderBar);
  f("_sliderThumb", _sliderThumb);
  f("_card", _card);
  f("_takePhotoButton", _takePhotoButton);
  f("_closeButton", _closeButton);
  f("_faderButton", _faderButton);
  f("_chargeFiller", _chargeFiller);
  f("consumablesIcons", consumablesIcons);
  engine::Behaviour::DeclareFields(f);
}

void PhotoSliderBarViewNew::OnCreate() {
  Listen(true);
  if (auto* rect = engine::ui::RectTransform::Of(GetNode())) rect->SetSizeDelta(glm::vec2(0.f));
}

void PhotoSliderBarViewNew::OnDestroy() { Listen(false); }

// One list serves both directions, so what OnCreate subscribes OnDestroy removes; a button added
// here is covered in both. The fader acts as a second close button.
void PhotoSliderBarViewNew::Listen(bool subscribe) {
  const engine::EventWiring wire(subscribe);
  const auto click = &engine::ui::Button::onClick;
  wire(_takePhotoButton, click, engine::MakeDelegate(this, &PhotoSliderBarViewNew::CameraClicked));
  wire(_closeButton, click, engine::MakeDelegate(this, &PhotoSliderBarViewNew::CloseClicked));
  wire(_faderButton, click, engine::MakeDelegate(this, &PhotoSliderBarViewNew::CloseClicked));
}

void PhotoSliderBarViewNew::InitPhotoCamera(const std::shared_ptr<engine::ui::Texture>& familiarTexture,
                                            std::int32_t red, std::int32_t yellow, std::int32_t green,
                                            const engine::AnimationCurve& sliderCurve) {
  if (toolkit::UiTextureWrapper* thumb = _sliderThumb.Get()) thumb->mainTexture(familiarTexture);
  // Cleared before the coroutine starts: a flag left over from the last card would end the new
  // sweep at its first test.
  _isCatch = false;
  if (toolkit::UISliderWrapper* slider = _photoSliderBar.Get()) slider->value(0.f);
  CalculateArea(red, yellow, green);
  sweep_.Stop();
  sweep_ = StartRoutine(UpdatePhotoScrollBar(sliderCurve));
}

void PhotoSliderBarViewNew::SetZone(const engine::Ref<toolkit::UISpriteWrapper>& zone, std::int32_t width) {
  toolkit::UISpriteWrapper* sprite = zone.Get();
  if (!sprite) return;
  sprite->width(width);
  engine::Transform& transform = sprite->GetTransform();
  glm::vec3 position = transform.GetLocalPosition();
  position.x = static_cast<float>(width) * 0.5f;
  transform.SetLocalPosition(position);
}

void PhotoSliderBarViewNew::CalculateArea(std::int32_t redPart, std::int32_t yellowPart, std::int32_t greenPart) {
  const toolkit::UISliderWrapper* slider = _photoSliderBar.Get();
  _barWidth = slider ? slider->backGroundWidth() : 0;
  const std::int32_t parts = redPart + yellowPart + greenPart;
  // Integer division, so a remainder is dropped. A bar of 405 with red 5, yellow 3 and green 2
  // gives unit 40 and widths of 80 for green, 200 for yellow and 400 for red; each width includes
  // the zones inside it.
  const std::int32_t unit = parts != 0 ? _barWidth / parts : 0;
  greenWidth_ = greenPart * unit;
  yellowWidth_ = (greenPart + yellowPart) * unit;
  redWidth_ = parts * unit;
  SetZone(_greenArea, greenWidth_);
  SetZone(_yellowArea, yellowWidth_);
  SetZone(_redArea, redWidth_);
}

// Treats the zones as centred on the bar and tests from the outside in. With bar 400, yellow 200
// and green 80, hy is 100 and hg is 160: v = 100 is red, v = 130 is yellow and v = 200 is green.
// Without a slider v is 0, which is red.
PhotoProgressResult PhotoSliderBarViewNew::CalculateRangeTap() const {
  const toolkit::UISliderWrapper* slider = _photoSliderBar.Get();
  const float v = (slider ? slider->value() : 0.f) * static_cast<float>(_barWidth);
  const std::int32_t half = _barWidth / 2;
  const std::int32_t hy = half - yellowWidth_ / 2;
  if (v <= static_cast<float>(hy) || v >= static_cast<float>(_barWidth - hy)) return PhotoProgressResult::Red;
  const std::int32_t hg = half - greenWidth_ / 2;
  if (v <= static_cast<float>(hg) || v >= static_cast<float>(_barWidth - hg)) return PhotoProgressResult::Yellow;
  return PhotoProgressResult::Green;
}

// Takes the curve by value because the coroutine outlives the call that starts it; a reference to
// the caller's temporary would dangle after the first suspension. The keys reference points into
// this copy.
engine::Coroutine PhotoSliderBarViewNew::UpdatePhotoScrollBar(engine::AnimationCurve animationCurve) {
  const auto& keys = animationCurve.GetKeys();
  const float duration = keys.empty() ? 0.f : keys.back().time - keys.front().time;
  float t = 0.f;
  bool forward = true;
  while (!_isCatch) {
    // The thumb runs back and forth. With a duration of 2 s, t may reach 2.01 before this test
    // turns it round, and it falls to 0 or just below before the next one sends it forward.
    if (t >= duration) forward = false;
    if (t <= 0.f) forward = true;
    const float dt = engine::Engine::Current().GetTime().deltaTime;
    t += forward ? dt : -dt;
    if (toolkit::UISliderWrapper* slider = _photoSliderBar.Get()) slider->value(animationCurve.Evaluate(t));
    co_await engine::NextFrame{};
  }
}

void PhotoSliderBarViewNew::ShowCard(const app::AtlasHolder* atlasList, const std::string& familiarName,
                                     const std::string& familiarPicture, CollectableType type, std::int32_t stars) {
  if (type != CollectableType::Familiar) return;
  // The coroutine sees the flag when it next resumes and then finishes by itself.
  _isCatch = true;
  if (CardNewUi* card = _card.Get())
    card->ShowCard(atlasList, familiarName, familiarPicture, CollectableType::Familiar, stars);
  if (toolkit::UiTextureWrapper* thumb = _sliderThumb.Get()) thumb->mainTexture(nullptr);
}

void PhotoSliderBarViewNew::UpdateChargeFiller(float fillerValue) {
  if (toolkit::UISpriteWrapper* filler = _chargeFiller.Get()) filler->fillAmount(fillerValue);
}

// Pairs icons with types by position, so the scene's icon list has to follow the order of the
// enum's values. A shorter list leaves the later types without an icon, and surplus icons are not
// used.
void PhotoSliderBarViewNew::InitConsumables() {
  std::size_t i = 0;
  for (progress::SeasonConsumableType type : core::EnumValues<progress::SeasonConsumableType>()) {
    if (i < consumablesIcons.size()) _consumables[type] = consumablesIcons[i];
    ++i;
  }
}

void PhotoSliderBarViewNew::SetConsumableIcon(progress::SeasonConsumableType consumableType,
                                              engine::ui::Sprite* sprite) {
  auto it = _consumables.find(consumableType);
  if (it == _consumables.end()) return;
  // A null sprite clears the image instead of keeping the old icon.
  if (engine::ui::Image* image = it->second.Get())
    image->SetSprite(sprite ? engine::Ref<engine::ui::Sprite>::FromThis(sprite) : engine::Ref<engine::ui::Sprite>());
}

}  // namespace collecting
