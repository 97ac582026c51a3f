// The key stream: keys from the source (the terminal, or a test's script),
// with armed key events taken out as they arrive, read by InKey and WaitKey.
#include "platform/keyboard.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <vector>

#include "platform/errors.h"
#include "platform/key-decoder.h"
#include "platform/key-stream.h"
#include "platform/poll.h"
#include "platform/terminal.h"

namespace platform {
namespace {

double MonotonicNow() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Keys typed at the terminal. Escape sequences are decoded as they come; a
// sequence cut off is completed from the bytes that follow within a short
// time, else its Escape is a key of its own.
class TerminalKeys final : public KeySource {
 public:
  void Collect(std::deque<std::string>& keys, Demand demand) override {
    int fd = terminal::InputFd();
    if (fd < 0) return;
    if (demand == Demand::kRead) terminal::RefreshAfterResize(screen::TheModel());
    double now = MonotonicNow();
    // Poll points come often (every print, every record read): the
    // terminal is asked at most every 2 ms there.
    if (demand == Demand::kPoll && now - last_look_ < 0.002) return;
    last_look_ = now;
    bool gotSome = ReadAvailable(fd, 0);
    if (!pending_.empty()) {
      std::vector<std::string> decoded;
      std::size_t used = DecodeKeys(pending_, false, decoded);
      if (used < pending_.size() && ReadAvailable(fd, kEscapeTimeoutMs)) {
        decoded.clear();
        used = DecodeKeys(pending_, false, decoded);
      }
      if (used < pending_.size()) {
        decoded.clear();
        used = DecodeKeys(pending_, true, decoded);
      }
      pending_.erase(0, used);
      for (auto& key : decoded) keys.push_back(std::move(key));
    }
    // A program that reads the keyboard over and over without a key
    // coming is waiting: let it wait without spinning the processor.
    if (demand == Demand::kRead) {
      if (gotSome || !keys.empty()) {
        idle_reads_ = 0;
      } else if (++idle_reads_ > 3) {
        ReadAvailable(fd, kIdleWaitMs);
      }
    }
  }

 private:
  static constexpr int kEscapeTimeoutMs = 30;
  static constexpr int kIdleWaitMs = 10;

  // Appends what can be read within `timeoutMs`; true when bytes came.
  bool ReadAvailable(int fd, int timeoutMs) {
    bool got = false;
    for (;;) {
      pollfd p{fd, POLLIN, 0};
      int ready = ::poll(&p, 1, got ? 0 : timeoutMs);
      if (ready <= 0 || !(p.revents & POLLIN)) return got;
      char buffer[256];
      ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n <= 0) return got;
      pending_.append(buffer, static_cast<std::size_t>(n));
      got = true;
    }
  }

 public:
  // What was read but not yet decoded, decoded now, Escapes alone as keys.
  void DrainPending(std::deque<std::string>& keys) {
    std::vector<std::string> decoded;
    DecodeKeys(pending_, true, decoded);
    pending_.clear();
    for (auto& key : decoded) keys.push_back(std::move(key));
  }

 private:
  std::string pending_;
  double last_look_ = -1;
  int idle_reads_ = 0;
};

struct Stream {
  TerminalKeys terminal;
  KeySource* source = nullptr;  // nullptr: the terminal
  std::deque<std::string> keys;
  keystream::Filter filter = nullptr;
  int lentRead = -1, lentWrite = -1;  // the pipe of a child run's keys, while it runs
  int giveBack = -1;                  // a child's: where its caller takes its keys back
  bool noTerminal = false;
};

Stream& S() {
  static Stream stream;
  return stream;
}

// Keys as text: each key in hex, the keys separated by blanks.
std::string KeysText(const std::deque<std::string>& keys) {
  std::string text;
  char hex[3];
  for (const std::string& key : keys) {
    if (!text.empty()) text += ' ';
    for (unsigned char c : key) {
      std::snprintf(hex, sizeof hex, "%02x", c);
      text += hex;
    }
  }
  return text;
}

// Keys back from KeysText's form; false (and no key) when it is not that.
bool KeysOfText(const std::string& text, std::deque<std::string>& keys) {
  auto digit = [](char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
  };
  std::deque<std::string> taken(1);
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] == ' ') {
      taken.emplace_back();
      ++at;
      continue;
    }
    if (at + 1 >= text.size() || digit(text[at]) < 0 || digit(text[at + 1]) < 0) return false;
    taken.back() += static_cast<char>(digit(text[at]) * 16 + digit(text[at + 1]));
    at += 2;
  }
  keys.clear();
  for (auto& key : taken)
    if (!key.empty()) keys.push_back(std::move(key));
  return true;
}

// A child run's keys: typed while the child ran, read by it and not used.
// The child writes them, as KeysText, to the pipe named here when it ends.
constexpr char kKeysBack[] = "DOSE_SUITE_KEYS_BACK";

// At a child's end (normal, abort, error): its unread keys go back to its
// caller, as the keyboard buffer outlives a program on DOS.
void GiveKeysBack() {
  Stream& s = S();
  if (s.giveBack < 0) return;
  const int fd = s.giveBack;
  s.giveBack = -1;
  s.terminal.DrainPending(s.keys);
  // Never more than one write of a pipe holds whole; a caller gone must
  // not end the child by SIGPIPE.
  std::string text = KeysText(s.keys);
  if (text.size() > PIPE_BUF) text.resize(text.rfind(' ', PIPE_BUF));
  s.keys.clear();
  ::signal(SIGPIPE, SIG_IGN);
  while (!text.empty() && ::write(fd, text.data(), text.size()) < 0 && errno == EINTR) {
  }
  ::close(fd);
}

