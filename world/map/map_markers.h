/*
 * Declares the small components that sit on nodes of the map template, each tying a location or an
 * unlock to what is drawn or clicked there. The public underscore fields are declared to the
 * engine in DeclareFields and read back through the accessors. Two of the types are buttons: they
 * hold the engine button of their node and turn its click into a typed event. The others carry no
 * logic beyond their fields, apart from the star label's setter. The image accessors return null
 * when nothing is bound, so callers have to test them.
 */
#pragma once

#include <string>

#include "app/state/teleport.h"
#include "domain/app/collectible_flags.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {
class FieldSink;
}

namespace world {

// A teleport button of the map: a click raises OnButtonClick with its destination and spawn point name.
class NewTeleportUIButton final : public engine::Behaviour {
 public:
  // Stays EMPTY unless the template sets it; a click passes it on as it stands, without a check.
  app::Teleport _teleportDestination = app::Teleport::EMPTY;
  std::string _spawnName = "StartPoint";
  engine::Ref<engine::ui::Image> _filler;

  engine::Event<app::Teleport, std::string>& OnButtonClick() { return _onButtonClick; }
  app::Teleport TeleportDestination() const { return _teleportDestination; }
  const std::string& SpawnName() const { return _spawnName; }
  engine::ui::Image* Filler() const { return _filler.Get(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  // Reads both fields at the moment of the click, so a changed destination or spawn name takes
  // effect with the next click.
  void OnClick() { _onButtonClick.Raise(_teleportDestination, _spawnName); }

  // Found in OnCreate and kept so that OnDestroy unsubscribes from the same button.
  engine::Ref<engine::ui::Button> _button;
  engine::Event<app::Teleport, std::string> _onButtonClick;
};

// The heroine's marker on one location.
class UIPlayerIconSprite final : public engine::Behaviour {
 public:
  app::Teleport _locationAssociation = app::Teleport::EMPTY;
  engine::Ref<engine::ui::Image> _playerSprite;

  app::Teleport LocationAssociation() const { return _locationAssociation; }
  engine::ui::Image* PlayerSprite() const { return _playerSprite.Get(); }

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

// The marker of a looked-up familiar or plant on one location.
class UICollectableIconSprite final : public engine::Behaviour {
 public:
  app::Teleport _locationAssociation = app::Teleport::EMPTY;
  engine::Ref<engine::ui::Image> _collectableSprite;

  app::Teleport LocationAssociation() const { return _locationAssociation; }
  engine::ui::Image* CollectableSprite() const { return _collectableSprite.Get(); }

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

// The marked quest's target on one location.
class LocationTargetInfo final : public engine::Behaviour {
 public:
  app::Teleport _location = app::Teleport::EMPTY;
  engine::Ref<engine::ui::Image> _interactiveObjectIcon;

  app::Teleport Location() const { return _location; }
  engine::ui::Image* InteractiveObjectIcon() const { return _interactiveObjectIcon.Get(); }

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

// The star count of one area.
class StarIndicator final : public engine::Behaviour {
 public:
  // Holds the enum's zero value until the template binds it.
  app::UnlockID _unlockId{};
  engine::Ref<engine::ui::Text> _label;

  app::UnlockID UnlockId() const { return _unlockId; }
  void SetView(const std::string& text);

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

// The button that opens an area's unlock overview: a click raises OnClicked with the area.
class UnlockInfoButton final : public engine::Behaviour {
 public:
  app::UnlockID _unlockAssociation{};

  engine::Event<app::UnlockID>& OnClicked() { return _onClicked; }
  // The same event as OnClicked, not a second one: a handler added through one name can be removed
  // through the other.
  engine::Event<app::UnlockID>& OnButtonClick() { return _onClicked; }
  app::UnlockID UnlockAssociation() const { return _unlockAssociation; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void OnClick() { _onClicked.Raise(_unlockAssociation); }

  engine::Ref<engine::ui::Button> _button;
  engine::Event<app::UnlockID> _onClicked;
};

}  // namespace world
