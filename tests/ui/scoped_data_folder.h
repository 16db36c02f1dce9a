#pragma once

#include "engine/scoped_persistent_folder.h"

namespace ui::testing {

// The localisation keeps its table in the persistent data folder; fixtures point it at their own folder.
using ScopedDataFolder = testing_support::ScopedPersistentFolder;

}  // namespace ui::testing
