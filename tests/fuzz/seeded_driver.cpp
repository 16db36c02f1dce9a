// The main the sanitizer build links each fuzz target with, so that `make test` tries every target without a
// second, clang-built tree: every seed, then a fixed number of mutations drawn from a seeded generator. It
// has no coverage feedback: finding new paths is `make fuzz`'s work; this run keeps what was found found.
//
//   <name>_seeded [--runs N] [--seed S] [--dict FILE] [--max-len BYTES] [--artifacts DIR] SEED_DIR_OR_FILE...
//
// An input that makes a target crash is written to DIR (default: the working folder) as crash-<hash>
// before the process dies, and the run's exit code is the crash's; a clean run exits 0.

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*callback)());

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Options {
  long runs = 0;
  std::uint32_t seed = 1;
  // 0: the longest seed's length and a little more, as libFuzzer would choose.
  std::size_t maxLength = 0;
  std::filesystem::path dictionary;
  std::filesystem::path artifacts = ".";
  std::vector<std::filesystem::path> seeds;
};

// The input under test, kept where a dying process can still write it out.
Bytes g_current;
char g_artifact[4096];

void WriteCurrentInput() {
  std::uint64_t hash = 1469598103934665603ull;
  for (std::uint8_t byte : g_current) hash = (hash ^ byte) * 1099511628211ull;
  char name[sizeof(g_artifact) + 32];
  std::snprintf(name, sizeof name, "%s/crash-%016llx", g_artifact, static_cast<unsigned long long>(hash));
  if (FILE* file = std::fopen(name, "wb")) {
    std::fwrite(g_current.data(), 1, g_current.size(), file);
    std::fclose(file);
    std::fprintf(stderr, "seeded driver: the crashing input is %s\n", name);
  }
}

void OnFatalSignal(int signal) {
  WriteCurrentInput();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

bool ReadFile(const std::filesystem::path& path, Bytes& out) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  out.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return true;
}

// A libFuzzer dictionary: one quoted token per line, optionally named (`name="token"`), with \\, \" and \xNN
// escapes; '#' starts a comment line.
std::optional<std::vector<Bytes>> ReadDictionary(const std::filesystem::path& path) {
  std::ifstream file(path);
  if (!file) return std::nullopt;
  std::vector<Bytes> tokens;
  std::string line;
  while (std::getline(file, line)) {
    const auto open = line.find('"');
    const auto close = line.rfind('"');
    if (line.empty() || line[0] == '#' || open == std::string::npos || close <= open) continue;
    Bytes token;
    for (std::size_t i = open + 1; i < close; ++i) {
      if (line[i] != '\\' || i + 1 >= close) {
        token.push_back(static_cast<std::uint8_t>(line[i]));
      } else if (line[i + 1] == 'x' && i + 3 < close) {
        token.push_back(static_cast<std::uint8_t>(std::stoi(line.substr(i + 2, 2), nullptr, 16)));
        i += 3;
      } else {
        token.push_back(static_cast<std::uint8_t>(line[++i]));
      }
    }
    if (!token.empty()) tokens.push_back(std::move(token));
  }
  return tokens;
}

class Mutator {
 public:
  Mutator(std::uint32_t seed, std::vector<Bytes> dictionary, const std::vector<Bytes>& seeds, std::size_t maxLength)
      : random_(seed), dictionary_(std::move(dictionary)), seeds_(seeds), maxLength_(maxLength) {}

  // One to four small edits of a seed, the kinds a decoder's bounds checks trip over.
  Bytes Next() {
    Bytes input = seeds_.empty() ? Bytes{} : seeds_[Below(seeds_.size())];
    for (std::size_t edits = 1 + Below(4); edits > 0; --edits) Edit(input);
    if (input.size() > maxLength_) input.resize(maxLength_);
    return input;
  }

 private:
  std::size_t Below(std::size_t bound) { return bound == 0 ? 0 : random_() % bound; }
  std::uint8_t AnyByte() { return static_cast<std::uint8_t>(random_()); }

