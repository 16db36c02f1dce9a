#pragma once

// The container with the providers its registration templates create; core/di/container_class.h holds the
// class alone, for the providers' own headers, which call into the complete class.
#include "core/di/container_class.h"
#include "core/di/providers.h"
#include "core/di/resource_provider.h"
#include "core/di/scene_path_provider.h"
