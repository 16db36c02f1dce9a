#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/maybe_objects.h"
#include "engine/log.h"
#include "engine/object.h"

namespace core {

// Passes a value through when it satisfies a condition; otherwise fails or logs.
class ArgumentCheck {
 public:
  ArgumentCheck() = delete;

  // `source` when present; otherwise throws `failure` (an exception object) or what `failure()` returns.
  template <Nullable P, class F>
    requires(!std::is_convertible_v<const F&, std::string_view>)
  static const P& CheckNull(const P& source, const F& failure) {
    if (source) return source;
    if constexpr (std::is_invocable_v<const F&>) {
      throw failure();
    } else {
      throw failure;
    }
  }

  // `source` when present; otherwise logs `logString` as an error (attached to `objectToHighlight` when it is
  // given and still exists) and returns `source` (absent).
  template <Nullable P>
  static const P& CheckNull(const P& source, std::string_view logString,
                            const engine::Ref<engine::Object>& objectToHighlight = {}) {
    if (!source) engine::Log::Error(logString, objectToHighlight.Get());
    return source;
  }

  // `source` when `condition(source)` holds. Otherwise: when `onFailure(source)` makes text, that text is
  // logged as an error once and `source` is still returned; when it makes an exception, that is thrown.
  template <class T, class Condition, class OnFailure>
  static const T& Check(const T& source, Condition condition, OnFailure onFailure) {
    if (condition(source)) return source;
    using Made = std::invoke_result_t<OnFailure&, const T&>;
    if constexpr (std::is_convertible_v<Made, std::string_view> || std::is_convertible_v<Made, std::string>) {
      engine::Log::Error(std::string(onFailure(source)));
      return source;
    } else {
      throw onFailure(source);
    }
  }
};

}  // namespace core
