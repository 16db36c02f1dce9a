// The real program killed again and again on a data folder: at seeded random moments of the start road,
// of the switch to the first location or of the quit save (a SIGTERM, then a SIGKILL a few milliseconds
// later). After every kill the store is whole, the next start finds the progress, and a value planted in the
// save before the first kill is still there.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/state/json_utils.h"
#include "app/state/save_controller.h"
#include "engine/preferences.h"
#include "engine/temp_folder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFreshProfile = "!!! USING FRESH PROFILE !!!";
constexpr const char* kSwitchStarted = "[SceneManager] OnTeleportStarted";
constexpr const char* kSwitchComplete = "[SceneManager] OnTeleportComplete";
constexpr int kPlanted = 4242;

// One run of the program on the data folder, its log read line by line from a pipe.
class ProgramProcess {
 public:
  explicit ProgramProcess(const fs::path& dataDir) {
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    const std::string assets = std::string(GLIMMER_SOURCE_DIR) + "/assets";
    const std::string data = dataDir.string();
    // A stepped clock with long steps: the start road and the switch take few frames.
    std::vector<const char*> argv = {GLIMMER_PROGRAM, "--assets", assets.c_str(), "--data-dir", data.c_str(),
                                     "--fixed-dt", "0.25", nullptr};
    // A killed run reports no leaks anyway; checking them at a quit only makes each round slower.
    std::vector<const char*> env;
    for (char** entry = environ; *entry; ++entry)
      if (!std::string_view(*entry).starts_with("ASAN_OPTIONS=")) env.push_back(*entry);
    env.push_back("ASAN_OPTIONS=detect_leaks=0");
    env.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(pipe[1], STDERR_FILENO);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, STDOUT_FILENO);
      ::execve(argv[0], const_cast<char* const*>(argv.data()), const_cast<char* const*>(env.data()));
      ::_exit(127);
    }
    ::close(pipe[1]);
    fd_ = pipe[0];
    if (pid_ < 0) throw std::runtime_error("no fork");
  }
  ~ProgramProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      Wait();
    }
    ::close(fd_);
  }

  // The next log line; false at the end of the log or when none came for a long while.
  bool NextLine(std::string& line) {
    for (;;) {
      if (const auto end = buffer_.find('\n'); end != std::string::npos) {
        line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        lines_.push_back(line);
        return true;
      }
      pollfd ready{fd_, POLLIN, 0};
      if (::poll(&ready, 1, 60000) <= 0) return false;
      char chunk[4096];
      const ssize_t got = ::read(fd_, chunk, sizeof chunk);
      if (got <= 0) return false;
      buffer_.append(chunk, static_cast<std::size_t>(got));
    }
  }
  // Reads up to and including the first line that holds `part`; false when the log ended first.
  bool ReadUntil(std::string_view part) {
    std::string line;
    while (NextLine(line))
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  // Reads up to line `count`, or up to the first line that holds `stop` if that comes first: a later run
  // logs fewer lines than the first one did (no fresh profile to make), so the end of a phase bounds it.
  bool ReadUpTo(std::size_t count, std::string_view stop) {
    std::string line;
    while (lines_.size() < count) {
      if (!NextLine(line)) return false;
      if (line.find(stop) != std::string::npos) return true;
    }
    return true;
  }
  void Signal(int signal) { ::kill(pid_, signal); }
  // Reads the rest of the log and reaps the process.
  void Finish() {
    std::string line;
    while (NextLine(line)) {
    }
    Wait();
  }
  bool Logged(std::string_view part) const {
    for (const auto& line : lines_)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  std::size_t LineCount() const { return lines_.size(); }

 private:
  void Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  std::string buffer_;
  std::vector<std::string> lines_;
};

std::string IntegrityCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string verdict = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW)
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    sqlite3_finalize(check);
  }
  sqlite3_close(db);
  return verdict;
}

// The stored game state's planted member, or -1 when the state is missing or unreadable.
int PlantedValue(const fs::path& file) {
  engine::Preferences store(file);
  const auto tree = JsonUtils::Parse(store.GetString(SaveController::kGameStateKey));
  if (!tree || !tree->is_object()) return -1;
  const auto member = tree->find("HighestLeagueBorder");
  return member != tree->end() && member->is_number_integer() ? member->get<int>() : -1;
}

