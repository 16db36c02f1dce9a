#pragma once

#include <cstdint>

#include "core/enum_info.h"

namespace app {

#define GLIMMER_CURRENCY_TYPE(X) X(Soft, 0) X(Hard, 1)
GLIMMER_ENUM(CurrencyType, GLIMMER_CURRENCY_TYPE)

// An amount of both currencies: every price and reward. Parts are never negative (a negative price would
// add to the wallet when spent); sums and products saturate at the int32 limits with an error log instead
// of overflowing.
class CurrencyData {
 public:
  constexpr CurrencyData() = default;
  // A negative argument becomes 0 for its part.
  constexpr CurrencyData(std::int32_t hard, std::int32_t soft) : hard_(hard < 0 ? 0 : hard), soft_(soft < 0 ? 0 : soft) {}

  // The two parts by name, for prices whose record keeps them in two fields: the compiler refuses a swap.
  struct HardPart {
    std::int32_t value = 0;
  };
  struct SoftPart {
    std::int32_t value = 0;
  };
  static constexpr CurrencyData FromParts(HardPart hard, SoftPart soft) { return CurrencyData(hard.value, soft.value); }

  constexpr std::int32_t Hard() const { return hard_; }
  constexpr std::int32_t Soft() const { return soft_; }
  // Same rule as the constructor.
  void SetHard(std::int32_t hard) { hard_ = hard < 0 ? 0 : hard; }
  void SetSoft(std::int32_t soft) { soft_ = soft < 0 ? 0 : soft; }

  constexpr bool IsComplex() const { return hard_ != 0 && soft_ != 0; }
  constexpr bool IsZeroCost() const { return hard_ == 0 && soft_ == 0; }
  // Hard when the hard part is above 0, else Soft; fails (std::logic_error) for a zero cost.
  app::CurrencyType SingleCurrencyType() const;
  constexpr bool IsEnough(const CurrencyData& other) const { return soft_ >= other.soft_ && hard_ >= other.hard_; }

  friend CurrencyData operator+(const CurrencyData& a, const CurrencyData& b);
  // Fails (std::invalid_argument) when a part of `b` exceeds the same part of `a`.
  friend CurrencyData operator-(const CurrencyData& a, const CurrencyData& b);
  // Fails (core::ArgumentError) for a negative m.
  friend CurrencyData operator*(const CurrencyData& a, std::int32_t m);
  // Truncates toward zero; fails (std::domain_error) for d = 0 and (core::ArgumentError) for a negative d.
  friend CurrencyData operator/(const CurrencyData& a, std::int32_t d);
  friend constexpr bool operator==(const CurrencyData& a, const CurrencyData& b) {
    return a.hard_ == b.hard_ && a.soft_ == b.soft_;
  }

 private:
  std::int32_t hard_ = 0;
  std::int32_t soft_ = 0;
};

// a + b and a * b in int32, saturated at the limits with an error log naming `what`.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b, const char* what);
std::int32_t SaturatingMultiply(std::int32_t a, std::int32_t b, const char* what);

}  // namespace app
