// NUPORT3: the printer set-up files, PRINTER (the port, "LPT1:" to
// "LPT3:") and the print files PRINT1.BAT to PRINT3.BAT (one print command
// each), and the screens that change and show them.
#pragma once

#include <string>
#include <string_view>

namespace mainprog {

inline constexpr std::string_view kPrinterFile = "PRINTER";

// The name of the print file of port `port` (1 to 3): "PRINTk.BAT".
std::string PrintFileName(int port);

// The one reader of the printer set-up files: the file's first item (the
// text up to a comma or the line end, leading blanks dropped). An empty
// file, or one holding only blanks and line ends, reads as an empty text;
// a missing one ends the program with "File not found". What the text
// means is for platform::ParsePortName and platform::ParsePrintCommand.
std::string ReadPrinterSetting(std::string_view name);

}  // namespace mainprog
