#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/console.h"
#include "platform/errors.h"
#include "platform/poll.h"

namespace platform {
namespace {

constexpr char kCtrlZ = '\x1A';
// This number is not in the ErrorNumber list; it is raised when an output or record file is used
// after it was closed.
constexpr int kBadFileNameOrNumber = 52;

// The standard error a failed system call stands for.
int ErrorNumberOf(int err) {
  switch (err) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
      return kPathNotFound;
    case ENOSPC:
    // A quota or file size limit also means that the file cannot grow, so it is shown as a full
    // disk.
    case EDQUOT:
    case EFBIG:
      return kDiskFull;
    case EIO:
      return kDeviceIOError;
    case EMFILE:
    case ENFILE:
      return kTooManyFiles;
    case ENAMETOOLONG:
      return kBadFileName;
    case ENOMEM:
      return kOutOfMemory;
    default:  // EACCES, EPERM, EROFS, EISDIR, EBUSY, ...
      return kPathFileAccessError;
  }
}

// Takes the error as a value and does not read errno itself, because a cleanup call such as close
// may overwrite errno before the failure is reported.
[[noreturn]] void FailErrno(int err, const std::string& path, const char* what) {
  Fail(ErrorNumberOf(err), std::string(what) + " " + path + ": " + std::strerror(err));
}

// Creating a file fails with ENOENT only when its directory is missing.
[[noreturn]] void FailCreating(int err, const std::string& path) {
  if (err == ENOENT) Fail(kPathNotFound, "creating " + path + ": " + std::strerror(err));
  FailErrno(err, path, "creating");
}

// Folds only a to z, whatever the locale; bytes above 127, such as those of UTF-8 letters, must
// match exactly.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  }
  return true;
}

std::string UpperText(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = UpperAscii(c);
  return out;
}

// An empty directory stands for the current one and adds nothing, so a plain name stays relative:
// "" and "A" give "A", "/" and "A" give "/A", "D" and "A" give "D/A".
std::string JoinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

// The names of a directory's entries ("." and ".." left out); empty when it
// cannot be read.
std::vector<std::string> DirectoryNames(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return names;
  // The order of readdir is unspecified, so callers that need a stable result sort the names or
  // pick the smallest.
  while (const dirent* e = ::readdir(d)) {
    const std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    names.push_back(n);
  }
  ::closedir(d);
  return names;
}

// The entry of `dir` spelt like `component` in any case: the exact spelling
// first, else the first in byte order. Empty when there is none.
std::string MatchInDirectory(const std::string& dir, const std::string& component) {
  struct stat st;
  // lstat looks at the entry itself, so a symbolic link whose target is missing still counts as
  // present. This also finds an exact spelling in a directory that may be searched but not listed.
  if (::lstat(JoinPath(dir, component).c_str(), &st) == 0) return component;
  std::string best;
  for (const std::string& n : DirectoryNames(dir)) {
    // With "Data.txt" and "DATA.txt" present, "data.TXT" picks "DATA.txt", because 'A' sorts
    // before 'a'. Keeping the smallest name makes the choice independent of the directory order.
    if (SameIgnoringCase(n, component) && (best.empty() || n < best)) best = n;
  }
  return best;
}

// Resolves each component of `name` in its parent directory. `found` tells
// whether every component exists.
std::string Resolve(std::string_view name, bool& found) {
  found = !name.empty();
  std::string result;
  std::size_t i = 0;
  if (!name.empty() && name[0] == '/') {
    result.assign(1, '/');
    i = 1;
  }
  while (i <= name.size()) {
    std::size_t slash = name.find('/', i);
    if (slash == std::string_view::npos) slash = name.size();
    const std::string component(name.substr(i, slash - i));
    const bool last = slash >= name.size();
    i = slash + 1;
    if (component.empty()) continue;
    std::string spelt;
    if (component == "." || component == "..") {
      spelt = component;
    } else if (found) {
      spelt = MatchInDirectory(result, component);
    }
    if (spelt.empty()) {
      found = false;
      // A new file is stored in upper case, as DOS stored names.
      spelt = last ? UpperText(component) : component;
    }
    result = JoinPath(result, spelt);
  }
  if (result.empty()) found = false;
  return result;
}

