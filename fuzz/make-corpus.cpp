// Writes the seed corpus of every fuzz target: small files of each format,
// made with the suite's own writers. Run from the fuzz build:
//   fuzz_make_corpus fuzz/corpus
// The seeds are committed; a new target gets its seeds here.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "demo-data/demo-directory.h"
#include "demo-data/standard-atmosphere.h"
#include "dose-engine/route-files.h"
#include "fuzz/fuzz-support.h"
#include "main-program/airport-records.h"
#include "main-program/flight-file.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "tools/airport-index.h"
#include "tools/inverse-exchange.h"

namespace {

namespace fs = std::filesystem;
using mainprog::AltitudeLeg;
using mainprog::FlightFileForm;
using mainprog::FlightProfile;

// Corpus directory as an absolute path, set by main before the first Seed call.
fs::path g_root;

// Writes one seed as target/name under the corpus root, replacing a seed of the same name. Binary
// mode keeps CR LF and control bytes as given. A file that could not be opened also ends in the
// throw, because the stream stays failed through the write.
void Seed(const std::string& target, const std::string& name, const std::string& bytes) {
  const fs::path dir = g_root / target;
  fs::create_directories(dir);
  std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + (dir / name).string());
}

// Puts the separator between parts only, so an empty part still holds its place: three parts
// always give two separators, even when the middle one is empty.
std::string Parts(const std::vector<std::string>& parts) {
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) joined += fuzzsupport::kPartSeparator;
    joined += parts[i];
  }
  return joined;
}

constexpr auto Flight = mainprog::MakeFlightProfile;

// The flights the other seeds start from. Callers copy an entry before they change it, and they
// pick by index: entry 0 has two legs, entry 1 three, entries 2 and 3 one each, so a new flight
// belongs at the end.
const std::vector<FlightProfile>& Flights() {
  static const std::vector<FlightProfile> flights = {
      Flight("BA 178", "07/1999", "KJFK", "EGLL", 20, {{35000, 120}, {39000, 200}}, 25),
      Flight("JL 61", "01/1970", "RJAA", "KLAX", 22, {{31000, 60}, {35000, 300}, {39000, 180}}, 30),
      Flight("QF 11", "00/1985", "YSSY", "KLAX", 18, {{41000, 720}}, 28),
      Flight("SHORT HOP", "03/2000", "KSFO", "KLAX", 12, {{25000, 30}}, 15),
  };
  return flights;
}

std::string BigFile(const std::vector<FlightProfile>& flights, FlightFileForm form) {
  std::string text;
  for (const auto& f : flights) text += mainprog::FormatFlightProfile(f, form);
  return text;
}

// Lines 5 to N + 8 of a record: what ReadAltitudeProfile reads.
std::string ProfileHalf(const FlightProfile& f, FlightFileForm form) {
  const std::string record = mainprog::FormatFlightProfile(f, form);
  std::size_t at = 0;
  for (int line = 0; line < 4; ++line) at = record.find("\r\n", at) + 2;
  return record.substr(at);
}

void FlightFileSeeds() {
  Seed("flight_file", "demo.big", demo::DemoFlightFileText());
  Seed("flight_file", "big-form", BigFile(Flights(), FlightFileForm::kBig));
  Seed("flight_file", "short-form", BigFile(Flights(), FlightFileForm::kShort));
  std::string cut = BigFile({Flights()[0], Flights()[1]}, FlightFileForm::kBig);
  // Dropping the last 40 characters breaks off inside the second record and leaves the first one
  // whole.
  Seed("flight_file", "cut-in-record", cut.substr(0, cut.size() - 40));
  FlightProfile mismatch = Flights()[0];
  // The count says 3 while the flight keeps its two legs. A sound record follows, so a reader that
  // goes on past the mismatch still has data to meet.
  mismatch.n = 3;
  Seed("flight_file", "n-mismatch",
       mainprog::FormatFlightProfile(mismatch, FlightFileForm::kBig) +
           mainprog::FormatFlightProfile(Flights()[3], FlightFileForm::kBig));
  FlightProfile hyphen = Flights()[3];
  hyphen.identification = "RETURN-";
  // A title that ends in a hyphen resembles the dashed line that closes a record. The blank line
  // and the 0x1A byte, the DOS end-of-file mark, test what may follow the last record.
  Seed("flight_file", "title-ends-in-hyphen", BigFile({hyphen}, FlightFileForm::kBig) + "\r\n\x1a");
  Seed("flight_file", "lf-only", "X\n07/1999\nKJFK\nEGLL\n1\n20\n35000,  300\n25\n-----\n");
}

