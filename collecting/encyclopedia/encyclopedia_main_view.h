#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/scenes/atlas_holder.h"
#include "collecting/encyclopedia/encyclopedia_bookmark_view.h"
#include "collecting/encyclopedia/encyclopedia_collectable_item_data.h"
#include "collecting/encyclopedia/encyclopedia_collectables_tab_view.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle_group.h"
#include "ui/gui_controls_manager.h"

namespace collecting {

// The encyclopedia window: the close button, the tabs of one exclusive group (the frames and vases tabs
// follow the attic customisation switch) and the grid.
class EncyclopediaMainView : public engine::Behaviour {
 public:
  static constexpr std::size_t FramesTab = 2;
  static constexpr std::size_t VasesTab = 3;

  engine::Ref<engine::ui::Button> _closeButton;
  std::vector<engine::Ref<EncyclopediaBookmarkView>> _bookmarkViews;
  // The group the tabs' toggles join.
  engine::Ref<engine::ui::ToggleGroup> _bookmarkGroup;
  engine::Ref<EncyclopediaCollectablesTabView> _collectablesTabView;

  engine::Event<EncyclopediaBookmarkID> BookmarkClicked;
  engine::Event<> CloseButtonClicked;
  engine::Event<std::string> CollectableClicked;

  void Initialize(std::shared_ptr<app::AtlasHolder> atlasHolder, std::shared_ptr<engine::Template> cardTemplate,
                  std::shared_ptr<engine::Template> pictureTemplate,
                  std::shared_ptr<ui::GuiControlsManager> guiControlsManager);
  // The names of the parts the template lacks; a window with any cannot open.
  std::vector<std::string> MissingParts() const;
  void OnGuiStateUpdate(ui::GuiControlID id, bool value);
  void OnBookmarkClicked(EncyclopediaBookmarkID id);
  void ResetBookmarksToDefault();
  void ShowCollectablesTab(const std::vector<EncyclopediaCollectableItemData>& data, bool isPlant);
  void ShowSprites(const std::vector<std::string>& names);
  void HideCollectablesTab();
  EncyclopediaCollectablesTabView* TabView() const { return _collectablesTabView.Get(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void Listen(bool subscribe);
  void OnClose() { CloseButtonClicked.Raise(); }
  void OnCollectable(std::string groupId) { CollectableClicked.Raise(groupId); }

  std::shared_ptr<ui::GuiControlsManager> _guiControlsManager;
  bool _initialized = false;
};

}  // namespace collecting
