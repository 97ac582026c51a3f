// The whole suite in a real terminal (tmux, 80 x 25), every program the real
// one from a program directory of its own, on a demo directory made here:
// the airport list browsed; hubedit from the DATABASE MENU to add an
// airport; tripedit from the FLIGHT PROFILES MENU to enter a flight from it
// to an airport typed by its alias, then tripedit again and on to hubedit
// from its airport menu; the BIG file's doses to the screen and to
// KOVAMAIN.RPT; spotrate with one place, glance for the same place; item 7.
// Afterwards: every file the journey writes, the files it must leave alone,
// the exit status, the terminal's settings and no program left running.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "demo-data/tests/demo-airports.h"
#include "testsupport/airport-files.h"
#include "testsupport/program-run.h"
#include "testsupport/temp-work-dir.h"
#include "testsupport/tmux-driver.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Joined;
using testsupport::PaneHas;
using testsupport::PaneRows;
using testsupport::ReadFileBytes;
using testsupport::Row;
using testsupport::RowHas;
using testsupport::ShellQuoted;

const std::string kBin = SUITE_BIN_DIR;

const char* const kSuitePrograms[] = {"kovamain", "sumdose", "spotrate", "tripedit", "hubedit", "tripdose",
                                      "hubseek",  "arclen",  "reindex",  "glance",   "txt2ps"};

const std::string kNewFlight =
    "E2E ZZZZ-LHR\r\n07/2014\r\nZZZZ\r\nEGLL\r\n1\r\n20\r\n35000,  380\r\n25\r\n___________\r\n";
const std::string kPlaceLine = "N,45.5000,  E,120.2500,   F,35000 , MV,   457 ,03/1990       \r\n";
const char* const kPlace[] = {"N", "45", "30", "E", "120", "15", "F", "35000", "03/1990"};
const char* const kDemoTitles[] = {"NEW YORK-LONDON", "LOS ANGELES-TOKYO", "FRANKFURT-NEW YORK",
                                   "SYDNEY-LOS ANGELES", "SAN FRANCISCO-L.A."};

std::map<std::string, std::string> Files(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    files[entry.path().filename().string()] = ReadFileBytes(entry.path().string());
  }
  return files;
}

// Processes running a program of `prog` (the journey's own copies).
std::vector<std::string> SuiteProcesses(const fs::path& prog) {
  std::vector<std::string> running;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::error_code ec;
    const fs::path exe = fs::read_symlink(entry.path() / "exe", ec);
    if (!ec && exe.parent_path() == prog) running.push_back(entry.path().filename().string() + " " + exe.string());
  }
  return running;
}

bool MainMenuShown(const PaneRows& pane) {
  return RowHas(pane, 4, " MAIN MENU ") && RowHas(pane, 24, "Type 1, 2, 3, 4, 5, 6, or 7 and press <ENTER>");
}
bool FileMenuShown(const PaneRows& pane) {
  return RowHas(pane, 4, "FILE-1.V4 MENU") && RowHas(pane, 18, "Press 1, 2, 3, 4, or 5 and <ENTER>");
}
bool BigFileMenuShown(const PaneRows& pane) {
  return RowHas(pane, 15, "Type item number and press <ENTER>") && RowHas(pane, 12, "<1> DEMO.BIG");
}
bool FlightProfilesMenuShown(const PaneRows& pane) {
  return RowHas(pane, 5, "FLIGHT PROFILES MENU") && PaneHas(pane, "Press 1, 2, 3, 4, 5, or 6 and <ENTER>");
}
bool DatainMenuShown(const PaneRows& pane) {
  return RowHas(pane, 6, " DATAIN MENU ") && RowHas(pane, 24, "Press 1, 2, 3, 4, or 5 and <ENTER>");
}

class Journey {
 public:
  explicit Journey(testsupport::Tmux& tmux) : tmux_(tmux) {}

  PaneRows Choose(const std::string& item, const std::function<bool(const PaneRows&)>& next,
                  int seconds = 15) {
    tmux_.Literal(item);
    tmux_.Keys("Enter");
    return tmux_.WaitFor(next, seconds);
  }
  PaneRows Answer(const std::string& text, const std::function<bool(const PaneRows&)>& next,
                  int seconds = 15) {
    tmux_.Literal(text);
    return tmux_.WaitFor(next, seconds);
  }
  void Type(const std::string& text) {
    tmux_.Literal(text);
    tmux_.Keys("Enter");
  }
  // Each program started by a hand-over draws the whole screen: nothing of
  // the one before stays.
  static void ExpectNothingOf(const PaneRows& pane, std::initializer_list<const char*> texts) {
    for (const char* text : texts) EXPECT_FALSE(PaneHas(pane, text)) << text << "\n" << Joined(pane);
  }

