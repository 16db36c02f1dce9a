#pragma once

#include <string>

#include "core/date_time.h"
#include "core/nullable_string.h"
#include "domain/app/record_info.h"

namespace attic {

// A decoration in the attic storage, delivered at DeliverTime.
struct CustStorageItem {
  core::NullableString StorageId;
  core::NullableString ItemId;
  core::DateTime DeliverTime;
  bool HasNewMark = false;

  GLIMMER_RECORD(CustStorageItem, "Zerv.Tavik.Customization.CustStorageItem", DataContract, GLIMMER_FIELD(StorageId),
                 GLIMMER_FIELD(ItemId), GLIMMER_FIELD(DeliverTime), GLIMMER_FIELD(HasNewMark))
};

// A storage record as its readers get it: the four values, read-only. Only the storage changes records.
using ICustStorageItem = const CustStorageItem;

}  // namespace attic
