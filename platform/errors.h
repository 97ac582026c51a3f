// Untrapped run-time errors and the end of a program.
//
// The suite's programs report a failure the way their users know it: the
// standard message for an error number ("File not found", "Disk full", ...).
// A failure is thrown as BasicError and caught by RunMain, which shows the
// message on the screen and on standard error and exits non-zero. A key
// handler that ends the program throws ProgramEnd, so files are flushed and
// closed on the way back to main.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace platform {

// Error numbers of the standard messages.
enum ErrorNumber : int {
  kIllegalFunctionCall = 5,
  kOverflow = 6,
  kOutOfMemory = 7,
  kSubscriptOutOfRange = 9,
  kDivisionByZero = 11,
  kTypeMismatch = 13,
  kDeviceTimeout = 24,
  kDeviceFault = 25,
  kOutOfPaper = 27,
  kBadFileMode = 54,
  kFileNotFound = 53,
  kFileAlreadyOpen = 55,
  kDeviceIOError = 57,
  kFileAlreadyExists = 58,
  kDiskFull = 61,
  kInputPastEndOfFile = 62,
  kBadRecordNumber = 63,
  kBadFileName = 64,
  kTooManyFiles = 67,
  kDeviceUnavailable = 68,
  kPermissionDenied = 70,
  kDiskNotReady = 71,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
};

// The standard message for an error number ("File not found" for 53).
std::string StandardMessage(int number);

class BasicError : public std::runtime_error {
 public:
  // `detail` (a file name, a reason) goes to standard error only; the screen
  // shows the standard message as users know it.
  explicit BasicError(int number, std::string detail = {});
  int number() const { return number_; }
  const std::string& detail() const { return detail_; }

 private:
  int number_;
  std::string detail_;
};

[[noreturn]] void Fail(int number, std::string detail = {});

// Thrown to end the program from deep inside (an F5 handler, a fatal check);
// RunMain returns `status` as the exit status.
struct ProgramEnd {
  int status = 0;
};

// Where an untrapped error's message is shown on the screen; the console
// installs this. It returns true when the screen it drew on is a terminal
// the user sees. Standard error gets the message too, unless it is that
// very terminal (the message would then stand on the screen twice).
void SetErrorScreenHook(std::function<bool(const std::string&)> hook);

// Runs a program's body: records the command line for hand-overs, catches
// the signals that end a program (platform/signals.h; one caught after the
// last poll point still makes the status 128 + the signal), catches
// BasicError (standard message, status 1), ProgramEnd (its status),
// std::bad_alloc ("Out of memory", status 1) and any other exception
// ("Subscript out of range" for std::out_of_range, "Out of memory" for
// std::length_error, else "Unprintable error"; status 1). Returns the exit
// status.
int RunMain(int argc, char** argv, const std::function<int()>& body);

}  // namespace platform
