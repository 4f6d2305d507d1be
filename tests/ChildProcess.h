#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// How a test starts another program.
struct ChildSettings {
  std::vector<std::string> Argv{};                                 // Argv[0] is looked up in PATH
  std::optional<std::string> Display{};                            // the child's DISPLAY; unset when empty
  std::string OutFile{};                                           // standard output; discarded when empty
  std::string ErrFile{};                                           // standard error; discarded when empty
  int KeepFd = -1;                                                 // a descriptor the child keeps open
  std::vector<std::pair<std::string, std::string>> Environment{};  // set on top of the test's own
  std::string WorkDir{};  // the child's current folder; the test's own when empty
  std::string InFile{};   // standard input; nothing when empty
};

// A program started by a test; one still running when the test lets go of it is killed.
class ChildProcess {
 public:
  explicit ChildProcess(const ChildSettings& settings);
  ~ChildProcess() { Kill(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The exit code (128 + signal when killed by one), or nothing if it still runs after the timeout.
  std::optional<int> Wait(std::chrono::milliseconds timeout);
  bool Running() { return !Wait(std::chrono::milliseconds(0)); }
  void Kill();
  void Signal(int signal);  // to the program alone

 private:
  pid_t Pid = -1;
  std::optional<int> Status;
};

// Runs a tool to its end (killed after the timeout); its exit code and standard output.
struct ToolRun {
  std::optional<int> ExitCode;
  std::string Out;
};
ToolRun RunTool(const std::vector<std::string>& argv, const std::optional<std::string>& display,
                std::chrono::milliseconds timeout = std::chrono::seconds(20));

bool ProgramOnPath(const std::string& name);

// Kills every program the tests started that still runs, and whatever each started in turn.
void KillEveryChild();
// The first of the tools that is not on PATH; empty when all are there.
std::string MissingTool(const std::vector<std::string>& tools);
// CI=true: scripts/test installs every tool, so a missing one is a failure there.
bool RunningInCi();
