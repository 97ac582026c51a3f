#include "platform/printer.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/process.h"

extern char** environ;

namespace platform {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The result is a view into the caller's text and is valid only as long as that text; all-blank
// input gives an empty view.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Folds only a to z, so the outcome does not depend on the locale.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

std::string ErrnoText(int err) { return std::strerror(err); }

// Where port n sends its jobs: the CUPS destination through `lp` (queue
// empty for the default one), or a file or device appended to.
struct Destination {
  bool lp = true;
  std::string queue;
  std::string path;
  std::string description;  // for messages: "LPT1 (lp:office)"
};

Destination DestinationOf(int port) {
  if (port < 1 || port > 3) Fail(kBadFileName, "printer port " + std::to_string(port));
  const std::string variable = "LPT" + std::to_string(port);
  const char* value = std::getenv(variable.c_str());
  Destination d;
  // An empty variable counts the same as an unset one: the default lp destination.
  const std::string setting = value ? value : "";
  d.description = variable + (setting.empty() ? "" : " (" + setting + ")");
  if (setting.empty() || setting == "lp") return d;
  // "lp:office" gives the queue "office". The match is by case, so "LP:office" falls through and
  // is taken as a path.
  if (setting.rfind("lp:", 0) == 0) {
    d.queue = setting.substr(3);
    if (d.queue.empty()) Fail(kDeviceUnavailable, variable + "=lp: names no printer queue");
    return d;
  }
  d.lp = false;
  d.path = setting;
  return d;
}

// The `lp` command as the shell would find it, or an empty text.
std::string FindLpCommand() {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const auto colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    if (dir.empty()) dir.assign(1, '.');
    const std::string candidate = dir + "/lp";
    struct stat st {};
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    if (colon == std::string_view::npos) return {};
    dirs.remove_prefix(colon + 1);
  }
}

