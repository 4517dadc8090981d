#pragma once
// The desktop stand-in for the analytics back ends: one JSON text a line, appended to
// "analytics.jsonl" in the data folder. The frame only hands the line over; one writer thread appends
// (buffered, flushed to the system after each batch, never synced: a lost last line costs nothing, a
// stalled frame would). Like the save writer:
//
// - Lines land in hand-over order. A file grown past the rotation limit (10 MB) is renamed to
//   "analytics.jsonl.1" (replacing the older one) and a new file begun, so the folder never holds
//   more than two files' worth.
// - Failures come back to the main thread: the next Append or Flush logs them, once per kind of
//   failure until a write succeeds again. The writer thread never logs and never calls the game.
// - A disk that cannot keep up never holds a frame: past kMaxPendingBytes waiting, lines are dropped
//   and counted, and the count is logged.
// - At process exit whatever was handed over is written before the thread ends.
#include <cstddef>
#include <string>

namespace AnalyticsLog {

inline constexpr const char* kFileName = "analytics.jsonl";
inline constexpr size_t kRotateBytes = 10 * 1024 * 1024;
inline constexpr size_t kMaxPendingBytes = 4 * 1024 * 1024;

// Hands one line (without its line break) over to be appended to `path`; returns at once.
void Append(std::string path, std::string line);
// The data folder's analytics.jsonl.
std::string DefaultPath();
// Waits until everything handed over is written (or has failed), then logs what failed.
void Flush();

namespace Testing {
// The size past which a file is rotated (0: back to kRotateBytes).
void SetRotateBytes(size_t bytes);
}  // namespace Testing

}  // namespace AnalyticsLog
