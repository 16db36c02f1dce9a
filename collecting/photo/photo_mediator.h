#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/definitions/tools_db.h"
#include "app/items/collectable_groups_db.h"
#include "app/items/item_db.h"
#include "app/scenes/atlas_holder.h"
#include "app/scenes/prefabs_provider.h"
#include "collecting/charge_tools_model.h"
#include "collecting/photo/photo_slider_bar_view_new.h"
#include "core/di/injectable.h"
#include "domain/collecting/collectable_type.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "progress/i_season_consumables_model.h"
#include "progress/i_subseasons_manager.h"
#include "ui/gui_panel.h"
#include "world/character_control.h"

namespace collecting {

// The photo mini-game window (PhotoSliderbar). The collectables manager names the familiar's group in
// CollectName and calls Show; a press of the photo button rolls the star level from the zone under the
// thumb and raises FamiliarPhotoComplete; the card shows once character control has added it.
class PhotoMediator : public core::di::Injectable, public ui::IGuiPanel {
 public:
  engine::Event<> PhotoPanelOpened;
  engine::Event<> PhotoPanelClosed;
  std::string CollectName;
  engine::Event<std::string, std::int32_t> FamiliarPhotoComplete;
  engine::Event<> FamiliarPhotoCanceled;

  engine::Ref<app::PrefabsProvider> PrefabsProvider;
  std::shared_ptr<app::ToolsDB> ToolsDb;
  std::shared_ptr<world::CharacterControl> CharacterControl;
  std::shared_ptr<app::CollectableGroupsDB> CollectableGroupsDB;
  std::shared_ptr<app::ItemDB> ItemDB;
  std::shared_ptr<app::AtlasHolder> AtlasList;
  engine::Ref<engine::Camera> Camera;
  std::shared_ptr<progress::ISubseasonsManager> SubseasonsManager;
  std::shared_ptr<progress::ISeasonConsumablesModel> SeasonConsumablesModel;
  std::shared_ptr<collecting::ChargeToolsModel> ChargeToolsModel;

  PhotoMediator() = default;
  PhotoMediator(const PhotoMediator&) = delete;
  PhotoMediator& operator=(const PhotoMediator&) = delete;

  ui::GuiPanelID GuiPanelId() const override { return ui::GuiPanelID::PhotoSliderbar; }
  void Initialize(engine::Transform& uiRoot) override;
  // Opens the window on CollectName's group. Without the group or the camera stats of the camera's level
  // it stays closed (an error line) and raises nothing.
  void Show() override;
  void Hide() override;

  // Whether the window could start a photo of that group now (its group and camera stats exist).
  bool CanPhotograph(const std::string& groupName) const;
  void PhotoCancel() { FamiliarPhotoCanceled.Raise(); }
  void CollectNewFamiliar();
  void CollectFamiliar(PhotoProgressResult photoResult);
  // The chances with the three-star entry raised by `additionalChance` and all of them re-weighted to 100.
  std::vector<app::ColorStarsChance> GetNewColorChance(const std::vector<app::ColorStarsChance>& colorChance,
                                                       std::int32_t additionalChance);
  bool RareChance(std::int32_t additionalChance) const;
  void CollectComplete(CollectableType type, const std::string& name, std::int32_t stars);
  void UpdateChargeFiller(float charge);
  void OnChargeUpdate(ToolType toolType, float charge);
  void UpdateConsumableIcons();

  PhotoSliderBarViewNew* View() const { return _instancedView.Get(); }
  const app::CollectibleGroup* Group() const { return groupItem; }

  // The star level drawn from a chance table: r = Next(S - 1) (no draw when S - 1 <= 0), then the first
  // entry whose running total from 1 reaches r + 1; 1 when none does.
  static std::int32_t DrawStars(const std::vector<app::ColorStarsChance>& chances);

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void InitPhotoCamera();
  const app::CameraStats* CurrentCameraStats() const;
  void Listen(bool subscribe);

  engine::Ref<PhotoSliderBarViewNew> _instancedView;
  const app::CollectibleGroup* groupItem = nullptr;
  bool listening_ = false;
};

}  // namespace collecting
