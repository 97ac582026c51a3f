// The real hubseek in a real terminal (tmux, 80 x 25) on a working
// directory of the demo's shape: it types a city, pages, leaves the
// browser, asks for KJFK and reads the coordinates from the pane. The
// first page is compared with the pane capture kept in tests/fixtures.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "main-program/tests/airport-fixture.h"
#include "testsupport/temp-work-dir.h"
#include "testsupport/tmux-driver.h"

namespace {

namespace fs = std::filesystem;
using testsupport::CommandOutput;
using testsupport::Joined;
using testsupport::PaneHas;
using testsupport::Row;
using testsupport::RowHas;
using testsupport::ShellQuoted;

TEST(HubseekInTmux, CityPageLeaveAndCoordinatesOfKjfk) {
  if (!testsupport::Tmux::Available()) GTEST_SKIP() << "tmux is missing";
  const std::string program = std::string(SUITE_BIN_DIR) + "/hubseek";
  ASSERT_TRUE(fs::exists(program)) << program;

  testsupport::TempWorkDir dir;
  fixture::WriteAirportDatabase(40);
  testsupport::Tmux tmux(dir.path());
  // The shell around the program keeps its exit status in a file.
  ASSERT_TRUE(tmux.Start(ShellQuoted(program) + "; echo $? > hubseek.status"));

  tmux.WaitForFixture(fs::path(SUITE_SOURCE_DIR) /
                      "code-finder/tests/fixtures/hubseek-first-page.txt");

  // A city: the page around NEW YORK, the entry cleared.
  tmux.Literal("new y");
  tmux.WaitFor([](const auto& pane) { return RowHas(pane, 19, "NEW Y"); });
  tmux.Keys("Enter");
  auto found = tmux.WaitFor([](const auto& pane) {
    return RowHas(pane, 10, "NEW YORK") && RowHas(pane, 17, "SINGAPORE");
  });
  EXPECT_TRUE(RowHas(found, 10, "KJFK    JOHN F KENNEDY INTL")) << Joined(found);
  EXPECT_TRUE(RowHas(found, 2, "LISBON")) << Joined(found);

  // Page Down: the last page, MOSCOW to ZURICH.
  tmux.Keys("NPage");
  auto last = tmux.WaitFor([](const auto& pane) {
    return RowHas(pane, 2, "MOSCOW") && RowHas(pane, 17, "ZURICH");
  });
  EXPECT_TRUE(RowHas(last, 17, "ZURICH")) << Joined(last);

  // Leave the browser and ask for KJFK.
  tmux.Literal("3");
  tmux.Keys("Enter");
  tmux.WaitFor([](const auto& pane) {
    return RowHas(pane, 10, "Need coordinates for an airport ? <Y/N>");
  });
  tmux.Literal("y");
  tmux.WaitFor([](const auto& pane) { return RowHas(pane, 12, "Enter Airport code"); });
  tmux.Literal("kjfk");
  tmux.Keys("Enter");
  auto block = tmux.WaitFor([](const auto& pane) { return PaneHas(pane, "ANOTHER ? <Y/N>"); });
  EXPECT_EQ(Row(block, 12), std::string(19, ' ') + "Enter Airport code KJFK");
  EXPECT_EQ(Row(block, 14), std::string(19, ' ') + "JOHN F KENNEDY INTL");
  EXPECT_EQ(Row(block, 15), std::string(19, ' ') + "NEW YORK");
  EXPECT_EQ(Row(block, 16), std::string(19, ' ') + "KJFK");
  EXPECT_EQ(Row(block, 17), std::string(19, ' ') + "Latitude North      Longitude West");
  EXPECT_EQ(Row(block, 18), std::string(22, ' ') + "Degrees  40         Degrees  73");
  EXPECT_EQ(Row(block, 19), std::string(22, ' ') + "minutes  38         minutes  46");
  EXPECT_EQ(Row(block, 20), std::string(22, ' ') + "seconds  23.5       seconds  40");
  EXPECT_EQ(Row(block, 23), std::string(19, ' ') + "ANOTHER ? <Y/N>");

  tmux.Literal("n");
  tmux.Keys("Enter");
  EXPECT_EQ(tmux.ExitStatus(dir.path() / "hubseek.status"), "0");
}

TEST(HubseekWithoutTerminal, SaysSoAndFails) {
  const std::string program = std::string(SUITE_BIN_DIR) + "/hubseek";
  ASSERT_TRUE(fs::exists(program)) << program;
  testsupport::TempWorkDir dir;
  const std::string err = CommandOutput(ShellQuoted(program) + " </dev/null 2>&1 >/dev/null; echo \"status $?\"");
  EXPECT_NE(err.find("hubseek"), std::string::npos) << err;
  EXPECT_NE(err.find("terminal"), std::string::npos) << err;
  EXPECT_EQ(err.find("status 0"), std::string::npos) << err;
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
