/*
 * Steps a coroutine as a sequence: MoveNext resumes the body up to its next co_yield, and Current
 * reads the value the promise stored there.
 */
#include "core/routines/enumerator.h"

#include "engine/type_name.h"

namespace core {

const YieldValue& NoYieldValue() {
  static const YieldValue none;
  return none;
}

std::string IEnumerator::ToString() const { return engine::TypeName(typeid(*this)); }

Enumerator& Enumerator::operator=(Enumerator&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Enumerator::~Enumerator() {
  if (handle_) handle_.destroy();
}

bool Enumerator::MoveNext() {
  if (!handle_ || handle_.done()) return false;
  handle_.resume();
  // The body has ended when an error is stored; taking it out throws it once, and later calls
  // return false.
  if (auto error = std::exchange(handle_.promise().error, nullptr)) std::rethrow_exception(error);
  return !handle_.done();
}

const YieldValue& Enumerator::Current() const { return handle_ ? handle_.promise().current : NoYieldValue(); }

}  // namespace core
