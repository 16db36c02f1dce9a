#include "core/xml_utils.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/errors.h"
#include "engine/log.h"

namespace core {
namespace {

bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
         name.find("..") == std::string::npos;
}

[[noreturn]] void ThrowWriteError(const std::string& what, const std::string& file, int error) {
  throw std::runtime_error("Can't write \"" + file + "\": " + what + ": " + std::strerror(error));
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
  if (!IsPlainFileName(filename)) {
    engine::Log::Error("[XmlUtils] File name \"" + filename + "\" must be a plain name inside \"" + path + "\"");
    return nullptr;
  }
  std::error_code error;
  std::string file = FilePath(path, filename);
  if (!std::filesystem::is_directory(path, error) || !std::filesystem::is_regular_file(file, error)) return missing();
  auto stream = std::make_unique<std::ifstream>(file, std::ios::binary);
  if (!*stream) return missing();
  return stream;
}

void XmlUtils::WriteFileAtomically(const std::string& file, const std::string& content) {
  std::filesystem::path target(file);
  std::filesystem::path folder = target.parent_path();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) ThrowWriteError("can't create the folder", file, error.value());

  std::string tempName = ".";
  tempName += target.filename().string();
  tempName += ".XXXXXX";
  std::string pattern = (folder / tempName).string();
  std::vector<char> temp(pattern.begin(), pattern.end());
  temp.push_back('\0');
  int fd = ::mkstemp(temp.data());
  if (fd < 0) ThrowWriteError("can't create a temporary file", file, errno);
  auto fail = [&](const char* what) {
    int saved = errno;
    ::close(fd);
    ::unlink(temp.data());
    ThrowWriteError(what, file, saved);
  };
  for (std::size_t written = 0; written < content.size();) {
    ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("write failed");
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) fail("flush failed");
  if (::close(fd) != 0) {
    int saved = errno;
    ::unlink(temp.data());
    ThrowWriteError("close failed", file, saved);
  }
  if (::rename(temp.data(), file.c_str()) != 0) {
    int saved = errno;
    ::unlink(temp.data());
    ThrowWriteError("rename failed", file, saved);
  }
  // Make the rename itself durable.
  int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace core
