// txt2ps FILE: a plain text file (code page 437, lines ending in CR LF or
// LF, form feeds between pages, a Ctrl-Z ending the text) as a PostScript
// document on standard output: Courier, 66 lines a page, as a line printer
// set it on US letter paper.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"

namespace {

constexpr int kLinesPerPage = 66;
constexpr int kTabWidth = 8;
constexpr double kPageWidth = 612, kPageHeight = 792;  // points
constexpr double kLeftMargin = 54, kTopMargin = 36, kLeading = 10.8, kFontSize = 10;

// Code page 437 above 127 in the Latin-1 encoding of the font: the letter
// itself where Latin-1 has it, an ASCII look-alike for box drawing, shades
// and the Greek letters it lacks.
constexpr unsigned char kUpperHalf[128] = {
    0xC7, 0xFC, 0xE9, 0xE2, 0xE4, 0xE0, 0xE5, 0xE7, 0xEA, 0xEB, 0xE8, 0xEF, 0xEE, 0xEC, 0xC4, 0xC5,
    0xC9, 0xE6, 0xC6, 0xF4, 0xF6, 0xF2, 0xFB, 0xF9, 0xFF, 0xD6, 0xDC, 0xA2, 0xA3, 0xA5, 'P',  'f',
    0xE1, 0xED, 0xF3, 0xFA, 0xF1, 0xD1, 0xAA, 0xBA, 0xBF, '-',  0xAC, 0xBD, 0xBC, 0xA1, 0xAB, 0xBB,
    '#',  '#',  '#',  '|',  '+',  '+',  '+',  '+',  '+',  '+',  '|',  '+',  '+',  '+',  '+',  '+',
    '+',  '+',  '+',  '+',  '-',  '+',  '+',  '+',  '+',  '+',  '+',  '+',  '+',  '=',  '+',  '+',
    '+',  '+',  '+',  '+',  '+',  '+',  '+',  '+',  '+',  '+',  '+',  '#',  '#',  '#',  '#',  '#',
    'a',  0xDF, 'G',  'p',  'S',  's',  0xB5, 't',  'F',  'T',  'O',  'd',  '8',  'f',  'e',  'n',
    '=',  0xB1, '>',  '<',  '|',  '|',  0xF7, '~',  0xB0, 0xB7, 0xB7, 'v',  'n',  0xB2, '#',  ' ',
};

// The text split into pages of lines, tabs expanded, characters mapped.
std::vector<std::vector<std::string>> Paginate(std::string_view text) {
  const auto eof = text.find('\x1A');
  if (eof != std::string_view::npos) text = text.substr(0, eof);

  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  bool lineOpen = false;  // something of the current line has been seen
  auto endLine = [&] {
    if (pages.back().size() == static_cast<std::size_t>(kLinesPerPage)) pages.emplace_back();
    pages.back().push_back(line);
    line.clear();
    lineOpen = false;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      endLine();
    } else if (c == '\n') {
      endLine();
    } else if (c == '\f') {
      if (lineOpen) endLine();
      pages.emplace_back();
    } else if (c == '\t') {
      lineOpen = true;
      line.append(kTabWidth - line.size() % kTabWidth, ' ');
    } else if (c >= 0x20 && c < 0x7F) {
      lineOpen = true;
      line += static_cast<char>(c);
    } else if (c >= 0x80) {
      lineOpen = true;
      line += static_cast<char>(kUpperHalf[c - 0x80]);
    } else {
      lineOpen = true;  // other control characters print nothing
    }
  }
  if (lineOpen) endLine();
  // A form feed at the very end starts no page of its own.
  while (!pages.empty() && pages.back().empty()) pages.pop_back();
  return pages;
}

std::string PostScriptString(std::string_view line) {
  std::string out = "(";
  for (const char ch : line) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == '(' || c == ')' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20 || c >= 0x7F) {
      char octal[5];
      std::snprintf(octal, sizeof octal, "\\%03o", c);
      out += octal;
    } else {
      out += ch;
    }
  }
  out += ')';
  return out;
}

std::string Fixed(double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", value);
  return buf;
}

std::string Document(std::string_view title, const std::vector<std::vector<std::string>>& pages) {
  std::string ps;
  ps += "%!PS-Adobe-3.0\n";
  ps += "%%Creator: txt2ps\n";
  ps += "%%Title: " + PostScriptString(title) + "\n";
  ps += "%%Pages: " + std::to_string(pages.size()) + "\n";
  ps += "%%BoundingBox: 0 0 " + std::to_string(static_cast<int>(kPageWidth)) + " " +
        std::to_string(static_cast<int>(kPageHeight)) + "\n";
  ps += "%%DocumentNeededResources: font Courier\n";
  ps += "%%EndComments\n";
  ps += "%%BeginProlog\n";
  // Courier with the Latin-1 letters, and straight quotes and a hyphen
  // where ISOLatin1Encoding has curly ones and a minus.
  ps += "/Courier findfont dup length dict begin\n";
  ps += "  { 1 index /FID ne { def } { pop pop } ifelse } forall\n";
  ps += "  /Encoding ISOLatin1Encoding 256 array copy\n";
  ps += "    dup 39 /quotesingle put dup 96 /grave put dup 45 /hyphen put def\n";
  ps += "  currentdict\n";
  ps += "end /Courier-CP437 exch definefont pop\n";
  ps += "/F { /Courier-CP437 findfont " + Fixed(kFontSize) + " scalefont setfont } bind def\n";
  ps += "/S { " + Fixed(kLeftMargin) + " exch moveto show } bind def\n";
  ps += "%%EndProlog\n";
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const std::string number = std::to_string(p + 1);
    ps += "%%Page: " + number + " " + number + "\n";
    ps += "save F\n";
    for (std::size_t l = 0; l < pages[p].size(); ++l) {
      if (pages[p][l].empty()) continue;
      const double baseline = kPageHeight - kTopMargin - kLeading * static_cast<double>(l + 1);
      ps += PostScriptString(pages[p][l]) + " " + Fixed(baseline) + " S\n";
    }
    ps += "restore showpage\n";
  }
  ps += "%%Trailer\n";
  ps += "%%EOF\n";
  return ps;
}

}  // namespace

int main(int argc, char** argv) {
  return platform::RunMain(argc, argv, [&]() -> int {
    if (argc != 2) {
      std::cerr << "usage: txt2ps FILE" << std::endl;
      return 2;
    }
    const std::string name = platform::FindExisting(argv[1]);
    if (name.empty()) platform::Fail(platform::kFileNotFound, argv[1]);
    const std::string text = platform::ReadWholeFile(name);
    std::cout << Document(argv[1], Paginate(text));
    std::cout.flush();
    if (!std::cout) platform::Fail(platform::kDeviceIOError, "writing standard output");
    return 0;
  });
}