void AltitudeProfileSeeds() {
  std::string all;
  for (const auto& f : Flights()) all += ProfileHalf(f, FlightFileForm::kBig);
  Seed("altitude_profile", "big-form", all);
  Seed("altitude_profile", "short-form", ProfileHalf(Flights()[1], FlightFileForm::kShort));
  FlightProfile high = Flights()[0];
  high.legs[1].feet = 87299;
  Seed("altitude_profile", "too-high", ProfileHalf(high, FlightFileForm::kBig));
  FlightProfile many = Flights()[2];
  many.legs.assign(21, {33000, 20});
  // The count is a field of its own and does not follow the legs, so it is set along with them;
  // otherwise this would be a mismatch seed instead of one with 21 altitudes.
  many.n = 21;
  Seed("altitude_profile", "21-altitudes", ProfileHalf(many, FlightFileForm::kBig));
  Seed("altitude_profile", "no-comma", "1\r\n20\r\n35000 120\r\n25\r\n___________\r\n");
  Seed("altitude_profile", "indented",
       "2\r\n20\r\n 31000, 100\r\n 35000, 100\r\n 30\r\n   _____\r\n");
}

void RouteDumpSeeds() {
  // Longitudes here run east from 0 to 360: a start at 73.78 west is written as 286.22. The third
  // value falls from 1010 to 200 on the way and rises again to 1020 at the end.
  const std::vector<dose::RouteDumpPoint> route = {
      {40.64f, 286.22f, 1010, 0, 0}, {42.1f, 290.5f, 600, 10, 2}, {46, 300, 230, 200, 30},
      {52, 330, 200, 200, 30},       {53.5f, 350, 260, 200, 30},  {51.47f, 359.54f, 1020, 10, 2},
  };
  const struct {
    const char* name;
    float potential;
    const char* date;
  } dumps[] = {{"1995-epoch", 700, "07/1999"},
               {"two-epochs", 1383, "06/1975"},
               {"whole-year", 0, "00/1985"},
               {"before-1958", 500, "01/1950"}};
  for (const auto& d : dumps) {
    // The writer only writes to a file, so each dump goes through datadump in the working
    // directory and is read back whole before the next one replaces it.
    dose::WriteRouteDump("datadump", d.potential, d.date, route);
    Seed("route_dump", d.name, platform::ReadWholeFile("datadump"));
  }
  // Low over the tropics: the mid-latitude path near the ground.
  dose::WriteRouteDump("datadump", 2000, "12/1990",
                       {{10, 20, 1033, 0, 0}, {-20, 40, 900, 100, 60}, {-54.9f, 0, 6, 100, 60}});
  Seed("route_dump", "mid-latitude", platform::ReadWholeFile("datadump"));
  platform::DeleteFile("datadump");
}

// Each angle becomes three lines, degrees, minutes and seconds, with the last two zero because the
// degrees carry the fraction. Four angles, latitude and longitude of two points, give twelve
// lines.
std::string InverseDat(const std::vector<float>& degrees) {
  std::string text;
  for (const float d : degrees) text += platform::NumberText(d) + "\r\n0\r\n0\r\n";
  return text;
}

