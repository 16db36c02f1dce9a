#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// File helpers over std::filesystem, with the engine's error reporting: a missing file is a quiet absent,
// any other failure is logged at error level with the path and the system's reason.
class FileSystem {
 public:
  // The folder for everything the game keeps between runs. The program sets it (--data-dir); until then it
  // is DefaultPersistentDataPath(). The folder is not created here.
  static std::filesystem::path PersistentDataPath();
  static void SetPersistentDataPath(std::filesystem::path path);
  // $XDG_DATA_HOME/glimmerhold when that variable holds an absolute path, else ~/.local/share/glimmerhold.
  static std::filesystem::path DefaultPersistentDataPath();

  static bool Exists(const std::filesystem::path& path);
  static bool IsFile(const std::filesystem::path& path);
  static bool IsDirectory(const std::filesystem::path& path);
  // Creates the folder and its missing parents; true when the folder exists afterwards.
  static bool CreateDirectories(const std::filesystem::path& path);

  static std::optional<std::string> ReadAllText(const std::filesystem::path& path);
  static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::filesystem::path& path);

  // Replaces the file so that a crash at any moment leaves either the old or the new content (see
  // AtomicFileWriter). False, with an error logged, when the new content could not be put in place.
  static bool WriteAtomic(const std::filesystem::path& path, std::string_view content);

  // Operations confined to the persistent data folder: a path (built with SafeJoin from outside names) that
  // does not lie inside PersistentDataPath(), symbolic links resolved, is refused with an error line.
  // The names of the regular files directly in the folder, sorted by byte order so that "the first matching
  // file" is the same on every run; empty for a missing folder.
  static std::vector<std::string> List(const std::filesystem::path& dir);
  // Renames a file, replacing one at the destination; false (logged) on failure or refusal.
  static bool Move(const std::filesystem::path& from, const std::filesystem::path& to);
  // Removes a file; true when it was removed, false quietly when it did not exist, false logged otherwise.
  static bool Delete(const std::filesystem::path& path);
  // Whether the path lies inside the persistent data folder (the folder itself included).
  static bool IsInsidePersistentFolder(const std::filesystem::path& path);

  // root joined with a relative path taken from outside input. "/" and "\" both separate; empty and "."
  // segments are dropped. Refuses (absent, with the reason in *why) an absolute path, a drive prefix,
  // a ".." segment and a NUL byte. An empty relative path gives root itself.
  static std::optional<std::filesystem::path> SafeJoin(const std::filesystem::path& root,
                                                       std::string_view relative, std::string* why = nullptr);

  // The text in single quotes with control bytes shown as \xNN, for log lines about names and paths.
  static std::string Quote(std::string_view text);
};

// Writes a file beside its target and puts it in place in one rename: the content goes to a temporary file
// in the target's folder, is flushed to the disk (fsync), then renamed over the target, and the folder is
// flushed too. Until Commit() the target is untouched; a writer dropped without Commit() removes its
// temporary file.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(std::filesystem::path target);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // False once any step has failed; the failure has been logged.
  bool IsGood() const { return fd_ >= 0; }
  bool Write(std::string_view data);
  bool Commit();

  const std::filesystem::path& TemporaryPath() const { return temporary_; }

 private:
  void Fail(const char* step);

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
};

}  // namespace engine
