// A process runner for tests: records every child run and hand-over and
// plays a scripted effect for each program instead of starting it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process.h"

namespace testsupport {

// Thrown by a hand-over under the fake, in place of replacing the process.
// Not a std::exception, so no handler of the code under test swallows it.
struct HandedOver {
  std::string program;  // "kovamain"
  std::string path;     // program directory + program
  std::vector<std::string> args;
};

class FakeProcessRunner : public platform::ProcessRunner {
 public:
  struct Call {
    enum class Kind { kChildRun, kCollected, kHandOver } kind = Kind::kChildRun;
    std::string program;  // lower-case name without the directory
    std::string path;
    std::vector<std::string> args;
  };
  // What a scripted program does in the current directory: it may write its
  // answer files (INVERSE.SAV, SUMDOSE.ANS) and text to `output`, which is
  // its standard output when the caller collects it. Returns the status.
  using Effect = std::function<int(const std::vector<std::string>& args, std::string& output)>;

  // Installs itself as the process runner; the destructor puts the real
  // one back.
  FakeProcessRunner();
  ~FakeProcessRunner() override;
  FakeProcessRunner(const FakeProcessRunner&) = delete;
  FakeProcessRunner& operator=(const FakeProcessRunner&) = delete;

  // `program` in any case, with or without ".EXE".
  void Script(std::string_view program, Effect effect);
  // A program that cannot be started: child runs give -1, a hand-over to it
  // returns to the caller (which then ends with "File not found").
  void Unstartable(std::string_view program);
  // The status of a run of a program without a script (0 unless set).
  void SetUnscriptedStatus(int status) { unscripted_status_ = status; }

  const std::vector<Call>& calls() const { return calls_; }
  // The programs run, in order ("arclen", "sumdose", ...).
  std::vector<std::string> Programs() const;
  int CountOf(std::string_view program) const;
  void Clear() { calls_.clear(); }

  int Run(const std::string& path, const std::vector<std::string>& args) override;
  void Exec(const std::string& path, const std::vector<std::string>& args) override;
  int RunCollectingOutput(const std::string& path, const std::vector<std::string>& args,
                          std::string& output) override;

 private:
  int Play(Call::Kind kind, const std::string& path, const std::vector<std::string>& args,
           std::string& output);

  std::map<std::string, Effect> scripts_;
  std::map<std::string, bool> unstartable_;
  std::vector<Call> calls_;
  int unscripted_status_ = 0;
};

// A program's name as the fake files it: lower case, no directory, no ".exe".
std::string ProgramKey(std::string_view programOrPath);

}  // namespace testsupport
