#include "main-program/nuport3.h"

#include <optional>

#include "main-program/util-k.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/printer.h"

namespace mainprog {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr char kEscapeKey = 27;

// The command of a print file's line: the text before its first blank (an
// empty text when the line has none).
std::string CommandOf(const std::string& line) {
  const std::size_t blank = line.find(' ');
  return blank == std::string::npos ? std::string() : line.substr(0, blank);
}

// The port digit of a port text as the print files are chosen by it: its
// fourth character, 1 to 3; anything else chooses port 1.
int PortDigit(std::string_view port) {
  if (port.size() >= 4 && port[3] >= '1' && port[3] <= '3') return port[3] - '0';
  return 1;
}

void WriteOneLine(std::string_view name, std::string_view line) {
  platform::RewriteFile(name, std::string(line) + std::string(kLineEnd));
}

}  // namespace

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

void SetPrinterPort(std::string& port) {
  using namespace platform;
  Cls();
  Locate(8, 35);
  Color(15, 4);
  Print(" Current port is " + port);
  EndLine();
  Color(15, 0);
  Locate(10, 35);
  Print("Printer port ?");
  EndLine();
  EndLine();
  for (std::string_view item : {"<1> LPT1", "<2> LPT2", "<3> LPT3", "<4> Make no change"}) {
    Locate(CursorRow(), 37);
    Print(item);
    EndLine();
  }
  EndLine();
  const int r = CursorRow();
  Color(15, 1);
  Locate(r + 2, 25);
  Print(" Be sure printer is connected and turned <ON> ");
  Color(15, 0);
  Locate(r, 35);
  Print("Type 1, 2, 3, or 4 and press <ENTER> ");
  std::string answer;
  KeyField(CursorRow(), CursorColumn(), "", "1234", 4, 1, 1, answer);
  // Escape has no meaning in this menu: it changes nothing, as item 4.
  if (answer == "4" || answer == std::string(1, kEscapeKey)) return;
  // A port that is not one of LPT1: to LPT3: has no digit to replace: the
  // choice names the whole port.
  if (ParsePortName(port)) {
    port[3] = answer[0];
  } else {
    port = "LPT" + answer + ":";
  }
  WriteOneLine(kPrinterFile, port);
  for (int k = 1; k <= 3; ++k) {
    const std::string name = PrintFileName(k);
    const std::string line = ReadPrinterSetting(name);
    // A line too short to end in a port is left as it stands.
    if (line.size() < 5) continue;
    WriteOneLine(name, line.substr(0, line.size() - 5) + "LPT" + std::to_string(k) + ":");
  }
}

void SetPrintCommand(std::string_view port) {
  using namespace platform;
  Cls();
  const std::string current = CommandOf(ReadPrinterSetting(PrintFileName(PortDigit(port))));
  Locate(7, 30);
  Color(15, 4);
  Print(" Current command is " + current + " ");
  EndLine();
  Color(15, 0);
  Locate(9, 33);
  Print("Print Command ");
  const std::string_view items[] = {"TYPE", "TXT2PS", "Make no change"};
  for (int i = 1; i <= 3; ++i) {
    Locate(10 + i, 32);
    Print(FormatPicture("<#> ", {static_cast<double>(i)}) + std::string(items[i - 1]));
  }
  Locate(15, 32);
  Print("Type 1, 2, or 3 and press <ENTER> ");
  std::string answer;
  KeyField(CursorRow(), CursorColumn(), "", "123", 3, 1, 1, answer);
  if (answer == "3") return;
  const std::string command = answer == "1" ? "TYPE" : "TXT2PS";
  for (int k = 1; k <= 3; ++k) {
    WriteOneLine(PrintFileName(k), command + " KOVA-OUT.TXT > LPT" + std::to_string(k) + ":");
  }
}

void OutputMenu(std::int16_t& choice) {
  using namespace platform;
  Cls();
  for (;;) {
    const std::string port = ReadPrinterSetting(kPrinterFile);
    ViewPrintAll();
    Color(15, 0);
    Cls();
    Color(15, 12);
    Locate(1, 1);
    Print(" To return to MAIN MENU, press <F1> ");
    Color(15, 1);
    // The command shown is PRINT1.BAT's, whatever the port.
    const std::string command = CommandOf(ReadPrinterSetting(PrintFileName(1)));
    Locate(22, 17);
    Print(" Computer will attempt to access the printer via " + port.substr(0, 4) + " ");
    Locate(23, 17);
    Print(" and print command " + command + ".  To change printer access,   ");
    Locate(24, 17);
    Print(" return to MAIN MENU and select item <6>.             ");
    Color(15, 0);
    ViewPrint(4, 23);
    Color(15, 1);
    DrawBox(5, 17, 12, 2, 53);
    Locate(4, 38);
    Print(" OUTPUT MENU ");
    struct Item {
      int row;
      std::string_view text;
    };
    static constexpr Item kItems[] = {
        {6, "<1> Screen "},
        {8, "<2> Printer (will display only current results) "},
        {10, "<3> File KOVAMAIN.RPT (will contain previous and "},
        {11, "    current results; access with text editor.  For "},
        {12, "    additional information, see page 11 of HELP file.)"},
        {14, "<4> Printer and file KOVAMAIN.RPT "},
        {16, "<5> HELP file"},
    };
    for (const Item& item : kItems) {
      Locate(item.row, 18);
      Print(item.text);
    }
    Color(15, 0);
    Locate(19, 18);
    Print("Type 1, 2, 3, 4, or 5 and press <ENTER> ");
    ViewPrintAll();
    std::string answer;
    InputField(19, 58, "", "12345", 5, 1, 1, answer);
    if (GoMain != kFalse) return;
    if (answer == "5") {
      ShowHelpPages();
      continue;
    }
    choice = static_cast<std::int16_t>(answer[0] - '0');
    Cls();
    return;
  }
}

}  // namespace mainprog
