// SPOTRATE: started by KOVAMAIN's hand-over, takes no arguments, works on
// DATAIN and DATAOUT of the current directory and always hands back.
#include "location-rate/spotrate.h"
#include "platform/console.h"
#include "platform/errors.h"

int main(int argc, char** argv) {
  return platform::RunMain(argc, argv, [] {
    platform::RequireTerminal("spotrate");
    return locationrate::RunSpotrate();
  });
}
