#pragma once

#include <cstdint>
#include <memory>

#include "app/time/current_time_provider.h"
#include "core/date_time.h"
#include "core/di/injectable.h"
#include "core/di/scene_object.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "ui/gui_controls_manager.h"
#include "world/i_game_ui_input.h"

namespace collecting {

class ActiveSpellManager;
class MagicTimerNew;

// The older panel's spell book: a button that opens and closes the row of timers. An open book closes on
// a press anywhere and by itself SecToCollapseMagic seconds after its last refresh; a running timer refreshes
// it every frame. Shown while the MagicControl switch is on.
class MagicMainViewNew : public core::di::SceneObject {
 public:
  engine::Ref<engine::ui::Button> _collapsSpells;
  engine::Ref<engine::Node> _spells;
  engine::Ref<MagicTimerNew> _natureSpells;
  engine::Ref<MagicTimerNew> _familiarSpells;
  engine::Ref<MagicTimerNew> _timeChangeSpells;
  std::int32_t SecToCollapseMagic = 5;

  std::shared_ptr<collecting::ActiveSpellManager> ActiveSpellManager;
  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;
  engine::Ref<engine::Camera> Camera;
  std::shared_ptr<ui::GuiControlsManager> GuiControlsManager;
  std::shared_ptr<world::IGameUIInput> GameInputMediator;

  ~MagicMainViewNew() override;

  void CollapsSpellClick();
  void ChangeCollapseTime();
  void SetMagicIconEnabled(bool enabled);
  // Hands each saved spell's record to its timer, so a restart resumes what runs.
  void UpdateAfterSleep();
  void OnGuiModeChanged(ui::GuiControlID id, bool value);
  void OnBackgroundClick(glm::vec2 position);

  bool ShowMagic() const { return _showMagic; }
  core::DateTime CollapseMagicTime() const { return _collapseMagicTime; }

 protected:
  void OnStart() override;
  void Update() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  core::DateTime Now() const;
  void ListenToPresses(bool listen);

  bool _showMagic = false;
  core::DateTime _collapseMagicTime;
  bool _pressesListened = false;
  bool _started = false;
};

}  // namespace collecting
