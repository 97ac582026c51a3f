#include "platform/process.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/errors.h"

extern char** environ;

namespace platform {
namespace {

std::vector<std::string> g_command_line;
// Not owned: an installed runner must outlive its use or be replaced by nullptr first.
ProcessRunner* g_runner = nullptr;
TerminalHandOff g_handoff;

// The pointers borrow from path and args, so both must stay alive and unchanged while the vector
// is used. The full path serves as argv[0].
std::vector<char*> ArgumentVector(const std::string& path, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 2);
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

int StatusOf(int wstatus) {
  if (WIFEXITED(wstatus)) return WEXITSTATUS(wstatus);
  // Follows the shell's convention: a child killed by signal 9 gives 137.
  if (WIFSIGNALED(wstatus)) return 128 + WTERMSIG(wstatus);
  return -1;
}

ChildRunResult ResultOfWait(int wstatus) {
  if (WIFSIGNALED(wstatus)) return {128 + WTERMSIG(wstatus), WTERMSIG(wstatus), {}};
  return ChildRunResultOf(StatusOf(wstatus));
}

// While a child runs, keyboard interrupts belong to it: the caller ignores
// them until the child has ended, as a command interpreter does.
class InterruptsIgnored {
 public:
  InterruptsIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &old_int_);
    ::sigaction(SIGQUIT, &ignore, &old_quit_);
  }
  ~InterruptsIgnored() {
    ::sigaction(SIGINT, &old_int_, nullptr);
    ::sigaction(SIGQUIT, &old_quit_, nullptr);
  }

 private:
  // The handling in force before, put back by the destructor on every way out of the scope.
  struct sigaction old_int_ {};
  struct sigaction old_quit_ {};
};

// Spawns `path` directly (no shell) with the caller's environment; the child
// starts with default signal handling and an empty signal mask. `stdoutFd`,
// when not -1, becomes the child's standard output. Returns the pid, or -1
// with the errno of the failure in `failure` when given.
pid_t Spawn(const std::string& path, const std::vector<std::string>& args, int stdoutFd,
            int closeInChild, int* failure = nullptr) {
  posix_spawnattr_t attr;
  posix_spawn_file_actions_t actions;
  if (posix_spawnattr_init(&attr) != 0) {
    if (failure) *failure = ENOMEM;
    return -1;
  }
  if (posix_spawn_file_actions_init(&actions) != 0) {
    posix_spawnattr_destroy(&attr);
    if (failure) *failure = ENOMEM;
    return -1;
  }
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int sig : {SIGINT, SIGQUIT, SIGPIPE, SIGHUP, SIGTERM, SIGCHLD, SIGTSTP, SIGTTIN, SIGTTOU}) {
    sigaddset(&defaults, sig);
  }
  sigset_t empty;
  sigemptyset(&empty);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setsigmask(&attr, &empty);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
  if (closeInChild >= 0) posix_spawn_file_actions_addclose(&actions, closeInChild);

  std::vector<char*> argv = ArgumentVector(path, args);
  pid_t pid = -1;
  const int err = posix_spawn(&pid, path.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (err != 0 && failure) *failure = err;
  return err == 0 ? pid : -1;
}

