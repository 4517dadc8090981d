#include "engine/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <utility>
#include <vector>

#include "engine/FileWriter.h"
#include "engine/Log.h"

namespace engine::Files {

namespace fs = std::filesystem;

namespace {
struct FilesState {
    std::string overrideDir;
    std::string createdDir;  // the data folder we last made sure exists
};
FilesState& State() {
    static FilesState state;
    return state;
}

std::string DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules ignore a relative path.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/tilehaven";
    const char* home = std::getenv("HOME");
    std::string homeDir = home && home[0] ? home : "";
    if (homeDir.empty())
        if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) homeDir = pw->pw_dir;
    if (homeDir.empty()) return "tilehaven-data";
    return homeDir + "/.local/share/tilehaven";
}

// The test hooks are read by the writer thread too.
std::atomic<Testing::Fault> g_fault{Testing::Fault::None};
std::atomic<int> g_writeDelayMs{0};

std::string Errno() {
    // strerror_r: the writer thread reports failures too.
    char buf[128];
    return strerror_r(errno, buf, sizeof buf);
}

bool Fault(Testing::Fault step) {
    Testing::Fault expected = step;
    if (!g_fault.compare_exchange_strong(expected, Testing::Fault::None)) return false;
    errno = EIO;
    return true;
}

// The temporary file of a write is the target's name, this mark and mkstemp's six letters.
constexpr std::string_view kTempMark = ".tmp-";
constexpr size_t kTempLetters = 6;

bool IsOurTemporaryName(std::string_view name) {
    const size_t tail = kTempMark.size() + kTempLetters;
    if (name.size() <= tail) return false;
    std::string_view letters = name.substr(name.size() - kTempLetters);
    return name.substr(name.size() - tail, kTempMark.size()) == kTempMark &&
           std::all_of(letters.begin(), letters.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

// A write that stops short (a file-size limit, a full disk) is a failed write: the loop retries the
// rest, and the retry reports the reason (EFBIG, ENOSPC).
bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

std::string DataDir() {
    auto& s = State();
    std::string dir = s.overrideDir.empty() ? DefaultDataDir() : s.overrideDir;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (s.createdDir != dir) {
        if (CreateDirectories(dir)) s.createdDir = dir;
    }
    return dir;
}

void SetDataDir(const std::string& path) {
    auto& s = State();
    s.overrideDir = path;
    s.createdDir.clear();
}

std::string DataPath(std::string_view name) {
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    return DataDir() + "/" + std::string(name);
}

bool CreateDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec || !fs::is_directory(path, ec)) {
        Log::Error("Files: cannot create the folder " + path + ": " + (ec ? ec.message() : "not a folder"));
        return false;
    }
    return true;
}

bool WriteAtomic(const std::string& path, std::string_view bytes) {
    // A write handed over earlier must not land over this newer one.
    FileWriter::WaitFor(path);
    detail::WriteReport report = detail::WriteAtomicUnlogged(path, bytes);
    if (!report.error.empty()) Log::Error(report.error);
    if (!report.warning.empty()) Log::Warning(report.warning);
    return report.ok;
}

namespace detail {
WriteReport WriteAtomicUnlogged(const std::string& path, std::string_view bytes) {
    WriteReport report;
    fs::path target(path);
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) fs::create_directories(dir, ec);

    std::string tmpl = path + std::string(kTempMark) + std::string(kTempLetters, 'X');
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = Fault(Testing::Fault::Create) ? -1 : ::mkstemp(name.data());
    if (fd < 0) {
        report.error =
            "Files: cannot write " + path + ": temporary file: " + Errno() + "; the old file is kept";
        return report;
    }
    std::string tmp(name.data());
    auto fail = [&](const char* step) {
        std::string reason = Errno();
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        report.error = "Files: cannot write " + path + ": " + step + ": " + reason + "; the old file is kept";
        return report;
    };
    ::fchmod(fd, 0644);
    // The injected write fault stops halfway, like a disk that fills up mid-save.
    if (Fault(Testing::Fault::Write)) {
        WriteAll(fd, bytes.substr(0, bytes.size() / 2));
        return fail("write");
    }
    if (!WriteAll(fd, bytes)) return fail("write");
    if (int delay = g_writeDelayMs.load(std::memory_order_relaxed); delay > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    if (Fault(Testing::Fault::Sync) || ::fsync(fd) != 0) return fail("sync");
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return fail("close");
    if (Fault(Testing::Fault::Rename) || ::rename(tmp.c_str(), path.c_str()) != 0) return fail("rename");
    // Make the rename itself durable; the data is already safe, so a failure here is only a warning.
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd < 0 || ::fsync(dirFd) != 0)
        report.warning = "Files: cannot sync the folder of " + path + ": " + Errno();
    if (dirFd >= 0) ::close(dirFd);
    report.ok = true;
    return report;
}
}  // namespace detail

