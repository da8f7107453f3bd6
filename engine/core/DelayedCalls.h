#pragma once
// Calls of a component's named methods at a later game time, once or repeating. Pending
// calls of one name are never merged; cancelling a name cancels all of them. Calls keep
// firing while the component's object is inactive and are dropped with the component.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;

class DelayedCalls {
public:
    void Schedule(Component& target, std::string_view method, double due, float period);
    void Cancel(const Component& target, std::string_view method);
    void CancelAll(const Component& target);
    bool IsPending(const Component& target, std::string_view method) const;
    bool IsPending(const Component& target) const;
    /// Fires every call due at `now` (game time) that was scheduled before this pass began,
    /// earliest first.
    void Run(double now);
    size_t PendingCount() const { return entries_.size(); }

private:
    struct Entry {
        uint64_t seq;
        double due;
        float period;  ///< > 0 for a repeating call
        Ref<Component> target;
        std::string method;
        bool cancelled;
    };
    std::vector<Entry> entries_;
    uint64_t nextSeq_ = 0;
};

}  // namespace engine
