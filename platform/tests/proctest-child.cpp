// proctest-child MODE ...: the test program of the process and printer
// tests. It lives in the program directory, as the suite's programs do.
//   record FILE ARGS...        writes its arguments and PROCTEST_MARK to FILE, exits 7
//   childrun NAME ARGS...      child run of NAME with "record CHILD.TXT ARGS...",
//                              then writes "status=N" to PARENT.TXT
//   handover NAME ARGS...      the first time: writes its pid to HANDED.TXT and
//                              hands over to NAME; the second time (HANDED.TXT
//                              is there): writes its command line, pid and
//                              PROCTEST_MARK to HANDOVER.TXT
//   print LINE                 runs the print command LINE; exits 3 when refused
//   say TEXT                   writes TEXT to standard output without a line end
//   fail NUMBER                says "partial" on standard output, then fails with NUMBER
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/printer.h"
#include "platform/process.h"

namespace {

std::string Mark() {
  const char* mark = std::getenv("PROCTEST_MARK");
  return mark ? mark : "(unset)";
}

int Body(const std::vector<std::string>& args) {
  if (args.empty()) return 2;
  const std::string& mode = args[0];
  if (mode == "record" && args.size() >= 2) {
    std::ofstream out(args[1], std::ios::binary);
    out << "program=proctest-child\n";
    for (std::size_t i = 2; i < args.size(); ++i) out << "arg=" << args[i] << "\n";
    out << "mark=" << Mark() << "\n";
    return 7;
  }
  if (mode == "childrun" && args.size() >= 2) {
    std::vector<std::string> childArgs = {"record", "CHILD.TXT"};
    childArgs.insert(childArgs.end(), args.begin() + 2, args.end());
    const int status = platform::ChildRun(args[1], childArgs);
    std::ofstream("PARENT.TXT", std::ios::binary) << "status=" << status << "\n";
    return 0;
  }
  if (mode == "handover" && args.size() >= 2) {
    if (std::ifstream("HANDED.TXT")) {
      std::ofstream out("HANDOVER.TXT", std::ios::binary);
      for (const auto& a : platform::CommandLine()) out << "arg=" << a << "\n";
      out << "pid=" << ::getpid() << "\n";
      out << "mark=" << Mark() << "\n";
      return 0;
    }
    std::ofstream("HANDED.TXT", std::ios::binary) << "pid=" << ::getpid() << "\n";
    platform::HandOver(args[1]);
  }
  if (mode == "print" && args.size() == 2) {
    const auto command = platform::ParsePrintCommand(args[1]);
    if (!command) return 3;
    platform::RunPrintCommand(*command);
    return 0;
  }
  if (mode == "say" && args.size() == 2) {
    std::cout << args[1];
    return 0;
  }
  if (mode == "fail" && args.size() == 2) {
    std::cout << "partial";
    platform::Fail(std::atoi(args[1].c_str()), "as asked");
  }
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  return platform::RunMain(argc, argv, [] { return Body(platform::CommandLine()); });
}
