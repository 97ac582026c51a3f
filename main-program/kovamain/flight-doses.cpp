#include "main-program/kovamain/flight-doses.h"

#include "platform/console.h"
#include "platform/keyboard.h"

namespace kovamain {

void FlightDosesItem() {
  using namespace platform;
  ViewPrintAll();
  Color(15, 0);
  Cls();
  Locate(5, 20);
  Print("Flight doses are not in this build yet.");
  Locate(7, 20);
  Print("The command  tripdose FILE  computes the doses");
  Locate(8, 20);
  Print("of every flight of a flight file.");
  Locate(10, 20);
  Print(" To return to the MAIN MENU, press any key ");
  DiscardKeys();
  WaitKey();
}

}  // namespace kovamain
