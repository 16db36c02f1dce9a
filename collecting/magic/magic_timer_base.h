#pragma once

#include <memory>
#include <string>

#include "app/models/currency_model.h"
#include "app/time/current_time_provider.h"
#include "collecting/magic/spell_agregator.h"
#include "core/date_time.h"
#include "core/di/injectable.h"
#include "core/di/scene_object.h"
#include "core/time_span.h"
#include "domain/collecting/spell_active.h"
#include "domain/ui/i_allert_helper.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "toolkit/ui/widget_wrappers.h"
#include "ui/gui_controls_manager.h"

namespace collecting {

class ActiveSpellManager;
class MagicMainViewNew;

// One spell timer of the older spell panel. It keeps the record of its spell's last cast and works out
// every frame whether the spell is active (filling up), cooling down (emptying, with the time left in hours
// and minutes and the skip price) or over. The two variants differ in how they draw that.
class MagicTimerBase : public core::di::SceneObject, public core::di::IInitializable {
 public:
  engine::Ref<MagicMainViewNew> _magicMainViewNew;
  engine::Ref<engine::ui::Button> _spellButton;
  engine::Ref<toolkit::UILabelWrapper> _timeLable;
  engine::Ref<toolkit::UILabelWrapper> _skipCooldownButtonLabel;
  collecting::SpellType SpellType = SpellType::NatureChange;

  std::shared_ptr<collecting::ActiveSpellManager> ActiveSpellManager;
  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;
  std::shared_ptr<app::CurrencyModel> CurrencyModel;
  std::shared_ptr<ui::IAllertHelper> AllertHelper;
  std::shared_ptr<ui::GuiControlsManager> GuiControlsManager;

  ~MagicTimerBase() override;

  // Wires the buttons and the events once, however often the container calls it.
  void Initialize() override;
  void GuiStateChanged(ui::GuiControlID id, bool enable);
  void InitUpdateView(const SpellAgregator& agregator);
  void InitUpdateAfterSleep(const SpellAgregator& agregator);
  void AcivateSpell(collecting::SpellType type);
  // Works out the time left and stops: the skip charges nothing here.
  core::TimeSpan SkipColldown();
  void MagicEffectFilling(core::DateTime now);
  void CoolDownFilling(core::DateTime now);
  // "{0:00}:{1:00}" of the span's hours and minutes.
  static std::string HoursAndMinutes(core::TimeSpan span);

  const SpellAgregator& Agregator() const { return _spellAgregator; }
  bool ButtonClick() const { return _buttonClick; }

 protected:
  void Update() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;

  virtual void WireSkip(bool) {}
  virtual void ShowFill(float fill) = 0;
  virtual void ShowActive(float fill) { ShowFill(fill); }
  virtual void ShowCooling(float fill) { ShowFill(fill); }
  virtual void ShowOver() { ShowFill(0.f); }
  virtual void SetSkipShown(bool shown) = 0;

 private:
  void Listen(bool subscribe);
  void KeepBookOpen();
  void OnSpellTap() { AcivateSpell(SpellType); }
  void SetLabelShown(bool shown);

  SpellAgregator _spellAgregator;
  bool _buttonClick = false;
  core::TimeSpan _spellStartDiff;
  bool _listening = false;
};

}  // namespace collecting
