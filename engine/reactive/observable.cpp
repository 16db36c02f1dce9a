/*
 * Rethrows the stored exception to get at its message, so that a null pointer or a non-standard
 * exception still yields one error line.
 */
#include "engine/reactive/observable.h"

#include <string>

#include "engine/log.h"

namespace engine {

void LogUnhandledError(const std::exception_ptr& error, const char* where) {
  std::string line = "[Observable] Unhandled error in ";
  line += where;
  line += ": ";
  try {
    if (error) std::rethrow_exception(error);
    line += "no exception";
  } catch (const std::exception& e) {
    line += e.what();
  } catch (...) {
    line += "unknown exception";
  }
  Log::Error(line);
}

}  // namespace engine
