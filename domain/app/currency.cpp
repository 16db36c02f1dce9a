/*
 * Implements currency arithmetic in which each part is handled on its own and no result wraps
 * around. Sums and products are computed in 64 bits and brought back through Saturate, which logs
 * when it clamps. Subtraction and division skip that step, because their operand checks already
 * keep the result in range.
 */
#include "domain/app/currency.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "core/errors.h"
#include "engine/log.h"

namespace app {
namespace {

// `what` only labels the log line. For example, 2147483647 + 1 arrives as 2147483648, is logged
// and comes back as 2147483647.
std::int32_t Saturate(std::int64_t value, const char* what) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  if (value < lo || value > hi) {
    engine::Log::Error(std::string("[") + what + "] Integer overflow: " + std::to_string(value) +
                       " is kept at the int32 limit");
    return static_cast<std::int32_t>(value < lo ? lo : hi);
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b, const char* what) {
  return Saturate(static_cast<std::int64_t>(a) + b, what);
}

std::int32_t SaturatingMultiply(std::int32_t a, std::int32_t b, const char* what) {
  // Widening one operand is enough to make the multiplication 64-bit; the largest product, 2^62,
  // fits.
  return Saturate(static_cast<std::int64_t>(a) * b, what);
}

CurrencyType CurrencyData::SingleCurrencyType() const {
  if (IsZeroCost()) throw std::logic_error("Can't return current currency type because cost equal zero!");
  // A mixed cost counts as Hard: 5 hard with 100 soft gives Hard.
  return hard_ > 0 ? CurrencyType::Hard : CurrencyType::Soft;
}

CurrencyData operator+(const CurrencyData& a, const CurrencyData& b) {
  CurrencyData sum;
  sum.hard_ = SaturatingAdd(a.hard_, b.hard_, "CurrencyData");
  sum.soft_ = SaturatingAdd(a.soft_, b.soft_, "CurrencyData");
  return sum;
}

CurrencyData operator-(const CurrencyData& a, const CurrencyData& b) {
  // Either part falling short refuses the whole subtraction; a surplus of one currency never
  // covers the other.
  if (b.hard_ > a.hard_ || b.soft_ > a.soft_) {
    throw std::invalid_argument("Right operand must be less or equal than left operand!");
  }
  CurrencyData difference;
  difference.hard_ = a.hard_ - b.hard_;
  difference.soft_ = a.soft_ - b.soft_;
  return difference;
}

CurrencyData operator*(const CurrencyData& a, std::int32_t m) {
  // A negative part would turn a price into a gain.
  if (m < 0) throw core::ArgumentError("A currency amount can't be multiplied by a negative number: " + std::to_string(m));
  CurrencyData product;
  product.hard_ = SaturatingMultiply(a.hard_, m, "CurrencyData");
  product.soft_ = SaturatingMultiply(a.soft_, m, "CurrencyData");
  return product;
}

CurrencyData operator/(const CurrencyData& a, std::int32_t d) {
  if (d == 0) throw std::domain_error("Attempted to divide by zero.");
  if (d < 0) throw core::ArgumentError("A currency amount can't be divided by a negative number: " + std::to_string(d));
  CurrencyData quotient;
  // Each part drops its own remainder: 7 hard and 5 soft divided by 2 gives 3 and 2.
  quotient.hard_ = a.hard_ / d;
  quotient.soft_ = a.soft_ / d;
  return quotient;
}

}  // namespace app
