#pragma once
// The game's log: lines go to standard output (unless muted) and to every
// attached sink, byte for byte as given.

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Logger {
public:
    using Sink = std::function<void(std::string_view line)>;

    explicit Logger(bool echoToStdout = true) : echo_(echoToStdout) {}

    void write(std::string_view line);
    // Writes `line` the first time this logger is given `key`, and nothing after: a fault
    // noticed every frame is told once per run, not once per process.
    void writeOnce(std::string_view key, std::string_view line);
    // Returns an id for removeSink.
    int addSink(Sink sink);
    void removeSink(int id);
    void setEcho(bool echo) { echo_ = echo; }
    bool echo() const { return echo_; }

    // The logger Log:: writes to; installed by the runtime. Null means stdout only.
    static Logger* current();
    static void setCurrent(Logger* logger);

private:
    bool echo_;
    int nextId_ = 1;
    std::vector<std::pair<int, Sink>> sinks_;
    std::set<std::string, std::less<>> told_;
};

// Facade for game code.
struct Log {
    static void write(std::string_view line);
    // Logger::writeOnce on the current logger (with none, the line is written).
    static void writeOnce(std::string_view key, std::string_view line);
};

// Keeps every line written while it lives; for tests.
class LogCapture {
public:
    explicit LogCapture(Logger& logger);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view line) const;
    void clear() { lines_.clear(); }

private:
    Logger& logger_;
    int id_;
    std::vector<std::string> lines_;
};

}  // namespace engine
