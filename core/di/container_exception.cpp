/*
 * Constructs the container's error; only the constructor taking an inner exception sets one, so
 * InnerException is null after the others.
 */
#include "core/di/container_exception.h"

namespace core::di {

ContainerException::ContainerException() : std::runtime_error("Container error") {}
ContainerException::ContainerException(const std::string& message) : std::runtime_error(message) {}
ContainerException::ContainerException(const std::string& message, std::exception_ptr inner)
    : std::runtime_error(message), inner_(std::move(inner)) {}

}  // namespace core::di