// A child of the suite takes the pipe its caller gave it: only a pipe's
// write end is taken, and the name goes with the taking so no program run
// by this one finds it.
void TakeGiveBackPipe() {
  static bool taken = false;
  if (taken) return;
  taken = true;
  const char* text = std::getenv(kKeysBack);
  if (text == nullptr) return;
  char* end = nullptr;
  const long fd = std::strtol(text, &end, 10);
  ::unsetenv(kKeysBack);
  if (end == text || *end != '\0' || fd < 3 || fd > 65535) return;
  struct stat st {};
  const int flags = ::fcntl(static_cast<int>(fd), F_GETFL);
  if (flags < 0 || (flags & O_ACCMODE) != O_WRONLY || ::fstat(static_cast<int>(fd), &st) != 0 ||
      !S_ISFIFO(st.st_mode)) {
    return;
  }
  ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
  S().giveBack = static_cast<int>(fd);
  std::atexit(GiveKeysBack);
}

}  // namespace

namespace keystream {

void SetFilter(Filter filter) { S().filter = filter; }

void TakeChildRunPipe() { TakeGiveBackPipe(); }

bool KeysCanArrive() {
  Stream& s = S();
  if (s.source) return true;
  if (s.noTerminal) return false;
  // A terminal that is not there once (never was, or has gone) never comes.
  if (!terminal::Attach()) {
    s.noTerminal = true;
    return false;
  }
  return terminal::InputFd() >= 0;
}

void Collect(KeySource::Demand demand) {
  Stream& s = S();
  if (!s.source) {
    TakeGiveBackPipe();
    terminal::Attach();
  }
  std::size_t before = s.keys.size();
  (s.source ? *s.source : static_cast<KeySource&>(s.terminal)).Collect(s.keys, demand);
  if (!s.filter || s.keys.size() == before) return;
  // Armed keys never reach the key reads.
  std::deque<std::string> kept(s.keys.begin(), s.keys.begin() + static_cast<long>(before));
  for (std::size_t i = before; i < s.keys.size(); ++i)
    if (!s.filter(s.keys[i])) kept.push_back(std::move(s.keys[i]));
  s.keys.swap(kept);
}

constexpr char kHandedOnKeys[] = "DOSE_SUITE_TYPED_KEYS";

void HandOn() {
  Stream& s = S();
  if (s.source) return;
  s.terminal.DrainPending(s.keys);
  const std::string text = KeysText(s.keys);
  if (!text.empty()) ::setenv(kHandedOnKeys, text.c_str(), 1);
  // A child handing over: its successor gives the keys back at its end.
  if (s.giveBack >= 0) {
    ::setenv(kKeysBack, std::to_string(s.giveBack).c_str(), 1);
    ::fcntl(s.giveBack, F_SETFD, 0);
  }
}

void HandOnFailed() {
  ::unsetenv(kHandedOnKeys);
  Stream& s = S();
  if (s.giveBack >= 0) {
    ::unsetenv(kKeysBack);
    ::fcntl(s.giveBack, F_SETFD, FD_CLOEXEC);
  }
}

void TakeHandedOn() {
  const char* env = std::getenv(kHandedOnKeys);
  if (env == nullptr) return;
  const std::string text = env;
  ::unsetenv(kHandedOnKeys);
  std::deque<std::string> taken;
  if (!KeysOfText(text, taken)) return;  // not ours
  // Typed before anything this program reads, so first in the stream.
  Stream& s = S();
  for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
    if (!(s.filter && s.filter(*it))) s.keys.push_front(std::move(*it));
  }
}

void LendToChild() {
  Stream& s = S();
  if (s.source || s.lentRead >= 0 || terminal::InputFd() < 0) return;
  // Keys typed before the child starts are the caller's, ahead of the child's.
  Collect(KeySource::Demand::kDiscard);
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  // Only the write end goes to the child.
  ::fcntl(fds[1], F_SETFD, 0);
  ::fcntl(fds[1], F_SETFL, 0);
  s.lentRead = fds[0];
  s.lentWrite = fds[1];
  ::setenv(kKeysBack, std::to_string(fds[1]).c_str(), 1);
}

void TakeBackFromChild() {
  Stream& s = S();
  if (s.lentRead < 0) return;
  ::unsetenv(kKeysBack);
  ::close(s.lentWrite);
  std::string text;
  char buffer[PIPE_BUF];
  for (;;) {
    const ssize_t n = ::read(s.lentRead, buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(s.lentRead);
  s.lentRead = s.lentWrite = -1;
  // After the keys the caller held before the child ran, ahead of those
  // still at the terminal; an armed key event is taken as it arrives.
  std::deque<std::string> back;
  if (!KeysOfText(text, back)) return;
  for (auto& key : back)
    if (!(s.filter && s.filter(key))) s.keys.push_back(std::move(key));
}

}  // namespace keystream

void SetKeySource(KeySource* source) { S().source = source; }

std::string InKey() {
  keystream::Collect(KeySource::Demand::kRead);
  PollPoint();  // a key event that came with the key runs before the read ends
  Stream& s = S();
  if (s.keys.empty()) {
    // Without a keyboard a program waiting for a key would wait for ever.
    if (!s.source && terminal::InputFd() < 0)
      Fail(kInputPastEndOfFile, "no keyboard: standard input is not a terminal");
    return {};
  }
  std::string key = std::move(s.keys.front());
  s.keys.pop_front();
  return key;
}

std::string WaitKey() {
  for (;;) {
    std::string key = InKey();
    if (!key.empty()) return key;
  }
}

void DiscardKeys() {
  keystream::Collect(KeySource::Demand::kDiscard);
  S().keys.clear();
  PollPoint();
}

}  // namespace platform
