// reindex: rebuilds the airport indexes CITY.NDX and PORT.NDX of the current
// directory from FILE-1.V4, VORN and VURK. No arguments.
#include <iostream>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "tools/airport-index.h"

int main(int argc, char** argv) {
  return platform::RunMain(argc, argv, [] {
    std::vector<std::string> unread;
    auto nameUnread = [&unread] {
      for (const std::string& file : unread) std::cerr << "reindex: cannot read " << file << "\n";
    };
    try {
      tools::RebuildAirportIndexes(&unread);
      nameUnread();
      return 0;
    } catch (const tools::IndexRefused& refused) {
      nameUnread();
      std::cerr << "reindex: " << refused.what() << "; CITY.NDX and PORT.NDX left as they were\n";
      return 2;
    }
  });
}
