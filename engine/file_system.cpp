/*
 * Gives the engine its file access on POSIX: locating the persistent data folder, reading whole
 * files, replacing files atomically, and listing, moving or deleting entries. Failures are
 * reported through the return value, with unexpected system errors also logged. List, Move and
 * Delete first check that their paths lie inside the persistent folder, whereas the read and write
 * calls accept any path. Writing goes through AtomicFileWriter, which fills a temporary file
 * beside the target and renames it over the target on Commit; without a successful Commit the
 * destructor removes the temporary.
 */
#include "engine/file_system.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// One shared slot, returned by reference so that the setter and the getter use the same object.
// While it is empty the default folder applies.
std::optional<fs::path>& PersistentDataOverride() {
  static std::optional<fs::path> path;
  return path;
}

void LogSystemError(const char* what, const fs::path& path, int error) {
  Log::Error(std::string("[FileSystem] ") + what + " " + FileSystem::Quote(path.string()) + ": " + std::strerror(error));
}

// Tries HOME, then the user database, then the temporary folder, so some path comes back even for
// a user with no home entry.
fs::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system states no limit; 16384 bytes are used then.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* result = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result && result->pw_dir)
    return result->pw_dir;
  return fs::temp_directory_path();
}

// Reads the whole file into any byte container; absent (quietly) when the file does not exist.
template <class Buffer>
std::optional<Buffer> ReadAll(const fs::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // ENOTDIR means that a parent in the path is a plain file, so the file can't exist and this
    // counts as absent too.
    if (errno != ENOENT && errno != ENOTDIR) LogSystemError("Can't open", path, errno);
    return std::nullopt;
  }
  Buffer content;
  char chunk[65536];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      // A signal interrupted the read before any data arrived; the same read is tried again.
      if (errno == EINTR) continue;
      LogSystemError("Can't read", path, errno);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    content.insert(content.end(), chunk, chunk + n);
  }
  ::close(fd);
  return content;
}

bool IsDriveSegment(std::string_view segment) {
  return segment.size() >= 2 && segment[1] == ':' &&
         ((segment[0] >= 'A' && segment[0] <= 'Z') || (segment[0] >= 'a' && segment[0] <= 'z'));
}

}  // namespace

fs::path FileSystem::PersistentDataPath() {
  if (auto& path = PersistentDataOverride()) return *path;
  return DefaultPersistentDataPath();
}

void FileSystem::SetPersistentDataPath(fs::path path) { PersistentDataOverride() = std::move(path); }

fs::path FileSystem::DefaultPersistentDataPath() {
  // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "glimmerhold";
  return HomeFolder() / ".local" / "share" / "glimmerhold";
}

bool FileSystem::Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

bool FileSystem::IsFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

