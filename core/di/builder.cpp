/*
 * Keeps the process-wide builder pointer in one function-local static, null until set.
 */
#include "core/di/builder.h"

namespace core::di {
namespace {

IBuilder*& Slot() {
  static IBuilder* builder = nullptr;
  return builder;
}

}  // namespace

IBuilder* CurrentBuilder() { return Slot(); }
void SetCurrentBuilder(IBuilder* builder) { Slot() = builder; }

}  // namespace core::di
