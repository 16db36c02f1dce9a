#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include <pugixml.hpp>

#include "engine/type_name.h"
#include "core/xml_utils.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace toolkit {

class BaseAnimationController;

// Reads and writes the animation settings documents: one record (a core::XmlSerializable type) per XML file,
// its root element named after the record type, UTF-8 with a byte-order mark and an XML declaration,
// indented by two spaces, without namespace declarations.
class AnimationXMLSerializer {
 public:
  AnimationXMLSerializer() = delete;

  static constexpr std::string_view PathToControllerBackups = "/Resources/SavedSettings/CharControllers";
  static constexpr std::string_view XmlPostfix = ".xml";

  // Writes "<path>/<filename>.xml" (making the folder when needed), replacing the file atomically. False,
  // with the reason in the log, when it could not be written; a file name that is not a plain name throws
  // core::ArgumentError.
  template <core::XmlSerializable T>
  static bool SaveFile(const std::string& path, const std::string& filename, const T& obj) {
    const std::string file = core::XmlUtils::FilePath(path, filename);
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = document.append_child(RootName<T>().c_str());
    obj.WriteXml(root);
    std::ostringstream text;
    document.save(text, "  ", pugi::format_default | pugi::format_write_bom, pugi::encoding_utf8);
    return engine::FileSystem::CreateDirectories(path) && engine::FileSystem::WriteAtomic(file, text.str());
  }

  // The record in "<path>/<filename>.xml"; none when the folder or the file does not exist. A file that does
  // not hold a T throws std::runtime_error.
  template <core::XmlSerializable T>
  static std::optional<T> LoadFile(const std::string& path, const std::string& filename) {
    const std::string file = core::XmlUtils::FilePath(path, filename);
    if (!engine::FileSystem::IsDirectory(path) || !engine::FileSystem::IsFile(file)) return std::nullopt;
    auto text = engine::FileSystem::ReadAllText(file);
    if (!text) return std::nullopt;
    return core::XmlUtils::ReadFromStream<T>(std::make_unique<std::istringstream>(std::move(*text)));
  }

  // The packaged record named path (without its leading "/Resources/") + "/" + filename. A missing resource
  // is a warning and gives none; so is, as an error, a document that cannot be read as a T.
  template <core::XmlSerializable T>
  static std::optional<T> LoadFromResources(std::string_view path, const std::string& filename) {
    const std::string resource = ResourceName(path, filename);
    auto text = engine::Resources::LoadText(resource);
    if (!text) {
      engine::Log::Warning("Couldn't find file \"" + filename + "\" at \"" + resource + std::string(XmlPostfix) + "\"!");
      return std::nullopt;
    }
    try {
      return core::XmlUtils::ReadFromStream<T>(std::make_unique<std::istringstream>(std::move(*text)));
    } catch (const std::exception& e) {
      engine::Log::Error("[AnimationXMLSerializer] Couldn't read \"" + resource + std::string(XmlPostfix) +
                         "\": " + e.what());
      return std::nullopt;
    }
  }

  // Editing tools only; nothing in the game build.
  template <class T>
  static void BackupSettings(const T& /*obj*/, const std::optional<std::string>& /*name*/) {}

  // For an animation event controller: replaces its events from the packaged settings of its template
  // (name, else the template name of its node: the node name cut before "(Clone)"). Other types: nothing.
  template <class T>
  static void RestoreSettings(T& obj, const std::optional<std::string>& name) {
    if constexpr (std::is_same_v<T, BaseAnimationController>) RestoreControllerSettings(obj, name);
  }

  // path without its first 11 characters (the length of "/Resources/"), "/", filename.
  static std::string ResourceName(std::string_view path, std::string_view filename);

 private:
  template <class T>
  static const std::string& RootName() {
    static const std::string name(engine::SimpleTypeName(engine::TypeName<T>()));
    return name;
  }
  static void RestoreControllerSettings(BaseAnimationController& controller, const std::optional<std::string>& name);
};

}  // namespace toolkit
