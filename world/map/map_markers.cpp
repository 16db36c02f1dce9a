/*
 * Binds the map markers to their template fields and wires the two clickable kinds to the engine
 * button on their own node. OnCreate looks the button up and subscribes the marker's OnClick; a
 * click then raises the marker's own event with the values of its bound fields. OnDestroy takes
 * the handler off again. The icon markers and the star label only declare fields and are driven
 * from outside.
 */
#include "world/map/map_markers.h"

#include "engine/delegate.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"

namespace world {
namespace {

// The engine button on the marker's own node; an error naming the node when there is none.
engine::Ref<engine::ui::Button> OwnButton(engine::Behaviour& marker, const char* owner) {
  // Callers must test the result with Get(), since it is empty when the node has no button; such a
  // marker stays on the map but raises no clicks.
  auto button = engine::Ref<engine::ui::Button>::FromThis(marker.GetComponent<engine::ui::Button>());
  if (!button) engine::Log::Error(std::string("[") + owner + "] No button on '" + marker.GetNode().GetPath() + "'");
  return button;
}

}  // namespace

void NewTeleportUIButton::DeclareFields(engine::FieldSink& f) {
  f("_teleportDestination", _teleportDestination);
  f("_spawnName", _spawnName);
  f("_filler", _filler);
  engine::Behaviour::DeclareFields(f);
}

void NewTeleportUIButton::OnCreate() {
  _button = OwnButton(*this, "NewTeleportUIButton");
  if (auto* button = _button.Get()) button->onClick.Subscribe(engine::MakeDelegate(this, &NewTeleportUIButton::OnClick));
}

void NewTeleportUIButton::OnDestroy() {
  // Tested again because OnCreate may have found no button. The delegate names the same object and
  // method as the one subscribed there, so that it matches that handler.
  if (auto* button = _button.Get())
    button->onClick.Unsubscribe(engine::MakeDelegate(this, &NewTeleportUIButton::OnClick));
}

void UIPlayerIconSprite::DeclareFields(engine::FieldSink& f) {
  f("_locationAssociation", _locationAssociation);
  f("_playerSprite", _playerSprite);
  engine::Behaviour::DeclareFields(f);
}

void UICollectableIconSprite::DeclareFields(engine::FieldSink& f) {
  f("_locationAssociation", _locationAssociation);
  f("_collectableSprite", _collectableSprite);
  engine::Behaviour::DeclareFields(f);
}

void LocationTargetInfo::DeclareFields(engine::FieldSink& f) {
  f("_location", _location);
  f("_interactiveObjectIcon", _interactiveObjectIcon);
  engine::Behaviour::DeclareFields(f);
}

void StarIndicator::DeclareFields(engine::FieldSink& f) {
  f("_unlockId", _unlockId);
  f("_label", _label);
  engine::Behaviour::DeclareFields(f);
}

void StarIndicator::SetView(const std::string& text) {
  // With no label bound the text is dropped silently.
  if (auto* label = _label.Get()) label->SetText(text);
}

void UnlockInfoButton::DeclareFields(engine::FieldSink& f) {
  f("_unlockAssociation", _unlockAssociation);
  engine::Behaviour::DeclareFields(f);
}

void UnlockInfoButton::OnCreate() {
  _button = OwnButton(*this, "UnlockInfoButton");
  if (auto* button = _button.Get()) button->onClick.Subscribe(engine::MakeDelegate(this, &UnlockInfoButton::OnClick));
}

void UnlockInfoButton::OnDestroy() {
  if (auto* button = _button.Get()) button->onClick.Unsubscribe(engine::MakeDelegate(this, &UnlockInfoButton::OnClick));
}

}  // namespace world