  void TypePlace() {
    tmux_.WaitFor([](const auto& pane) { return RowHas(pane, 8, "Geographic latitude, North or South"); });
    for (const char* answer : kPlace) Type(answer);
  }

  void TripeditUpToTheOrigin(const std::string& date, const std::string& identification) {
    Choose("2", FlightProfilesMenuShown);
    const PaneRows menu = Choose("1", BigFileMenuShown);
    ExpectNothingOf(menu, {"FLIGHT PROFILES MENU"});
    Choose("1", [](const auto& pane) { return RowHas(pane, 4, "Date of flight (MM/YYYY) ?"); });
    Type(date);
    tmux_.WaitFor([](const auto& pane) { return RowHas(pane, 6, "Flight identification ?"); });
    Type(identification);
    tmux_.WaitFor([](const auto& pane) { return RowHas(pane, 16, "IS THIS INFORMATION CORRECT ?  <Y/N>"); });
    Answer("y", [](const auto& pane) {
      return RowHas(pane, 7, "ORIGIN AIRPORT") && RowHas(pane, 9, "Airport ICAO code ?");
    });
  }

  // The flight-dose run over DEMO.BIG (item 3 of the FLIGHT PROFILES MENU),
  // each flight's own date, to `output`.
  void DosesOfTheBigFile(const std::string& output) {
    Choose("2", FlightProfilesMenuShown);
    Choose("3", [](const auto& pane) { return PaneHas(pane, "<1>  DEMO.BIG"); });
    Choose("1", [](const auto& pane) { return PaneHas(pane, "DATE MENU"); });
    Choose("1", [](const auto& pane) { return PaneHas(pane, "OUTPUT MENU"); });
    tmux_.Literal(output);
    tmux_.Keys("Enter");
  }

 private:
  testsupport::Tmux& tmux_;
};

