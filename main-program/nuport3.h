// NUPORT3: the printer set-up files, PRINTER (the port, "LPT1:" to
// "LPT3:") and the print files PRINT1.BAT to PRINT3.BAT (one print command
// each), and the screens that change and show them.
#pragma once

#include <cstdint>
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

// The port menu (MAIN MENU item 6). `port` is the port as read from
// PRINTER; a choice of 1 to 3 makes it that port, writes it as the only line
// of PRINTER and points each print file at its own port. "Make no change"
// and Escape write nothing.
void SetPrinterPort(std::string& port);

// The print command menu: shows the command of the print file of the port's
// digit (PRINT1.BAT when the port has no digit 1 to 3 there), then writes
// the command chosen (TYPE, or TXT2PS, which Escape also gives) into all
// three print files; "Make no change" writes nothing.
void SetPrintCommand(std::string_view port);

// The OUTPUT MENU: where the results of the flight-dose run go. Sets
// `choice` to 1 (screen), 2 (printer), 3 (report file) or 4 (printer and
// report file); leaves it unchanged when the user presses F1 (GoMain TRUE).
// Item 5 shows the help file and comes back to the menu.
void OutputMenu(std::int16_t& choice);

}  // namespace mainprog
