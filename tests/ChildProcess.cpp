/*
 * Starts programs with fork and exec, waits for them by polling, and kills them together with
 * their process group. The constructor enters each child's pid in RunningPids, and Wait and Kill
 * take it out after waitpid has collected the child, both under RunningLock. Status is set at that
 * point too; from then on Wait just returns it, and Kill and Signal do nothing, because a
 * collected pid may be given to another process.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <string_view>
#include <thread>

#include "TestSupport.h"

namespace {

void Redirect(const std::string& path, int fd, int flags) {
  const int file = open(path.empty() ? "/dev/null" : path.c_str(), flags, 0644);
  // _exit skips the exit handlers and stdio buffers that fork copied from the test.
  if (file < 0) _exit(126);
  dup2(file, fd);
  close(file);
}

// The children still running, for KillEveryChild.
std::mutex RunningLock;
std::vector<pid_t> RunningPids;

void Forget(pid_t pid) {
  const std::lock_guard<std::mutex> lock(RunningLock);
  RunningPids.erase(std::remove(RunningPids.begin(), RunningPids.end(), pid), RunningPids.end());
}

}  // namespace

void KillEveryChild() {
  const std::lock_guard<std::mutex> lock(RunningLock);
  for (const pid_t pid : RunningPids) {
    // A child that has not reached setpgid yet has no group, so this call fails and the next one
    // still gets it.
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
  }
}

ChildProcess::ChildProcess(const ChildSettings& settings) {
  const pid_t test = getpid();
  std::vector<char*> argv;
  for (const std::string& argument : settings.Argv) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // Held across the fork, so KillEveryChild cannot run between a child's start and its entry in
  // the list.
  const std::lock_guard<std::mutex> lock(RunningLock);
  Pid = fork();
  if (Pid > 0) RunningPids.push_back(Pid);
  if (Pid != 0) return;
  // Its own process group, so a kill reaches whatever it starts in turn; and it dies
  // with the test, even one that is killed itself.
  setpgid(0, 0);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // If the test died before prctl took effect, no death signal would come; a changed parent gives
  // that away.
  if (getppid() != test) _exit(126);
  Redirect(settings.InFile, STDIN_FILENO, O_RDONLY);
  Redirect(settings.OutFile, STDOUT_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
  Redirect(settings.ErrFile, STDERR_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
  // Clears close-on-exec, which would otherwise close the descriptor at execvp.
  if (settings.KeepFd >= 0) fcntl(settings.KeepFd, F_SETFD, 0);
  if (settings.Display)
    setenv("DISPLAY", settings.Display->c_str(), 1);
  else
    unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  for (const auto& [name, value] : settings.Environment) setenv(name.c_str(), value.c_str(), 1);
  // Comes after the redirections, so relative file names there still start from the test's folder.
  if (!settings.WorkDir.empty() && chdir(settings.WorkDir.c_str()) != 0) _exit(126);
  execvp(argv[0], argv.data());
  _exit(127);
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!Status && Pid > 0) {
    int status = 0;
    const pid_t done = waitpid(Pid, &status, WNOHANG);
    if (done == Pid) {
      // Exit code 3 gives 3; death by SIGKILL, signal 9, gives 137.
      Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      Forget(Pid);
      break;
    }
    // Checked after waitpid, so a timeout of 0 still polls once, as Running needs.
    if (done < 0 || std::chrono::steady_clock::now() >= end) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return Status;
}

void ChildProcess::Kill() {
  if (Pid <= 0 || Status) return;
  kill(-Pid, SIGKILL);
  kill(Pid, SIGKILL);
  int status = 0;
  waitpid(Pid, &status, 0);
  Forget(Pid);
  Status = 128 + SIGKILL;
}

void ChildProcess::Signal(int signal) {
  if (Pid > 0 && !Status) kill(Pid, signal);
}

ToolRun RunTool(const std::vector<std::string>& argv, const std::optional<std::string>& display,
                std::chrono::milliseconds timeout) {
  const std::string out = TempDir("tool") + "/out";
  ChildProcess tool({.Argv = argv, .Display = display, .OutFile = out});
  ToolRun run;
  run.ExitCode = tool.Wait(timeout);
  // Does nothing if the tool has ended; after a timeout, ExitCode stays empty because it was taken
  // before this.
  tool.Kill();
  run.Out = ReadFile(out);
  return run;
}

bool ProgramOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return true;
  return false;
}

std::string MissingTool(const std::vector<std::string>& tools) {
  for (const std::string& tool : tools)
    if (!ProgramOnPath(tool)) return tool;
  return {};
}

bool RunningInCi() {
  const char* ci = std::getenv("CI");
  return ci && std::string_view(ci) == "true";
}
