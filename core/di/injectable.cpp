/*
 * Stands between an object's DeclareDependencies and the container: each declared property is
 * noted in BuildUpStack, looked up by type and name, and returned to the sink's templates, which
 * assign the slot. Exceptions caught here become log entries naming the object and property. The
 * base DeclareDependencies ends the chain of overrides by marking the sink.
 */
#include "core/di/injectable.h"

#include <cxxabi.h>

#include "core/di/build_up_stack.h"
#include "core/di/container.h"
#include "core/di/container_exception.h"
#include "engine/log.h"
#include "engine/type_name.h"

namespace core::di {
namespace {

std::string CurrentExceptionTypeName() {
  const std::type_info* type = abi::__cxa_current_exception_type();
  return type ? engine::TypeName(std::type_index(*type)) : std::string("unknown exception");
}

}  // namespace

void Injectable::DeclareDependencies(DependencySink& d) { d.reachedRoot_ = true; }

AnyObject DependencySink::Resolve(std::string_view property, std::type_index type,
                                  std::optional<std::string_view> name) {
  BuildUpStack::SetPropertyName(property);
  // Injectable is polymorphic, so typeid yields the object's concrete class; the text is built
  // only on failure.
  const auto where = [&] { return engine::TypeName(std::type_index(typeid(object_))) + "." + std::string(property); };
  try {
    return container_.Resolve(type, name ? std::optional<std::string>(*name) : std::nullopt);
  } catch (const ContainerException& e) {
    engine::Log::Error(std::string(e.what()) + " for " + where());
  } catch (abi::__forced_unwind&) {
    // Thread cancellation unwinds through this type; if catch (...) swallowed it, the runtime
    // would abort the process.
    throw;
  } catch (const std::exception& e) {
    // No stack trace survives the throw portably; the exception's type is the best pointer we keep.
    engine::Log::Error(std::string(e.what()) + " while resolving " + where() + " " + CurrentExceptionTypeName());
  } catch (...) {
    engine::Log::Error("Unknown exception while resolving " + where() + " " + CurrentExceptionTypeName());
  }
  return AnyObject{nullptr, type};
}

}  // namespace core::di