void InverseSeeds() {
  Seed("inverse_dat", "jfk-lhr", InverseDat({40.63986f, 73.77889f, 51.47056f, 0.4616667f}));
  // West is positive in this format, so -151.1772 is an eastern longitude and 158 a western one;
  // the short way between them crosses the 180 degree line.
  Seed("inverse_dat", "date-line", InverseDat({-33.94611f, -151.1772f, 21.0f, 158.0f}));
  Seed("inverse_dat", "same-place", InverseDat({40, 74, 40, 74}));
  Seed("inverse_dat", "dms",
       "-33\r\n56\r\n46.5\r\n-151\r\n10\r\n38\r\n1.2D+01\r\n0\r\n0\r\n.5E+01\r\n30\r\n0\r\n");
  for (const auto& [name, request] :
       {std::pair{"jfk-lhr", tools::InverseRequest{{40.63986, 73.77889}, {51.47056, 0.4616667}}},
        std::pair{"antipodes", tools::InverseRequest{{0, 0}, {0.5, 179.7}}}}) {
    const std::string text = tools::InverseSaveText(request, tools::SolveInverse(request));
    Seed("inverse_sav", name, text);
  }
  Seed("inverse_sav", "four-lines", "a\r\nb\r\nc\r\nd\r\n");
}

void AltitudeDepthSeeds() {
  Seed("altitude_depth", "standard-atmosphere", demo::AltitudeDepthTableText(-2, 100));
  // The altitudes are out of order on purpose: 50, 0, 35, 10. The seed named twice gives altitude
  // 10 two depths, 700 and 690.
  Seed("altitude_depth", "few-knots", "ALT, DEPTH\r\n50, 118\r\n0, 1033\r\n35, 240\r\n10, 700\r\n");
  Seed("altitude_depth", "one-pair", "ALT, DEPTH\r\n0, 1033\r\n");
  Seed("altitude_depth", "twice", "ALT, DEPTH\r\n0, 1033\r\n10, 700\r\n10, 690\r\n");
}

void PotentialSeeds() {
  // The parts are the month, mordates.2k and mv-dates.l99. Both lists hold 03/2000 with different
  // values, 1100 and 1000, so the seed shows which list is taken.
  Seed("potentials", "user-wins",
       Parts({"03/2000", "03/2000,  1100\r\n", "01/1999, 764\r\n03/2000, 1000\r\n"}));
  Seed("potentials", "shipped",
       Parts({"07/1999", "12/2001, 900\r\n", "07/1999, 700\r\n00/1999, 650\r\n"}));
  // The empty middle part makes an empty mordates.2k, not a missing one: the target removes a file
  // only when its part is absent.
  Seed("potentials", "no-user-list", Parts({"06/1990", "", "06/1990, 1383\r\n"}));
  Seed("potentials", "malformed",
       Parts({"06/1990", "06/1990\r\n,\r\n06/1990, x\r\n", "06/1990 1383\r\n"}));
}

void CodeSeeds() {
  Seed("codes", "aliases", Parts({"JFK,KJFK\r\nLHR, EGLL\r\nNRT,RJAA\r\nSYD,YSSY\r\n", "jfk"}));
  // A line without a comma, one with an empty first field, quoted fields, a third field, and a
  // 0x1A byte ahead of the last line.
  Seed("codes", "odd-lines",
       Parts({"ONE\r\n,KLAX\r\n\"LAX\",\"KLAX\"\r\nLAX,KLAX,EXTRA\r\n\x1aJFK,KJFK\r\n", "LAX"}));
  Seed("codes", "empty", "");
}

