// txt2ps: the pages it makes of a text, the characters it sets, the
// document it writes, and its refusal of a missing file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/process.h"
#include "testsupport/temp-work-dir.h"

namespace {

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

const std::string kTxt2ps = std::string(SUITE_BIN_DIR) + "/txt2ps";

class Txt2psTest : public ::testing::Test {
 protected:
  // The document txt2ps writes for a file holding `text`.
  std::string Convert(const std::string& text) {
    WriteFileBytes("IN.TXT", text);
    std::string out;
    const int status = platform::SystemProcessRunner().RunCollectingOutput(kTxt2ps, {"IN.TXT"}, out);
    EXPECT_EQ(status, 0);
    return out;
  }

  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }

  // The string operands of the page's show lines, in order.
  static std::vector<std::string> Shown(const std::string& ps) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while ((at = ps.find("\n(", at)) != std::string::npos) {
      const std::string line = ps.substr(at + 2, ps.find('\n', at + 1) - at - 2);
      lines.push_back(line.substr(0, line.rfind(") ")));
      at += 2;
    }
    return lines;
  }

  testsupport::TempWorkDir dir_;
};

TEST_F(Txt2psTest, WritesADocumentWithItsStructureComments) {
  const std::string ps = Convert("Flight dose\r\n");
  EXPECT_EQ(ps.rfind("%!PS-Adobe-3.0\n", 0), 0u);
  EXPECT_NE(ps.find("%%Pages: 1\n"), std::string::npos);
  EXPECT_NE(ps.find("%%BoundingBox: 0 0 612 792\n"), std::string::npos);
  EXPECT_NE(ps.find("/Courier findfont"), std::string::npos);
  EXPECT_NE(ps.find("%%Page: 1 1\n"), std::string::npos);
  EXPECT_EQ(Count(ps, "showpage"), 1);
  EXPECT_EQ(ps.substr(ps.size() - 16), "%%Trailer\n%%EOF\n");
  EXPECT_EQ(Shown(ps), (std::vector<std::string>{"Flight dose"}));
}

TEST_F(Txt2psTest, SixtySixLinesToAPageAndFormFeedsBreakPages) {
  struct Case {
    std::string text;
    int pages;
  };
  std::string lines66, lines67;
  for (int i = 1; i <= 66; ++i) lines66 += "line " + std::to_string(i) + "\r\n";
  lines67 = lines66 + "line 67\r\n";
  const Case cases[] = {
      {"", 0},
      {"one line without an end", 1},
      {lines66, 1},
      {lines67, 2},
      {"page 1\r\n\x0Cpage 2\r\n", 2},
      {"page 1\x0Cpage 2", 2},
      {"page 1\r\n\x0C", 1},           // a last form feed starts no page
      {"\x0C\x0C", 0},
      {"a\r\n\x0C\x0C" "b\r\n", 3},  // an empty page between two form feeds stays
  };
  for (const auto& c : cases) {
    const std::string ps = Convert(c.text);
    EXPECT_NE(ps.find("%%Pages: " + std::to_string(c.pages) + "\n"), std::string::npos)
        << c.text;
    EXPECT_EQ(Count(ps, "showpage"), c.pages) << c.text;
  }
  const std::string ps = Convert(lines67);
  const auto secondPage = ps.find("%%Page: 2 2\n");
  ASSERT_NE(secondPage, std::string::npos);
  EXPECT_NE(ps.find("(line 66)"), std::string::npos);
  EXPECT_LT(ps.find("(line 66)"), secondPage);
  EXPECT_GT(ps.find("(line 67)"), secondPage);
}

TEST_F(Txt2psTest, LineEndsTabsAndCtrlZAsATextFileHasThem) {
  EXPECT_EQ(Convert("a\r\nb\r\n"), Convert("a\nb\n"));
  EXPECT_EQ(Shown(Convert("a\tb\r\n12345678\tc\r\n")),
            (std::vector<std::string>{"a       b", "12345678        c"}));
  EXPECT_EQ(Shown(Convert("kept\r\n\x1Anot printed\r\n")), (std::vector<std::string>{"kept"}));
  // An empty line is set as nothing but still takes its place.
  const std::string ps = Convert("top\r\n\r\nthird\r\n");
  EXPECT_NE(ps.find("(top) 745.2 S"), std::string::npos);
  EXPECT_NE(ps.find("(third) 723.6 S"), std::string::npos);
}

TEST_F(Txt2psTest, EscapesStringCharactersAndMapsCodePage437) {
  EXPECT_EQ(Shown(Convert("f(x) = a\\b\r\n")), (std::vector<std::string>{"f\\(x\\) = a\\\\b"}));
  // e acute, u umlaut, a box corner, a double line, a degree sign, a bell.
  EXPECT_EQ(Shown(Convert("\x82\x81 \xC9\xCD\xBB 12\xF8\x07\r\n")),
            (std::vector<std::string>{"\\351\\374 +=+ 12\\260"}));
}

TEST_F(Txt2psTest, AMissingFileIsAMessageAndStatusOne) {
  const int status = platform::SystemProcessRunner().Run(
      "/bin/sh", {"-c", "'" + kTxt2ps + "' NOFILE.TXT >out.ps 2>err.txt"});
  EXPECT_EQ(status, 1);
  EXPECT_EQ(ReadFileBytes("out.ps"), "");
  EXPECT_EQ(ReadFileBytes("err.txt"), "txt2ps: File not found (NOFILE.TXT)\n");
}

TEST_F(Txt2psTest, FindsTheFileWhateverItsCase) {
  WriteFileBytes("kova-out.txt", "x\r\n");
  std::string out;
  EXPECT_EQ(platform::SystemProcessRunner().RunCollectingOutput(kTxt2ps, {"KOVA-OUT.TXT"}, out), 0);
  EXPECT_EQ(Shown(out), (std::vector<std::string>{"x"}));
}

// Ghostscript, when the machine has it, must read the document without a
// complaint and find as many pages as it says.
TEST_F(Txt2psTest, GhostscriptReadsTheDocument) {
  if (platform::SystemProcessRunner().Run("/bin/sh", {"-c", "command -v gs >/dev/null"}) != 0) {
    GTEST_SKIP() << "ghostscript is not installed";
  }
  std::string text;
  for (int i = 0; i < 70; ++i) text += "Line (" + std::to_string(i) + ") \\ \x82\xC4\xC4\r\n";
  text += "\x0C" "last page\r\n";
  WriteFileBytes("doc.ps", Convert(text));
  const int status = platform::SystemProcessRunner().Run(
      "/bin/sh", {"-c", "gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=nullpage doc.ps >gs.txt 2>&1"});
  EXPECT_EQ(status, 0) << ReadFileBytes("gs.txt");
  EXPECT_EQ(ReadFileBytes("gs.txt"), "");
  // The bbox device names one bounding box per page it was shown.
  ASSERT_EQ(platform::SystemProcessRunner().Run(
                "/bin/sh", {"-c", "gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=bbox doc.ps 2>bbox.txt"}),
            0);
  EXPECT_EQ(Count(ReadFileBytes("bbox.txt"), "%%BoundingBox:"), 3);
}

}  // namespace