TEST(SuiteJourneyInTmux, EveryHandOverAndChildRunOfTheRealPrograms) {
  if (!testsupport::Tmux::Available()) GTEST_SKIP() << "tmux is missing";
  testsupport::TempWorkDir dir;
  testsupport::WriteFileBytes("airports.tsv", demotest::kDemoFlightAirports);
  ASSERT_EQ(testsupport::RunProgram(kBin + "/makedemo", {"airports.tsv", "demo"}).status, 0);
  std::vector<std::pair<std::string, std::string>> copies;
  for (const char* program : kSuitePrograms) copies.push_back({kBin + "/" + program, program});
  const fs::path prog = testsupport::ProgramDirectoryWith(copies);
  const fs::path demo = dir.path() / "demo";
  fs::current_path(demo);
  ASSERT_EQ(testsupport::RunProgram((prog / "reindex").string(), {}).status, 0);
  // The user's own potentials: the place's month.
  testsupport::WriteFileBytes("MORDATES.2K", "03/1990,  457\r\n");
  const std::map<std::string, std::string> before = Files(demo);

  testsupport::Tmux tmux(demo);
  Journey journey(tmux);
  // A flow control setting of the user's own, which a terminal mode made up
  // at the end instead of the one found would lose.
  ASSERT_TRUE(tmux.Start("stty -ixon; stty -g > ../stty.before; " + ShellQuoted((prog / "kovamain").string()) +
                         "; status=$?; stty -g > ../stty.after; echo $status > ../journey.status"));
  tmux.WaitFor(MainMenuShown);

  // The airport list and back.
  // The page is whole once its last airport and the prompts show.
  journey.Choose("3", [](const auto& pane) {
    return RowHas(pane, 6, "New York                        KJFK") && RowHas(pane, 8, "Sydney") &&
           PaneHas(pane, "To return to previous screen, type 3 and press <ENTER>");
  });
  journey.Choose("3", MainMenuShown);

  // hubedit from the DATABASE MENU: an airport of the user's own.
  journey.Choose("5", [](const auto& pane) { return RowHas(pane, 4, " DATABASE MENU "); });
  Journey::ExpectNothingOf(journey.Choose("2", FileMenuShown), {"DATABASE MENU", "KOVAMAIN", "Please Wait"});
  journey.Choose("1", [](const auto& pane) { return RowHas(pane, 4, "Airport code (ICAO"); });
  journey.Type("zzzz");
  tmux.WaitFor([](const auto& pane) { return RowHas(pane, 6, "Airport name ?"); });
  tmux.Literal("my field\rhometown\r");
  tmux.WaitFor([](const auto& pane) { return RowHas(pane, 6, "North or South <N/S> ?"); });
  tmux.Literal("n\r45\r30\rw\r73\r0\r100\r");
  tmux.WaitFor([](const auto& pane) { return PaneHas(pane, "Is this information correct <Y/N> ?"); });
  journey.Answer("y", [](const auto& pane) { return RowHas(pane, 10, "More airports to add"); });
  journey.Answer("n", FileMenuShown);
  Journey::ExpectNothingOf(journey.Choose("4", MainMenuShown), {"FILE-1.V4"});

  // tripedit: a flight from the new airport to LHR, typed by its alias.
  journey.TripeditUpToTheOrigin("07/2014", "e2e zzzz-lhr");
  journey.Type("zzzz");
  const PaneRows origin =
      tmux.WaitFor([](const auto& pane) { return RowHas(pane, 21, "Is this the correct airport ?  <Y/N>"); });
  EXPECT_TRUE(PaneHas(origin, "HOMETOWN")) << Joined(origin);
  journey.Answer("y", [](const auto& pane) { return RowHas(pane, 7, "DESTINATION AIRPORT"); });
  journey.Type("lhr");
  const PaneRows destination =
      tmux.WaitFor([](const auto& pane) { return RowHas(pane, 21, "Is this the correct airport ?  <Y/N>"); });
  EXPECT_TRUE(RowHas(destination, 13, "(EGLL/LHR)")) << Joined(destination);
  journey.Answer("y", [](const auto& pane) { return RowHas(pane, 6, "Number of en route altitudes"); });
  journey.Type("1");
  tmux.WaitFor([](const auto& pane) { return RowHas(pane, 6, "Minutes from takeoff"); });
  journey.Type("20");
  tmux.WaitFor([](const auto& pane) { return RowHas(pane, 3, "En route altitude (feet) ?"); });
  journey.Type("35000");
  tmux.WaitFor([](const auto& pane) { return RowHas(pane, 4, "Minutes at this altitude"); });
  journey.Type("380");
  tmux.WaitFor([](const auto& pane) { return RowHas(pane, 5, "Minutes descending"); });
  journey.Type("25");
  tmux.WaitFor([](const auto& pane) {
    return PaneHas(pane, "IS THIS INFORMATION CORRECT ?  <Y/N>") && PaneHas(pane, "Total air time");
  });
  journey.Answer("y", [](const auto& pane) { return RowHas(pane, 10, "More flights to enter ?  <Y/N>"); });
  Journey::ExpectNothingOf(journey.Answer("n", MainMenuShown), {"More flights"});

  // tripedit again, and from the airport it shows on to hubedit, which hands
  // back to a fresh kovamain.
  journey.TripeditUpToTheOrigin("08/2014", "e2e second");
  journey.Type("jfk");
  tmux.WaitFor([](const auto& pane) { return RowHas(pane, 21, "Is this the correct airport ?  <Y/N>"); });
  journey.Answer("n", [](const auto& pane) { return PaneHas(pane, "<2> Add or change airport data"); });
  Journey::ExpectNothingOf(journey.Choose("2", FileMenuShown), {"You may", "ICAO code"});
  journey.Choose("4", MainMenuShown);

  // The BIG file's doses on the screen, flight by flight.
  journey.DosesOfTheBigFile("1");
  std::vector<std::string> titles(std::begin(kDemoTitles), std::end(kDemoTitles));
  titles.push_back("E2E ZZZZ-LHR");
  for (const std::string& title : titles) {
    const PaneRows shown = tmux.WaitFor(
        [&](const auto& pane) { return RowHas(pane, 4, " " + title) && PaneHas(pane, "Another flight <Y/N> ?"); },
        60);
    EXPECT_TRUE(PaneHas(shown, " Effective dose ")) << Joined(shown);
    tmux.Literal("y");
  }
  tmux.WaitFor(MainMenuShown, 60);

  // The same to the report file.
  journey.DosesOfTheBigFile("3");
  tmux.WaitFor([](const auto& pane) { return PaneHas(pane, " No More "); }, 90);
  tmux.WaitFor(MainMenuShown, 30);

  // spotrate: one place into DATAIN and its dose rate into DATAOUT.
  Journey::ExpectNothingOf(journey.Choose("4", DatainMenuShown), {"Type 1, 2, 3, 4, 5, 6, or 7", "PLEASE WAIT"});
  journey.Type("2");
  journey.TypePlace();
  tmux.WaitFor([](const auto& pane) { return RowHas(pane, 10, "Do you want to enter more locations"); });
  journey.Answer("n", [](const auto& pane) { return RowHas(pane, 13, "Do you also want a hardcopy ?"); });
  journey.Answer("n", MainMenuShown, 60);

  // glance for the same place, from spotrate's menu, and back.
  journey.Choose("4", DatainMenuShown);
  journey.Type("4");
  journey.TypePlace();
  const PaneRows glance =
      tmux.WaitFor([](const auto& pane) { return RowHas(pane, 14, "Another location <Y/N> ?"); }, 30);
  const std::string glanceLine = Row(glance, 10);
  Journey::ExpectNothingOf(journey.Answer("n", DatainMenuShown), {"Another location"});
  journey.Choose("5", MainMenuShown);

  journey.Type("7");
  EXPECT_EQ(tmux.ExitStatus(dir.path() / "journey.status", 30), "0");
  EXPECT_EQ(ReadFileBytes((dir.path() / "stty.after").string()), ReadFileBytes((dir.path() / "stty.before").string()));
  std::vector<std::string> running = SuiteProcesses(prog);
  for (int i = 0; i < 100 && !running.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    running = SuiteProcesses(prog);
  }
  EXPECT_TRUE(running.empty()) << running.front();

  // What the journey wrote.
  const std::map<std::string, std::string> after = Files(demo);
  EXPECT_EQ(after.at("GOBACK"), "TRIPEDIT\r\n");
  EXPECT_EQ(after.at("FILE-1.V4"),
            testsupport::Airport("ZZZZ", "HOMETOWN", "MY FIELD", "45300000", "073000000", "001000").Encode());
  EXPECT_EQ(after.at("DEMO.BIG"), before.at("DEMO.BIG") + kNewFlight);
  EXPECT_EQ(after.at("DATAIN"), kPlaceLine);
  EXPECT_EQ(after.at("DATAOUT"), glanceLine + "\r\n");
  EXPECT_TRUE(after.at("DATAOUT").starts_with("45 deg, 30.00 min, N, 120 deg, 15.00 min, E, 35000 F, 03/1990, "))
      << after.at("DATAOUT");
  // The indexes rebuilt with the new airport beside the reference ones.
  for (const char* index : {"CITY.NDX", "PORT.NDX"}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(after.at(index).size(), before.at(index).size() + 12);
  }
  EXPECT_NE(after.at("CITY.NDX").find(testsupport::IndexRecordBytes("HOMETOWN", '1', 1)), std::string::npos);
  EXPECT_NE(after.at("PORT.NDX").find(testsupport::IndexRecordBytes("MY FIELD", '1', 1)), std::string::npos);
  // The exchange files of the last flight's child runs.
  for (const char* exchange : {"INVERSE.DAT", "INVERSE.SAV", "DATADUMP", "SUMDOSE.ANS"}) {
    SCOPED_TRACE(exchange);
    ASSERT_EQ(after.count(exchange), 1u);
    EXPECT_FALSE(after.at(exchange).empty());
  }
  const std::set<std::string> written = {"GOBACK",     "FILE-1.V4",   "DEMO.BIG",    "DATAIN",
                                         "DATAOUT",    "CITY.NDX",    "PORT.NDX",    "KOVAMAIN.RPT",
                                         "INVERSE.DAT", "INVERSE.SAV", "DATADUMP",   "SUMDOSE.ANS"};
  for (const auto& [name, bytes] : after) {
    if (written.count(name)) continue;
    SCOPED_TRACE(name);
    ASSERT_EQ(before.count(name), 1u) << "a file the journey should not have made";
    EXPECT_TRUE(bytes == before.at(name)) << "changed";
  }
  for (const auto& [name, bytes] : before) EXPECT_EQ(after.count(name), 1u) << name << " has gone";

  // The report's results are those the batch computes for the same file.
  const std::string report = after.at("KOVAMAIN.RPT");
  const testsupport::ProgramRun batch = testsupport::RunProgram((prog / "tripdose").string(), {"DEMO.BIG"});
  ASSERT_EQ(batch.status, 0) << batch.err;
  std::string expected = "======>  DEMO.BIG\r\n" + ReadFileBytes("DEMO.ANS");
  for (std::size_t trip; (trip = expected.find("Trip #")) != std::string::npos;) {
    expected.erase(trip, expected.find("\r\n", trip) + 2 - trip);
  }
  EXPECT_EQ(report, expected);
  EXPECT_NE(report.find(" E2E ZZZZ-LHR\r\n Origin  HOMETOWN (ZZZZ)\r\n Destination  London (EGLL)\r\n"),
            std::string::npos)
      << report;
  EXPECT_EQ(report.find("Cannot calculate"), std::string::npos) << report;
}

}  // namespace
