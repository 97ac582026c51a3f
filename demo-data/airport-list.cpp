/*
 * Turns a tab-separated airport list into two sorted sets of fixed-length records and a list of
 * code aliases. ParseAirportList checks the text line by line, and BuildAirportDatabase then picks
 * a code for each airport, drops duplicates and shares the rest out. AirportFileBytes and
 * CodeAliasText turn that result into file contents, and ResolveCode searches it the way a
 * flight's airport code is looked up. Everything stays in memory, and bad input ends in a
 * BadAirportList exception instead of a partial result.
 */
#include "demo-data/airport-list.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>

#include "platform/numbers.h"

namespace demo {
namespace {

// Empty fields are kept, so a line with eight tabs gives nine fields even when some are blank. The
// field count check in ParseAirportList relies on this.
std::vector<std::string> SplitTabs(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t begin = 0;
  while (true) {
    const std::size_t tab = line.find('\t', begin);
    fields.emplace_back(line.substr(begin, tab == std::string_view::npos ? std::string_view::npos : tab - begin));
    if (tab == std::string_view::npos) break;
    begin = tab + 1;
  }
  return fields;
}

// The whole text must be a number: empty text, a leading blank or plus sign and trailing
// characters all fail. from_chars accepts "inf" and "nan", hence the isfinite test.
bool ParseDouble(const std::string& text, double& value) {
  const char* end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, value);
  return r.ec == std::errc() && r.ptr == end && std::isfinite(value);
}

// Printable ASCII only: a record field must not carry a line end or a byte
// that the screens cannot show.
std::string Printable(std::string_view text) {
  std::string out;
  // Works byte by byte, so a two-byte UTF-8 character becomes two question marks. Where char is
  // signed, bytes above 0x7f are negative and fail the first comparison.
  for (const char c : text) out.push_back(c >= 0x20 && c <= 0x7e ? c : '?');
  while (!out.empty() && out.back() == ' ') out.pop_back();
  std::size_t lead = 0;
  while (lead < out.size() && out[lead] == ' ') ++lead;
  return out.substr(lead);
}

bool UsableCode(std::string_view code) {
  if (code.size() < 2 || code.size() > mainprog::kAirportCodeWidth) return false;
  return std::all_of(code.begin(), code.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

bool IsIcaoCode(std::string_view code) {
  return code.size() == 4 &&
         std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

std::string CoordField(mainprog::CoordAxis axis, double degrees) {
  const bool negative = degrees < 0;
  // The whole angle is rounded once to tenths of a second and then split with integers, so a carry
  // runs through and 60 seconds cannot appear. 40.639861 degrees gives 1463035 tenths: 40 degrees,
  // 38 minutes, 23 seconds and 5 tenths.
  const long long tenths = platform::RoundEven(std::fabs(degrees) * 36000.0L);
  const int d = static_cast<int>(tenths / 36000);
  const int m = static_cast<int>(tenths / 600 % 60);
  const int s = static_cast<int>(tenths / 10 % 60);
  const int t = static_cast<int>(tenths % 10);
  const char hemisphere = axis == mainprog::CoordAxis::kLatitude ? (negative ? 'S' : 'N')
                                                                 : (negative ? 'W' : 'E');
  return mainprog::EncodeCoordField(axis, d, m, s, t, hemisphere);
}

std::string Trimmed(std::string_view text) {
  std::size_t e = text.size();
  while (e > 0 && text[e - 1] == ' ') --e;
  return std::string(text.substr(0, e));
}

}  // namespace

std::vector<ListedAirport> ParseAirportList(std::string_view text) {
  std::vector<ListedAirport> airports;
  std::size_t begin = 0;
  int lineNumber = 0;
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(begin, end - begin);
    begin = end + 1;
    // Counted before comments and empty lines are skipped, so the number in an error message is
    // the one an editor shows.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::vector<std::string> f = SplitTabs(line);
    const std::string where = "airport list line " + std::to_string(lineNumber);
    if (f.size() != 9) {
      throw BadAirportList(where + ": 9 tab-separated fields expected, " + std::to_string(f.size()) + " found");
    }
    ListedAirport a;
    a.ident = f[0];
    a.gpsCode = f[1];
    a.iata = f[2];
    a.name = Printable(f[3]);
    a.city = Printable(f[4]);
    double elevation = 0;
    if (!ParseDouble(f[5], a.latitude) || std::fabs(a.latitude) > 90.0) {
      throw BadAirportList(where + ": latitude \"" + f[5] + "\" is not one");
    }
    if (!ParseDouble(f[6], a.longitude) || std::fabs(a.longitude) > 180.0) {
      throw BadAirportList(where + ": longitude \"" + f[6] + "\" is not one");
    }
    // An empty elevation counts as sea level; an empty latitude or longitude is an error.
    if (f[7].empty()) {
      elevation = 0;
    } else if (!ParseDouble(f[7], elevation) || std::fabs(elevation) > 30000.0) {
      throw BadAirportList(where + ": elevation \"" + f[7] + "\" is not one");
    }
    a.elevationFeet = static_cast<long>(platform::RoundEven(elevation));
    if (f[8] != "yes" && f[8] != "no") {
      throw BadAirportList(where + ": scheduled service must be yes or no, not \"" + f[8] + "\"");
    }
    a.scheduled = f[8] == "yes";
    airports.push_back(std::move(a));
  }
  return airports;
}

std::string DatabaseCode(const ListedAirport& airport) {
  if (UsableCode(airport.ident)) return airport.ident;
  if (UsableCode(airport.gpsCode)) return airport.gpsCode;
  return {};
}

mainprog::AirportRecord ToAirportRecord(const ListedAirport& airport, const std::string& code) {
  mainprog::AirportRecord r;
  r.name = airport.name.substr(0, mainprog::kAirportNameWidth);
  r.code = code;
  // Without a city the browser's order by city would put the airport first.
  r.city = (airport.city.empty() ? airport.name : airport.city).substr(0, mainprog::kAirportCityWidth);
  r.latitude = CoordField(mainprog::CoordAxis::kLatitude, airport.latitude);
  r.longitude = CoordField(mainprog::CoordAxis::kLongitude, airport.longitude);
  r.elevation = mainprog::EncodeElevationField(airport.elevationFeet);
  // Encode pads every field; parse it back so the record compares as stored.
  return mainprog::AirportRecord::Parse(r.Encode());
}

AirportDatabase BuildAirportDatabase(const std::vector<ListedAirport>& airports) {
  AirportDatabase db;
  std::set<std::string> codes;
  // The pointers refer to the caller's vector, which stays unchanged during this function. Two
  // passes are needed: whether an IATA code may become an alias depends on the codes of all
  // airports, including later ones.
  std::vector<std::pair<const ListedAirport*, std::string>> kept;
  for (const ListedAirport& a : airports) {
    const std::string code = DatabaseCode(a);
    // The empty test comes first so that an empty code never enters the set. insert reports false
    // for a code already taken, which leaves the later airport out.
    if (code.empty() || !codes.insert(code).second) {
      ++db.leftOut;
      continue;
    }
    kept.emplace_back(&a, code);
  }
  std::map<std::string, std::string> aliases;
  for (const auto& [a, code] : kept) {
    // Both conditions must hold for vorn. A scheduled airport whose code is shorter than four
    // letters or holds a digit goes to vurk.
    auto& file = a->scheduled && IsIcaoCode(code) ? db.vorn : db.vurk;
    file.push_back(ToAirportRecord(*a, code));
    const std::string& iata = a->iata;
    // For code KJFK and IATA code JFK this adds JFK to KJFK. emplace does nothing when the key
    // exists, so the first airport keeps a repeated IATA code.
    if (UsableCode(iata) && iata != code && !codes.count(iata)) aliases.emplace(iata, code);
  }
  // Compared without the padding of the stored field. Codes are unique by now, so the order is
  // fully determined although std::sort is not stable.
  const auto byCode = [](const mainprog::AirportRecord& x, const mainprog::AirportRecord& y) {
    return Trimmed(x.code) < Trimmed(y.code);
  };
  std::sort(db.vorn.begin(), db.vorn.end(), byCode);
  std::sort(db.vurk.begin(), db.vurk.end(), byCode);
  // The map iterates in key order, so the aliases come out sorted by IATA code.
  db.aliases.assign(aliases.begin(), aliases.end());
  for (const auto* file : {&db.vorn, &db.vurk}) {
    if (file->size() > 32767) {
      throw BadAirportList("a reference file would hold " + std::to_string(file->size()) +
                           " airports; the indexes number at most 32767");
    }
  }
  return db;
}

std::string AirportFileBytes(const std::vector<mainprog::AirportRecord>& records) {
  std::string bytes;
  bytes.reserve(records.size() * mainprog::kAirportRecordLength);
  for (const auto& r : records) bytes += r.Encode();
  return bytes;
}

std::string CodeAliasText(const std::vector<std::pair<std::string, std::string>>& aliases) {
  std::string text;
  for (const auto& [alias, code] : aliases) text += alias + "," + code + "\r\n";
  return text;
}

std::string ResolveCode(const AirportDatabase& database, std::string_view code) {
  // Aliases are tried first. In a database built above this hides no airport, since an alias is
  // never a database code itself. The target is then searched once in both files, without
  // following a further alias, and the comparison is case-sensitive.
  std::string target(code);
  for (const auto& [alias, dbCode] : database.aliases) {
    if (alias == code) {
      target = dbCode;
      break;
    }
  }
  for (const auto* file : {&database.vorn, &database.vurk}) {
    for (const auto& r : *file) {
      if (Trimmed(r.code) == target) return target;
    }
  }
  return {};
}

}  // namespace demo
