// The XML settings reader: an animation settings document read as its record, written back and read again.
// A document that is not such a record is refused with std::runtime_error only; a record read from any
// document writes a text that reads back to the same text.

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include <pugixml.hpp>

#include "core/xml_utils.h"
#include "fuzz/fuzz_support.h"
#include "toolkit/animation/character_animation_controller_xml_proxy.h"

namespace {

using Settings = toolkit::CharacterAnimationControllerXmlProxy;

std::string Write(const Settings& settings) {
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("CharacterAnimationControllerXmlProxy");
  settings.WriteXml(root);
  std::ostringstream text;
  document.save(text, "  ");
  return text.str();
}

Settings Read(const std::string& text) {
  return core::XmlUtils::ReadFromStream<Settings>(std::make_unique<std::istringstream>(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Sandbox();
  Settings settings;
  try {
    settings = Read(std::string(fuzz::AsText(data, size)));
  } catch (const std::runtime_error&) {
    return 0;
  }
  const std::string written = Write(settings);
  try {
    if (Write(Read(written)) != written) fuzz::Fail("written settings change when read and written again", written);
  } catch (const std::runtime_error& e) {
    fuzz::Fail("written settings do not read again", e.what());
  }
  return 0;
}
