#pragma once

#include <string>

#include "core/di/scene_object.h"
#include "core/time_span.h"
#include "domain/collecting/spell_active.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace collecting {

// One spell button of the HUD's magic panel: the radial filler of the active time or cooldown, the time left
// of a cooldown and, during one, the skip button with its price. Which spell it stands for is set in the
// scene. It reports taps only; MagicMediator decides.
class MagicSpellView : public core::di::SceneObject {
 public:
  engine::Event<collecting::SpellType> OnButtonClick;
  engine::Event<collecting::SpellType> OnSkipCoolDownClick;

  engine::Ref<engine::ui::Button> _spellButton;
  engine::Ref<engine::ui::Image> _fillerImage;
  engine::Ref<engine::ui::Text> _timerText;
  engine::Ref<engine::ui::Button> _skipCoolDownButton;
  engine::Ref<engine::ui::Text> _skipCoolDownPriceText;
  collecting::SpellType SpellType = collecting::SpellType::NatureChange;

  ~MagicSpellView() override;

  void UpdateFiller(float fillerValue);
  // The zero span clears the text; any other shows its minutes and seconds components, two digits each
  // (hours are not shown: 1 h 2 min 5 s reads "02:05").
  void UpdateTimerText(core::TimeSpan timeLeft);
  void SetSkipCoolDownButtonState(bool isActive);
  void SetSkipCoolDownButtonState(bool isActive, const std::string& price);
  // Shows or hides the whole button.
  void SetShown(bool shown);

  static std::string FormatTimeLeft(core::TimeSpan timeLeft);

 protected:
  void OnStart() override { Listen(true); }
  void OnDestroy() override { Listen(false); }
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void Listen(bool subscribe);
  void OnSpell() { OnButtonClick.Raise(SpellType); }
  void OnSkip() { OnSkipCoolDownClick.Raise(SpellType); }

  bool listening_ = false;
};

}  // namespace collecting