void AirportSeeds() {
  Seed("airport_records", "file-1.v4", fuzzsupport::SmallAirportFile("FILE-1.V4"));
  Seed("airport_records", "vorn", fuzzsupport::SmallAirportFile("VORN"));
  const std::string vurk = fuzzsupport::SmallAirportFile("VURK");
  Seed("airport_records", "cut-record", vurk.substr(0, vurk.size() - 30));
  mainprog::AirportRecord marks = mainprog::AirportRecord::Parse(vurk);
  // Only the coordinates and the elevation are replaced; the other fields stay as parsed from
  // VURK.
  marks.latitude = mainprog::CoordFieldWithMark(mainprog::CoordAxis::kLatitude, 33, 56, 46, 5, 'N');
  marks.longitude =
      mainprog::CoordFieldWithMark(mainprog::CoordAxis::kLongitude, 151, 10, 38, 2, '}');
  marks.elevation = mainprog::EncodeElevationField(-30);
  Seed("airport_records", "marks", marks.Encode());
}

void IndexSeeds() {
  // The index builder takes no arguments and reads the data files from the working directory, so
  // they have to be written first.
  fuzzsupport::WriteSmallAirportDatabase();
  const tools::AirportIndexes indexes = tools::BuildAirportIndexes();
  Seed("index_records", "small-database", Parts({indexes.city, indexes.port, "SAN"}));
  Seed("index_records", "city-only", indexes.city);
  mainprog::AirportIndexRecord stray;
  stray.key = "NOWHERE";
  // The airport page looks up file digits 1 to 3 only, so this entry shows as a blank line and its
  // negative record number is not used.
  stray.fileDigit = '4';
  stray.recordNumber = -3;
  Seed("index_records", "stray-entries",
       Parts({indexes.city + stray.Encode(), indexes.port.substr(0, 30), ""}));
  for (std::string_view name : {"FILE-1.V4", "VORN", "VURK"}) platform::DeleteFile(name);
}

void TripdoseSeeds() {
  Seed("tripdose", "flights", BigFile(Flights(), FlightFileForm::kBig));
  Seed("tripdose", "month-override",
       Parts({BigFile({Flights()[0], Flights()[3]}, FlightFileForm::kBig), "07/1999"}));
  FlightProfile alias = Flights()[0];
  alias.origin = "JFK";
  alias.destination = "lhr";
  FlightProfile unknown = Flights()[3];
  unknown.destination = "ZZZZ";
  FlightProfile shortDate = Flights()[0];
  shortDate.date = "7/1999";
  FlightProfile high = Flights()[0];
  high.legs[0].feet = 87299;
  // Flights with alias codes, an unknown airport, a six-character date and a very high first leg
  // come before an unchanged flight, so the run has a plain flight to reach after the odd ones.
  Seed("tripdose", "reports",
       BigFile({alias, unknown, shortDate, high, Flights()[0]}, FlightFileForm::kBig));
  Seed("tripdose", "short-form", BigFile({Flights()[1]}, FlightFileForm::kShort));
}

void ValueSeeds() {
  // 1e400 is beyond a double, 1.401298E-45 is the smallest positive single, and others use the D
  // exponent, a leading tab or trailing text. Seeds are named by position, so a text inserted in
  // the middle renames those after it.
  const char* texts[] = {"35000",   " -12.5E+03",   "1.2D-4",       ".5",
                         "07/1995", "-0",           "1e400",        "abc",
                         "  +3.",   "9.999999E+37", "1.401298E-45", "\t-.000001D+6x"};
  int n = 0;
  for (const char* t : texts) Seed("value_of", "value-" + std::to_string(++n), t);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_make_corpus CORPUS-DIRECTORY\n");
    return 2;
  }
  // Made absolute before the scratch directory is entered; a relative path would afterwards lead
  // there instead of to the corpus.
  g_root = fs::absolute(argv[1]);
  // The writers that need files work in a scratch directory.
  fuzzsupport::EnterScratchDirectory();
  FlightFileSeeds();
  AltitudeProfileSeeds();
  RouteDumpSeeds();
  InverseSeeds();
  AltitudeDepthSeeds();
  PotentialSeeds();
  CodeSeeds();
  AirportSeeds();
  IndexSeeds();
  TripdoseSeeds();
  ValueSeeds();
  return 0;
}
