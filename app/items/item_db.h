#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/items/item.h"
#include "core/di/injectable.h"
#include "domain/app/record_info.h"

namespace app {

// The data asset that names the packaged text holding the item catalogue.
class ItemsDBTextLink {
 public:
  // Resource name of the catalogue text.
  std::string JsonFile;

  GLIMMER_RECORD(ItemsDBTextLink, "Zerv.Tavik.Items.ItemsDBTextLink", DataContract, GLIMMER_FIELD(JsonFile))
};

// A catalogue text that cannot be read: bad JSON, an undeclared member, a missing or unknown "$type".
class ItemCatalogueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The catalogue of items, read once when the container injects it and read-only from then on.
class ItemDB : public core::di::Injectable, public core::di::IDependent {
 public:
  // In file order; empty until loaded.
  std::vector<std::shared_ptr<Item>> Items;
  std::shared_ptr<app::ItemsDBTextLink> ItemsDBTextLink;

  // Loads the catalogue; a malformed one throws ItemCatalogueError and leaves it empty.
  void OnInjected() override;

  // Reads a catalogue text into Items. The JSON literal null gives the error "DB is empty" and an empty
  // catalogue; a malformed text throws ItemCatalogueError and leaves it empty.
  void LoadFromText(std::string_view text);

  // The first item with this id; on a miss the error "Can't find item with ID=<id>" and a new item whose Id
  // is empty. Never null.
  std::shared_ptr<const Item> GetById(std::string_view id) const;

  // The catalogue is design data and is never saved.
  void SaveData() {}

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };

  void LoadData();
  void IndexItems();

  // Position of each id's first item, made at load: a trade looks an item up among thousands.
  std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> _positionById;
  // Items' size when indexed; Items is public, and a catalogue changed since is searched in order.
  std::size_t _indexedCount = 0;
};

}  // namespace app
