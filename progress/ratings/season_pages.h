#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/definitions/project_settings_db.h"
#include "app/scenes/atlas_holder.h"
#include "app/scenes/prefabs_provider.h"
#include "app/state/season_records.h"
#include "core/date_time.h"
#include "core/di/injectable.h"
#include "core/di/scene_object.h"
#include "domain/app/currency.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace progress {

// One page of a season panel; the panel's selector shows it by its place among its siblings.
class SelectableView : public core::di::SceneObject {
 public:
  int Index() const { return GetNode().GetTransform().GetSiblingIndex(); }
};

// One league row of the running season: name, border, reward amount and its currency's icon.
class LeagueInfoView : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> _name;
  engine::Ref<engine::ui::Text> _border;
  // Designed text, left as it is.
  engine::Ref<engine::ui::Text> _rewards;
  engine::Ref<engine::ui::Text> _currency;
  engine::Ref<engine::ui::Image> _currencyImage;

  // A border of 0 (the lowest league) shows no percentage.
  void Init(const app::League& league, engine::ui::Sprite* currencySprite);

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

// The page of a running season: its leagues, each a row from the LeagueInfo template, and its end.
class ActiveSeasonView : public SelectableView {
 public:
  engine::Ref<app::PrefabsProvider> PrefabsProvider;
  std::shared_ptr<app::ProjectSettingsDB> ProjectSettings;
  std::shared_ptr<app::AtlasHolder> AtlasHolder;

  engine::Ref<engine::Transform> _leaguesInfoPlace;
  engine::Ref<engine::ui::Text> _seasonEnd;

  void Init(const app::Season& season, const std::vector<app::League>& leagues);
  // Built once from the project settings; a definition whose sprite is not found is reported and left out.
  const std::map<app::CurrencyType, engine::Ref<engine::ui::Sprite>>& GetCurrencyTextures();
  // The rows of the last call are replaced, not added to.
  void InitLeagues(const std::vector<app::League>& leagues);
  // "Sunday 20:00:00".
  void InitSeason(const app::Season& season);

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
  void OnStart() override { GetCurrencyTextures(); }

 private:
  std::optional<std::map<app::CurrencyType, engine::Ref<engine::ui::Sprite>>> _currencyTextures;
  bool _templateMissingReported = false;
};

// The page of a known season that is closed: when the next one starts.
class NotActiveSeasonView : public SelectableView {
 public:
  engine::Ref<engine::ui::Text> _nextStart;

  // The moment in the invariant general form ("06/21/2024 18:00:00").
  void Init(core::DateTime nextDate);

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

// The page shown when nothing is known.
class UnavailableView : public SelectableView {
 public:
  static constexpr const char* UNAVAIL_TEXT = "Информация недоступна";

  engine::Ref<engine::ui::Text> _unavailable;

  void Init();

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace progress
