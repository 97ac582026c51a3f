/*
 * Builds a complete demo working directory from the text of an airport list. WriteDemoDirectory
 * first makes the database in memory and checks that both airports of each demo flight can be
 * reached in it, and only then creates the directory and writes the files. The flights live in one
 * static list that serves both the check and the text of DEMO.BIG, so the two cannot drift apart.
 */
#include "demo-data/demo-directory.h"

#include <filesystem>
#include <stdexcept>

#include "demo-data/airport-list.h"
#include "demo-data/dose-model.h"
#include "demo-data/help-text.h"
#include "demo-data/solar-cycle.h"
#include "demo-data/standard-atmosphere.h"
#include "platform/files.h"

namespace demo {

namespace {

// A function pointer carries no default arguments, so each call below has to give every parameter.
constexpr auto Flight = mainprog::MakeFlightProfile;

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<mainprog::FlightProfile>& DemoFlights() {
  // Months in a deep solar minimum (01/2009), near maxima (07/2014,
  // 06/1990, 10/2024) and a whole year (00/2019). Two codes are IATA codes
  // that reach their airports through CODES.
  static const std::vector<mainprog::FlightProfile> flights = {
      Flight("NEW YORK-LONDON", "01/2009", "KJFK", "EGLL", 20, {{35000, 170}, {37000, 185}}, 25),
      Flight("LOS ANGELES-TOKYO", "07/2014", "KLAX", "RJAA", 25,
             {{35000, 240}, {37000, 250}, {39000, 145}}, 30),
      Flight("FRANKFURT-NEW YORK", "06/1990", "EDDF", "KJFK", 22, {{36000, 230}, {38000, 228}}, 30),
      Flight("SYDNEY-LOS ANGELES", "00/2019", "YSSY", "KLAX", 25,
             {{34000, 300}, {36000, 280}, {38000, 190}}, 30),
      Flight("SAN FRANCISCO-L.A.", "10/2024", "SFO", "LAX", 18, {{33000, 32}}, 25),
  };
  return flights;
}

std::string DemoFlightFileText() {
  std::string text;
  for (const auto& f : DemoFlights()) text += mainprog::FormatFlightProfile(f, mainprog::FlightFileForm::kBig);
  return text;
}

std::string PrinterFileText() { return "LPT1:\r\n"; }

std::string PrintBatchText(int port) { return "TYPE KOVA-OUT.TXT > LPT" + std::to_string(port) + ":\r\n"; }

std::string WriteDemoDirectory(std::string_view airportListText, const std::string& directory) {
  // Everything that can fail on the input is settled before a file is written.
  const AirportDatabase db = BuildAirportDatabase(ParseAirportList(airportListText));
  for (const auto& f : DemoFlights()) {
    // SFO and LAX pass through the alias list, so they resolve only when the airport list yields
    // those aliases or has the codes themselves. A new demo flight needs both its airports in the
    // list, or nothing is written.
    for (const std::string& code : {f.origin, f.destination}) {
      if (ResolveCode(db, code).empty()) {
        throw std::runtime_error("the demo flight " + f.identification + " needs the airport " + code +
                                 ", which is not in the airport list");
      }
    }
  }

  // An existing directory is no error here, which lets a rebuild run over an earlier one.
  std::filesystem::create_directories(directory);
  const auto path = [&directory](const char* name) { return directory + "/" + name; };
  platform::RewriteFile(path("VORN"), AirportFileBytes(db.vorn));
  platform::RewriteFile(path("VURK"), AirportFileBytes(db.vurk));
  // FILE-1.V4 is the user's own airport file: a rebuild keeps it.
  if (!platform::FileExists(path("FILE-1.V4"))) platform::RewriteFile(path("FILE-1.V4"), "");
  platform::RewriteFile(path("CODES"), CodeAliasText(db.aliases));
  platform::RewriteFile(path("FT-GM.DAT"), AltitudeDepthTableText());
  platform::RewriteFile(path("MV-DATES.L99"), PotentialListText());
  WriteModelDoseTables(directory);
  platform::RewriteFile(path("KOVAMAIN.HLP"), HelpFileText());
  platform::RewriteFile(path("PRINTER"), PrinterFileText());
  for (int port = 1; port <= 3; ++port) {
    const std::string name = "PRINT" + std::to_string(port) + ".BAT";
    // name lives until the end of the loop body, so the pointer from c_str() stays valid while the
    // path is built. Port 2 gives PRINT2.BAT with "TYPE KOVA-OUT.TXT > LPT2:".
    platform::RewriteFile(path(name.c_str()), PrintBatchText(port));
  }
  platform::RewriteFile(path("DEMO.BIG"), DemoFlightFileText());

  // The last count lumps together airports without a usable code and those whose code was already
  // taken.
  return std::to_string(db.vorn.size()) + " airports in VORN, " + std::to_string(db.vurk.size()) +
         " in VURK, " + std::to_string(db.aliases.size()) + " aliases in CODES, " +
         std::to_string(db.leftOut) + " airports left out";
}

}  // namespace demo
