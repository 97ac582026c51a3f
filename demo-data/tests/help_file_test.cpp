// KOVAMAIN.HLP in the structure the help viewer reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo-data/help-text.h"

namespace {

// The help text is cut into lines at each CR LF, and the page marks are then followed as a viewer
// would, from each start line to its end line "2". Any text after the last CR LF fails the test,
// since the search position must finish exactly at the end.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  for (std::size_t end; (end = text.find("\r\n", begin)) != std::string::npos; begin = end + 2) {
    lines.push_back(text.substr(begin, end - begin));
  }
  EXPECT_EQ(begin, text.size()) << "every line ends with CR LF";
  return lines;
}

TEST(HelpFile, PagesAreMarkedAsTheViewerFindsThem) {
  const std::vector<std::string> lines = Lines(demo::HelpFileText());
  ASSERT_FALSE(lines.empty());
  // The page count is taken from the last two characters of the first line, so this works for
  // counts up to 99.
  const int pages = std::stoi(lines.front().substr(lines.front().size() - 2));
  EXPECT_GE(pages, 11);
  EXPECT_LE(pages, 99);
  const std::string startMark = "of " + std::to_string(pages);

  ASSERT_EQ(lines.back(), "3");
  EXPECT_LE(lines.size() - 1, 350u) << "lines before the file end line";
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    EXPECT_NE(lines[i], "3") << "a file end line before the end, line " << i + 1;
    EXPECT_LE(lines[i].size(), 79u) << "line " << i + 1 << " fits the screen";
    if (lines[i].ends_with(startMark)) starts.push_back(i);
  }
  ASSERT_EQ(starts.size(), static_cast<std::size_t>(pages));
  EXPECT_EQ(starts.front(), 0u) << "line 1 starts page 1";
  for (int k = 0; k < pages; ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_TRUE(lines[starts[k]].ends_with("Page " + std::to_string(k + 1) + " " + startMark));
    // A page runs to its end line "2" before the next page starts, and fits
    // the 23 rows of the viewer's window.
    const std::size_t next = k + 1 < pages ? starts[k + 1] : lines.size() - 1;
    std::size_t end = starts[k];
    while (end < next && lines[end] != "2") ++end;
    // Without a "2" the search stops at the next page's start, which fails here.
    ASSERT_LT(end, next) << "page without an end line";
    EXPECT_EQ(end + 1, next) << "nothing between a page's end line and the next page";
    // The title line counts as a row but the end line does not: a page starting at index 0 may
    // have its "2" at index 23 at the latest.
    EXPECT_LE(end - starts[k], 23u);
  }
}

TEST(HelpFile, PageElevenExplainsTheReportFile) {
  const auto& pages = demo::HelpPages();
  // Page eleven is index 10, so the size must be checked before it is read.
  ASSERT_GE(pages.size(), 11u);
  EXPECT_NE(pages[10].front().find("KOVAMAIN.RPT"), std::string::npos);
}

}  // namespace
