// A stand-in for KOVAMAIN in a scratch program directory: records in the
// current directory that it was started, and with how many arguments, then
// ends at once.
#include <cstdio>

int main(int argc, char** /*argv*/) {
  std::FILE* f = std::fopen("KOVAMAIN.RAN", "wb");
  if (f == nullptr) return 1;
  const bool ok = std::fprintf(f, "kovamain started with %d arguments\r\n", argc - 1) > 0;
  return std::fclose(f) == 0 && ok ? 0 : 1;
}
