/*
 * Replaces the starting of programs by a lookup: the three runner entry points all go through
 * Play, which records the call and then picks its outcome. Scripts, unstartable marks and recorded
 * calls are all filed under ProgramKey, so a test and the code under test may spell a program
 * differently. The object is the installed runner from construction to destruction.
 */
#include "testsupport/fake-process-runner.h"

namespace testsupport {

// "/prog/ARCLEN.EXE" becomes "arclen". Lower-casing comes before the suffix test, so an extension
// in any case is cut.
std::string ProgramKey(std::string_view programOrPath) {
  const auto slash = programOrPath.rfind('/');
  if (slash != std::string_view::npos) programOrPath.remove_prefix(slash + 1);
  std::string key(programOrPath);
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (key.size() >= 4 && key.compare(key.size() - 4, 4, ".exe") == 0) key.resize(key.size() - 4);
  return key;
}

FakeProcessRunner::FakeProcessRunner() { platform::SetProcessRunner(this); }

// Sets the runner to null and not to whichever was installed before, so only one fake should live
// at a time.
FakeProcessRunner::~FakeProcessRunner() { platform::SetProcessRunner(nullptr); }

void FakeProcessRunner::Script(std::string_view program, Effect effect) {
  scripts_[ProgramKey(program)] = std::move(effect);
}

void FakeProcessRunner::Unstartable(std::string_view program) {
  unstartable_[ProgramKey(program)] = true;
}

std::vector<std::string> FakeProcessRunner::Programs() const {
  std::vector<std::string> names;
  for (const auto& c : calls_) names.push_back(c.program);
  return names;
}

int FakeProcessRunner::CountOf(std::string_view program) const {
  const std::string key = ProgramKey(program);
  int n = 0;
  for (const auto& c : calls_) n += c.program == key;
  return n;
}

int FakeProcessRunner::Play(Call::Kind kind, const std::string& path,
                            const std::vector<std::string>& args, std::string& output) {
  const std::string key = ProgramKey(path);
  // Recorded before the outcome is known, so attempts to start an unstartable program are counted
  // too. That mark also wins over a script for the same program.
  calls_.push_back({kind, key, path, args});
  if (unstartable_.count(key)) return -1;
  const auto it = scripts_.find(key);
  if (it == scripts_.end()) return unscripted_status_;
  return it->second(args, output);
}

int FakeProcessRunner::Run(const std::string& path, const std::vector<std::string>& args) {
  std::string ignored;
  return Play(Call::Kind::kChildRun, path, args, ignored);
}

int FakeProcessRunner::RunCollectingOutput(const std::string& path,
                                           const std::vector<std::string>& args,
                                           std::string& output) {
  // The effect starts with an empty string, and a program that cannot start leaves no old text
  // behind.
  output.clear();
  return Play(Call::Kind::kCollected, path, args, output);
}

void FakeProcessRunner::Exec(const std::string& path, const std::vector<std::string>& args) {
  std::string ignored;
  // Any negative result, from a script as well, returns to the caller like a failed exec.
  // Otherwise the throw keeps the caller from running on after the hand-over, and the status is
  // dropped.
  if (Play(Call::Kind::kHandOver, path, args, ignored) < 0) return;
  throw HandedOver{ProgramKey(path), path, args};
}

}  // namespace testsupport
