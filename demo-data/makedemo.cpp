// makedemo: writes the demo working directory from a list of airports.
//   makedemo AIRPORT-LIST DIRECTORY
// The list is the converter's output of the open airport data set
// (demo-data/airports-to-list.js); scripts/make-demo.sh runs both and then
// reindex in the directory.
#include <iostream>
#include <stdexcept>
#include <string>

#include "demo-data/demo-directory.h"
#include "platform/errors.h"
#include "platform/files.h"

int main(int argc, char** argv) {
  return platform::RunMain(argc, argv, [argc, argv] {
    if (argc != 3) {
      std::cerr << "usage: makedemo AIRPORT-LIST DIRECTORY\n";
      return 2;
    }
    try {
      const std::string list = platform::ReadWholeFile(argv[1]);
      std::cout << "makedemo: " << demo::WriteDemoDirectory(list, argv[2]) << "\n";
      return 0;
    } catch (const std::runtime_error& e) {
      if (dynamic_cast<const platform::BasicError*>(&e) != nullptr) throw;
      std::cerr << "makedemo: " << e.what() << "\n";
      return 2;
    }
  });
}
