#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/material.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/texture.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"

namespace toolkit {

class SpriteHolder;

// The small adapters the views hold instead of the widgets. Each reads or writes its widget at once. A widget
// that is missing when the adapter takes it (from the editor or its own node) is reported once, naming the
// adapter and the node, and every operation on it does nothing.

class UILabelWrapper : public engine::Behaviour {
 public:
  void SetLabel(engine::ui::Text* label);
  std::string text() const;
  void text(std::string value);
  void SetText(std::string newText) { text(std::move(newText)); }
  glm::vec4 color() const;
  void color(const glm::vec4& value);

 protected:
  void OnCreate() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  engine::Ref<engine::ui::Text> _text;
};

class UIProgressBarWrapper : public engine::Behaviour {
 public:
  void SetSlider(engine::ui::Slider* slider);
  float value() const;
  void value(float v);

 protected:
  void OnCreate() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  engine::Ref<engine::ui::Slider> _uiSlider;
};

// Slider and rectangle from its own node, when created.
class UISliderWrapper : public engine::Behaviour {
 public:
  float value() const;
  void value(float v);
  // The rectangle's width, truncated toward zero.
  int backGroundWidth() const;

 protected:
  void OnCreate() override;

 private:
  engine::Ref<engine::ui::Slider> _slider;
  engine::Ref<engine::ui::RectTransform> _rectTransform;
};

// Rectangle from its own node when created; image from the editor, else from its own node.
class UISpriteWrapper : public engine::Behaviour {
 public:
  void SetImage(engine::ui::Image* image);
  const std::shared_ptr<SpriteHolder>& atlas() const { return _atlasHolder; }
  void atlas(std::shared_ptr<SpriteHolder> holder) { _atlasHolder = std::move(holder); }
  // With an atlas: the image shows atlas.GetSprite(name), or nothing when it holds none. Without: nothing.
  void spriteName(const std::string& name);
  // Like spriteName, but only when the shown sprite's name differs (no sprite counts as different).
  void SetSprite(const std::string& newSpriteName);
  float fillAmount() const;
  void fillAmount(float v);
  glm::vec4 color() const;
  void color(const glm::vec4& v);
  // The rectangle's width truncated toward zero; setting makes the size delta (value, current height).
  int width() const;
  void width(int value);

 protected:
  void OnCreate() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  engine::Ref<engine::ui::RectTransform> _transform;
  std::shared_ptr<SpriteHolder> _atlasHolder;
  engine::Ref<engine::ui::Image> _image;
  engine::AssetRef<SpriteHolder> atlasAsset_;
};

// Toggle from its own node, before its first frame.
class UIToggleWrapper : public engine::Behaviour {
 public:
  void Set(bool value);
  void Set();

 protected:
  void OnStart() override;

 private:
  engine::Ref<engine::ui::Toggle> _toggle;
};

// Toggle from its own node when created; each time it turns on, the `_activate` nodes go on, then the
// `_deactivate` nodes off. Turning off does nothing.
class UIToggledObjectsWrapper : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Node>> _activate;
  std::vector<engine::Ref<engine::Node>> _deactivate;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void OnToggleChanged(bool isOn);
  engine::Ref<engine::ui::Toggle> _togle;
};

// Shows a whole texture through an image, on a sprite it cuts and owns.
class UiTextureWrapper : public engine::Behaviour {
 public:
  void SetImage(engine::ui::Image* image);
  // Null disables the image; a 2D texture enables it and shows a sprite of the whole texture (pivot at the
  // centre, 100 pixels per unit). Any other texture is refused with an error line.
  void mainTexture(const std::shared_ptr<engine::ui::Texture>& texture);

 protected:
  void OnCreate() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  engine::Ref<engine::ui::Image> _image;
  // Carried by the interface templates and kept in copies; nothing loads or reads it.
  engine::AssetRef<engine::Material> _defaultMaterial;
  std::shared_ptr<engine::ui::Sprite> sprite_;
};

}  // namespace toolkit
