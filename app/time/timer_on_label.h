#pragma once

#include <memory>
#include <string>

#include "app/time/current_time_provider.h"
#include "core/date_time.h"
#include "core/di/scene_object.h"
#include "engine/object.h"
#include "engine/ui/text.h"

namespace app {

// A countdown label: each frame its node's text shows the time left until `Time` as hours:minutes:seconds
// (whole days dropped). Once `Time` has passed every component shows negative, "-01".
class TimerOnLabel : public core::di::SceneObject {
 public:
  // The UTC moment counted down to.
  core::DateTime Time;
  std::shared_ptr<ICurrentTimeProvider> CurrentTimeProvider;

  static std::string Format(core::TimeSpan span);

 protected:
  void OnCreate() override;
  void Update() override;
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  engine::Ref<engine::ui::Text> _label;
};

}  // namespace app
