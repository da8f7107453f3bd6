#pragma once
// The process's one source of local date-time and Unix seconds. The system source reads the
// machine's clock and time zone; tests install a FixedClockSource to stand at any date and
// hour. Everything that asks "what day is it" goes through Clock.

#include <cstdint>
#include <memory>

#include "engine/base/DateTime.h"

namespace engine {

class ClockSource {
public:
    virtual ~ClockSource() = default;
    virtual DateTime LocalNow() = 0;
    /// Offset of local time from UTC in seconds at that local time (+28800 for UTC+8).
    virtual int64_t UtcOffsetSeconds(const DateTime& local) = 0;
};

/// The machine's clock and time zone.
class SystemClockSource final : public ClockSource {
public:
    DateTime LocalNow() override;
    int64_t UtcOffsetSeconds(const DateTime& local) override;
};

/// A settable local time in a fixed time zone; it stands still unless moved.
class FixedClockSource final : public ClockSource {
public:
    explicit FixedClockSource(DateTime now, int64_t utcOffsetSeconds = 8 * 3600)
        : now_(now), offset_(utcOffsetSeconds) {}
    DateTime LocalNow() override { return now_; }
    int64_t UtcOffsetSeconds(const DateTime&) override { return offset_; }
    void Set(DateTime now) { now_ = now; }
    void Advance(int64_t seconds) { now_ = now_.AddSeconds(seconds); }

private:
    DateTime now_;
    int64_t offset_;
};

struct Clock {
    static DateTime LocalNow();
    /// Seconds since the Unix epoch (UTC), fractions dropped.
    static int64_t UnixSeconds();
    /// A local date-time as Unix seconds through the source's time zone, fractions dropped.
    static int64_t ToUnixSeconds(const DateTime& local);
    /// Unix seconds as a local date-time.
    static DateTime FromUnixSeconds(int64_t seconds);
    static void SetSource(std::shared_ptr<ClockSource> source);
    static ClockSource& Source();
    /// Back to the system clock.
    static void UseSystem();
};

}  // namespace engine
