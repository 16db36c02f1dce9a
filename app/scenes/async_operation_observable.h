#pragma once

#include <memory>

#include "engine/async_operation.h"
#include "engine/reactive/observable.h"

namespace app {

// The progress of an engine operation as an observable sequence on the current engine's frame clock: each
// subscription emits the progress at once and then once per frame while the operation runs; once it is done
// it emits the progress a last time and completes. Disposing the subscription cancels: nothing more is
// emitted.
class AsyncOperationObservable {
 public:
  // Throws core::ArgumentNullError naming "asyncOperation" when given none.
  static std::shared_ptr<engine::Observable<float>> ToObservable(std::shared_ptr<engine::AsyncOperation> asyncOperation);
};

}  // namespace app
