/*
 * Loads a whole text resource into memory and hands it out as an input stream, in a throwing and a
 * null-returning form.
 */
#include "toolkit/resource_reader.h"

#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/resources.h"

namespace toolkit {

std::unique_ptr<std::istream> ResourceReader::OpenFile(std::string_view filename) {
  // A virtual call, so a subclass that overrides TryOpenFile changes this method too.
  auto reader = TryOpenFile(filename);
  if (!reader) throw std::runtime_error("Text Asset didn't load properly! " + std::string(filename));
  return reader;
}

std::unique_ptr<std::istream> ResourceReader::TryOpenFile(std::string_view filename) {
  auto text = engine::Resources::LoadText(filename);
  if (!text) return nullptr;
  return std::make_unique<std::istringstream>(std::move(*text));
}

}  // namespace toolkit
