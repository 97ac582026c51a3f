// A stand-in for the children of the batch (arclen, sumdose), copied under
// their names into a scratch program directory beside a copy of tripdose.
// What it does is fixed when it is built:
//   STANDIN_ABORT   writes the abort answer -99 to SUMDOSE.ANS
//   STANDIN_SILENT  writes no answer at all
//   STANDIN_QUICK   answers at once with fixed values: as arclen 5000 km
//                   in INVERSE.SAV, as sumdose 1234.5 microrem in SUMDOSE.ANS
//   STANDIN_NAN     answers as sumdose " NaN total microrem"
//   STANDIN_INTERRUPTED  is ended by SIGINT, as by Ctrl-C at the terminal
//   STANDIN_TERM_PARENT  sends SIGTERM to its caller, then answers as QUICK
//   STANDIN_HUP_PARENT   sends SIGHUP to its caller, then answers as QUICK
//   STANDIN_KILL_PARENT  kills its caller with SIGKILL
//   STANDIN_SCRIPTED  answers as sumdose with the next line of TOTALS (the
//                   runs so far counted in TOTALS.N; after the last line
//                   the first again) as the total
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

[[maybe_unused]] int WriteFile(const char *name, const char *text) {
  std::FILE *f = std::fopen(name, "wb");
  if (f == nullptr)
    return 1;
  const bool ok = std::fputs(text, f) >= 0;
  return std::fclose(f) == 0 && ok ? 0 : 1;
}

[[maybe_unused]] bool NamedArclen(const char *argv0) {
  const char *slash = std::strrchr(argv0, '/');
  return std::strcmp(slash ? slash + 1 : argv0, "arclen") == 0;
}

} // namespace

int main(int argc, char **argv) {
  const bool arclen = argc > 0 && NamedArclen(argv[0]);
#if defined(STANDIN_ABORT)
  (void)arclen;
  return WriteFile("SUMDOSE.ANS", "-99 \r\n");
#elif defined(STANDIN_SILENT)
  (void)arclen;
  return 0;
#elif defined(STANDIN_NAN)
  (void)arclen;
  return WriteFile("SUMDOSE.ANS", " NaN total microrem\r\n");
#elif defined(STANDIN_INTERRUPTED)
  (void)arclen;
  ::raise(SIGINT);
  return 0;
#elif defined(STANDIN_SCRIPTED)
  (void)arclen;
  int used = 0;
  if (std::FILE *n = std::fopen("TOTALS.N", "rb")) {
    if (std::fscanf(n, "%d", &used) != 1)
      used = 0;
    std::fclose(n);
  }
  std::FILE *totals = std::fopen("TOTALS", "rb");
  if (totals == nullptr)
    return 1;
  // The lines are taken in turn, from the first again after the last.
  char line[64] = "";
  int lines = 0;
  while (std::fgets(line, sizeof line, totals) != nullptr)
    ++lines;
  std::rewind(totals);
  for (int i = 0; lines > 0 && i <= used % lines; ++i) {
    if (std::fgets(line, sizeof line, totals) == nullptr)
      line[0] = '\0';
  }
  std::fclose(totals);
  line[std::strcspn(line, "\r\n")] = '\0';
  char count[16];
  std::snprintf(count, sizeof count, "%d", used + 1);
  char answer[96];
  std::snprintf(answer, sizeof answer, " %s total microrem\r\n", line);
  return WriteFile("TOTALS.N", count) | WriteFile("SUMDOSE.ANS", answer);
#elif defined(STANDIN_KILL_PARENT)
  (void)arclen;
  ::kill(::getppid(), SIGKILL);
  return 0;
#elif defined(STANDIN_QUICK) || defined(STANDIN_TERM_PARENT) ||                \
    defined(STANDIN_HUP_PARENT)
#if defined(STANDIN_TERM_PARENT)
  ::kill(::getppid(), SIGTERM);
#elif defined(STANDIN_HUP_PARENT)
  ::kill(::getppid(), SIGHUP);
#endif
  if (arclen) {
    return WriteFile("INVERSE.SAV", "stand-in\r\n\r\n\r\n\r\n 5000000 \r\n");
  }
  return WriteFile("SUMDOSE.ANS", " 1234.5 total microrem\r\n");
#else
#error                                                                         \
    "build with STANDIN_ABORT, STANDIN_SILENT, STANDIN_QUICK or another mode above"
#endif
}