bool FileSystem::IsDirectory(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

bool FileSystem::CreateDirectories(const fs::path& path) {
  std::error_code error;
  fs::create_directories(path, error);
  // create_directories also returns false when the folder already existed, so success is judged by
  // whether a directory is there now.
  if (IsDirectory(path)) return true;
  Log::Error("[FileSystem] Can't create directory " + FileSystem::Quote(path.string()) + ": " +
             (error ? error.message() : std::string("a file is in the way")));
  return false;
}

std::optional<std::string> FileSystem::ReadAllText(const fs::path& path) { return ReadAll<std::string>(path); }

std::optional<std::vector<std::uint8_t>> FileSystem::ReadAllBytes(const fs::path& path) {
  return ReadAll<std::vector<std::uint8_t>>(path);
}

bool FileSystem::WriteAtomic(const fs::path& path, std::string_view content) {
  AtomicFileWriter writer(path);
  // A failed write skips Commit, and the old target stays as it was.
  return writer.Write(content) && writer.Commit();
}

bool FileSystem::IsInsidePersistentFolder(const fs::path& path) {
  std::error_code error;
  // Both paths are made absolute, with links in their existing part and any ".." resolved, before
  // they are compared. If the root is /data/g, then /data/g/../x becomes /data/x and is outside.
  const fs::path root = fs::weakly_canonical(fs::absolute(PersistentDataPath(), error), error);
  if (error) return false;
  const fs::path target = fs::weakly_canonical(fs::absolute(path, error), error);
  if (error) return false;
  auto r = root.begin();
  auto t = target.begin();
  for (; r != root.end(); ++r, ++t) {
    // A trailing separator leaves an empty last element in the root.
    if (r->empty()) continue;
    // Comparing whole path elements keeps /data/g2 out of /data/g, which a text prefix test would
    // let in. The root itself counts as inside.
    if (t == target.end() || *r != *t) return false;
  }
  return true;
}

namespace {

bool RefuseOutsidePersistentFolder(const char* what, const fs::path& path) {
  if (FileSystem::IsInsidePersistentFolder(path)) return false;
  Log::Error(std::string("[FileSystem] Refused to ") + what + " " + FileSystem::Quote(path.string()) +
             ": outside the persistent data folder");
  return true;
}

}  // namespace

std::vector<std::string> FileSystem::List(const fs::path& dir) {
  std::vector<std::string> names;
  if (RefuseOutsidePersistentFolder("list", dir)) return names;
  std::error_code error;
  fs::directory_iterator it(dir, error);
  if (error) {
    // A folder that doesn't exist yet gives an empty list without a log entry.
    if (error != std::errc::no_such_file_or_directory) LogSystemError("Can't list", dir, error.value());
    return names;
  }
  for (const fs::directory_entry& entry : it) {
    std::error_code kind;
    if (entry.is_regular_file(kind)) names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no defined order; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

bool FileSystem::Move(const fs::path& from, const fs::path& to) {
  if (RefuseOutsidePersistentFolder("move", from) || RefuseOutsidePersistentFolder("move to", to)) return false;
  // rename replaces an existing file at the destination and fails across file systems, since it
  // doesn't copy.
  if (::rename(from.c_str(), to.c_str()) != 0) {
    LogSystemError("Can't move", from, errno);
    return false;
  }
  return true;
}

bool FileSystem::Delete(const fs::path& path) {
  if (RefuseOutsidePersistentFolder("delete", path)) return false;
  if (::unlink(path.c_str()) != 0) {
    // A file that is already gone returns false like other failures, but without a log entry.
    if (errno != ENOENT) LogSystemError("Can't delete", path, errno);
    return false;
  }
  return true;
}

// Works on the text alone and treats both slashes as separators on every platform. Empty and "."
// segments are dropped, so "a//./b" gives root/a/b and an empty string gives the root. A ".." is
// refused even where it would stay inside, as in "a/../b". The reason is stored only if why is not
// null.
std::optional<fs::path> FileSystem::SafeJoin(const fs::path& root, std::string_view relative, std::string* why) {
  auto refuse = [why](const char* reason) -> std::optional<fs::path> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (relative.find('\0') != std::string_view::npos) return refuse("it contains a NUL byte");
  if (!relative.empty() && (relative.front() == '/' || relative.front() == '\\')) return refuse("it is absolute");
  fs::path joined = root;
  bool first = true;
  std::size_t start = 0;
  while (start <= relative.size()) {
    std::size_t end = relative.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = relative.size();
    std::string_view segment = relative.substr(start, end - start);
    // A drive prefix counts only at the start: "C:x" is refused, "a/C:" is kept as an ordinary
    // name.
    if (first && IsDriveSegment(segment)) return refuse("it is absolute");
    if (segment == "..") return refuse("it has a \"..\" segment");
    if (!segment.empty() && segment != ".") joined /= std::string(segment);
    first = false;
    // Steps past the separator. After the last segment end equals the size, so start becomes size
    // + 1 and the loop ends.
    start = end + 1;
  }
  return joined;
}

std::string FileSystem::Quote(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '\'';
  // unsigned char keeps UTF-8 bytes from 0x80 up out of the control range; as signed values they
  // would be negative and get escaped. A newline becomes \x0A.
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '\'';
  return out;
}

AtomicFileWriter::AtomicFileWriter(fs::path target) : target_(std::move(target)) {
  fs::path folder = target_.parent_path();
  if (folder.empty()) folder = ".";
  std::string name = ".";
  name += target_.filename().string();
  name += ".tmp-XXXXXX";
  std::string pattern = (folder / name).string();
  // The temporary sits in the target's own folder because rename can't cross file systems.
  // mkostemp writes the chosen name into pattern, so it is stored only after success and the
  // destructor never unlinks a file that wasn't created.
  fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) {
    LogSystemError("Can't create a temporary file for", target_, errno);
    return;
  }
  temporary_ = pattern;
}

AtomicFileWriter::~AtomicFileWriter() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void AtomicFileWriter::Fail(const char* step) {
  // Logged before close, which may change errno. temporary_ stays set so that the destructor still
  // removes the partial file.
  LogSystemError(step, temporary_, errno);
  ::close(fd_);
  fd_ = -1;
}

bool AtomicFileWriter::Write(std::string_view data) {
  while (IsGood() && !data.empty()) {
    ssize_t n = ::write(fd_, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("Can't write");
      break;
    }
    // write may accept fewer bytes than asked; the rest goes out on the next pass.
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return IsGood();
}

bool AtomicFileWriter::Commit() {
  if (!IsGood()) return false;
  // The data must reach the disk before the rename, or a power loss could leave the target's name
  // on incomplete content.
  if (::fsync(fd_) != 0) {
    Fail("Can't flush");
    return false;
  }
  if (::close(fd_) != 0) {
    // The descriptor is given up even when close fails; closing it again could hit a number reused
    // elsewhere.
    fd_ = -1;
    LogSystemError("Can't close", temporary_, errno);
    return false;
  }
  fd_ = -1;
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    LogSystemError("Can't replace", target_, errno);
    return false;
  }
  // The temporary name no longer exists, so the destructor has nothing to unlink.
  temporary_.clear();
  // The rename itself is durable only once the folder's entry list reaches the disk.
  fs::path folder = target_.parent_path();
  if (folder.empty()) folder = ".";
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The target is already replaced, so failing to open or flush the folder doesn't change the
  // result.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace engine
