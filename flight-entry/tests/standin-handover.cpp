// A stand-in for the programs TRIPEDIT hands over to (kovamain, hubedit),
// copied under their names into a scratch program directory beside a copy
// of tripedit. It appends one line to HANDOVER.TXT in the current
// directory: its own name, then each argument, separated by blanks.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  const char* slash = std::strrchr(argv[0], '/');
  std::FILE* f = std::fopen("HANDOVER.TXT", "ab");
  if (f == nullptr) return 1;
  std::fputs(slash ? slash + 1 : argv[0], f);
  for (int i = 1; i < argc; ++i) {
    std::fputc(' ', f);
    std::fputs(argv[i], f);
  }
  std::fputc('\n', f);
  return std::fclose(f) == 0 ? 0 : 1;
}
