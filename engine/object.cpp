/*
 * Gives each engine object its id from one shared atomic counter, so the first is 1.
 */
#include "engine/object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<int> g_nextInstanceId{0};
}

Object::Object() : instanceId_(++g_nextInstanceId) {}
Object::~Object() = default;

}  // namespace engine
