/*
 * Builds one entry per log call and hands it to each sink registered at that moment, in the order
 * they were added. One mutex guards the sink list but is not held while sinks write. A capture is
 * a sink that stores entries between its construction and destruction and answers searches over
 * them.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

std::mutex Log::mutex_;
std::vector<std::shared_ptr<LogSink>> Log::sinks_;

void ConsoleLogSink::Write(const LogEntry& e) {
    // Indexed by the LogLevel value, so the order must match the enum.
    static const char* const kLevel[] = {"info", "warning", "error"};
    std::string line = "[" + std::string(kLevel[static_cast<int>(e.level)]) + "] " + e.text;
    if (!e.context.empty()) line += " (" + e.context + ")";
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void Log::Info(std::string_view text, std::string_view context) { Write(LogLevel::Info, text, context); }
void Log::Warning(std::string_view text, std::string_view context) { Write(LogLevel::Warning, text, context); }
void Log::Error(std::string_view text, std::string_view context) { Write(LogLevel::Error, text, context); }

void Log::Write(LogLevel level, std::string_view text, std::string_view context) {
    LogEntry entry{level, std::string(text), std::string(context)};
    // Copying the list under the lock lets a sink log or change the sinks from its own Write
    // without deadlocking on the non-recursive mutex. The copied pointers also keep a sink alive
    // if it is removed meanwhile, and it may still receive this line.
    std::vector<std::shared_ptr<LogSink>> sinks;
    {
        std::lock_guard lock(mutex_);
        sinks = sinks_;
    }
    for (auto& s : sinks) s->Write(entry);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(mutex_);
    sinks_.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(mutex_);
    // Removes each occurrence, so a sink that was added twice is gone after one call.
    sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), sink), sinks_.end());
}

void Log::ClearSinks() {
    std::lock_guard lock(mutex_);
    sinks_.clear();
}

class LogCapture::Sink final : public LogSink {
public:
    void Write(const LogEntry& e) override {
        std::lock_guard lock(mutex);
        entries.push_back(e);
    }
    std::mutex mutex;
    std::vector<LogEntry> entries;
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) { Log::AddSink(sink_); }
LogCapture::~LogCapture() { Log::RemoveSink(sink_); }

const std::vector<LogEntry>& LogCapture::Entries() const { return sink_->entries; }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const auto& e : sink_->entries)
        if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
    return false;
}

// Counts matching lines, not occurrences, and searches the text but not the context. An empty
// fragment matches every line.
int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (const auto& e : sink_->entries)
        if (e.text.find(fragment) != std::string::npos) ++n;
    return n;
}

std::string LogCapture::Dump() const {
    std::string out;
    for (const auto& e : sink_->entries) {
        out += e.text;
        out += '\n';
    }
    return out;
}

void LogCapture::Clear() { sink_->entries.clear(); }

}  // namespace engine
