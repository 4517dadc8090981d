#pragma once
// The persistent data folder and the file operations the game's saves and preferences use. Failures
// are logged and reported by the result; nothing throws.
#include <optional>
#include <string>
#include <string_view>

namespace engine::Files {

// The data folder: the one set by SetDataDir, else $XDG_DATA_HOME/tilehaven, else
// ~/.local/share/tilehaven. Created when first asked for. No trailing slash.
std::string DataDir();
// For --data-dir and tests; an empty path goes back to the default.
void SetDataDir(const std::string& path);
// DataDir() + "/" + name.
std::string DataPath(std::string_view name);

// Replaces the file at path with bytes so that a crash or a failure at any point leaves either the old
// file whole or the new one: write a temporary file in the same folder, flush and sync it, rename it
// over the target. On failure the temporary file is removed, the old file is untouched, the failure is
// logged and the result is false. The parent folder is created when missing. This waits for the disk:
// the game's saves hand their bytes to engine/FileWriter instead.
//
// Every operation below first waits for the writes of its paths already handed to the FileWriter,
// so it sees (or replaces) the newest bytes.
bool WriteAtomic(const std::string& path, std::string_view bytes);
// The whole file; nullopt when it is missing (not logged) or cannot be read (logged). Only a regular
// file is read: a pipe or a device in its place is refused without waiting on it.
std::optional<std::string> ReadAll(const std::string& path);
bool Exists(const std::string& path);
// True when nothing is left at path (a missing file counts).
bool Remove(const std::string& path);
// Renames a file, replacing the target.
bool Rename(const std::string& from, const std::string& to);
// Copies a file, writing the copy atomically.
bool Copy(const std::string& from, const std::string& to);
bool CreateDirectories(const std::string& path);

// Moves a damaged file out of the way as path + ".bad", the copies set aside before it moving on to
// ".bad1", ".bad2", ... (the higher the number, the older), so no copy is ever replaced. At most
// kKeptDamagedCopies are kept: the oldest beyond that are removed, logged. Returns the new name, or an
// empty string when the file could not be moved (logged).
inline constexpr int kKeptDamagedCopies = 10;
std::string SetAside(const std::string& path);

// Removes the temporary files a write cut short (the game killed mid-save) left in `folder`: only names
// of WriteAtomic's own pattern, only in that folder. Logs the count once; returns it. Call at start,
// before anything writes.
int RemoveStaleTemporaries(const std::string& folder);

namespace detail {
// What WriteAtomic does, without logging, so that the writer thread can run it and the main thread
// log the outcome. `error` is set when the write failed; `warning` when it landed but the rename may
// not survive a crash.
struct WriteReport {
    bool ok = false;
    std::string error;
    std::string warning;
};
WriteReport WriteAtomicUnlogged(const std::string& path, std::string_view bytes);
}  // namespace detail

namespace Testing {
// Makes the next WriteAtomic fail at one step, as a full disk or a broken rename would. The next write
// on any thread takes it.
enum class Fault { None, Create, Write, Sync, Rename };
void InjectFault(Fault fault);
// Makes every durable write take this much longer before its sync, as a disk busy with other programs
// would. 0 turns it off.
void SetWriteDelay(int milliseconds);
}  // namespace Testing

}  // namespace engine::Files
