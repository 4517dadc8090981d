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
// logged and the result is false. The parent folder is created when missing.
bool WriteAtomic(const std::string& path, std::string_view bytes);
// The whole file; nullopt when it is missing (not logged) or cannot be read (logged).
std::optional<std::string> ReadAll(const std::string& path);
bool Exists(const std::string& path);
// True when nothing is left at path (a missing file counts).
bool Remove(const std::string& path);
// Renames a file, replacing the target.
bool Rename(const std::string& from, const std::string& to);
// Copies a file, writing the copy atomically.
bool Copy(const std::string& from, const std::string& to);
bool CreateDirectories(const std::string& path);

namespace Testing {
// Makes the next WriteAtomic fail at one step, as a full disk or a broken rename would.
enum class Fault { None, Create, Write, Sync, Rename };
void InjectFault(Fault fault);
}  // namespace Testing

}  // namespace engine::Files
