/*
 * Keeps the encyclopedia as a plain list that each lookup scans from the start. An entry is
 * identified by name and star count together, so one name may own several entries.
 */
#include "app/state/pedia_collection.h"

#include <algorithm>
#include <functional>

namespace app {

void CollectibleState::InitRangeElement(std::int32_t stars) {
  // A repeated call keeps the first catch time and changes only the stars.
  if (CollectionState != app::CollectionState::Found) {
    CollectionState = app::CollectionState::Found;
    CaughtDateTime = core::DeviceClock::Now();
  }
  Stars = stars;
}

void PediaCollection::Add(const std::string& name, std::int32_t stars) {
  // With (a, 1) present, adding (a, 2) appends a second entry, and GetStarsByName(a) then gives 2,
  // 1.
  if (Contains(name, stars)) return;
  auto entry = std::make_shared<CollectibleState>(name);
  entry->CollectionState = CollectionState::Found;
  entry->CaughtDateTime = core::DeviceClock::Now();
  entry->Stars = stars;
  _list.push_back(std::move(entry));
}

bool PediaCollection::Contains(const std::string& name, std::int32_t stars) const {
  return std::any_of(_list.begin(), _list.end(), [&](const auto& e) { return e->Name == name && e->Stars == stars; });
}

bool PediaCollection::Contains(const std::string& name) const {
  return std::any_of(_list.begin(), _list.end(), [&](const auto& e) { return e->Name == name; });
}

std::vector<std::int32_t> PediaCollection::GetStarsByName(const std::string& name) const {
  std::vector<std::int32_t> stars;
  for (const auto& e : _list) {
    if (e->Name == name) stars.push_back(e->Stars);
  }
  std::stable_sort(stars.begin(), stars.end(), std::greater<>());
  return stars;
}

}  // namespace app
