/*
 * Checks CurrencyData, a cost or balance with a hard and a soft part, given in that order. The
 * parts are handled separately and never become negative: constructor and setters clamp to zero,
 * while subtraction, multiplication and division throw when the operand would break the rule. A
 * result too large for 32 bits is cut to the maximum and logged as an error instead of thrown.
 */
#include "domain/app/currency.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>

#include "core/errors.h"
#include "engine/log.h"

namespace app {
namespace {

TEST(CurrencyDataTest, ConstructorClampsNegativePartsAndTellsTheSingleCurrency) {
  EXPECT_EQ(CurrencyData(-5, 3), CurrencyData(0, 3));
  // Hard is reported whenever that part is above zero, even if there is a soft part too.
  EXPECT_EQ(CurrencyData(2, 5).SingleCurrencyType(), CurrencyType::Hard);
  EXPECT_EQ(CurrencyData(0, 5).SingleCurrencyType(), CurrencyType::Soft);
  try {
    (void)CurrencyData(0, 0).SingleCurrencyType();
    FAIL() << "a zero cost has no currency";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Can't return current currency type because cost equal zero!");
  }
  EXPECT_TRUE(CurrencyData(1, 2).IsComplex());
  EXPECT_FALSE(CurrencyData(0, 2).IsComplex());
  EXPECT_TRUE(CurrencyData().IsZeroCost());
  EXPECT_TRUE(CurrencyData(1, 10).IsEnough(CurrencyData(1, 10)));
  // Both parts must suffice: ten soft can't make up for the one hard that is missing.
  EXPECT_FALSE(CurrencyData(1, 10).IsEnough(CurrencyData(2, 0)));
  EXPECT_TRUE(CurrencyData(3, 5) != CurrencyData(3, 6));
}

TEST(CurrencyDataTest, Arithmetic) {
  EXPECT_EQ(CurrencyData(1, 2) + CurrencyData(3, 4), CurrencyData(4, 6));
  EXPECT_EQ(CurrencyData(7, 7) - CurrencyData(2, 7), CurrencyData(5, 0));
  // Each part is divided as an integer, so 7 / 2 gives 3 and the rest is lost.
  EXPECT_EQ(CurrencyData(7, 7) / 2, CurrencyData(3, 3));
  EXPECT_EQ(CurrencyData(2, 3) * 4, CurrencyData(8, 12));
  try {
    (void)(CurrencyData(1, 5) - CurrencyData(2, 1));
    FAIL() << "the right operand exceeds the left one";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Right operand must be less or equal than left operand!");
  }
  // Zero has its own exception type, apart from the ArgumentError for negative divisors.
  EXPECT_THROW((void)(CurrencyData(1, 1) / 0), std::domain_error);
}

TEST(CurrencyDataTest, NoOperationMakesAPartNegative) {
  struct Case {
    const char* what;
    std::function<CurrencyData()> operation;
    const char* message;
  };
  const Case cases[] = {
      {"times -1", [] { return CurrencyData(3, 5) * -1; },
       "A currency amount can't be multiplied by a negative number: -1"},
      {"times the lowest int", [] { return CurrencyData(0, 1) * std::numeric_limits<std::int32_t>::min(); },
       "A currency amount can't be multiplied by a negative number: -2147483648"},
      {"divided by -2", [] { return CurrencyData(7, 7) / -2; },
       "A currency amount can't be divided by a negative number: -2"},
  };
  for (const auto& c : cases) {
    try {
      (void)c.operation();
      ADD_FAILURE() << c.what << " gave a result";
    } catch (const core::ArgumentError& e) {
      EXPECT_STREQ(e.what(), c.message) << c.what;
    }
  }
  EXPECT_EQ(CurrencyData(3, 5) * 0, CurrencyData());
  CurrencyData set(1, 1);
  set.SetHard(-4);
  set.SetSoft(-4);
  EXPECT_TRUE(set.IsZeroCost());
}

TEST(CurrencyDataTest, OverflowSaturatesWithAnError) {
  engine::LogCapture log;
  constexpr auto max = std::numeric_limits<std::int32_t>::max();
  EXPECT_EQ(CurrencyData(max, 1) + CurrencyData(1, 1), CurrencyData(max, 2));
  // max / 2 + 1 is 1073741824, and twice that is 2147483648, one above the maximum. The hard part
  // still doubles normally.
  EXPECT_EQ(CurrencyData(1, max / 2 + 1) * 2, CurrencyData(2, max));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

}  // namespace
}  // namespace app