// Follows symbolic links, and answers false for a path that does not exist, so callers can test a
// target before creating it.
bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// "D/A" gives "D", "/A" gives "/" and a bare "A" gives ".".
std::string ParentOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Writes all of `data` at `offset`, or at the file position when the offset
// is negative; 0 or the errno of the failure.
int WriteAllAt(int fd, std::string_view data, off_t offset) {
  std::size_t done = 0;
  // The system may accept only part of the data, so the loop goes on from the bytes already
  // written. An interrupted call is repeated.
  while (done < data.size()) {
    const ssize_t n =
        offset < 0 ? ::write(fd, data.data() + done, data.size() - done)
                   : ::pwrite(fd, data.data() + done, data.size() - done,
                              offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write that accepts nothing without an error would repeat forever, so it is reported as a
    // full disk.
    if (n == 0) return ENOSPC;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int WriteAll(int fd, std::string_view data) { return WriteAllAt(fd, data, -1); }

// Reads up to `length` bytes at `offset` into `into`; returns how many
// there were.
std::size_t ReadInto(int fd, char* into, std::size_t length, off_t offset, const std::string& path) {
  std::size_t done = 0;
  while (done < length) {
    const ssize_t n = ::pread(fd, into + done, length - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      FailErrno(errno, path, "reading");
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

// Reads up to `length` bytes at `offset`; returns what was there.
std::string ReadAt(int fd, std::size_t length, off_t offset, const std::string& path) {
  std::string out(length, '\0');
  out.resize(ReadInto(fd, out.data(), length, offset, path));
  return out;
}

// Data files are regular files: a directory, a FIFO (whose open or read
// would wait for a writer for ever) or a device is refused. The open does
// not block, so a FIFO is seen before anything waits on it.
int OpenRegularForReading(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) FailErrno(errno, path, "opening");
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const bool directory = S_ISDIR(st.st_mode);
    ::close(fd);
    Fail(kPathFileAccessError,
         "opening " + path + (directory ? ": is a directory" : ": not a regular file"));
  }
  return fd;
}

std::string ReadAllOf(const std::string& path) {
  const int fd = OpenRegularForReading(path);
  std::string data;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      FailErrno(err, path, "reading");
    }
    if (n == 0) break;
    data.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return data;
}

mode_t NewFileMode() {
  // The mask can only be read by setting it, so it is put back at once. With a mask of 022 a new
  // file gets mode 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A unique temporary file beside `target`, opened for writing with the mode
// the target has (or a new file would get). Its name begins with a dot, so a
// directory search never lists it.
int CreateTemporaryBeside(const std::string& target, std::string& tempPath) {
  const std::string dir = target.find('/') == std::string::npos ? std::string() : ParentOf(target);
  std::string name(1, '.');  // appended: GCC 12 misreads "." + text (-Wrestrict)
  name += BaseOf(target);
  name += ".XXXXXX";
  tempPath = JoinPath(dir, name);
  std::vector<char> buf(tempPath.begin(), tempPath.end());
  buf.push_back('\0');
  const int fd = ::mkostemp(buf.data(), O_CLOEXEC);
  if (fd < 0) FailCreating(errno, target);
  tempPath.assign(buf.data());
  struct stat st;
  const mode_t mode = ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : NewFileMode();
  ::fchmod(fd, mode);
  return fd;
}

// Writes, syncs (kDurable only) and closes the temporary file, then renames
// it over the target. On failure the temporary file is removed and the
// target is left.
void CommitTemporary(int fd, const std::string& tempPath, const std::string& target,
                     std::string_view bytes, Durability durability) {
  // The first error is the one kept, and each later step runs only while there is none, except
  // close, which must always release the descriptor. Writing starts at the file position, so text
  // flushed earlier to the same descriptor stays in front of these bytes.
  int err = WriteAll(fd, bytes);
  if (err == 0 && durability == Durability::kDurable && ::fsync(fd) != 0) err = errno;
  // A close may report a write error that was held back, so it has to succeed before the rename
  // replaces the old file.
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(tempPath.c_str(), target.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(tempPath.c_str());
    FailErrno(err, target, "writing");
  }
}

// An existing data file opened for reading and writing, or -1 when there
// is none (a link to nothing counts as none). The open does not block, so a
// FIFO or a device standing under the name is refused, never waited on.
int OpenExistingForUpdate(const std::string& path, const char* doing) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return -1;
    FailErrno(errno, path, doing);
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    Fail(kPathFileAccessError, std::string(doing) + " " + path + ": not a regular file");
  }
  return fd;
}

// --- DOS wildcards ---------------------------------------------------------

// "*" any run, "?" one character, without regard to case.
bool MatchPart(std::string_view pattern, std::string_view text) {
  // On a mismatch the match returns to the last star and lets it swallow one more character. For
  // "A*G" against "ABIG", the star first covers nothing, then "B", then "BI", after which G
  // matches G. Only the latest star is remembered, which is enough because earlier ones need not
  // be tried again.
  std::size_t p = 0, t = 0, starP = std::string_view::npos, starT = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || UpperAscii(pattern[p]) == UpperAscii(text[t]))) {
      ++p;
      ++t;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starT = t;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// Name and extension are matched apart, as in 8.3 names: "*.BIG" matches
// "A.big" but neither "A.BIGX" nor "A"; a name without a dot has an empty
// extension, which "*" matches.
bool DosMatch(std::string_view pattern, std::string_view name) {
  auto split = [](std::string_view s) {
    // The last dot divides the name, so "A.B.C" has the name "A.B" and the extension "C". A
    // pattern without a dot asks for an empty extension: "*" finds "README" but not "A.BIG".
    const auto dot = s.rfind('.');
    if (dot == std::string_view::npos) return std::pair{s, std::string_view()};
    return std::pair{s.substr(0, dot), s.substr(dot + 1)};
  };
  const auto [patName, patExt] = split(pattern);
  const auto [fileName, fileExt] = split(name);
  return MatchPart(patName, fileName) && MatchPart(patExt, fileExt);
}

struct Search {
  std::vector<std::string> names;
  std::size_t next = 0;
};
// The one search of the process: the names are collected when it starts, so files created or
// deleted later do not change the list being walked.
Search g_search;

}  // namespace

// --- Names -------------------------------------------------------------------

std::string ResolveName(std::string_view name) {
  bool found = false;
  return Resolve(name, found);
}

// Unlike ResolveName, this never returns the spelling for a file still to be created, so an empty
// result is the test for a missing file.
std::string FindExisting(std::string_view name) {
  bool found = false;
  std::string path = Resolve(name, found);
  return found ? path : std::string();
}

std::int16_t FileExists(std::string_view name) { return ReadProblem(name).empty() ? -1 : 0; }

std::string ReadProblem(std::string_view name) {
  const std::string path = FindExisting(name);
  if (path.empty()) return std::strerror(ENOENT);
  // Non-blocking, so a FIFO of that name cannot hang the check.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::strerror(errno);
  struct stat st;
  std::string problem;
  if (::fstat(fd, &st) != 0) {
    problem = std::strerror(errno);
  } else if (S_ISDIR(st.st_mode)) {
    problem = "is a directory";
  } else if (!S_ISREG(st.st_mode)) {
    problem = "not a regular file";
  }
  if (::close(fd) != 0 && problem.empty()) problem = std::strerror(errno);
  return problem;
}

std::string DataDirectory() {
  std::vector<char> buf(PATH_MAX + 1);
  if (::getcwd(buf.data(), buf.size()) == nullptr) return ".";
  return buf.data();
}

bool SameFile(std::string_view a, std::string_view b) {
  const std::string pa = FindExisting(a), pb = FindExisting(b);
  struct stat sa, sb;
  if (pa.empty() || pb.empty() || ::stat(pa.c_str(), &sa) != 0 || ::stat(pb.c_str(), &sb) != 0) {
    return false;
  }
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool InDataDirectory(std::string_view path) {
  const std::string resolved = ResolveName(path);
  if (resolved.empty()) return false;
  if (resolved.find('/') == std::string::npos) return true;
  struct stat parent, here;
  return ::stat(ParentOf(resolved).c_str(), &parent) == 0 && ::stat(".", &here) == 0 &&
         parent.st_dev == here.st_dev && parent.st_ino == here.st_ino;
}

std::vector<std::string> MatchingFiles(std::string_view pattern) {
  std::string dir;
  std::string_view filePattern = pattern;
  if (const auto slash = pattern.rfind('/'); slash != std::string_view::npos) {
    // For "/X" the slash itself is kept as the directory; cutting it off would leave an empty
    // name, which is never found.
    const std::string_view dirPart = pattern.substr(0, slash == 0 ? 1 : slash);
    dir = FindExisting(dirPart);
    if (dir.empty()) return {};
    filePattern = pattern.substr(slash + 1);
  }
  std::vector<std::string> names;
  if (filePattern.empty()) return names;
  for (const std::string& n : DirectoryNames(dir)) {
    if (n[0] == '.') continue;  // hidden entries (our temporary files among them)
    if (!DosMatch(filePattern, n)) continue;
    struct stat st;
    // stat follows links, so a link to an ordinary file is listed, while directories, devices and
    // dangling links are left out. The returned names carry no directory part, even when the
    // pattern has one.
    if (::stat(JoinPath(dir, n).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    names.push_back(n);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string FirstFile(std::string_view pattern) {
  g_search.names = MatchingFiles(pattern);
  g_search.next = 0;
  std::string name = NextFile();
  // Finding a name ends the current screen line; the callers' screens are
  // laid out after that.
  if (!name.empty()) EndLine();
  return name;
}

std::string NextFile() {
  if (g_search.next >= g_search.names.size()) return {};
  return g_search.names[g_search.next++];
}

// --- Whole files ---------------------------------------------------------------

void DeleteFile(std::string_view name) {
  // Removes just one entry, the one the name resolves to; other spellings of the same name stay,
  // unlike in RemoveIfExists.
  const std::string path = FindExisting(name);
  if (path.empty()) Fail(kFileNotFound, "deleting " + std::string(name));
  if (IsDirectory(path)) Fail(kPathFileAccessError, "deleting " + path + ": is a directory");
  if (::unlink(path.c_str()) != 0) FailErrno(errno, path, "deleting");
}

void RemoveIfExists(std::string_view name) {
  // Every spelling goes: a file left in another case would be found by the
  // next reader of the name.
  for (;;) {
    // Each pass deletes the entry that the name resolves to at that moment, and the loop ends when
    // no spelling is left.
    const std::string path = FindExisting(name);
    if (path.empty()) return;
    if (IsDirectory(path)) Fail(kPathFileAccessError, "removing " + path + ": is a directory");
    if (::unlink(path.c_str()) != 0) FailErrno(errno, path, "removing");
  }
}

void RenameFile(std::string_view from, std::string_view to) {
  const std::string source = FindExisting(from);
  if (source.empty()) Fail(kFileNotFound, "renaming " + std::string(from));
  // rename would silently replace an existing target, so the check has to come first. It ignores
  // case, so a file "B.dat" blocks a rename to "b.DAT".
  const std::string existing = FindExisting(to);
  if (!existing.empty()) {
    struct stat a, b;
    if (::stat(source.c_str(), &a) == 0 && ::stat(existing.c_str(), &b) == 0 &&
        a.st_dev == b.st_dev && a.st_ino == b.st_ino) {
      // Changing only the case of a name therefore does nothing: with "a.dat" on disk, renaming it
      // to "A.DAT" leaves the entry as "a.dat".
      return;  // the same file under another spelling
    }
    Fail(kFileAlreadyExists, "renaming " + source + " to " + existing);
  }
  const std::string target = ResolveName(to);
  if (::rename(source.c_str(), target.c_str()) != 0) FailErrno(errno, source, "renaming");
}

std::uintmax_t FileLength(std::string_view name) {
  const std::string path = FindExisting(name);
  // A length of 0 does not prove that the file exists: a missing file, a directory and an empty
  // file all give it.
  if (path.empty()) return 0;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return 0;
  return static_cast<std::uintmax_t>(st.st_size);
}

std::string ReadWholeFile(std::string_view name) {
  const std::string path = FindExisting(name);
  if (path.empty()) Fail(kFileNotFound, "opening " + std::string(name));
  return ReadAllOf(path);
}

void RemoveStaleTemporaries(std::string_view name) {
  const std::string target = ResolveName(name);
  if (target.empty()) return;
  const std::string dir = target.find('/') == std::string::npos ? std::string() : ParentOf(target);
  const std::string base = BaseOf(target);
  // CreateTemporaryBeside's names: ".", the target's name, ".", six characters.
  for (const std::string& n : DirectoryNames(dir)) {
    if (n.size() != base.size() + 8 || n[0] != '.' || n[base.size() + 1] != '.') continue;
    if (!SameIgnoringCase(std::string_view(n).substr(1, base.size()), base)) continue;
    const std::string path = JoinPath(dir, n);
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
  }
}

void RewriteFile(std::string_view name, std::string_view bytes, Durability durability) {
  const std::string target = ResolveName(name);
  if (target.empty()) Fail(kBadFileName, "empty file name");
  // Checked before the temporary file is made, so this failure leaves nothing to clean up.
  if (IsDirectory(target)) Fail(kPathFileAccessError, "writing " + target + ": is a directory");
  std::string tempPath;
  const int fd = CreateTemporaryBeside(target, tempPath);
  CommitTemporary(fd, tempPath, target, bytes, durability);
}

void AppendText(std::string_view name, std::string_view record) {
  const std::string target = ResolveName(name);
  if (target.empty()) Fail(kBadFileName, "empty file name");
  if (IsDirectory(target)) Fail(kPathFileAccessError, "appending to " + target + ": is a directory");
  const int fd = OpenExistingForUpdate(target, "appending to");
  if (fd < 0) {
    // A new file holds the record alone: made beside and renamed in, so a
    // failure leaves no file and a link to nothing under the name is
    // replaced instead of creating the file it leads to.
    std::string tempPath;
    const int temp = CreateTemporaryBeside(target, tempPath);
    CommitTemporary(temp, tempPath, target, record, Durability::kDurable);
    return;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    FailErrno(err, target, "opening");
  }
  const off_t oldLength = st.st_size;
  off_t start = oldLength;
  bool droppedCtrlZ = false;
  std::string prefix;
  try {
    if (oldLength > 0) {
      // Only a Ctrl-Z at the very end goes; one inside the file is data.
      if (ReadAt(fd, 1, oldLength - 1, target) == std::string(1, kCtrlZ)) {
        droppedCtrlZ = true;
        start = oldLength - 1;
      }
      if (start > 0) {
        const std::string last = ReadAt(fd, 1, start - 1, target);
        if (last != "\n" && last != "\r") prefix = "\r\n";
      }
    }
  } catch (...) {
    ::close(fd);
    throw;
  }
  const std::string data = prefix + std::string(record);
  int err = WriteAllAt(fd, data, start);
  if (err == 0 && ::ftruncate(fd, start + static_cast<off_t>(data.size())) != 0) err = errno;
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (err != 0) {
    // Back to the file as it was.
    if (::ftruncate(fd, start) == 0 && droppedCtrlZ) WriteAllAt(fd, std::string(1, kCtrlZ), start);
    ::close(fd);
    FailErrno(err, target, "appending to");
  }
  if (::close(fd) != 0) FailErrno(errno, target, "closing");
}

// --- Sequential input -------------------------------------------------------------

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Consumes one line end (CR LF, LF or a lone CR) at `pos`, if there is one.
void SkipOneLineEnd(const std::string& data, std::size_t& pos) {
  // CR LF must be taken as one line end; otherwise the LF would be left behind and read as an
  // extra empty line.
  if (pos < data.size() && data[pos] == '\r') {
    ++pos;
    if (pos < data.size() && data[pos] == '\n') ++pos;
  } else if (pos < data.size() && data[pos] == '\n') {
    ++pos;
  }
}

// Blanks and line ends before an item; end of data there is an error.
void SkipToItem(const std::string& data, std::size_t& pos) {
  while (pos < data.size() && (IsBlank(data[pos]) || IsLineEnd(data[pos]))) ++pos;
  if (pos >= data.size()) Fail(kInputPastEndOfFile);
}

// After an item: blanks, then one comma or one line end.
void SkipSeparator(const std::string& data, std::size_t& pos) {
  while (pos < data.size() && IsBlank(data[pos])) ++pos;
  // Takes at most one comma, so "1,,2" read as text items gives "1", an empty text and "2". With
  // only blanks between items, as in "1 2", there is nothing more to consume.
  if (pos < data.size() && data[pos] == ',') {
    ++pos;
  } else {
    SkipOneLineEnd(data, pos);
  }
}

std::string ReadNumberText(const std::string& data, std::size_t& pos) {
  SkipToItem(data, pos);
  const std::size_t begin = pos;
  while (pos < data.size() && !IsBlank(data[pos]) && data[pos] != ',' && !IsLineEnd(data[pos])) ++pos;
  std::string text = data.substr(begin, pos - begin);
  SkipSeparator(data, pos);
  return text;
}

}  // namespace

TextInput::TextInput(std::string bytes) : data_(std::move(bytes)) {
  // Cutting the data once here lets the read methods treat the end of data as the end of file,
  // without looking for Ctrl-Z themselves.
  if (const auto z = data_.find(kCtrlZ); z != std::string::npos) data_.resize(z);
}

TextInput TextInput::Open(std::string_view name) {
  const std::string path = FindExisting(name);
  if (path.empty()) Fail(kFileNotFound, "opening " + std::string(name));
  return TextInput(ReadAllOf(path));
}

TextInput TextInput::FromBytes(std::string bytes) { return TextInput(std::move(bytes)); }

// Tests for remaining bytes, not for remaining items: blanks or empty lines at the end still count
// as data.
bool TextInput::AtEnd() const { return pos_ >= data_.size(); }

bool TextInput::AtEndOfItems() const {
  std::size_t pos = pos_;
  while (pos < data_.size() && (IsBlank(data_[pos]) || IsLineEnd(data_[pos]))) ++pos;
  return pos >= data_.size();
}

std::string TextInput::ReadItemText() {
  SkipToItem(data_, pos_);
  std::string text;
  if (data_[pos_] == '"') {
    // A quote left open ends with its line, never swallowing the lines after.
    const std::size_t begin = ++pos_;
    while (pos_ < data_.size() && data_[pos_] != '"' && !IsLineEnd(data_[pos_])) ++pos_;
    text = data_.substr(begin, pos_ - begin);
    if (pos_ < data_.size() && data_[pos_] == '"') ++pos_;  // the closing quote
    // Anything between the closing quote and the separator is not part of it.
    while (pos_ < data_.size() && data_[pos_] != ',' && !IsLineEnd(data_[pos_])) ++pos_;
  } else {
    const std::size_t begin = pos_;
    while (pos_ < data_.size() && data_[pos_] != ',' && !IsLineEnd(data_[pos_])) ++pos_;
    text = data_.substr(begin, pos_ - begin);
    while (!text.empty() && IsBlank(text.back())) text.pop_back();
  }
  SkipSeparator(data_, pos_);
  return text;
}

float TextInput::ReadItemNumber(OverflowMark mark) {
  std::string text = ReadNumberText(data_, pos_);
  if (mark == OverflowMark::kNumberAfterIt && !text.empty() && text[0] == '%') text.erase(0, 1);
  const double value = ValueOf(text);
  const float single = StoreSingle(value);
  if (std::isinf(single)) Fail(kOverflow, "number out of the range of a single");
  return single;
}

double TextInput::ReadItemDouble() { return ValueOf(ReadNumberText(data_, pos_)); }

std::string TextInput::ReadLine() {
  // Only a read with no bytes left fails; an empty line in the middle of the data returns an empty
  // text.
  if (pos_ >= data_.size()) Fail(kInputPastEndOfFile);
  const std::size_t begin = pos_;
  while (pos_ < data_.size() && !IsLineEnd(data_[pos_])) ++pos_;
  std::string line = data_.substr(begin, pos_ - begin);
  SkipOneLineEnd(data_, pos_);
  return line;
}

// --- Sequential output ----------------------------------------------------------

struct TextOutput::Impl {
  Mode mode = Mode::kCreate;
  Durability durability = Durability::kDurable;  // kReplace
  std::string target;
  std::string tempPath;  // kReplace
  int fd = -1;           // kCreate, kReplace
  std::string buffer;    // bytes not yet written (kAppend: all of them)
  off_t written = 0;     // bytes in the file (kCreate, kReplace)
  PrintLine line;        // the line being built
  bool closed = false;

  static constexpr std::size_t kFlushSize = 1 << 16;

  // Only kReplace sets a temporary path, so giving up in the other modes removes no file.
  void Abandon() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    if (!tempPath.empty()) ::unlink(tempPath.c_str());
    tempPath.clear();
    closed = true;
  }

  void Flush() {
    if (buffer.empty() || mode == Mode::kAppend) return;
    const int err = WriteAll(fd, buffer);
    if (err != 0) {
      // No piece of the failed write stays behind (a full disk, a file-size
      // limit): the file ends with the last whole piece.
      if (::ftruncate(fd, written) != 0) { /* the write's error is the one to show */ }
      buffer.clear();
      Abandon();
      FailErrno(err, target, "writing");
    }
    written += static_cast<off_t>(buffer.size());
    buffer.clear();
  }
};

namespace {

// kCreate's file: a link standing under the name is replaced by a new file,
// so the file it leads to (maybe the user's flight file, or one elsewhere)
// is never emptied through it. A file the user may not write is refused,
// never replaced.
int CreateInPlace(const std::string& target) {
  struct stat st;
  if (::lstat(target.c_str(), &st) == 0 && (S_ISLNK(st.st_mode) || st.st_nlink > 1)) {
    if (::access(target.c_str(), W_OK) != 0 && errno != ENOENT) FailErrno(errno, target, "opening");
    if (::unlink(target.c_str()) != 0) FailErrno(errno, target, "replacing");
  }
  const int fd =
      ::open(target.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) FailCreating(errno, target);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    Fail(kPathFileAccessError, "opening " + target + ": not a regular file");
  }
  if (::ftruncate(fd, 0) != 0) {
    const int err = errno;
    ::close(fd);
    FailErrno(err, target, "emptying");
  }
  return fd;
}

}  // namespace

TextOutput TextOutput::Open(std::string_view name, Mode mode, Durability durability) {
  TextOutput out;
  out.impl_ = std::make_unique<Impl>();
  Impl& impl = *out.impl_;
  impl.mode = mode;
  impl.durability = durability;
  impl.target = ResolveName(name);
  if (impl.target.empty()) Fail(kBadFileName, "empty file name");
  if (IsDirectory(impl.target)) Fail(kPathFileAccessError, "opening " + impl.target + ": is a directory");
  switch (mode) {
    case Mode::kCreate:
      impl.fd = CreateInPlace(impl.target);
      break;
    case Mode::kReplace:
      impl.fd = CreateTemporaryBeside(impl.target, impl.tempPath);
      break;
    case Mode::kAppend:
      break;
  }
  return out;
}

// Defined here because the header only declares Impl, and the smart pointer needs the complete
// type to destroy it. A moved-from output has no Impl and may only be destroyed or assigned to.
TextOutput::TextOutput(TextOutput&&) noexcept = default;
TextOutput& TextOutput::operator=(TextOutput&& other) noexcept {
  if (this != &other) {
    if (impl_ && !impl_->closed) {
      // Dropping an open output behaves as its destructor would.
      TextOutput dropped;
      dropped.impl_ = std::move(impl_);
    }
    impl_ = std::move(other.impl_);
  }
  return *this;
}

TextOutput::~TextOutput() {
  if (!impl_ || impl_->closed) return;
  if (impl_->mode == Mode::kCreate) {
    // A file written as it goes keeps its whole lines, as at a program end;
    // a line left open is not written, so none is ever cut.
    if (impl_->fd >= 0) {
      if (!impl_->buffer.empty()) WriteAll(impl_->fd, impl_->buffer);
      ::close(impl_->fd);
      impl_->fd = -1;
    }
    impl_->closed = true;
    return;
  }
  impl_->Abandon();
}

TextOutput& TextOutput::Num(float value) {
  impl_->line.Num(value);
  return *this;
}
TextOutput& TextOutput::Num(double value) {
  impl_->line.Num(value);
  return *this;
}
TextOutput& TextOutput::Text(std::string_view text) {
  impl_->line.Text(text);
  return *this;
}
TextOutput& TextOutput::Zone() {
  impl_->line.Zone();
  return *this;
}

TextOutput& TextOutput::EndLine() {
  if (impl_->closed) Fail(kBadFileNameOrNumber, "writing to a closed file");
  impl_->buffer += impl_->line.str();
  impl_->buffer += "\r\n";
  impl_->line.Clear();
  // kCreate's pieces are its caller's: they reach the file at Flush.
  if (impl_->mode == Mode::kReplace && impl_->buffer.size() >= Impl::kFlushSize) impl_->Flush();
  return *this;
}

TextOutput& TextOutput::Flush() {
  if (impl_->closed) Fail(kBadFileNameOrNumber, "writing to a closed file");
  if (impl_->mode == Mode::kCreate) impl_->Flush();
  return *this;
}

TextOutput& TextOutput::Line(std::string_view text) {
  impl_->line.Text(text);
  return EndLine();
}

void TextOutput::Close() {
  Impl& impl = *impl_;
  // A second Close is harmless, and so is one after a failed write that already gave up the file.
  if (impl.closed) return;
  // A line left open is written as it stands, without a line end.
  impl.buffer += impl.line.str();
  impl.line.Clear();
  switch (impl.mode) {
    case Mode::kCreate: {
      impl.Flush();
      const int fd = impl.fd;
      // The descriptor is given up before close is called, so if the failure below throws, the
      // destructor will not close it again.
      impl.fd = -1;
      impl.closed = true;
      if (::close(fd) != 0) FailErrno(errno, impl.target, "closing");
      break;
    }
    case Mode::kReplace: {
      const int fd = impl.fd;
      const std::string tempPath = impl.tempPath;
      // Only the text since the last flush; anything earlier is already in the temporary file.
      std::string rest = std::move(impl.buffer);
      impl.fd = -1;
      // From here CommitTemporary alone closes and removes the temporary file, so the output must
      // forget both the path and the descriptor before the call.
      impl.tempPath.clear();
      impl.closed = true;
      CommitTemporary(fd, tempPath, impl.target, rest, impl.durability);
      break;
    }
    case Mode::kAppend: {
      impl.closed = true;
      std::string record = std::move(impl.buffer);
      AppendText(impl.target, record);
      break;
    }
  }
}

// --- Fixed-length records -------------------------------------------------------

RecordFile RecordFile::OpenReadOnly(std::string_view name, std::size_t recordLength) {
  if (recordLength == 0) Fail(kIllegalFunctionCall, "record length 0");
  const std::string path = FindExisting(name);
  if (path.empty()) Fail(kFileNotFound, "opening " + std::string(name));
  const int fd = OpenRegularForReading(path);
  RecordFile file;
  file.fd_ = fd;
  file.record_length_ = recordLength;
  file.writable_ = false;
  return file;
}

RecordFile RecordFile::OpenReadWrite(std::string_view name, std::size_t recordLength) {
  if (recordLength == 0) Fail(kIllegalFunctionCall, "record length 0");
  const std::string path = ResolveName(name);
  if (path.empty()) Fail(kBadFileName, "empty file name");
  int fd = OpenExistingForUpdate(path, "opening");
  if (fd < 0) {
    // Made empty beside and renamed in: a link to nothing under the name is
    // replaced, and nothing is created where it leads.
    std::string tempPath;
    const int temp = CreateTemporaryBeside(path, tempPath);
    CommitTemporary(temp, tempPath, path, "", Durability::kDurable);
    fd = OpenExistingForUpdate(path, "opening");
    if (fd < 0) FailCreating(ENOENT, path);
  }
  RecordFile file;
  file.fd_ = fd;
  file.record_length_ = recordLength;
  file.writable_ = true;
  return file;
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(other.fd_), record_length_(other.record_length_), writable_(other.writable_) {
  // Only one object may own the descriptor; otherwise the first destructor would close it under
  // the other.
  other.fd_ = -1;
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    record_length_ = other.record_length_;
    writable_ = other.writable_;
    other.fd_ = -1;
  }
  return *this;
}

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

long RecordFile::Count() const {
  if (fd_ < 0) Fail(kBadFileNameOrNumber, "record file not open");
  struct stat st;
  if (::fstat(fd_, &st) != 0) Fail(kDeviceIOError, "size of a record file");
  // An incomplete record at the end is not counted: 300 bytes with a record length of 128 give 2.
  return static_cast<long>(static_cast<std::uintmax_t>(st.st_size) / record_length_);
}

namespace {
// Byte offset of record n, or -1 when it lies beyond any file size.
off_t RecordOffset(long n, std::size_t length) {
  const auto index = static_cast<std::uintmax_t>(n - 1);
  // Compares by division, so the product below cannot overflow. The extra 1 taken off leaves room
  // for the end of the record as well as its start. Record 3 of length 128 has index 2 and offset
  // 256.
  if (index > static_cast<std::uintmax_t>(std::numeric_limits<off_t>::max()) / length - 1) return -1;
  return static_cast<off_t>(index * length);
}
}  // namespace

std::string RecordFile::Get(long n) {
  PollPoint();
  if (fd_ < 0) Fail(kBadFileNameOrNumber, "record file not open");
  if (n < 1) Fail(kBadRecordNumber, "record " + std::to_string(n));
  const off_t offset = RecordOffset(n, record_length_);
  std::string record = offset < 0 ? std::string() : ReadAt(fd_, record_length_, offset, "record file");
  // Fills up a short read: in a file of 300 bytes, record 3 of length 128 yields 44 bytes from the
  // file and 84 zero bytes.
  record.resize(record_length_, '\0');
  return record;
}

long RecordFile::Read(long n, long count, void* into) {
  PollPoint();
  if (fd_ < 0) Fail(kBadFileNameOrNumber, "record file not open");
  if (n < 1) Fail(kBadRecordNumber, "record " + std::to_string(n));
  const off_t offset = RecordOffset(n, record_length_);
  if (offset < 0 || count <= 0) return 0;
  const std::size_t length = static_cast<std::size_t>(count) * record_length_;
  return static_cast<long>(ReadInto(fd_, static_cast<char*>(into), length, offset, "record file") /
                           record_length_);
}

void RecordFile::Put(long n, std::string_view bytes) {
  if (fd_ < 0) Fail(kBadFileNameOrNumber, "record file not open");
  if (!writable_) Fail(kBadFileMode, "writing a record of a read-only file");
  if (n < 1) Fail(kBadRecordNumber, "record " + std::to_string(n));
  const off_t offset = RecordOffset(n, record_length_);
  if (offset < 0) Fail(kBadRecordNumber, "record " + std::to_string(n));
  std::string record(bytes.substr(0, record_length_));
  // Short data is padded with spaces, whereas Get fills what the file lacks with zero bytes, so
  // the two kinds of filling can be told apart.
  record.resize(record_length_, ' ');
  struct stat st;
  // Noted before the write, as the only way to know afterwards whether the record made the file
  // grow; -1 means unknown, and then nothing is cut.
  const off_t oldSize = ::fstat(fd_, &st) == 0 ? st.st_size : -1;
  const int err = WriteAllAt(fd_, record, offset);
  if (err != 0) {
    // A record that would have grown the file leaves no piece of itself behind.
    if (oldSize >= 0 && offset + static_cast<off_t>(record_length_) > oldSize) {
      if (::ftruncate(fd_, oldSize) != 0) { /* the error below is the one to show */ }
    }
    FailErrno(err, "record file", "writing");
  }
}

void RecordFile::Close() {
  if (fd_ < 0) return;
  const int fd = fd_;
  // Cleared first, so a failing close is not repeated by the destructor, and a second Close
  // returns at once.
  fd_ = -1;
  if (::close(fd) != 0) FailErrno(errno, "record file", "closing");
}

}  // namespace platform
