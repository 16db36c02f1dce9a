/*
 * Thin components through which other code reads and writes UI widgets. An adapter keeps a Ref to
 * its widget, filled by a setter, by an editor field bound in DeclareFields or by a lookup on its
 * own node, and logs an error if that Ref is still empty when the component is created or started.
 * Later calls test the Ref first, so with no widget a getter gives zero or an empty string and a
 * setter does nothing. UIToggledObjectsWrapper works the other way round: it listens to its toggle
 * from OnCreate until OnDestroy and switches nodes in response.
 */
#include "toolkit/ui/widget_wrappers.h"

#include <cmath>

#include "engine/delegate.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "toolkit/ui/sprite_holder.h"

namespace toolkit {

namespace {

// Maps a null pointer to an empty Ref and never passes it to FromThis, so callers can hand over
// the result of a lookup without checking it.
template <class T>
engine::Ref<T> RefTo(T* p) {
  return p ? engine::Ref<T>::FromThis(p) : engine::Ref<T>();
}

// Only logs and does not stop the caller, which is why the methods below still test their refs. An
// empty slider ref gives "[UISliderWrapper] No slider on '<node path>'".
template <class T>
void ReportMissing(const engine::Ref<T>& ref, const engine::Component& adapter, const char* adapterName,
                   const char* widget) {
  if (!ref) {
    engine::Log::Error(std::string("[") + adapterName + "] No " + widget + " on '" + adapter.GetNode().GetPath() +
                       "'");
  }
}

// Drops the fraction on both sides of zero: 12.9 gives 12 and -12.9 gives -12. The truncated value
// must fit an int.
int Truncate(float value) { return static_cast<int>(std::trunc(value)); }

}  // namespace

// UILabelWrapper

void UILabelWrapper::SetLabel(engine::ui::Text* label) { _text = RefTo(label); }

void UILabelWrapper::OnCreate() { ReportMissing(_text, *this, "UILabelWrapper", "text label"); }

void UILabelWrapper::DeclareFields(engine::FieldSink& f) {
  f("_text", _text);
  engine::Behaviour::DeclareFields(f);
}

std::string UILabelWrapper::text() const { return _text ? _text->GetText() : std::string(); }

void UILabelWrapper::text(std::string value) {
  if (_text) _text->SetText(std::move(value));
}

// Without a label the result is zero in all four components, alpha included, which a caller can't
// tell from a label that really has that colour.
glm::vec4 UILabelWrapper::color() const { return _text ? _text->GetColor() : glm::vec4(0.f); }

void UILabelWrapper::color(const glm::vec4& value) {
  if (_text) _text->SetColor(value);
}

// UIProgressBarWrapper

void UIProgressBarWrapper::SetSlider(engine::ui::Slider* slider) { _uiSlider = RefTo(slider); }

void UIProgressBarWrapper::OnCreate() { ReportMissing(_uiSlider, *this, "UIProgressBarWrapper", "slider"); }

void UIProgressBarWrapper::DeclareFields(engine::FieldSink& f) {
  f("_uiSlider", _uiSlider);
  engine::Behaviour::DeclareFields(f);
}

float UIProgressBarWrapper::value() const { return _uiSlider ? _uiSlider->GetValue() : 0.f; }

void UIProgressBarWrapper::value(float v) {
  if (_uiSlider) _uiSlider->SetValue(v);
}

// UISliderWrapper

void UISliderWrapper::OnCreate() {
  // Both refs are found here and not declared as fields, so value() reads 0 and writes are dropped
  // until OnCreate has run.
  _slider = RefTo(GetComponent<engine::ui::Slider>());
  _rectTransform = RefTo(engine::ui::RectTransform::Of(GetNode()));
  ReportMissing(_slider, *this, "UISliderWrapper", "slider");
  ReportMissing(_rectTransform, *this, "UISliderWrapper", "rectangle transform");
}

float UISliderWrapper::value() const { return _slider ? _slider->GetValue() : 0.f; }

void UISliderWrapper::value(float v) {
  if (_slider) _slider->SetValue(v);
}

int UISliderWrapper::backGroundWidth() const {
  return _rectTransform ? Truncate(_rectTransform->GetRect().Width()) : 0;
}

// UISpriteWrapper

void UISpriteWrapper::SetImage(engine::ui::Image* image) { _image = RefTo(image); }

void UISpriteWrapper::OnCreate() {
  _transform = RefTo(engine::ui::RectTransform::Of(GetNode()));
  // An image already set by the editor or SetImage wins; the node's own image is only the
  // fallback.
  if (!_image) _image = RefTo(GetComponent<engine::ui::Image>());
  // A holder given through atlas() before creation takes precedence, and the asset is then not
  // fetched. A missing atlas is not reported below: spriteName and SetSprite simply return.
  if (!_atlasHolder && atlasAsset_.IsSet()) _atlasHolder = atlasAsset_.Get();
  ReportMissing(_transform, *this, "UISpriteWrapper", "rectangle transform");
  ReportMissing(_image, *this, "UISpriteWrapper", "image");
}

void UISpriteWrapper::DeclareFields(engine::FieldSink& f) {
  // The field name "_atlasHolder" is bound to the asset reference atlasAsset_, not to the member
  // of that name, which OnCreate fills from it.
  f("_atlasHolder", atlasAsset_);
  f("_image", _image);
  engine::Behaviour::DeclareFields(f);
}

void UISpriteWrapper::spriteName(const std::string& name) {
  if (!_atlasHolder || !_image) return;
  engine::ui::Sprite* sprite = _atlasHolder->GetSprite(name);
  // An unknown name gives a null sprite, which RefTo turns into an empty Ref, so the image is
  // cleared and does not keep showing the old sprite.
  _image->SetSprite(RefTo(sprite));
}

void UISpriteWrapper::SetSprite(const std::string& newSpriteName) {
  if (!_atlasHolder || !_image) return;
  engine::ui::Sprite* shown = _image->GetSprite();
  // Skips the atlas lookup when the name already matches. Only names are compared, so after
  // atlas() changes the holder, spriteName is the call that fetches again regardless of what is
  // shown.
  if (shown && shown->GetName() == newSpriteName) return;
  spriteName(newSpriteName);
}

float UISpriteWrapper::fillAmount() const { return _image ? _image->GetFillAmount() : 0.f; }

void UISpriteWrapper::fillAmount(float v) {
  if (_image) _image->SetFillAmount(v);
}

glm::vec4 UISpriteWrapper::color() const { return _image ? _image->GetColor() : glm::vec4(0.f); }

void UISpriteWrapper::color(const glm::vec4& v) {
  if (_image) _image->SetColor(v);
}

int UISpriteWrapper::width() const { return _transform ? Truncate(_transform->GetRect().Width()) : 0; }

void UISpriteWrapper::width(int value) {
  if (_transform) _transform->SetSizeDelta({static_cast<float>(value), _transform->GetRect().Height()});
}

// UIToggleWrapper

void UIToggleWrapper::OnStart() {
  // The lookup happens at start and not at creation, so a Set call made before then finds an empty
  // ref and has no effect.
  _toggle = RefTo(GetComponent<engine::ui::Toggle>());
  ReportMissing(_toggle, *this, "UIToggleWrapper", "toggle");
}

void UIToggleWrapper::Set(bool value) {
  if (_toggle) _toggle->SetIsOn(value);
}

// Flips the toggle's current state, which is read from the widget itself; no copy is kept here
// that could drift from it.
void UIToggleWrapper::Set() {
  if (_toggle) _toggle->SetIsOn(!_toggle->IsOn());
}

// UIToggledObjectsWrapper

void UIToggledObjectsWrapper::OnCreate() {
  _togle = RefTo(GetComponent<engine::ui::Toggle>());
  ReportMissing(_togle, *this, "UIToggledObjectsWrapper", "toggle");
  // Subscribed only when a toggle was found. OnDestroy builds the same object and method pair to
  // unsubscribe, so the two lines must stay in step.
  if (_togle) _togle->onValueChanged += engine::MakeDelegate(this, &UIToggledObjectsWrapper::OnToggleChanged);
}

void UIToggledObjectsWrapper::OnDestroy() {
  if (_togle) _togle->onValueChanged -= engine::MakeDelegate(this, &UIToggledObjectsWrapper::OnToggleChanged);
}

void UIToggledObjectsWrapper::DeclareFields(engine::FieldSink& f) {
  f("_activate", _activate);
  f("_deactivate", _deactivate);
  engine::Behaviour::DeclareFields(f);
}

void UIToggledObjectsWrapper::OnToggleChanged(bool isOn) {
  if (!isOn) return;
  // The order matters for a node in both lists: it is activated here, then deactivated below, and
  // ends up off.
  for (const auto& node : _activate)
    if (node) node->SetActive(true);
  for (const auto& node : _deactivate)
    if (node) node->SetActive(false);
}

// UiTextureWrapper

void UiTextureWrapper::SetImage(engine::ui::Image* image) { _image = RefTo(image); }

void UiTextureWrapper::OnCreate() { ReportMissing(_image, *this, "UiTextureWrapper", "image"); }

void UiTextureWrapper::DeclareFields(engine::FieldSink& f) {
  f("_image", _image);
  f("_defaultMaterial", _defaultMaterial);
  engine::Behaviour::DeclareFields(f);
}

void UiTextureWrapper::mainTexture(const std::shared_ptr<engine::ui::Texture>& texture) {
  if (!_image) return;
  if (!texture) {
    // Only the image is disabled; sprite_ keeps the last sprite until another texture replaces it.
    _image->SetEnabled(false);
    return;
  }
  // This test comes before the image is enabled, so a refused texture leaves both the image's
  // state and its current sprite untouched.
  if (!texture->Is2D()) {
    engine::Log::Error("[UiTextureWrapper] '" + texture->GetName() + "' is not a 2D texture");
    return;
  }
  if (!_image->IsEnabled()) _image->SetEnabled(true);
  // The rectangle is in texture pixels: a 256 x 128 texture gives 0 to 256 across and 0 to 128 up.
  engine::ui::Rect whole{{0.f, 0.f}, {static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight())}};
  auto sprite = engine::ui::Sprite::Create(texture->GetName(), texture, whole, {0.5f, 0.5f}, 100.f);
  _image->SetSprite(sprite);
  // The previous sprite goes only after the image has let go of it.
  sprite_ = std::move(sprite);
}

}  // namespace toolkit
