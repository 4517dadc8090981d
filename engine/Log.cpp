/*
 * Sends each logged line to stderr when echo is on, then to the registered sinks in id order. The
 * sinks, the id counter and the echo flag share one state object, built on first use. LogCapture
 * works through the same free functions: it adds a sink that appends to its own list, and its
 * destructor removes that sink and restores the echo setting.
 */
#include "engine/Log.h"

#include <cstdio>
#include <map>

namespace engine {

namespace {
struct LogState {
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool echo = true;
};
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
    }
    return "?";
}

namespace Log {
void Write(LogLevel level, std::string_view message) {
    auto& s = State();
    // An owned, null-terminated copy: sinks take a std::string, and %s needs the terminator that a
    // string_view doesn't promise.
    std::string line(message);
    if (s.echo) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), line.c_str());
    // A sink may add or remove sinks while it runs: walk a copy.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) sink(level, line);
}
int AddSink(Sink sink) {
    auto& s = State();
    // Ids aren't reused, so removing an old id can't drop a newer sink.
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}
void RemoveSink(int id) {
    State().sinks.erase(id);
}
void SetEcho(bool echo) {
    State().echo = echo;
}
bool Echo() {
    return State().echo;
}
}  // namespace Log

// The old setting must be read before SetEcho overwrites it. Nested captures restore it correctly
// when destroyed in reverse order.
LogCapture::LogCapture(bool echo) : oldEcho_(Log::Echo()) {
    Log::SetEcho(echo);
    sink_ = Log::AddSink([this](LogLevel level, const std::string& text) {
        lines_.push_back({level, text});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink_);
    Log::SetEcho(oldEcho_);
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (auto& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    size_t n = 0;
    for (auto& l : lines_) n += l.level == level;
    return n;
}

}  // namespace engine
