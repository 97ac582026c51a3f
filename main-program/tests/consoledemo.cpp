// A small program of our own for trying the console in a real terminal:
// it draws a box, shows the codes of the keys typed until Enter, then reads
// one field that F1 can end.
#include <string>

#include "main-program/util-k.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/keyboard.h"
#include "platform/keyevents.h"

namespace {

std::string Codes(const std::string& key) {
  std::string text;
  for (char c : key) {
    if (!text.empty()) text += ',';
    text += std::to_string(static_cast<unsigned char>(c));
  }
  return text;
}

int Demo() {
  using namespace platform;
  RequireTerminal("consoledemo");
  ViewPrintAll();
  Color(15, 0);
  Cls();
  Color(15, 1);
  mainprog::DrawBox(4, 11, 3, 2, 56);
  Locate(4, 30);
  Print(" CONSOLE DEMO ");
  Locate(5, 13);
  Print("Keys show their codes here; Enter goes on.");
  Color(15, 0);
  Locate(10, 5);
  Print("Last key: ");
  for (;;) {
    std::string key = WaitKey();
    Locate(10, 15);
    Print(Codes(key) + "          ");
    if (key == "\r") break;
  }
  mainprog::RouteAndArmGoMain();
  Locate(12, 5);
  Print("Number (F1 ends): ");
  std::string text;
  mainprog::InputField(12, CursorColumn(), "", "0123456789", 99, 0, 2, text);
  Locate(14, 5);
  if (mainprog::GoMain == mainprog::kTrue) {
    Print("F1 ended the field with \"" + text + "\"");
  } else {
    Print("Typed: " + text);
  }
  Locate(16, 5);
  Print("Press a key to end.");
  DisarmKeyEvent(EventKey::kF1);
  WaitKey();
  Locate(18, 5);
  Print("End of demo.");
  EndLine();
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return platform::RunMain(argc, argv, Demo); }
