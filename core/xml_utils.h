#pragma once

#include <istream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "engine/type_name.h"

namespace core {

// A type that writes itself into an XML element and reads itself back.
template <class T>
concept XmlSerializable = std::default_initializable<T> && requires(T& value, const T& constValue,
                                                                    pugi::xml_node& node, const pugi::xml_node& in) {
  constValue.WriteXml(node);
  value.ReadXml(in);
};

// Saves and loads one object as an XML file "<path>/<filename>.xml" whose root element is named after its
// type. The file name must be a plain name (no separators, no "..", not empty), so the file always lies in
// the folder it was given.
class XmlUtils {
 public:
  XmlUtils() = delete;

  static constexpr std::string_view XmlPostfix = ".xml";

  // Creates `path` when missing and replaces the file atomically (a failed write leaves the old file). A bad
  // file name is an ArgumentError; a write failure throws std::runtime_error.
  template <XmlSerializable T>
  static void SaveFile(const std::string& path, const std::string& filename, const T& obj) {
    pugi::xml_document document;
    auto declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = document.append_child(RootName<T>().c_str());
    obj.WriteXml(root);
    std::ostringstream text;
    document.save(text, "  ");
    WriteFileAtomically(FilePath(path, filename), text.str());
  }

  // Absent, with the error "Couldn't find file "F.xml" at "P"!" in the log, when the folder or the file does
  // not exist; absent with an error line for a refused name. A file that does not hold a T throws
  // std::runtime_error.
  template <XmlSerializable T>
  static std::optional<T> LoadFile(const std::string& path, const std::string& filename) {
    auto stream = OpenForReading(path, filename);
    if (!stream) return std::nullopt;
    return ReadFromStream<T>(std::move(stream));
  }

  // Reads one T from the stream, which is closed afterwards, also on failure.
  template <XmlSerializable T>
  static T ReadFromStream(std::unique_ptr<std::istream> stream) {
    pugi::xml_document document;
    pugi::xml_parse_result result = document.load(*stream);
    stream.reset();
    if (!result) throw std::runtime_error(std::string("There is an error in the XML document: ") + result.description());
    pugi::xml_node root = document.document_element();
    if (RootName<T>() != root.name())
      throw std::runtime_error("<" + std::string(root.name()) + "> was not expected, <" + RootName<T>() + "> was.");
    T value;
    value.ReadXml(root);
    return value;
  }

  // "<path>/<filename>.xml"; ArgumentError when the file name is empty or holds '/', '\', ".." or NUL.
  static std::string FilePath(const std::string& path, const std::string& filename);

 private:
  template <class T>
  static const std::string& RootName() {
    static const std::string name(engine::SimpleTypeName(engine::TypeName<T>()));
    return name;
  }
  static std::unique_ptr<std::istream> OpenForReading(const std::string& path, const std::string& filename);
  static void WriteFileAtomically(const std::string& file, const std::string& content);
};

}  // namespace core