  void Edit(Bytes& input) {
    const std::size_t at = Below(input.size() + 1);
    switch (Below(9)) {
      case 0:  // flip one bit
        if (!input.empty()) input[Below(input.size())] ^= static_cast<std::uint8_t>(1u << Below(8));
        break;
      case 1:  // set one byte, often to a value at a type's edge
        if (!input.empty()) {
          static constexpr std::uint8_t kEdges[] = {0, 1, 0x7f, 0x80, 0xff, '0', '9', '-', '"', '{', '}'};
          input[Below(input.size())] = Below(2) ? kEdges[Below(std::size(kEdges))] : AnyByte();
        }
        break;
      case 2:  // insert a few bytes
        input.insert(input.begin() + at, 1 + Below(4), AnyByte());
        break;
      case 3:  // erase a range
        if (!input.empty()) {
          const std::size_t from = Below(input.size());
          input.erase(input.begin() + from, input.begin() + from + 1 + Below(input.size() - from));
        }
        break;
      case 4:  // repeat a range
        if (!input.empty()) {
          const std::size_t from = Below(input.size());
          const Bytes range(input.begin() + from, input.begin() + from + 1 + Below(std::min<std::size_t>(
                                                                                   input.size() - from, 64)));
          input.insert(input.begin() + Below(input.size() + 1), range.begin(), range.end());
        }
        break;
      case 5:  // cut the end off
        input.resize(Below(input.size() + 1));
        break;
      case 6:  // insert a token of the format
      case 7:  // or write one over what is there
        if (!dictionary_.empty()) {
          const Bytes& token = dictionary_[Below(dictionary_.size())];
          if (Below(2)) {
            input.insert(input.begin() + at, token.begin(), token.end());
          } else {
            input.resize(std::max(input.size(), at + token.size()));
            std::copy(token.begin(), token.end(), input.begin() + at);
          }
        }
        break;
      default:  // splice the tail of another seed in
        if (!seeds_.empty()) {
          const Bytes& other = seeds_[Below(seeds_.size())];
          const std::size_t from = Below(other.size() + 1);
          input.resize(at);
          input.insert(input.end(), other.begin() + from, other.end());
        }
        break;
    }
  }

  std::mt19937 random_;
  std::vector<Bytes> dictionary_;
  const std::vector<Bytes>& seeds_;
  std::size_t maxLength_;
};

int Usage() {
  std::fprintf(stderr,
               "usage: <name>_seeded [--runs N] [--seed S] [--dict FILE] [--max-len BYTES] [--artifacts DIR] "
               "SEED_DIR_OR_FILE...\n");
  return 2;
}

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const bool hasValue = i + 1 < argc;
    try {
      if (argument == "--runs" && hasValue) {
        options.runs = std::stol(argv[++i]);
      } else if (argument == "--seed" && hasValue) {
        options.seed = static_cast<std::uint32_t>(std::stoul(argv[++i]));
      } else if (argument == "--max-len" && hasValue) {
        options.maxLength = std::stoul(argv[++i]);
      } else if (argument == "--dict" && hasValue) {
        options.dictionary = argv[++i];
      } else if (argument == "--artifacts" && hasValue) {
        options.artifacts = argv[++i];
      } else if (argument.starts_with("--")) {
        return std::nullopt;
      } else {
        options.seeds.emplace_back(argument);
      }
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  if (options.runs < 0 || options.seeds.empty()) return std::nullopt;
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) return Usage();
  std::snprintf(g_artifact, sizeof g_artifact, "%s", options->artifacts.c_str());

  std::vector<Bytes> seeds;
  for (const auto& path : options->seeds) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(path, error)) {
      for (const auto& entry : std::filesystem::directory_iterator(path, error))
        if (entry.is_regular_file()) files.push_back(entry.path());
      std::sort(files.begin(), files.end());  // the same order on every machine, so a run repeats
    } else {
      files.push_back(path);
    }
    for (const auto& file : files) {
      Bytes content;
      if (!ReadFile(file, content)) {
        std::fprintf(stderr, "seeded driver: can't read %s\n", file.c_str());
        return 2;
      }
      seeds.push_back(std::move(content));
    }
  }
  std::vector<Bytes> dictionary;
  if (!options->dictionary.empty()) {
    auto tokens = ReadDictionary(options->dictionary);
    if (!tokens) {
      std::fprintf(stderr, "seeded driver: can't read the dictionary %s\n", options->dictionary.c_str());
      return 2;
    }
    dictionary = std::move(*tokens);
  }

  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(WriteCurrentInput);
  for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(signal, OnFatalSignal);
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);

  const auto run = [](Bytes input) {
    g_current = std::move(input);
    // A copy of exactly the input's size, so reading one byte past it is an overflow the sanitizer sees.
    std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[std::max<std::size_t>(g_current.size(), 1)]);
    std::copy(g_current.begin(), g_current.end(), exact.get());
    LLVMFuzzerTestOneInput(exact.get(), g_current.size());
  };
  for (const Bytes& seed : seeds) run(seed);
  std::size_t maxLength = options->maxLength;
  if (maxLength == 0)
    for (const Bytes& seed : seeds) maxLength = std::max(maxLength, seed.size() + 64);
  Mutator mutator(options->seed, std::move(dictionary), seeds, maxLength);
  for (long i = 0; i < options->runs; ++i) run(mutator.Next());
  std::fprintf(stderr, "seeded driver: %zu seeds and %ld mutations (seed %u) ran clean\n", seeds.size(),
               options->runs, options->seed);
  return 0;
}
