// A stand-in for the programs KOVAMAIN hands over to or only requires
// (hubedit, spotrate, tripedit, glance), copied under their names into a
// scratch program directory: it appends its name and arguments to the file
// STANDIN.LOG of the current directory and ends with status 0.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  const char* name = argc > 0 ? argv[0] : "?";
  const char* slash = std::strrchr(name, '/');
  std::FILE* log = std::fopen("STANDIN.LOG", "ab");
  if (log == nullptr) return 1;
  std::fputs(slash ? slash + 1 : name, log);
  for (int i = 1; i < argc; ++i) {
    std::fputc(' ', log);
    std::fputs(argv[i], log);
  }
  std::fputs("\n", log);
  return std::fclose(log) == 0 ? 0 : 1;
}
