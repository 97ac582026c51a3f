// arclen: the distance program of the flight-dose runs. Reads the two
// positions of INVERSE.DAT in the current directory and writes INVERSE.SAV
// with the geodesic distance in metres on its fifth line.
#include <iostream>

#include "platform/errors.h"
#include "platform/files.h"
#include "tools/inverse-exchange.h"

int main(int argc, char** argv) {
  return platform::RunMain(argc, argv, [] {
    try {
      platform::TextInput input = platform::TextInput::Open("INVERSE.DAT");
      const tools::InverseRequest request = tools::ReadInverseRequest(input);
      const tools::InverseAnswer answer = tools::SolveInverse(request);
      platform::RewriteFile("INVERSE.SAV", tools::InverseSaveText(request, answer));
      return 0;
    } catch (const tools::BadInverseInput& bad) {
      // No answer of an earlier pair may pass for this one.
      platform::RemoveIfExists("INVERSE.SAV");
      std::cerr << "arclen: " << bad.what() << "; no INVERSE.SAV written\n";
      return 2;
    } catch (...) {
      platform::RemoveIfExists("INVERSE.SAV");
      throw;
    }
  });
}
