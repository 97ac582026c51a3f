// A small airport database for the browser's and HUBSEEK's tests: up to 40
// airports spread over FILE-1.V4, VORN and VURK, with the two index files
// CITY.NDX and PORT.NDX as reindex writes them, and the page lines the
// browser shows for each index position.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "main-program/airport-records.h"
#include "testsupport/airport-files.h"

namespace fixture {

struct FixtureAirport {
  std::string_view code, city, name;
  std::string_view latitude = "40382350", longitude = "073464000";
};

// Sorted by city; the airport names sort differently.
inline constexpr std::array<FixtureAirport, 40> kAirports = {{
    {"EGPD", "ABERDEEN", "DYCE"},
    {"EHAM", "AMSTERDAM", "SCHIPHOL", "52182000", "00445400{"},
    {"LGAV", "ATHENS", "ELEFTHERIOS VENIZELOS", "37561000", "02356400{"},
    {"KATL", "ATLANTA", "HARTSFIELD JACKSON"},
    {"VTBS", "BANGKOK", "SUVARNABHUMI"},
    {"EDDB", "BERLIN", "BRANDENBURG"},
    {"KBOS", "BOSTON", "LOGAN INTL"},
    {"HECA", "CAIRO", "CAIRO INTL"},
    {"KORD", "CHICAGO", "O HARE INTL"},
    {"KDFW", "DALLAS", "DALLAS FORT WORTH"},
    {"KDEN", "DENVER", "DENVER INTL"},
    {"EIDW", "DUBLIN", "DUBLIN"},
    {"EDDF", "FRANKFURT", "FRANKFURT MAIN"},
    {"LSGG", "GENEVA", "COINTRIN"},
    {"EFHK", "HELSINKI", "VANTAA"},
    {"PHNL", "HONOLULU", "DANIEL K INOUYE"},
    {"KIAH", "HOUSTON", "GEORGE BUSH INTERCONTINENTAL"},
    {"LTFM", "ISTANBUL", "ISTANBUL"},
    {"LPPT", "LISBON", "HUMBERTO DELGADO"},
    {"EGLL", "LONDON", "HEATHROW", "51283900", "000274100"},
    {"KLAX", "LOS ANGELES", "LOS ANGELES INTL", "33563300", "118242900"},
    {"LEMD", "MADRID", "BARAJAS"},
    {"KMIA", "MIAMI", "MIAMI INTL"},
    {"CYUL", "MONTREAL", "TRUDEAU"},
    {"UUEE", "MOSCOW", "SHEREMETYEVO"},
    {"EDDM", "MUNICH", "FRANZ JOSEF STRAUSS"},
    {"KJFK", "NEW YORK", "JOHN F KENNEDY INTL", "40382350", "073464000"},
    {"ENGM", "OSLO", "GARDERMOEN"},
    {"LFPG", "PARIS", "CHARLES DE GAULLE"},
    {"LKPR", "PRAGUE", "VACLAV HAVEL"},
    {"LIRF", "ROME", "FIUMICINO"},
    {"KSEA", "SEATTLE", "SEATTLE TACOMA INTL"},
    {"RKSI", "SEOUL", "INCHEON"},
    {"WSSS", "SINGAPORE", "CHANGI", "01213300", "10359220{"},
    {"ESSA", "STOCKHOLM", "ARLANDA"},
    {"YSSY", "SYDNEY", "KINGSFORD SMITH", "3356460{", "15110380{"},
    {"RJAA", "TOKYO", "NARITA", "35455300", "14023110{"},
    {"CYYZ", "TORONTO", "PEARSON"},
    {"LOWW", "VIENNA", "SCHWECHAT"},
    {"LSZH", "ZURICH", "KLOTEN"},
}};

inline constexpr std::array<std::string_view, 3> kDataFiles = {"FILE-1.V4", "VORN", "VURK"};

// One airport as the database holds it.
struct Placed {
  mainprog::AirportRecord record;
  char fileDigit;
  std::int16_t recordNumber;
};

// The airport's line on a browser page.
inline std::string PageLine(const mainprog::AirportRecord& r) {
  return "  " + r.city + "  " + r.code + "  " + r.name;
}

struct AirportDatabase {
  std::vector<Placed> airports;
  std::vector<std::string> cityOrder;  // page lines by index position, from 0
  std::vector<std::string> portOrder;
};

// Writes the first `count` airports: airport i goes to file i % 3 (FILE-1.V4,
// VORN, VURK), each file sorted by code, and both indexes sorted by key.
inline AirportDatabase WriteAirportDatabase(std::size_t count = kAirports.size()) {
  AirportDatabase db;
  std::array<std::vector<mainprog::AirportRecord>, 3> files;
  for (std::size_t i = 0; i < count; ++i) {
    const FixtureAirport& a = kAirports[i];
    mainprog::AirportRecord r =
        testsupport::Airport(a.code, a.city, a.name, a.latitude, a.longitude, "000130");
    // Blank padded as stored, so the page lines can be compared as read.
    r = mainprog::AirportRecord::Parse(r.Encode());
    files[i % 3].push_back(r);
  }
  for (std::size_t f = 0; f < 3; ++f) {
    auto& list = files[f];
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& x, const auto& y) { return x.code < y.code; });
    testsupport::WriteAirportFile(kDataFiles[f], list);
    for (std::size_t n = 0; n < list.size(); ++n) {
      db.airports.push_back(
          {list[n], static_cast<char>('1' + f), static_cast<std::int16_t>(n + 1)});
    }
  }
  std::vector<testsupport::IndexEntry> city, port;
  std::vector<std::pair<std::string, std::string>> byCity, byPort;
  for (const Placed& p : db.airports) {
    city.push_back({p.record.city, p.fileDigit, p.recordNumber});
    port.push_back({p.record.name, p.fileDigit, p.recordNumber});
    byCity.emplace_back(mainprog::IndexKey(p.record.city), PageLine(p.record));
    byPort.emplace_back(mainprog::IndexKey(p.record.name), PageLine(p.record));
  }
  testsupport::WriteIndexFile("CITY.NDX", city);
  testsupport::WriteIndexFile("PORT.NDX", port);
  auto lines = [](std::vector<std::pair<std::string, std::string>> keyed) {
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<std::string> out;
    for (auto& k : keyed) out.push_back(k.second);
    return out;
  };
  db.cityOrder = lines(byCity);
  db.portOrder = lines(byPort);
  return db;
}

}  // namespace fixture
