/*
 * Keeps named calls in one unsorted list and fires those that are due. Cancelling only marks an
 * entry; Run removes marked entries and those whose target is gone, before and after firing.
 */
#include "engine/core/DelayedCalls.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

void DelayedCalls::Schedule(Component& target, std::string_view method, double due, float period) {
    // The sequence number identifies the entry even after the list has moved in memory.
    entries_.push_back(Entry{++nextSeq_, due, period, Ref<Component>(target), std::string(method), false});
}

void DelayedCalls::Cancel(const Component& target, std::string_view method) {
    for (auto& e : entries_)
        if (e.target == &target && e.method == method) e.cancelled = true;
}

void DelayedCalls::CancelAll(const Component& target) {
    for (auto& e : entries_)
        if (e.target == &target) e.cancelled = true;
}

bool DelayedCalls::IsPending(const Component& target, std::string_view method) const {
    for (const auto& e : entries_)
        if (!e.cancelled && e.target == &target && e.method == method) return true;
    return false;
}

bool DelayedCalls::IsPending(const Component& target) const {
    for (const auto& e : entries_)
        if (!e.cancelled && e.target == &target) return true;
    return false;
}

void DelayedCalls::Run(double now) {
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled || !e.target; });
    // Pick the due calls first: calls scheduled by the calls themselves wait for the next pass.
    std::vector<std::pair<double, uint64_t>> due;
    for (const auto& e : entries_)
        if (e.due <= now) due.emplace_back(e.due, e.seq);
    if (due.empty()) return;
    // Sorts by due time, then by sequence number, so calls due at the same moment fire in the
    // order they were scheduled.
    std::sort(due.begin(), due.end());
    for (const auto& [when, seq] : due) {
        // Looked up afresh each time, since an earlier call in this pass may have cancelled this
        // one or grown the list.
        auto it = std::find_if(entries_.begin(), entries_.end(), [seq = seq](const Entry& e) { return e.seq == seq; });
        if (it == entries_.end() || it->cancelled || !it->target) continue;
        // Copied because the called method may schedule more calls and reallocate entries_,
        // invalidating `it`.
        Ref<Component> target = it->target;
        std::string method = it->method;
        if (it->period > 0.0f) {
            // Counts from the planned time, not from `now`, so lateness does not add up. A call
            // due at 1.0 with period 0.5, run at 2.2, fires once and is next due at 1.5, in the
            // following pass.
            it->due += it->period;
        } else {
            it->cancelled = true;  // fired; removed on the next pass
        }
        target->CallMethod(method);
    }
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled || !e.target; });
}

}  // namespace engine