// The raw wait status of `pid`; false when it cannot be waited for.
bool WaitStatus(pid_t pid, int& wstatus) {
  while (::waitpid(pid, &wstatus, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

int Wait(pid_t pid) {
  int wstatus = 0;
  return WaitStatus(pid, wstatus) ? StatusOf(wstatus) : -1;
}

class SystemRunner final : public ProcessRunner {
 public:
  int Run(const std::string& path, const std::vector<std::string>& args) override {
    return RunChild(path, args).status;
  }

  ChildRunResult RunChild(const std::string& path, const std::vector<std::string>& args) override {
    InterruptsIgnored quiet;
    int err = 0;
    const pid_t pid = Spawn(path, args, -1, -1, &err);
    if (pid < 0) {
      const int number = err == EACCES || err == EPERM ? kPermissionDenied : kFileNotFound;
      return {-1, 0, err != 0 ? std::strerror(err) : "it could not be started", number};
    }
    int wstatus = 0;
    if (!WaitStatus(pid, wstatus)) return {-1, 0, std::strerror(errno), kDeviceIOError};
    return ResultOfWait(wstatus);
  }

  void Exec(const std::string& path, const std::vector<std::string>& args) override {
    std::vector<char*> argv = ArgumentVector(path, args);
    ::execv(path.c_str(), argv.data());
  }

  int RunCollectingOutput(const std::string& path, const std::vector<std::string>& args,
                          std::string& output) override {
    output.clear();
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
    // The parent's copy of the write end is closed straight after this, or the reads below would
    // never reach the end of the output.
    const pid_t pid = Spawn(path, args, fds[1], fds[0]);
    ::close(fds[1]);
    if (pid < 0) {
      ::close(fds[0]);
      return -1;
    }
    char buf[65536];
    // All output is read before the wait. A child that fills the pipe blocks until someone reads,
    // so waiting first could hang both.
    for (;;) {
      const ssize_t n = ::read(fds[0], buf, sizeof buf);
      if (n > 0) {
        output.append(buf, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        break;
      }
    }
    ::close(fds[0]);
    return Wait(pid);
  }
};

SystemRunner g_system_runner;

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// The standard streams of C++ write through to these (they are kept in
// step with the C library's), so one flush serves both.
void FlushOutput() { std::fflush(nullptr); }

}  // namespace

ChildRunResult ChildRunResultOf(int status) {
  if (status < 0) return {status, 0, "it could not be started", kFileNotFound};
  return {status, ChildSignal(status), {}};
}

ChildRunResult ProcessRunner::RunChild(const std::string& path,
                                       const std::vector<std::string>& args) {
  return ChildRunResultOf(Run(path, args));
}

// A runner that does not override this answers as if the program could not be started, with the
// output emptied.
int ProcessRunner::RunCollectingOutput(const std::string&, const std::vector<std::string>&,
                                       std::string& output) {
  output.clear();
  return -1;
}

std::string ProgramDirectory() {
  // Looked up once, at the first call, and kept for the life of the process.
  static const std::string directory = [] {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::string(".");
    return exe.parent_path().string();
  }();
  return directory;
}

std::string ProgramPath(std::string_view name) {
  std::string program = LowerCase(name);
  // Lower case comes first, so one comparison covers every spelling: "ARCLEN.EXE" becomes
  // "arclen.exe", then "arclen". A bare ".exe" becomes empty and is refused below.
  if (program.size() >= 4 && program.compare(program.size() - 4, 4, ".exe") == 0) {
    program.resize(program.size() - 4);
  }
  // A program name comes from the suite or its data and must name a program
  // of the program directory, nothing elsewhere.
  if (program.empty() || program == "." || program == ".." ||
      program.find('/') != std::string::npos || program.find('\0') != std::string::npos) {
    Fail(kBadFileName, "program name: " + std::string(name));
  }
  return ProgramDirectory() + "/" + program;
}

void SetCommandLine(std::vector<std::string> args) { g_command_line = std::move(args); }

const std::vector<std::string>& CommandLine() { return g_command_line; }

void SetProcessRunner(ProcessRunner* runner) { g_runner = runner; }

ProcessRunner& CurrentProcessRunner() { return g_runner ? *g_runner : g_system_runner; }

ProcessRunner& SystemProcessRunner() { return g_system_runner; }

void SetTerminalHandOff(TerminalHandOff hooks) { g_handoff = hooks; }

std::string RunProblem(std::string_view program) {
  const std::string path = ProgramPath(program);
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::strerror(errno);
  if (!S_ISREG(st.st_mode)) return S_ISDIR(st.st_mode) ? "is a directory" : "not a regular file";
  if (::access(path.c_str(), X_OK) != 0) return std::strerror(errno);
  return {};
}

int ChildSignal(int status) {
  // Signal numbers run from 1 to 64 (real-time signals included).
  return status > 128 && status <= 128 + 64 ? status - 128 : 0;
}

int ChildRun(std::string_view program, const std::vector<std::string>& args) {
  return RunChild(program, args).status;
}

ChildRunResult RunChild(std::string_view program, const std::vector<std::string>& args) {
  const std::string path = ProgramPath(program);
  FlushOutput();
  // The terminal is the child's while it runs; it is taken back even when
  // the run fails.
  struct Reclaim {
    ~Reclaim() {
      if (g_handoff.reclaim) g_handoff.reclaim();
    }
  };
  if (g_handoff.release) g_handoff.release();
  Reclaim reclaim;
  return CurrentProcessRunner().RunChild(path, args);
}

void HandOver(std::string_view program) {
  const std::string path = ProgramPath(program);
  // Open files carry O_CLOEXEC and go with the old program; what stdio holds
  // must reach its file or the terminal first.
  FlushOutput();
  if (g_handoff.handOn) g_handoff.handOn();
  CurrentProcessRunner().Exec(path, g_command_line);
  if (g_handoff.handOnFailed) g_handoff.handOnFailed();
  Fail(kFileNotFound, path);
}

}  // namespace platform