std::optional<std::string> ReadAll(const std::string& path) {
    FileWriter::WaitFor(path);
    // Non-blocking, so that a pipe with no writer in the file's place cannot stall the game; it is
    // refused below like any other file that is not a regular one.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) Log::Error("Files: cannot read " + path + ": " + Errno());
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Log::Error("Files: cannot read " + path + ": not a regular file");
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    out.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Error("Files: cannot read " + path + ": " + Errno());
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

bool Exists(const std::string& path) {
    FileWriter::WaitFor(path);
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Remove(const std::string& path) {
    FileWriter::WaitFor(path);
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    Log::Error("Files: cannot remove " + path + ": " + Errno());
    return false;
}

bool Rename(const std::string& from, const std::string& to) {
    FileWriter::WaitFor(from);
    FileWriter::WaitFor(to);
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    Log::Error("Files: cannot rename " + from + " to " + to + ": " + Errno());
    return false;
}

bool Copy(const std::string& from, const std::string& to) {
    auto bytes = ReadAll(from);
    if (!bytes) {
        Log::Error("Files: cannot copy " + from + ": nothing to read");
        return false;
    }
    return WriteAtomic(to, *bytes);
}

std::string SetAside(const std::string& path) {
    fs::path target(path);
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    const std::string base = target.filename().string() + ".bad";
    auto copyName = [&](long number) {
        return (dir / (number == 0 ? base : base + std::to_string(number))).string();
    };
    FileWriter::WaitFor(path);

    // The copies already set aside, newest (".bad") first.
    std::vector<long> numbers;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        std::string name = e.path().filename().string();
        if (name.compare(0, base.size(), base) != 0) continue;
        std::string digits = name.substr(base.size());
        if (digits.size() > 9 || (!digits.empty() && digits[0] == '0') ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        std::error_code typeEc;
        if (fs::is_directory(e.symlink_status(typeEc))) continue;
        numbers.push_back(digits.empty() ? 0 : std::stol(digits));
    }
    std::sort(numbers.begin(), numbers.end());

    // Room for the new copy: the oldest beyond the bound go.
    const size_t keep = kKeptDamagedCopies - 1;
    while (numbers.size() > keep) {
        std::string oldest = copyName(numbers.back());
        numbers.pop_back();
        if (Remove(oldest))
            Log::Warning("Files: removed the oldest damaged copy " + oldest + " (at most " +
                         std::to_string(kKeptDamagedCopies) + " are kept)");
    }
    // Close the gaps first (each copy moves to a lower or equal number, never onto one not yet moved),
    // then move every copy one older, oldest first, which frees ".bad". A failed move (logged) stops
    // the moves, so no copy is ever renamed over another; ".bad" is then still taken and refused below.
    size_t packed = 0;
    for (; packed < numbers.size(); ++packed) {
        long want = long(packed);
        if (numbers[packed] != want && !Rename(copyName(numbers[packed]), copyName(want))) break;
        numbers[packed] = want;
    }
    for (size_t i = packed; i-- > 0;)
        if (!Rename(copyName(long(i)), copyName(long(i) + 1))) break;
    std::string fresh = copyName(0);
    if (Exists(fresh)) {
        Log::Error("Files: cannot set " + path + " aside: " + fresh + " is still in the way");
        return "";
    }
    if (!Rename(path, fresh)) return "";
    return fresh;
}

int RemoveStaleTemporaries(const std::string& folder) {
    int removed = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        std::error_code typeEc;
        if (!fs::is_regular_file(e.symlink_status(typeEc))) continue;
        if (!IsOurTemporaryName(e.path().filename().string())) continue;
        if (::unlink(e.path().c_str()) == 0) ++removed;
    }
    if (ec) Log::Error("Files: cannot list " + folder + ": " + ec.message());
    if (removed > 0)
        Log::Info("Files: removed " + std::to_string(removed) +
                  " temporary file(s) left by an interrupted write in " + folder);
    return removed;
}

namespace Testing {
void InjectFault(Fault fault) {
    g_fault = fault;
}
void SetWriteDelay(int milliseconds) {
    g_writeDelayMs = milliseconds;
}
}  // namespace Testing

}  // namespace engine::Files
