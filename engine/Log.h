#pragma once
// The platform log: every line the game logs goes here, at one of four levels. Sinks see each line;
// tests capture them with LogCapture. Main thread only, like the sinks: the file writer's thread hands
// its failures back to be logged (FileWriter::Poll).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

const char* LogLevelName(LogLevel level);

namespace Log {
using Sink = std::function<void(LogLevel, const std::string&)>;

void Write(LogLevel level, std::string_view message);
inline void Info(std::string_view m) {
    Write(LogLevel::Info, m);
}
inline void Warning(std::string_view m) {
    Write(LogLevel::Warning, m);
}
inline void Error(std::string_view m) {
    Write(LogLevel::Error, m);
}
inline void Exception(std::string_view m) {
    Write(LogLevel::Exception, m);
}

// Returns an id for RemoveSink.
int AddSink(Sink sink);
void RemoveSink(int id);
// Whether lines are also printed to stderr (on by default).
void SetEcho(bool echo);
bool Echo();
}  // namespace Log

struct LogLine {
    LogLevel level;
    std::string text;
};

// Records every line logged while it lives; stops echoing to stderr meanwhile unless told otherwise.
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    size_t Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    int sink_ = 0;
    bool oldEcho_ = true;
};

}  // namespace engine
