/*
 * Loads the item catalogue when injection finishes and answers lookups by id. The text goes from
 * the resource through a JSON tree into a local list, which replaces Items only after a complete
 * read. Each load then rebuilds the id index, on which GetById depends.
 */
#include "app/items/item_db.h"

#include "app/state/json_utils.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace app {

void ItemDB::DeclareDependencies(core::di::DependencySink& d) {
  d("ItemsDBTextLink", ItemsDBTextLink);
  Injectable::DeclareDependencies(d);
}

void ItemDB::OnInjected() { LoadData(); }

void ItemDB::LoadData() {
  if (!ItemsDBTextLink) return;
  auto text = engine::Resources::LoadText(ItemsDBTextLink->JsonFile);
  if (!text) {
    engine::Log::Error("Can't find the item catalogue text '" + ItemsDBTextLink->JsonFile + "'");
    Items.clear();
    return;
  }
  LoadFromText(*text);
}

void ItemDB::LoadFromText(std::string_view text) {
  Items.clear();
  // Indexing the emptied list drops the old positions, so an early return or a throw below leaves
  // no index of the former catalogue.
  IndexItems();
  std::string error;
  auto tree = JsonUtils::Parse(text, &error);
  if (!tree) throw ItemCatalogueError("The item catalogue is not valid JSON: " + error);
  if (tree->is_null()) {
    engine::Log::Error("DB is empty");
    return;
  }
  std::vector<std::shared_ptr<Item>> items;
  if (!JsonUtils::FillFromTree(items, *tree, JsonReadMode::Strict, &error)) {
    throw ItemCatalogueError("The item catalogue can't be read: " + error);
  }
  Items = std::move(items);
  IndexItems();
}

void ItemDB::IndexItems() {
  _positionById.clear();
  _positionById.reserve(Items.size());
  // try_emplace keeps the first position of a repeated id: a, b, a gives a=0 and b=1.
  for (std::size_t i = 0; i < Items.size(); ++i) _positionById.try_emplace(Items[i]->Id, i);
  _indexedCount = Items.size();
}

std::shared_ptr<const Item> ItemDB::GetById(std::string_view id) const {
  // Items can be changed from outside after indexing, so a stored position counts only if it is in
  // range and still holds this id.
  if (auto found = _positionById.find(id); found != _positionById.end() && found->second < Items.size() &&
                                           Items[found->second]->Id == id) {
    return Items[found->second];
  }
  if (Items.size() != _indexedCount) {
    for (const auto& item : Items)
      if (item->Id == id) return item;
  }
  engine::Log::Error("Can't find item with ID=" + std::string(id));
  return std::make_shared<const Item>();
}

}  // namespace app
