#include "main-program/nuport3.h"

#include "platform/errors.h"
#include "platform/files.h"

namespace mainprog {

std::string PrintFileName(int port) { return "PRINT" + std::to_string(port) + ".BAT"; }

std::string ReadPrinterSetting(std::string_view name) {
  platform::TextInput in = platform::TextInput::Open(name);
  try {
    return in.ReadItemText();
  } catch (const platform::BasicError& e) {
    if (e.number() != platform::kInputPastEndOfFile) throw;
    return "";
  }
}

}  // namespace mainprog
