#pragma once

#include <memory>
#include <string>
#include <vector>

#include "collecting/collectable_info/collectable_info_carousel_view.h"
#include "collecting/collectable_info/collectable_info_view.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "ui/gui_controls_manager.h"

namespace collecting {

// The collectable info window: the carousel of owned cards, the description, the close button and the map
// button, which follows the MapButton switch.
class CollectableInfoMainView : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Button> _mapButton;
  engine::Ref<engine::ui::Button> _closeButton;
  engine::Ref<CollectableInfoCarouselView> _collectableInfoCarouselView;
  engine::Ref<CollectableInfoView> _collectableInfoView;

  engine::Event<> MapButtonClicked;
  engine::Event<> CloseButtonClicked;

  void Initialize(std::shared_ptr<app::AtlasHolder> atlasHolder, std::shared_ptr<app::CollectionsModel> collectionsModel,
                  std::shared_ptr<progress::IUnlocksModel> unlocksModel, std::shared_ptr<app::UnlocksDB> unlocksDB,
                  std::shared_ptr<app::ItemDB> itemDB, std::shared_ptr<ui::GuiControlsManager> guiControlsManager);
  // The names of the parts the template lacks; a window with any cannot open.
  std::vector<std::string> MissingParts() const;
  void OnGuiStateUpdate(ui::GuiControlID id, bool value);
  void SetCollectableData(const app::CollectibleGroup& group);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void Listen(bool subscribe);
  void OnMap() { MapButtonClicked.Raise(); }
  void OnClose() { CloseButtonClicked.Raise(); }

  std::shared_ptr<ui::GuiControlsManager> _guiControlsManager;
};

}  // namespace collecting