// Where a round's kill lands.
enum class KillPhase {
  StartRoad,  // scenes, the save controller's load, the composition root
  Switch,     // the switch to the first location: two saves, the unload and the load
  QuitSave,   // the save on a SIGTERM
};

struct KillCase {
  KillPhase phase;
  const char* name;
  unsigned seed;
};

// The test's name shows the phase, not the bytes of the case.
void PrintTo(const KillCase& kill, std::ostream* out) { *out << kill.name; }

// One data folder per phase, so the three phases run side by side; 34 rounds each.
class ProgramKillTest : public ::testing::TestWithParam<KillCase> {};

TEST_P(ProgramKillTest, AProgramKilledAtAnyMomentKeepsTheSavedProgress) {
  const KillCase kill = GetParam();
  engine::TempFolder data("glimmerhold-kill");
  const fs::path store = data / engine::Preferences::kFileName;

  // A first run reaches the location, quits and saves; its log shows where the phases lie.
  std::size_t switchStartLine = 0, switchCompleteLine = 0;
  {
    ProgramProcess first(data.Path());
    ASSERT_TRUE(first.ReadUntil(kSwitchStarted));
    switchStartLine = first.LineCount();
    ASSERT_TRUE(first.ReadUntil(kSwitchComplete));
    switchCompleteLine = first.LineCount();
    first.Signal(SIGTERM);
    first.Finish();
  }
  {
    engine::Preferences prefs(store);
    auto tree = JsonUtils::Parse(prefs.GetString(SaveController::kGameStateKey));
    ASSERT_TRUE(tree && tree->is_object()) << "the first run saved";
    (*tree)["HighestLeagueBorder"] = kPlanted;
    prefs.SetString(SaveController::kGameStateKey, JsonUtils::Dump(*tree));
    ASSERT_TRUE(prefs.Save());
  }

  std::mt19937 random(kill.seed);
  for (int round = 0; round < 34; ++round) {
    const auto extra = std::chrono::microseconds(random() % 3000);
    ProgramProcess run(data.Path());
    bool reached = true;
    switch (kill.phase) {
      case KillPhase::StartRoad:
        reached = run.ReadUpTo(1 + random() % switchStartLine, kSwitchStarted);
        break;
      case KillPhase::Switch: {
        const std::size_t into = random() % (switchCompleteLine - switchStartLine + 1);
        reached = run.ReadUntil(kSwitchStarted) && run.ReadUpTo(run.LineCount() + into, kSwitchComplete);
        break;
      }
      case KillPhase::QuitSave:
        reached = run.ReadUntil(kSwitchComplete);
        run.Signal(SIGTERM);
        break;
    }
    ASSERT_TRUE(reached) << "round " << round << ": the log ended early";
    // The one wait on the wall clock in the tests, and the point of this one: a random moment, a few
    // milliseconds at most after the log line, so that the kill lands inside the step that line began.
    std::this_thread::sleep_for(extra);
    run.Signal(SIGKILL);
    run.Finish();

    EXPECT_FALSE(run.Logged(kFreshProfile)) << "round " << round << ": the start found no progress";
    ASSERT_EQ(IntegrityCheck(store), "ok") << "round " << round;
    ASSERT_EQ(PlantedValue(store), kPlanted) << "round " << round;
  }
  ProgramProcess last(data.Path());
  ASSERT_TRUE(last.ReadUntil(kSwitchComplete));
  last.Signal(SIGTERM);
  last.Finish();
  EXPECT_FALSE(last.Logged(kFreshProfile));
  EXPECT_EQ(PlantedValue(store), kPlanted);
}

INSTANTIATE_TEST_SUITE_P(Phases, ProgramKillTest,
                         ::testing::Values(KillCase{KillPhase::StartRoad, "StartRoad", 20240501},
                                           KillCase{KillPhase::Switch, "Switch", 20240502},
                                           KillCase{KillPhase::QuitSave, "QuitSave", 20240503}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
