#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/scenes/atlas_holder.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/back_key/new_action_ui_button.h"
#include "world/map/unlock_info.h"

namespace engine {
class FieldSink;
class Node;
}  // namespace engine

namespace world {

// One icon of an overview row: the sprite, its background colour and the check mark of a done entry.
class CollectableUnlockObject final : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Image> _sprite;
  engine::Ref<engine::ui::Graphic> _backgroundColor;
  engine::Ref<engine::Node> _checkMark;

  // The sprite from the first atlas that holds the name (else the image keeps its own).
  void SetView(const app::AtlasHolder* atlas, const std::string& spriteName, const glm::vec4& backgroundColor,
               bool done);

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

// The upgrade icons of a row with k + 1 upgrades (group k).
class GradeUnlockObject final : public engine::Behaviour {
 public:
  std::vector<engine::Ref<CollectableUnlockObject>> _grades;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

// One row of the overview: the unlock's name, whether it is open, its familiars, plants and upgrades, and a
// star for each complete category.
class UnlockInfoElement final : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> _unlockName;
  std::vector<engine::Ref<CollectableUnlockObject>> _familiars;
  std::vector<engine::Ref<CollectableUnlockObject>> _plants;
  std::vector<engine::Ref<GradeUnlockObject>> _grades;
  engine::Ref<engine::Node> _familiarStar, _plantsStar, _gradesStar;
  engine::Ref<engine::Node> _enabledUnlock, _disabledUnlock;

  // More upgrades than grade groups or slots: the last group, as many slots as it holds, one warning.
  void SetView(const app::AtlasHolder* atlas, const std::string& unlockName,
               const std::vector<CollectableUnlockObjectData>& familiars,
               const std::vector<CollectableUnlockObjectData>& plants,
               const std::vector<CollectableUnlockObjectData>& grades, bool familiarStar, bool plantsStar,
               bool gradesStar, bool unlockFinished);
  // An empty name and the closed marker; icons and stars are left as they were.
  void SetViewAsEmpty();

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

// The overview of one area: a row per unlock in slot order, the open count, and a back button that hides it
// (the map view adds its own return to the map picture to the same button).
class UnlocksInfoView final : public engine::Behaviour {
 public:
  engine::Ref<ui::NewActionUIButton> _backButton;
  std::vector<engine::Ref<UnlockInfoElement>> _unlocks;
  engine::Ref<engine::ui::Text> _locationName;
  glm::vec4 _enabledColor{1.f};
  glm::vec4 _disabledColor{0.5f, 0.5f, 0.5f, 1.f};
  engine::Ref<engine::ui::Text> _upgradeCounter;

  ui::NewActionUIButton* BackButton() const { return _backButton.Get(); }
  void SetView(const std::string& locationName, const std::vector<UnlockInfo>& unlocks, const app::AtlasHolder* atlas);
  void Hide();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace world
