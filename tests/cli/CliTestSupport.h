#pragma once
// Runs the batch program as a user would, inside a folder of the test's own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace clitest {

struct CliResult {
  int exit = -1;
  std::string out;
  std::string err;
};

inline std::string Fixture(const std::string& name) { return std::string(KORVELAN_FIXTURES) + "/cover/" + name; }

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A folder made for one test (mkdtemp) and removed with everything in it afterwards.
class TestFolder {
 public:
  TestFolder() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/korvelan-cli-XXXXXX";
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TestFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  std::string Path(const std::string& name) const { return path_ + "/" + name; }
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
    return Path(name);
  }
  // The names in the folder, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string path_;
};

// Runs korvelan-cli with the arguments (a shell word list); standard error is
// caught in a file of the folder.
inline CliResult RunCli(const TestFolder& folder, const std::string& arguments) {
  const std::string errFile = folder.Path(".stderr");
  const std::string command = std::string(KORVELAN_CLI) + " " + arguments + " 2>" + errFile;
  CliResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
  const int status = pclose(pipe);
  result.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.err = ReadText(errFile);
  std::remove(errFile.c_str());
  return result;
}

// How the child that runs the batch program is set up before it starts.
struct ChildSetup {
  std::string out;          // file that takes standard output (appended to); empty: standard output closed
  long fileSizeLimit = -1;  // bytes any file may grow to (setrlimit), -1: no limit
};

// Runs korvelan-cli with the arguments, each one word as given, with standard
// output as the setup says and standard error caught in a file of the folder.
inline CliResult RunCliWith(const TestFolder& folder, const std::vector<std::string>& arguments,
                            const ChildSetup& setup) {
  std::vector<std::string> words = {KORVELAN_CLI};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const std::string errFile = folder.Path(".stderr");
  CliResult result;
  const pid_t child = ::fork();
  if (child < 0) return result;
  if (child == 0) {
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(err, 2);
    ::close(err);
    if (setup.out.empty()) {
      ::close(1);
    } else {
      const int out = ::open(setup.out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
      ::dup2(out, 1);
      ::close(out);
    }
    if (setup.fileSizeLimit >= 0) {
      const rlimit limit{static_cast<rlim_t>(setup.fileSizeLimit), static_cast<rlim_t>(setup.fileSizeLimit)};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  result.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.err = ReadText(errFile);
  std::remove(errFile.c_str());
  if (!setup.out.empty()) result.out = ReadText(setup.out);
  return result;
}

// The outcome of a run interrupted as a user would with Ctrl-C.
struct InterruptedRun {
  bool interrupted = false;  // the awaited text came and the interrupt was sent
  bool exited = false;       // the program ended by itself (with `exit`)
  int exit = -1;
  std::string err;
};

// Runs korvelan-cli (standard output into a file of the folder) and, once standard error holds a
// whole line after `awaited`, sends SIGINT twice a moment apart, as timeout(1)
// signals a command and then its process group: one request delivered twice. A
// program still running five minutes on is killed.
inline InterruptedRun RunCliInterrupted(const TestFolder& folder, const std::vector<std::string>& arguments,
                                        const std::string& awaited) {
  const std::string outFile = folder.Path(".stdout");
  std::vector<std::string> words = {KORVELAN_CLI};
  words.insert(words.end(), arguments.begin(), arguments.end());
  InterruptedRun run;
  int errPipe[2];
  if (::pipe(errPipe) != 0) return run;
  const pid_t child = ::fork();
  if (child < 0) return run;
  if (child == 0) {
    ::dup2(errPipe[1], 2);
    ::close(errPipe[0]);
    const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(out, 1);
    ::close(out);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(errPipe[1]);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(5);
  while (std::chrono::steady_clock::now() < giveUp) {
    pollfd wait{errPipe[0], POLLIN, 0};
    if (::poll(&wait, 1, 1000) <= 0) continue;
    char buffer[4096];
    const ssize_t n = ::read(errPipe[0], buffer, sizeof buffer);
    if (n <= 0) break;
    run.err.append(buffer, static_cast<size_t>(n));
    const size_t at = run.err.find(awaited);
    if (!run.interrupted && at != std::string::npos && run.err.find('\n', at) != std::string::npos) {
      ::kill(child, SIGINT);
      ::usleep(1000);
      ::kill(child, SIGINT);
      run.interrupted = true;
    }
  }
  if (std::chrono::steady_clock::now() >= giveUp) ::kill(child, SIGKILL);
  ::close(errPipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  run.exited = WIFEXITED(status);
  run.exit = run.exited ? WEXITSTATUS(status) : -1;
  std::remove(outFile.c_str());
  return run;
}

// The words of a shell-free argument text (no quoting: every word is separated by blanks).
inline std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::stringstream s(text);
  for (std::string word; s >> word;) words.push_back(word);
  return words;
}

// The value text of a top-level JSON field.
inline std::string JsonField(const std::string& json, const std::string& key) {
  const std::string marker = "\"" + key + "\": ";
  const size_t at = json.find(marker);
  if (at == std::string::npos) return "<missing>";
  const size_t start = at + marker.size();
  const size_t end = json.find_first_of(",\n", json[start] == '[' ? json.find(']', start) : start);
  return json.substr(start, end - start);
}

inline std::vector<int> JsonList(const std::string& text) {
  std::vector<int> values;
  std::stringstream s(text.substr(1, text.size() - 2));
  std::string item;
  while (std::getline(s, item, ',')) values.push_back(std::stoi(item));
  return values;
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream s(text);
  for (std::string line; std::getline(s, line);) lines.push_back(line);
  return lines;
}

// What a shell command prints on standard output (a checker, a GDAL tool).
inline std::string ShellOutput(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// line6.euc at coverage 10 and cost per mile 1, as most tests start.
inline const std::string kBase = "solve --demand " + Fixture("line6.euc") + " --coverage 10 --cost-per-mile 1 ";

}  // namespace clitest
