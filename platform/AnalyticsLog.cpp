/*
 * Passes lines from the calling thread to one background thread, which appends them to their
 * files. Append queues a line in the single Writer under its mutex and wakes the thread, which
 * swaps the whole queue out and writes it with the mutex released, so a caller does not wait for
 * the disk. Failures and drops collect in the Writer and raise g_report; the next Append or Flush
 * takes them out and logs them on its own thread.
 */
#include "platform/AnalyticsLog.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"

namespace AnalyticsLog {

namespace {

struct Line {
    std::string path;
    std::string text;
};

// Read without the lock: most hand-overs find nothing to report.
std::atomic<bool> g_report{false};
// Atomic because the writer thread reads it without the mutex, once a batch; a new limit applies
// from the next batch.
std::atomic<size_t> g_rotateBytes{kRotateBytes};

class Writer {
public:
    ~Writer() {
        {
            std::lock_guard lock(mutex_);
            // Set under the mutex, so the thread cannot check its wait condition just before the
            // change and then sleep through the wake-up.
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
        // The log may be gone this late.
        for (const std::string& e : errors_) std::fprintf(stderr, "[error] %s\n", e.c_str());
    }

    void Add(std::string path, std::string text) {
        std::unique_lock lock(mutex_);
        // Counts text bytes, both queued and in the batch being written. The limit is 4194304:
        // with 4194000 pending, a line of 304 bytes still fits and one of 305 is dropped.
        if (pendingBytes_ + text.size() > kMaxPendingBytes) {
            ++dropped_;
            g_report.store(true);
            return;
        }
        pendingBytes_ += text.size();
        queue_.push_back({std::move(path), std::move(text)});
        // The thread starts with the first accepted line, so a run that reports nothing never has
        // one.
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        lock.unlock();
        wake_.notify_one();
    }

    void WaitForAll() {
        std::unique_lock lock(mutex_);
        // An empty queue is not enough: the thread empties it before writing, and busy_ covers
        // that time.
        idle_.wait(lock, [&] { return queue_.empty() && !busy_; });
    }

    // The failures and drops since the last report.
    void TakeReport(std::vector<std::string>& errors, size_t& dropped) {
        std::lock_guard lock(mutex_);
        errors.swap(errors_);
        dropped = dropped_;
        dropped_ = 0;
        g_report.store(false);
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, with everything written
            std::deque<Line> batch;
            batch.swap(queue_);
            busy_ = true;
            lock.unlock();
            std::vector<std::string> failures = WriteBatch(batch);
            lock.lock();
            // Released only after the write, so a slow batch keeps counting against the limit.
            for (const Line& l : batch) pendingBytes_ -= l.text.size();
            busy_ = false;
            // Recorded in the same locked stretch that clears busy_, so a Flush that wakes up
            // finds the failures already there.
            for (std::string& f : failures)
                if (f != lastError_) {
                    lastError_ = f;
                    errors_.push_back(std::move(f));
                    g_report.store(true);
                }
            // The loop moves strings out but leaves the vector's size alone, so this still means a
            // batch without failures.
            if (failures.empty()) lastError_.clear();
            idle_.notify_all();
        }
    }

    // Appends a batch, rotating when a line would take the file past the limit. The file is opened
    // per batch, so a file moved or removed between reports is simply begun again.
    static std::vector<std::string> WriteBatch(const std::deque<Line>& batch) {
        std::vector<std::string> failures;
        auto fail = [&](const std::string& path, const char* what) {
            failures.push_back("analytics: " + std::string(what) + " " + path + ": " + std::strerror(errno) +
                               "; the report is lost");
        };
        std::FILE* f = nullptr;
        std::string openPath;
        long size = 0;
        const size_t limit = g_rotateBytes.load();
        for (const Line& l : batch) {
            // A failed open leaves f null, so the next line tries again even for the same path.
            if (!f || openPath != l.path) {
                if (f) std::fclose(f);
                openPath = l.path;
                f = std::fopen(openPath.c_str(), "ab");
                if (!f) {
                    fail(openPath, "cannot open");
                    continue;
                }
                std::fseek(f, 0, SEEK_END);
                size = std::ftell(f);
            }
            // The 1 is the line break. With a limit of 100 and 60 bytes in the file, a text of 39
            // still fits and one of 40 rotates. An empty file is never rotated, so a line longer
            // than the limit still gets written.
            if (size > 0 && size_t(size) + l.text.size() + 1 > limit) {
                std::fclose(f);
                if (std::rename(openPath.c_str(), (openPath + ".1").c_str()) != 0)
                    fail(openPath, "cannot rotate");
                f = std::fopen(openPath.c_str(), "ab");
                if (!f) {
                    fail(openPath, "cannot open");
                    continue;
                }
                std::fseek(f, 0, SEEK_END);
                size = std::ftell(f);
            }
            if (std::fwrite(l.text.data(), 1, l.text.size(), f) != l.text.size() ||
                std::fputc('\n', f) == EOF)
                fail(openPath, "cannot write");
            else
                size += long(l.text.size() + 1);
        }
        // Writes are buffered, so a full disk may only show when the close flushes them.
        if (f && std::fclose(f) != 0) fail(openPath, "cannot write");
        return failures;
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Line> queue_;
    size_t pendingBytes_ = 0;
    size_t dropped_ = 0;
    bool busy_ = false;
    bool stop_ = false;
    std::vector<std::string> errors_;
    std::string lastError_;  // a failure repeated batch after batch is reported once
    std::thread thread_;
};

Writer& TheWriter() {
    static Writer writer;
    return writer;
}

void Report() {
    if (!g_report.load()) return;
    std::vector<std::string> errors;
    size_t dropped = 0;
    // Takes the report out under the mutex and logs after it is released, so logging does not hold
    // up the writer thread.
    TheWriter().TakeReport(errors, dropped);
    for (const std::string& e : errors) engine::Log::Error(e);
    if (dropped)
        engine::Log::Warning("analytics: " + std::to_string(dropped) +
                             " reports dropped: the disk does not keep up");
}

}  // namespace

void Append(std::string path, std::string line) {
    Report();
    TheWriter().Add(std::move(path), std::move(line));
}

std::string DefaultPath() {
    return engine::Files::DataPath(kFileName);
}

void Flush() {
    TheWriter().WaitForAll();
    Report();
}

namespace Testing {
void SetRotateBytes(size_t bytes) {
    g_rotateBytes.store(bytes ? bytes : kRotateBytes);
}
}  // namespace Testing

}  // namespace AnalyticsLog