// Writes all bytes to a pipe or file. A reader that went away gives EPIPE,
// never a SIGPIPE that would end the program.
int WriteAllQuietly(int fd, std::string_view data) {
  sigset_t pipeSet, oldMask;
  sigemptyset(&pipeSet);
  sigaddset(&pipeSet, SIGPIPE);
  sigset_t pending;
  sigpending(&pending);
  // A SIGPIPE already pending before the write is not ours; it must be remembered here so that it
  // is not consumed below.
  const bool wasPending = sigismember(&pending, SIGPIPE);
  // Blocked for this thread only, a SIGPIPE raised by the write stays pending instead of being
  // delivered.
  pthread_sigmask(SIG_BLOCK, &pipeSet, &oldMask);
  int err = 0;
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    // A write may take only part of the data, so the next one starts where this one stopped.
    done += static_cast<std::size_t>(n);
  }
  // Our own SIGPIPE has to be consumed before the old mask returns, or unblocking would deliver
  // it. The zero timeout keeps this from waiting when none is pending.
  if (err == EPIPE && !wasPending) {
    const timespec zero{0, 0};
    while (sigtimedwait(&pipeSet, nullptr, &zero) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
  return err;
}

// One print job through `lp`: the data on its standard input, its messages
// kept for the error detail, its "request id" line kept off the screen.
void SubmitToLp(const Destination& d, const std::string& lpCommand, std::string_view data) {
  std::vector<std::string> args = {"lp"};
  if (!d.queue.empty()) {
    args.push_back("-d");
    args.push_back(d.queue);
  }
  std::vector<char*> argv;
  // The pointers refer into the strings of args, which must not change until the spawn is done.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int input[2];
  // Close-on-exec keeps the write end out of lp; with its own copy open, lp would never see the
  // end of its input.
  if (::pipe2(input, O_CLOEXEC) != 0) Fail(kDeviceIOError, d.description + ": " + ErrnoText(errno));
  // A file takes lp's messages while the job is still being written; a pipe nobody reads yet could
  // fill and stall both sides. Without the file, the job runs and the error detail just lacks
  // those messages.
  std::FILE* messages = std::tmpfile();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (messages) posix_spawn_file_actions_adddup2(&actions, fileno(messages), STDERR_FILENO);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults, empty;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  sigemptyset(&empty);
  // Ignored signals stay ignored across an exec, so they are reset for lp explicitly.
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setsigmask(&attr, &empty);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t pid = -1;
  // posix_spawn returns the error number itself; errno is not used for it.
  const int spawnErr =
      posix_spawn(&pid, lpCommand.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  ::close(input[0]);
  if (spawnErr != 0) {
    ::close(input[1]);
    if (messages) std::fclose(messages);
    Fail(kDeviceUnavailable, d.description + ": cannot start lp: " + ErrnoText(spawnErr));
  }
  // The write end is closed before the wait, since that close is what tells lp the job is
  // complete. The child is waited for even after a write error, so that no zombie stays.
  const int writeErr = WriteAllQuietly(input[1], data);
  ::close(input[1]);
  int wstatus = 0;
  while (::waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
  }
  std::string said;
  if (messages) {
    // lp wrote through a duplicate sharing this file's position, which now stands after its text.
    std::rewind(messages);
    char buf[512];
    std::size_t n = 0;
    // Bounds the detail text: full blocks of 512 bytes stop being added after the fourth, at 2048
    // bytes.
    while ((n = std::fread(buf, 1, sizeof buf, messages)) > 0 && said.size() < 2000) {
      said.append(buf, n);
    }
    std::fclose(messages);
    while (!said.empty() && IsBlank(said.back())) said.pop_back();
  }
  // An exit status of 0 is not enough: lp may have stopped reading early, which shows only as a
  // write error.
  const bool ok = WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0 && writeErr == 0;
  if (!ok) {
    std::string detail = d.description + ": lp refused the job";
    if (!said.empty()) detail += ": " + said;
    Fail(kDeviceUnavailable, detail);
  }
}

}  // namespace

std::optional<int> ParsePortName(std::string_view text) {
  text = Trimmed(text);
  if (text.size() != 5 || !EqualsIgnoringCase(text.substr(0, 3), "LPT") || text[4] != ':') {
    return std::nullopt;
  }
  if (text[3] < '1' || text[3] > '3') return std::nullopt;
  return text[3] - '0';
}

std::optional<PrintCommand> ParsePrintCommand(std::string_view line) {
  // command, file, ">", port; blanks around ">" may be left out, as the
  // command interpreter allowed.
  line = Trimmed(line);
  const auto redirect = line.find('>');
  if (redirect == std::string_view::npos) return std::nullopt;
  // A second ">" is refused, which also rules out the appending form ">>".
  if (line.find('>', redirect + 1) != std::string_view::npos) return std::nullopt;
  // "TYPE A.TXT>LPT1:" splits into "TYPE A.TXT" and "LPT1:"; the first part then splits at its
  // first blank into command and file.
  const std::string_view before = Trimmed(line.substr(0, redirect));
  const std::string_view after = Trimmed(line.substr(redirect + 1));

  const auto blank = before.find_first_of(" \t");
  if (blank == std::string_view::npos) return std::nullopt;
  const std::string_view command = before.substr(0, blank);
  const std::string_view file = Trimmed(before.substr(blank));
  // A blank left inside the name means a further argument, and the line is refused.
  if (file.empty() || file.find_first_of(" \t") != std::string_view::npos) return std::nullopt;
  if (file.find_first_of("<|\"") != std::string_view::npos) return std::nullopt;

  PrintCommand result;
  if (EqualsIgnoringCase(command, "TYPE")) {
    result.kind = PrintCommand::Kind::kType;
  } else if (EqualsIgnoringCase(command, "TXT2PS")) {
    result.kind = PrintCommand::Kind::kTxt2ps;
  } else {
    return std::nullopt;
  }
  const std::optional<int> port = ParsePortName(after);
  if (!port) return std::nullopt;
  result.file = std::string(file);
  result.port = *port;
  return result;
}

void RunPrintCommand(const PrintCommand& command) {
  const std::string file = FindExisting(command.file);
  if (file.empty()) Fail(kFileNotFound, command.file);
  std::string bytes;
  if (command.kind == PrintCommand::Kind::kType) {
    bytes = ReadWholeFile(file);
    // The command interpreter's TYPE stops at a Ctrl-Z.
    const auto eof = bytes.find('\x1A');
    if (eof != std::string::npos) bytes.resize(eof);
  } else {
    // A name starting with "-" must not read as an option of the filter.
    const std::string argument = file.front() == '-' ? "./" + file : file;
    const std::string filter = ProgramPath("txt2ps");
    const int status = CurrentProcessRunner().RunCollectingOutput(filter, {argument}, bytes);
    // A negative status means the filter never ran; a positive one is its own failure, and its
    // output is dropped.
    if (status < 0) Fail(kFileNotFound, filter);
    if (status != 0) Fail(kDeviceFault, "txt2ps " + file + " ended with status " +
                                            std::to_string(status));
  }
  PrinterPort port = PrinterPort::Open(command.port);
  port.Write(bytes);
  // Closed explicitly because this call reports a failed job; the destructor would hide it.
  port.Close();
}

struct PrinterPort::Impl {
  Destination destination;
  std::string lpCommand;
  int fd = -1;            // a file or device port
  // Stays -1 for a device, where nothing can be cut back after a failure.
  off_t startLength = -1; // a regular file's length before the job
  std::string job;        // the bytes of this job, sent at Close
  bool closed = false;
};

PrinterPort PrinterPort::Open(int port) {
  PrinterPort p;
  p.impl_ = std::make_unique<Impl>();
  Impl& impl = *p.impl_;
  impl.destination = DestinationOf(port);
  if (impl.destination.lp) {
    impl.lpCommand = FindLpCommand();
    if (impl.lpCommand.empty()) {
      Fail(kDeviceUnavailable, impl.destination.description + ": the lp command is not installed");
    }
    return p;
  }
  // The open does not wait: a FIFO that nothing reads is a port that is not
  // there (ENXIO), not a program that hangs. The job's writes then wait as
  // a printer's do.
  impl.fd = ::open(impl.destination.path.c_str(),
                   O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  if (impl.fd < 0) {
    Fail(kDeviceUnavailable, impl.destination.description + ": " + ErrnoText(errno));
  }
  const int flags = ::fcntl(impl.fd, F_GETFL);
  if (flags < 0 || ::fcntl(impl.fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int err = errno;
    ::close(impl.fd);
    impl.fd = -1;
    Fail(kDeviceUnavailable, impl.destination.description + ": " + ErrnoText(err));
  }
  struct stat st {};
  if (::fstat(impl.fd, &st) == 0 && S_ISREG(st.st_mode)) impl.startLength = st.st_size;
  return p;
}

// Defaulted here because Impl is complete only in this file. The source is left without an Impl, a
// state that the other methods test for.
PrinterPort::PrinterPort(PrinterPort&&) noexcept = default;
PrinterPort& PrinterPort::operator=(PrinterPort&& other) noexcept {
  if (this != &other) {
    // The port being replaced sends its job first. An exception leaving this noexcept operator
    // would end the program.
    if (impl_ && !impl_->closed) {
      try {
        Close();
      } catch (...) {
      }
    }
    impl_ = std::move(other.impl_);
  }
  return *this;
}

PrinterPort::~PrinterPort() {
  // A port left open at the end of the program still prints what it got,
  // as the closing of all files at the end did.
  if (impl_ && !impl_->closed) {
    try {
      Close();
    } catch (...) {
    }
  }
}

void PrinterPort::Write(std::string_view bytes) {
  if (!impl_ || impl_->closed) Fail(kBadFileName, "printer port is not open");
  impl_->job.append(bytes);
}

void PrinterPort::Close() {
  if (!impl_ || impl_->closed) return;
  Impl& impl = *impl_;
  // Marked before sending, so that a Close that throws is not repeated by the destructor, which
  // could print the job twice.
  impl.closed = true;
  if (impl.destination.lp) {
    // A port opened and closed without data starts no lp.
    if (!impl.job.empty()) SubmitToLp(impl.destination, impl.lpCommand, impl.job);
    return;
  }
  const int err = WriteAllQuietly(impl.fd, impl.job);
  // A job that did not fit leaves a file port as it was before it.
  if (err != 0 && impl.startLength >= 0) {
    // If a file of 1000 bytes took 300 more before the disk filled, it is cut back to 1000.
    if (::ftruncate(impl.fd, impl.startLength) != 0) {
      // Nothing more can be done; the error below reports the failure.
    }
  }
  // Closing can report a delayed write error. It counts only when the writing itself succeeded, as
  // the first error is the cause.
  const int closeErr = ::close(impl.fd) != 0 ? errno : 0;
  impl.fd = -1;
  const int failure = err != 0 ? err : closeErr;
  // An exhausted quota is reported as a full disk.
  if (failure == ENOSPC || failure == EDQUOT) {
    Fail(kDiskFull, impl.destination.description + ": " + ErrnoText(failure));
  }
  if (failure != 0) Fail(kDeviceIOError, impl.destination.description + ": " + ErrnoText(failure));
}

}  // namespace platform
