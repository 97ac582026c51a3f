// The help viewer: pages found by their start lines, paged with Page Down
// and Page Up, left with F1; files that do not keep to the layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main-program/util-k.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/keyevents.h"
#include "testsupport/screen-script.h"
#include "testsupport/temp-work-dir.h"

namespace {

using testsupport::ColoursAre;
using testsupport::CursorIs;
using testsupport::ExpectStillWaiting;
using testsupport::F;
using testsupport::kEnter;
using testsupport::PgDn;
using testsupport::PgUp;
using testsupport::ScreenRow;
using testsupport::ScriptedKeys;
using testsupport::TextIs;

// A help file of `pages` pages of `bodyLines` lines each ("page k line i"),
// each opened by "Page k of P" and closed by the end line "2".
std::string HelpFile(int pages, int bodyLines, const std::string& ending = "3\r\n") {
  std::string text = "Cosmic dose help, pages " + std::to_string(pages) + "\r\n";
  for (int k = 1; k <= pages; ++k) {
    text += "Page " + std::to_string(k) + " of " + std::to_string(pages) + "\r\n";
    for (int i = 1; i <= bodyLines; ++i) {
      text += "page " + std::to_string(k) + " line " + std::to_string(i) + "\r\n";
    }
    text += "2\r\n";
  }
  return text + ending;
}

class HelpViewer : public ::testing::Test {
 protected:
  testsupport::TempWorkDir dir;
  ScriptedKeys keys;

  void SetUp() override { mainprog::GoMain = mainprog::kFalse; }
  void TearDown() override { mainprog::GoMain = mainprog::kFalse; }
  void Write(const std::string& bytes) { testsupport::WriteFileBytes("KOVAMAIN.HLP", bytes); }
  void ShowUntilWaiting() { EXPECT_TRUE(ExpectStillWaiting([] { mainprog::ShowHelpPages(); })); }
  // The page shown: the window rows 2 to 24, trailing empty rows dropped.
  std::vector<std::string> Shown() {
    std::vector<std::string> rows;
    for (int r = 2; r <= 24; ++r) rows.push_back(ScreenRow(r));
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
  }
};

TEST_F(HelpViewer, TheFirstPageUnderItsBanners) {
  Write(HelpFile(12, 3));
  ShowUntilWaiting();
  const std::string top = " To change page, press <PAGE DOWN> or <PAGE UP> ";
  const std::string bottom = " To return to the previous menu, press <F1> ";
  EXPECT_TRUE(TextIs(1, 10, top));
  EXPECT_TRUE(ColoursAre(1, 10, static_cast<int>(top.size()), 15, 12));
  EXPECT_TRUE(TextIs(25, 10, bottom));
  EXPECT_TRUE(ColoursAre(25, 10, static_cast<int>(bottom.size()), 15, 12));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Page 1 of 12", "page 1 line 1", "page 1 line 2",
                                               "page 1 line 3"}));
  EXPECT_TRUE(ColoursAre(2, 1, 12, 15, 0));
  EXPECT_FALSE(platform::CursorVisible());
}

TEST_F(HelpViewer, PagingKeys) {
  Write(HelpFile(12, 2));
  struct Case {
    std::vector<std::string> keys;
    int page;
  };
  const Case cases[] = {
      {{}, 1},
      {{PgUp()}, 1},  // nothing before page 1
      {{PgDn()}, 2},
      {{PgDn(), PgDn(), PgUp()}, 2},
      {{kEnter, "a", "7", " ", testsupport::Up(), testsupport::Down(), F(5)}, 1},  // only paging keys act
      {std::vector<std::string>(11, PgDn()), 12},
      {std::vector<std::string>(15, PgDn()), 12},  // nothing after the last page
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.size());
    ScriptedKeys script;
    for (const std::string& k : c.keys) script.Press(k);
    ShowUntilWaiting();
    const std::string p = std::to_string(c.page);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Page " + p + " of 12", "page " + p + " line 1",
                                                 "page " + p + " line 2"}));
  }
}

TEST_F(HelpViewer, F1ReturnsWithItsKeyEventArmedAndTheWindowBelowTheBanner) {
  Write(HelpFile(10, 1));
  platform::ArmKeyEvent(platform::EventKey::kF1);
  keys.Press(PgDn()).Press(F(1));
  mainprog::ShowHelpPages();
  EXPECT_TRUE(platform::KeyEventArmed(platform::EventKey::kF1));
  EXPECT_EQ(keys.Remaining(), 0u);
  // The last page stays with its banners; the window is rows 2 to 24.
  EXPECT_TRUE(TextIs(2, 1, "Page 2 of 10"));
  platform::Cls();
  EXPECT_TRUE(TextIs(1, 10, " To change page"));
  EXPECT_EQ(ScreenRow(2), "");
  EXPECT_TRUE(TextIs(25, 10, " To return"));
}

