#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/items/collectable_groups_db.h"
#include "app/items/item_db.h"
#include "app/scenes/atlas_holder.h"
#include "app/scenes/prefabs_provider.h"
#include "collecting/cutting/cut_plant_view.h"
#include "core/di/injectable.h"
#include "domain/collecting/collectable_type.h"
#include "engine/object.h"
#include "ui/gui_panel.h"
#include "world/character_control.h"

namespace collecting {

// The popup of a cut plant (CutPlant). The collectables manager names the plant's group in CollectName
// and calls Show while the cut runs; the card shows once character control has added the plant, a failed
// collect hides the popup. It hides itself at start: the window registry leaves it out of its hiding.
class CutPlantMediator : public core::di::Injectable, public ui::IGuiPanel {
 public:
  std::string CollectName;

  engine::Ref<app::PrefabsProvider> PrefabsProvider;
  std::shared_ptr<world::CharacterControl> CharacterControl;
  std::shared_ptr<app::CollectableGroupsDB> CollectableGroupsDB;
  std::shared_ptr<app::ItemDB> ItemDB;
  std::shared_ptr<app::AtlasHolder> AtlasHolder;

  CutPlantMediator() = default;
  CutPlantMediator(const CutPlantMediator&) = delete;
  CutPlantMediator& operator=(const CutPlantMediator&) = delete;

  ui::GuiPanelID GuiPanelId() const override { return ui::GuiPanelID::CutPlant; }
  void Initialize(engine::Transform& uiRoot) override;
  // Without a group for CollectName: an error line, the popup stays as it is.
  void Show() override;
  void Hide() override;
  void CollectComplete(CollectableType type, const std::string& name, std::int32_t stars);

  CutPlantView* View() const { return _instancedView.Get(); }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void Listen(bool subscribe);

  engine::Ref<CutPlantView> _instancedView;
  const app::CollectibleGroup* _groupItem = nullptr;
  bool listening_ = false;
};

}  // namespace collecting
