/*
 * Builds the path of an XML file from a folder and a name, opens it for reading and replaces its
 * content. Both directions pass the same name check before touching the disk. Reading turns a bad
 * name or a missing file into a log line and null, while FilePath and writing throw.
 */
#include "core/xml_utils.h"

#include <filesystem>
#include <fstream>

#include "core/errors.h"
#include "engine/file_system.h"
#include "engine/log.h"

namespace core {
namespace {

bool IsPlainFileName(const std::string& name) {
  // The explicit length 3 keeps the NUL in the set; a plain C string would end before it. Any ".."
  // is refused, so "a..b" fails too.
  return !name.empty() && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
         name.find("..") == std::string::npos;
}

}  // namespace

std::string XmlUtils::FilePath(const std::string& path, const std::string& filename) {
  if (!IsPlainFileName(filename))
    throw ArgumentError("File name \"" + filename + "\" must be a plain name inside \"" + path + "\"");
  return path + "/" + filename + std::string(XmlPostfix);
}

std::unique_ptr<std::istream> XmlUtils::OpenForReading(const std::string& path, const std::string& filename) {
  std::string shown = filename + std::string(XmlPostfix);
  auto missing = [&] {
    engine::Log::Error("Couldn't find file \"" + shown + "\" at \"" + path + "\"!");
    return nullptr;
  };
  // Checked here first because FilePath would throw, and a load answers a bad name with null.
  if (!IsPlainFileName(filename)) {
    engine::Log::Error("[XmlUtils] File name \"" + filename + "\" must be a plain name inside \"" + path + "\"");
    return nullptr;
  }
  std::string file = FilePath(path, filename);
  if (!engine::FileSystem::IsDirectory(path) || !engine::FileSystem::IsFile(file)) return missing();
  auto stream = std::make_unique<std::ifstream>(file, std::ios::binary);
  if (!*stream) return missing();
  return stream;
}

void XmlUtils::WriteFileAtomically(const std::string& file, const std::string& content) {
  std::filesystem::path target(file);
  if (!engine::FileSystem::CreateDirectories(target.parent_path()) || !engine::FileSystem::WriteAtomic(target, content))
    throw std::runtime_error("Can't write \"" + file + "\"");
}

}  // namespace core
