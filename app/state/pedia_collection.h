#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/enum_info.h"
#include "core/nullable_string.h"
#include "domain/app/record_info.h"

namespace app {

#define GLIMMER_COLLECTION_STATE(X) X(NotFound, 0) X(Spotted, 1) X(Found, 2)
GLIMMER_ENUM(CollectionState, GLIMMER_COLLECTION_STATE)

// Abstract base of named state records.
struct StateBase {
  core::NullableString Name;

 protected:
  StateBase() = default;
  explicit StateBase(std::string name) : Name(std::move(name)) {}

 public:
  GLIMMER_RECORD(StateBase, "Zerv.Tavik.Data.State.StateBase", DataContract, GLIMMER_FIELD(Name))
};

// One encyclopedia entry: a collectable group name and a star count.
struct CollectibleState : StateBase {
  CollectibleState() = default;
  explicit CollectibleState(std::string name) : StateBase(std::move(name)) {}

  app::CollectionState CollectionState = app::CollectionState::NotFound;
  core::DateTime CaughtDateTime;
  std::int32_t Stars = 0;

  // Marks the entry found (stamped with the device's local time) unless it already is; sets the stars.
  void InitRangeElement(std::int32_t stars);

  GLIMMER_DERIVED_RECORD(CollectibleState, StateBase, "Zerv.Tavik.Data.State.CollectibleState", DataContract,
                         GLIMMER_FIELD(CollectionState), GLIMMER_FIELD(CaughtDateTime), GLIMMER_FIELD(Stars))
};

// The encyclopedia of caught familiars and cut plants, in the order they were added.
struct PediaCollection {
  std::vector<std::shared_ptr<CollectibleState>> _list;

  // Adds (name, stars) found now, in the device's local time, unless that pair is already present.
  void Add(const std::string& name, std::int32_t stars);
  bool Contains(const std::string& name, std::int32_t stars) const;
  bool Contains(const std::string& name) const;
  // The star counts of the name's entries, highest first; equal counts keep their list order.
  std::vector<std::int32_t> GetStarsByName(const std::string& name) const;

  GLIMMER_RECORD(PediaCollection, "Zerv.Tavik.Data.State.PediaCollection", DataContract,
                 GLIMMER_FIELD_FLAGS(_list, Optional))
};

}  // namespace app
