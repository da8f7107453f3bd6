#pragma once
// One list of the render registry: the enabled components of one kind, in no set order.

#include <algorithm>
#include <vector>

namespace engine {

/// An unordered set of enabled components of one kind.
template <class T>
class RenderList {
public:
    void Add(T& item) {
        if (std::find(items_.begin(), items_.end(), &item) == items_.end()) items_.push_back(&item);
    }
    void Remove(T& item) {
        auto it = std::find(items_.begin(), items_.end(), &item);
        if (it == items_.end()) return;
        *it = items_.back();
        items_.pop_back();
    }
    const std::vector<T*>& Items() const { return items_; }
    size_t Size() const { return items_.size(); }

private:
    std::vector<T*> items_;
};

}  // namespace engine
