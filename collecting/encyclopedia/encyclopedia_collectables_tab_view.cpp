/*
 * Fills a grid with copies of one of two templates, then sizes the scrolled content to match. Both
 * builds follow the same path: clear, set cell size and column count, add the children, start a
 * coroutine that sets the height. Initialize has to come first, because a build without its
 * template adds no children, yet still sizes the content for the full count. Card taps are
 * subscribed card by card and leave through CollectableClicked.
 */
#include "collecting/encyclopedia/encyclopedia_collectables_tab_view.h"

#include <array>
#include <cmath>
#include <utility>

#include "app/scenes/game_utils.h"
#include "collecting/atlas_sprite.h"
#include "engine/field_binder.h"
#include "engine/node.h"
#include "engine/ui/image.h"
#include "ui/root_extension.h"

namespace collecting {

void EncyclopediaCollectablesTabView::DeclareFields(engine::FieldSink& f) {
  f("_grid", _grid);
  f("_content", _content);
  f("_parent", _parent);
  engine::Behaviour::DeclareFields(f);
}

void EncyclopediaCollectablesTabView::Initialize(std::shared_ptr<app::AtlasHolder> atlasHolder,
                                                 std::shared_ptr<engine::Template> familiarItemPrefab,
                                                 std::shared_ptr<engine::Template> spriteItemPrefab) {
  _atlasHolder = std::move(atlasHolder);
  _familiarItemPrefab = std::move(familiarItemPrefab);
  _spriteItemPrefab = std::move(spriteItemPrefab);
}

engine::Transform* EncyclopediaCollectablesTabView::Grid() const {
  const engine::ui::GridLayout* grid = _grid.Get();
  return grid ? &grid->GetNode().GetTransform() : nullptr;
}

// Reads the children afresh on each call and skips those without the card component, so the list
// can be shorter than the child count.
std::vector<EncyclopediaCollectableItemView*> EncyclopediaCollectablesTabView::Cards() const {
  std::vector<EncyclopediaCollectableItemView*> cards;
  if (engine::Transform* grid = Grid())
    for (int i = 0; i < grid->GetChildCount(); ++i)
      if (auto* card = grid->GetChild(i)->GetNode().GetComponent<EncyclopediaCollectableItemView>())
        cards.push_back(card);
  return cards;
}

void EncyclopediaCollectablesTabView::ClearGrid() {
  engine::Transform* grid = Grid();
  if (!grid) return;
  // The handlers come off before the children are deleted, while the cards can still be reached
  // through the grid.
  for (EncyclopediaCollectableItemView* card : Cards())
    card->FamiliarCardClicked -= engine::MakeDelegate(this, &EncyclopediaCollectablesTabView::OnCardClicked);
  app::GameUtils::DeleteChildrenSoftly(*grid);
}

void EncyclopediaCollectablesTabView::BuildGrid(const std::vector<EncyclopediaCollectableItemData>& data,
                                                bool isPlant) {
  ClearGrid();
  engine::ui::GridLayout* grid = _grid.Get();
  if (!grid) return;
  grid->SetCellSize({CardWidth, CardHeight});
  // ContentHeight divides by this constraint count, so it has to be set before the rebuild is
  // started.
  grid->SetConstraintCount(ColumnWidth);
  if (_familiarItemPrefab) {
    for (std::size_t k = 0; k < data.size(); ++k) {
      engine::Node* node = ui::RootExtension::AddChild(&grid->GetNode(), *_familiarItemPrefab);
      if (!node) continue;
      // Remainder and quotient are taken as integers before the cast. Entry 5 falls in column 1 of
      // row 1 and is placed at (250, -330, 0); y is negative because rows run downwards.
      const auto column = static_cast<float>(k % ColumnWidth);
      const auto row = static_cast<float>(k / ColumnWidth);
      node->GetTransform().SetLocalPosition({CardWidth * column, -CardHeight * row, 0.f});
      auto* card = node->GetComponent<EncyclopediaCollectableItemView>();
      if (!card) continue;
      // The card is filled before its event is subscribed, so a tap that gets through carries the
      // right group id.
      card->InitializeCollectableView(_atlasHolder.get(), data[k], isPlant);
      card->FamiliarCardClicked += engine::MakeDelegate(this, &EncyclopediaCollectablesTabView::OnCardClicked);
    }
  }
  StartRebuild(static_cast<int>(data.size()));
}

void EncyclopediaCollectablesTabView::BuildGrid(const std::vector<std::string>& names) {
  ClearGrid();
  engine::ui::GridLayout* grid = _grid.Get();
  if (!grid) return;
  grid->SetCellSize({PictureSize, PictureSize});
  grid->SetConstraintCount(PictureColumns);
  if (_spriteItemPrefab) {
    // Pictures get no tap handler and no position here; their placement is left to the grid
    // layout.
    for (const std::string& name : names) {
      engine::Node* node = ui::RootExtension::AddChild(&grid->GetNode(), *_spriteItemPrefab);
      auto* picture = node ? node->GetComponent<engine::ui::Image>() : nullptr;
      if (!picture) continue;
      // A name found in no atlas leaves the template's picture.
      if (engine::ui::Sprite* sprite = AtlasSprite(_atlasHolder.get(), name)) {
        picture->SetSprite(engine::Ref<engine::ui::Sprite>::FromThis(sprite));
        picture->SetNativeSize();
      }
    }
  }
  StartRebuild(static_cast<int>(names.size()));
}

void EncyclopediaCollectablesTabView::StartRebuild(int count) {
  // A hidden grid has no frame to wait for; the next build, on showing, measures again.
  if (GetNode().ActiveInHierarchy()) StartRoutine(RebuildScrollContent(count));
}

// The division is done in floats so that a part-filled row counts as a whole one. Ten entries in 4
// columns make 3 rows; with cells 330 high, a spacing of 10 and a viewport of 600 the result is
// 990 + 20 - 600 = 410. It is not clamped: rows shorter than the viewport give a negative value.
// Without a viewport nothing is subtracted.
float EncyclopediaCollectablesTabView::ContentHeight(int count) const {
  const engine::ui::GridLayout* grid = _grid.Get();
  if (!grid) return 0.f;
  const float rows = std::ceil(static_cast<float>(count) / static_cast<float>(grid->GetConstraintCount()));
  float viewport = 0.f;
  if (const engine::ui::RectTransform* parent = _parent.Get()) {
    std::array<glm::vec3, 4> corners{};
    parent->GetLocalCorners(corners);
    // Corners 0 and 1 are read as the lower and upper end of one side, so their difference in y is
    // the height.
    viewport = corners[1].y - corners[0].y;
  }
  return grid->GetCellSize().y * rows + grid->GetSpacing().y * (rows - 1.f) - viewport;
}

engine::Coroutine EncyclopediaCollectablesTabView::RebuildScrollContent(int count) {
  // The content reference and the grid's measures are read after the wait, so they are those at
  // the end of the frame, and content that has gone by then ends the routine.
  co_await engine::EndOfFrame{};
  engine::ui::RectTransform* content = _content.Get();
  if (!content) co_return;
  // Only the height changes; the width is written back as it was.
  content->SetSizeDelta({content->GetSizeDelta().x, ContentHeight(count)});
}

}  // namespace collecting
