#include "engine/FileWriter.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine::FileWriter {

namespace {
using Done = std::function<void(bool)>;

struct Job {
    std::string path;
    std::string bytes;
    std::vector<Done> done;
};

struct Result {
    Files::detail::WriteReport report;
    std::vector<Done> done;
};

// Read without the lock, so that a frame or a file read with nothing pending pays one atomic load.
std::atomic<size_t> g_pending{0};     // jobs waiting or being written
std::atomic<bool> g_finished{false};  // results wait for Poll
std::atomic<bool> g_threaded{true};

// "a//b" and "a/b" name one file.
std::string Key(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().string();
}

class Writer {
public:
    ~Writer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        // The thread writes what is left before it ends.
        if (thread_.joinable()) thread_.join();
        // The log may be gone this late: what nobody polled goes to stderr.
        for (auto& r : results_)
            if (!r.report.error.empty()) std::fprintf(stderr, "[error] %s\n", r.report.error.c_str());
    }

    void Add(std::string path, std::string bytes, Done done) {
        std::unique_lock lock(mutex_);
        for (Job& j : queue_)
            if (j.path == path) {
                j.bytes = std::move(bytes);
                if (done) j.done.push_back(std::move(done));
                return;
            }
        Job job{std::move(path), std::move(bytes), {}};
        if (done) job.done.push_back(std::move(done));
        queue_.push_back(std::move(job));
        g_pending.fetch_add(1);
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        lock.unlock();
        wake_.notify_one();
    }

    void WriteHere(const std::string& path, std::string_view bytes, Done done) {
        WaitFor(path);
        Result r{Files::detail::WriteAtomicUnlogged(path, bytes), {}};
        if (done) r.done.push_back(std::move(done));
        std::lock_guard lock(mutex_);
        results_.push_back(std::move(r));
        g_finished.store(true);
    }

    void WaitFor(const std::string& path) {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [&] {
            if (inFlight_ == path) return false;
            for (const Job& j : queue_)
                if (j.path == path) return false;
            return true;
        });
    }

    void WaitForAll() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [&] { return queue_.empty() && inFlight_.empty(); });
    }

    void Hold(bool held) {
        {
            std::lock_guard lock(mutex_);
            held_ = held;
        }
        wake_.notify_all();
    }

    std::vector<Result> TakeResults() {
        std::vector<Result> out;
        std::lock_guard lock(mutex_);
        out.swap(results_);
        g_finished.store(false);
        return out;
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || (!queue_.empty() && !held_); });
            if (queue_.empty()) return;  // stopping, with everything written
            Job job = std::move(queue_.front());
            queue_.pop_front();
            inFlight_ = job.path;
            lock.unlock();
            Result r{Files::detail::WriteAtomicUnlogged(job.path, job.bytes), std::move(job.done)};
            lock.lock();
            inFlight_.clear();
            results_.push_back(std::move(r));
            g_finished.store(true);
            // After the file landed: a reader that sees nothing pending reads the new bytes.
            g_pending.fetch_sub(1);
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;  // work for the thread
    std::condition_variable idle_;  // a job is done
    std::deque<Job> queue_;         // one job per path, in hand-over order
    std::string inFlight_;          // the path being written; empty when none
    std::vector<Result> results_;
    bool stop_ = false;
    bool held_ = false;
    std::thread thread_;
};

Writer& TheWriter() {
    static Writer writer;
    return writer;
}
}  // namespace

void Write(std::string path, std::string bytes, std::function<void(bool ok)> done) {
    if (!g_threaded.load(std::memory_order_relaxed)) {
        TheWriter().WriteHere(Key(path), bytes, std::move(done));
        return;
    }
    TheWriter().Add(Key(path), std::move(bytes), std::move(done));
}

void Flush() {
    if (g_pending.load() != 0) TheWriter().WaitForAll();
    Poll();
}

void WaitFor(const std::string& path) {
    if (g_pending.load() == 0) return;
    TheWriter().WaitFor(Key(path));
}

void Poll() {
    if (!g_finished.load()) return;
    // Outside the lock: a callback may hand over the next write.
    for (Result& r : TheWriter().TakeResults()) {
        if (!r.report.error.empty()) Log::Error(r.report.error);
        if (!r.report.warning.empty()) Log::Warning(r.report.warning);
        for (auto& done : r.done) done(r.report.ok);
    }
}

size_t Pending() {
    return g_pending.load();
}

namespace Testing {
void SetThreaded(bool threaded) {
    // Writes handed to the thread land before the calling thread writes on its own.
    if (!threaded) TheWriter().WaitForAll();
    g_threaded = threaded;
}
void HoldWrites(bool held) {
    TheWriter().Hold(held);
}
}  // namespace Testing

}  // namespace engine::FileWriter
