#pragma once

#include <memory>

#include "core/di/scene_object.h"
#include "engine/behaviour.h"
#include "engine/color.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "progress/i_seasons_manager.h"
#include "progress/ratings/season_pages.h"
#include "toolkit/ui/active_selector.h"

namespace progress {

// The season panel: each time it is enabled it shows the running season, the next start of a closed one, or
// the grey unavailable page when no season is known (offline).
class SeasonInfoView : public core::di::SceneObject {
 public:
  std::shared_ptr<ISeasonsManager> SeasonsManager;

  engine::Ref<toolkit::ActiveSelector> _selector;
  engine::Ref<engine::ui::Image> _background;
  engine::Ref<ActiveSeasonView> _activeView;
  engine::Ref<NotActiveSeasonView> _notActiveView;
  engine::Ref<UnavailableView> _unavailView;

  // The page for the season as it stands now.
  void Refresh();

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
  void OnEnable() override { Refresh(); }
};

// The subseason panel, which has no information to show yet: always its grey unavailable page.
class SubseasonsInfoView : public engine::Behaviour {
 public:
  engine::Ref<toolkit::ActiveSelector> _selector;
  engine::Ref<engine::ui::Image> _background;
  engine::Ref<UnavailableView> _unavailView;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void OnEnable() override;
};

// The header over the two panels: its toggle switches between them with the header's colour, its text and a
// short scroll. The colours it is designed with become the panels' shared colours when it is created.
class SeasonsInfoView : public engine::Behaviour {
 public:
  static constexpr float SCROLL_TIME = 0.5f;

  static engine::Color SeasonColor;
  static engine::Color SubSeasonsColor;
  static engine::Color InactiveColor;

  engine::Color _seasonsHeaderColor{186 / 255.f, 74 / 255.f, 74 / 255.f, 1.f};
  engine::Color _subseasonsHeaderColor{74 / 255.f, 84 / 255.f, 186 / 255.f, 1.f};
  engine::Color _inactiveColor{128 / 255.f, 128 / 255.f, 128 / 255.f, 1.f};
  engine::Ref<engine::ui::Toggle> _toggler;
  engine::Ref<engine::ui::ScrollRect> _scrollRect;
  engine::Ref<engine::ui::Image> _headerImage;
  engine::Ref<engine::Node> _seasonHeaderText;
  engine::Ref<engine::Node> _subseasonsHeaderText;

  // On: the season panel (scrolled to 0), off: the subseason panel (scrolled to 1).
  void MoveInfoPart(bool isOn);

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  bool _listening = false;
  engine::Tween _scroll;
};

// The colour as the interface's graphics take it.
glm::vec4 ToGraphicColor(const engine::Color& color);

}  // namespace progress