TEST_F(HelpViewer, WhileGoMainIsTrueAnyExtendedKeyReturns) {
  Write(HelpFile(10, 1));
  mainprog::GoMain = mainprog::kTrue;
  keys.Type("x").Press(testsupport::Up());
  mainprog::ShowHelpPages();
  EXPECT_EQ(keys.Remaining(), 0u);
  // A page key that can act still turns the page first; one that cannot
  // (Page Up on page 1) returns.
  {
    ScriptedKeys script;
    script.Press(PgDn()).Press(F(5)).Press(PgDn());
    mainprog::ShowHelpPages();
    EXPECT_EQ(script.Remaining(), 1u);
    EXPECT_TRUE(TextIs(2, 1, "Page 2 of 10"));
  }
  ScriptedKeys script;
  script.Press(PgUp()).Press(PgDn());
  mainprog::ShowHelpPages();
  EXPECT_EQ(script.Remaining(), 1u);
  EXPECT_TRUE(TextIs(2, 1, "Page 1 of 10"));
}

TEST_F(HelpViewer, TheFirstLineMayStartPageOne) {
  Write("Guide, Page 1 of 10\r\nfirst\r\n2\r\nPage 2 of 10\r\nsecond\r\n2\r\n3\r\n");
  keys.Press(PgDn());
  ShowUntilWaiting();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Page 2 of 10", "second"}));
  ScriptedKeys script;
  ShowUntilWaiting();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Guide, Page 1 of 10", "first"}));
}

TEST_F(HelpViewer, ALongPageScrollsInsideTheWindow) {
  Write(HelpFile(10, 30));
  ShowUntilWaiting();
  // 31 lines and the line end after the last in 23 rows: the last 22 stay.
  EXPECT_TRUE(TextIs(2, 1, "page 1 line 9 "));
  EXPECT_TRUE(TextIs(23, 1, "page 1 line 30 "));
  EXPECT_EQ(ScreenRow(24), "");
  EXPECT_TRUE(TextIs(1, 10, " To change page"));
  EXPECT_TRUE(TextIs(25, 10, " To return"));
}

TEST_F(HelpViewer, AFileWithoutItsEndLineIsInputPastEndOfFile) {
  Write(HelpFile(10, 1, ""));
  try {
    mainprog::ShowHelpPages();
    FAIL() << "returned";
  } catch (const platform::BasicError& e) {
    EXPECT_EQ(e.number(), platform::kInputPastEndOfFile);
  }
  // Nothing after the end line is read.
  Write(HelpFile(10, 1, "3\r\nPage 11 of 10\r\n"));
  ScriptedKeys script;
  for (int i = 0; i < 12; ++i) script.Press(PgDn());
  ShowUntilWaiting();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Page 10 of 10", "page 10 line 1"}));
}

// Files that do not keep to the layout: nothing is kept in tables of a
// fixed size, a page without its end line stops at the file's end line,
// and Page Down stops at the last page that has a start line.
TEST_F(HelpViewer, FilesOutsideTheLayout) {
  {
    SCOPED_TRACE("a page without its end line");
    Write("Help 10\r\nPage 1 of 10\r\none\r\n2\r\nPage 2 of 10\r\ntwo\r\nmore\r\n3\r\nafter\r\n");
    ScriptedKeys script;
    script.Press(PgDn());
    ShowUntilWaiting();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Page 2 of 10", "two", "more"}));
  }
  {
    SCOPED_TRACE("fewer start lines than the count");
    std::string text = "Help 12\r\n";
    for (int k = 1; k <= 3; ++k) {
      text += "Page " + std::to_string(k) + " of 12\r\nbody " + std::to_string(k) + "\r\n2\r\n";
    }
    Write(text + "3\r\n");
    ScriptedKeys script;
    for (int i = 0; i < 6; ++i) script.Press(PgDn());
    ShowUntilWaiting();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Page 3 of 12", "body 3"}));
  }
  {
    SCOPED_TRACE("more start lines than the count");
    std::string text = "Help 10\r\n";
    for (int k = 1; k <= 14; ++k) text += "Page " + std::to_string(k) + " of 10\r\n2\r\n";
    Write(text + "3\r\n");
    ScriptedKeys script;
    for (int i = 0; i < 20; ++i) script.Press(PgDn());
    ShowUntilWaiting();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Page 10 of 10"}));
  }
  {
    SCOPED_TRACE("more than 350 lines");
    Write(HelpFile(10, 40));
    ScriptedKeys script;
    for (int i = 0; i < 9; ++i) script.Press(PgDn());
    ShowUntilWaiting();
    EXPECT_TRUE(TextIs(23, 1, "page 10 line 40 "));
  }
  {
    SCOPED_TRACE("no start line at all");
    Write("Help 10\r\nsome text\r\n2\r\n3\r\n");
    ScriptedKeys script;
    script.Press(PgDn());
    ShowUntilWaiting();
    EXPECT_TRUE(Shown().empty());
  }
  {
    SCOPED_TRACE("a count below 10");
    Write("Help 2\r\nPage 1 of 2\r\none\r\n2\r\nPage 2 of 2\r\ntwo\r\n2\r\n3\r\n");
    ScriptedKeys script;
    script.Press(PgDn()).Press(PgDn());
    ShowUntilWaiting();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Page 2 of 2", "two"}));
  }
}

}  // namespace
