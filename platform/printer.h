// Printer ports LPT1: to LPT3: and the print commands of the print files.
//
// Port n is the destination named by the environment variable LPTn: "lp"
// (the default CUPS destination), "lp:NAME" (the CUPS queue NAME), or a path
// (a file or device, appended to). Unset means "lp". Each open and close of
// a port is one print job.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// "LPT1:" to "LPT3:" (any case, blanks around dropped) -> 1 to 3.
std::optional<int> ParsePortName(std::string_view text);

// A print command line: "TYPE F > LPTn:" or "TXT2PS F > LPTn:".
struct PrintCommand {
  enum class Kind { kType, kTxt2ps } kind = Kind::kType;
  std::string file;
  int port = 1;
};
// Parses one line; anything that is not one of the two forms is refused.
std::optional<PrintCommand> ParsePrintCommand(std::string_view line);
// Sends the file to the port (through our txt2ps for kTxt2ps). Failures
// throw BasicError with the printer's standard error ("Device unavailable").
void RunPrintCommand(const PrintCommand& command);

// Direct writing to a port, as to a file; Close ends the print job.
class PrinterPort {
 public:
  static PrinterPort Open(int port);  // throws "Device unavailable"
  PrinterPort(PrinterPort&&) noexcept;
  PrinterPort& operator=(PrinterPort&&) noexcept;
  ~PrinterPort();
  void Write(std::string_view bytes);
  void Close();  // throws "Device fault" and the like when the job fails

 private:
  PrinterPort() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
