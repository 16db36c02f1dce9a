/*
 * Creates a uniquely named directory on construction and deletes its whole tree on destruction.
 */
#include "engine/temp_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

namespace engine {

TempFolder::TempFolder(std::string_view prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  // mkdtemp replaces the X's inside the buffer, so the final name is known only afterwards.
  if (!::mkdtemp(pattern.data()))
    throw std::runtime_error("Can't create a temporary folder '" + pattern + "': " + std::strerror(errno));
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // The error_code overload reports failure without throwing a filesystem error out of the
  // destructor.
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

}  // namespace engine
