#pragma once
// Durable writes off the frame thread. A save takes microseconds to serialise but its sync can take
// tens of milliseconds while other programs use the disk, so the frame hands the bytes over and goes
// on; one writer thread does the atomic write (Files::WriteAtomic's temporary file, sync and rename).
//
// - Per path, the last write handed over wins: a newer write of a path that is still waiting replaces
//   the older one, which never reaches the disk.
// - Reads after writes see the newest bytes: every Files operation on a path first waits for the
//   writes of that path handed over before it (most frames never pay this: it costs one atomic load
//   when nothing is pending).
// - Results come back to the main thread: Poll, run by every Engine::Step, and Flush log a failed
//   write (the old file stays whole) and run the callbacks. The writer thread never logs and never
//   calls into the game.
// - Losing focus, pausing and quitting flush; at process exit whatever is left is written before the
//   thread ends.
#include <cstddef>
#include <functional>
#include <string>

namespace engine::FileWriter {

// Hands `bytes` over to be written to `path` and returns at once. `done` runs on the main thread in a
// later Poll or Flush with whether the file landed; a replaced write's callback hears the result of
// the write that replaced it.
void Write(std::string path, std::string bytes, std::function<void(bool ok)> done = {});
// Waits until everything handed over is on disk (or has failed), then reports the results.
void Flush();
// Waits until the writes of `path` handed over so far are done. Does not report.
void WaitFor(const std::string& path);
// Logs the failures of finished writes and runs their callbacks. Cheap when nothing finished.
void Poll();
// Writes handed over and not yet done (waiting or being written).
size_t Pending();

namespace Testing {
// Off: Write does the write on the calling thread, as before there was a writer (to compare in
// benchmarks). Results are still reported by Poll. On by default.
void SetThreaded(bool threaded);
// While held, the thread starts no write (one already started finishes), so tests can see what waits.
// Anything that waits for a held path (Flush, a read of it) waits until the hold ends.
void HoldWrites(bool held);
}  // namespace Testing

}  // namespace engine::FileWriter
