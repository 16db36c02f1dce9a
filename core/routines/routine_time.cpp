#include "core/routines/routine_time.h"

#include <stdexcept>
#include <utility>

namespace core {
namespace {

std::shared_ptr<const IRoutineTime>& Current() {
  static std::shared_ptr<const IRoutineTime> source;
  return source;
}

}  // namespace

std::shared_ptr<const IRoutineTime> RoutineTime::SetSource(std::shared_ptr<const IRoutineTime> source) {
  return std::exchange(Current(), std::move(source));
}

std::shared_ptr<const IRoutineTime> RoutineTime::Source() {
  if (!Current()) throw std::logic_error("No routine time source is set");
  return Current();
}

}  // namespace core
