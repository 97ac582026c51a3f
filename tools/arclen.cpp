// arclen: the distance program of the flight-dose runs. Reads the two
// positions of INVERSE.DAT in the current directory and writes INVERSE.SAV
// with the geodesic distance in metres on its fifth line.
#include "platform/errors.h"
#include "tools/inverse-exchange.h"

int main(int argc, char** argv) { return platform::RunMain(argc, argv, tools::ArclenMain); }
