#include "platform/errors.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <new>
#include <stdexcept>
#include <string_view>

#include "platform/process.h"
#include "platform/signals.h"

namespace platform {

// A number without a case still gets a text, so callers need not check the number first.
std::string StandardMessage(int number) {
  switch (number) {
    case kIllegalFunctionCall: return "Illegal function call";
    case kOverflow: return "Overflow";
    case kOutOfMemory: return "Out of memory";
    case kSubscriptOutOfRange: return "Subscript out of range";
    case kDivisionByZero: return "Division by zero";
    case kTypeMismatch: return "Type mismatch";
    case kDeviceTimeout: return "Device timeout";
    case kDeviceFault: return "Device fault";
    case kOutOfPaper: return "Out of paper";
    case 52: return "Bad file name or number";
    case kFileNotFound: return "File not found";
    case kBadFileMode: return "Bad file mode";
    case kFileAlreadyOpen: return "File already open";
    case kDeviceIOError: return "Device I/O error";
    case kFileAlreadyExists: return "File already exists";
    case kDiskFull: return "Disk full";
    case kInputPastEndOfFile: return "Input past end of file";
    case kBadRecordNumber: return "Bad record number";
    case kBadFileName: return "Bad file name";
    case kTooManyFiles: return "Too many files";
    case kDeviceUnavailable: return "Device unavailable";
    case kPermissionDenied: return "Permission denied";
    case kDiskNotReady: return "Disk not ready";
    case kPathFileAccessError: return "Path/File access error";
    case kPathNotFound: return "Path not found";
    default: return "Unprintable error";
  }
}

// what() holds only the standard text, which is all the screen shows; the detail is kept apart and
// reaches standard error alone.
BasicError::BasicError(int number, std::string detail)
    : std::runtime_error(StandardMessage(number)), number_(number), detail_(std::move(detail)) {}

void Fail(int number, std::string detail) { throw BasicError(number, std::move(detail)); }

namespace {

std::function<bool(const std::string&)>& ScreenHook() {
  static std::function<bool(const std::string&)> hook;
  return hook;
}

// Keeps what follows the last slash: "/usr/bin/demo" gives "demo", and a name without a slash
// stays whole.
std::string ProgramName(int argc, char** argv) {
  if (argc < 1 || argv == nullptr || argv[0] == nullptr) return "program";
  std::string_view path = argv[0];
  const auto slash = path.rfind('/');
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  return std::string(path);
}

// Standard error writes to the terminal that standard output shows.
bool StandardErrorIsTheScreen() {
  struct stat out {}, err {};
  if (!::isatty(STDERR_FILENO) || ::fstat(STDOUT_FILENO, &out) != 0 ||
      ::fstat(STDERR_FILENO, &err) != 0) {
    return false;
  }
  return out.st_rdev == err.st_rdev;
}

// The message of an untrapped error: on the screen as users know it, and on
// standard error with what was being done, for runs without a terminal.
void Report(const std::string& program, const std::string& message, const std::string& detail) {
  bool onTerminal = false;
  if (ScreenHook()) {
    try {
      onTerminal = ScreenHook()(message);
    } catch (...) {
      // The screen is gone too; standard error still gets the message.
    }
  }
  if (onTerminal && StandardErrorIsTheScreen()) return;
  std::fflush(stdout);
  std::string line = program + ": " + message;
  if (!detail.empty()) line += " (" + detail + ")";
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace

void SetErrorScreenHook(std::function<bool(const std::string&)> hook) {
  ScreenHook() = std::move(hook);
}

int RunMain(int argc, char** argv, const std::function<int()>& body) {
  const std::string program = ProgramName(argc, argv);
  std::vector<std::string> args;
  for (int i = 1; i < argc && argv != nullptr; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  SetCommandLine(std::move(args));

  CatchEndSignals();
  int status = 0;
  try {
    status = body();
  } catch (const BasicError& e) {
    Report(program, e.what(), e.detail());
    status = 1;
  } catch (const ProgramEnd& end) {
    status = end.status;
  } catch (const std::bad_alloc&) {
    Report(program, StandardMessage(kOutOfMemory), {});
    status = 1;
  } catch (const std::out_of_range& e) {
    // A library error is still an untrapped error: it ends the program with
    // a message and a non-zero status, never with an abort.
    Report(program, StandardMessage(kSubscriptOutOfRange), e.what());
    status = 1;
  } catch (const std::length_error& e) {
    Report(program, StandardMessage(kOutOfMemory), e.what());
    status = 1;
  } catch (const std::exception& e) {
    Report(program, StandardMessage(0), e.what());
    status = 1;
  } catch (...) {
    Report(program, StandardMessage(0), {});
    status = 1;
  }
  // A signal that came after the last poll point still ends the program as
  // interrupted: a caller must not take this end for a normal one.
  if (const int sig = ForgetEndSignal(); sig != 0) status = 128 + sig;
  std::fflush(stdout);
  return status;
}

}  // namespace platform
