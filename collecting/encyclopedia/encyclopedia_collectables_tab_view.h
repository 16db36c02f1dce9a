#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/scenes/atlas_holder.h"
#include "collecting/encyclopedia/encyclopedia_collectable_item_data.h"
#include "collecting/encyclopedia/encyclopedia_collectable_item_view.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routines/coroutine.h"
#include "engine/templates.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/rect_transform.h"

namespace collecting {

// The encyclopedia's scrolled grid: cards of familiars or plants, or the pictures of frames or vases. Every
// build starts from an empty grid; at the end of the frame the content is made as tall as the grid.
class EncyclopediaCollectablesTabView : public engine::Behaviour {
 public:
  static constexpr int ColumnWidth = 4;
  static constexpr float CardWidth = 250.f;
  static constexpr float CardHeight = 330.f;
  static constexpr float PictureSize = 150.f;
  static constexpr int PictureColumns = 5;

  engine::Ref<engine::ui::GridLayout> _grid;
  // The scrolled content and the visible viewport.
  engine::Ref<engine::ui::RectTransform> _content;
  engine::Ref<engine::ui::RectTransform> _parent;

  engine::Event<std::string> CollectableClicked;

  void Initialize(std::shared_ptr<app::AtlasHolder> atlasHolder, std::shared_ptr<engine::Template> familiarItemPrefab,
                  std::shared_ptr<engine::Template> spriteItemPrefab);
  void BuildGrid(const std::vector<EncyclopediaCollectableItemData>& data, bool isPlant);
  // The pictures by texture name.
  void BuildGrid(const std::vector<std::string>& names);
  void ClearGrid();
  // The cards now under the grid, in order.
  std::vector<EncyclopediaCollectableItemView*> Cards() const;
  // The content's height for `count` entries: the grid's rows less the viewport's height.
  float ContentHeight(int count) const;

 protected:
  void DeclareFields(engine::FieldSink& f) override;

 private:
  engine::Transform* Grid() const;
  engine::Coroutine RebuildScrollContent(int count);
  void StartRebuild(int count);
  void OnCardClicked(std::string groupId) { CollectableClicked.Raise(groupId); }

  std::shared_ptr<app::AtlasHolder> _atlasHolder;
  std::shared_ptr<engine::Template> _familiarItemPrefab;
  std::shared_ptr<engine::Template> _spriteItemPrefab;
};

}  // namespace collecting
