#pragma once
// The log: information, warning and error lines in UTF-8, fanned out to sinks.
// A console sink is installed by the application; tests install a LogCapture.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
    std::string context;  ///< name of the object the line is about, may be empty
};

class LogSink {
public:
    virtual ~LogSink() = default;
    /// Called for every line, on the thread that logged it.
    virtual void Write(const LogEntry& entry) = 0;
};

/// Writes "[info] text" lines to stderr (stdout for info when asked).
class ConsoleLogSink final : public LogSink {
public:
    void Write(const LogEntry& entry) override;
};

class Log {
public:
    static void Info(std::string_view text, std::string_view context = {});
    static void Warning(std::string_view text, std::string_view context = {});
    static void Error(std::string_view text, std::string_view context = {});
    static void Write(LogLevel level, std::string_view text, std::string_view context = {});

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    static void ClearSinks();

private:
    static std::mutex mutex_;
    static std::vector<std::shared_ptr<LogSink>> sinks_;
};

/// Records every line while it is alive; tests read what was logged.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const;
    /// True when some line of that level (any level when omitted) contains `fragment`.
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    /// Every line joined with newlines, for failure messages.
    std::string Dump() const;
    void Clear();

private:
    class Sink;
    std::shared_ptr<Sink> sink_;
};

}  // namespace engine
