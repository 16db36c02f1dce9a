#pragma once

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "toolkit/ui/active_selector.h"

namespace ui {

// A bar whose image fill shows progress.
class LoadingBar : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Image> _bar;

  // Sets the image's fill amount (0 to 1).
  void UpdateBar(float progress);

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

// The fader's view: the loading pictures (children of the selector) and the loading bar.
class FaderViewNew : public engine::Behaviour {
 public:
  engine::Ref<LoadingBar> _mainLoadingBar;
  engine::Ref<toolkit::ActiveSelector> _selector;

  // Hides the loading bar and shows exactly the picture `fadeId`.
  void Show(int fadeId);
  // Shows the loading bar at `progress`.
  void UpdateLoadingBar(float progress);

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace ui
