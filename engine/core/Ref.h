#pragma once
// Ref<T>: a weak handle to an Object. It never keeps its target alive; it reads as empty
// (false, nullptr from Get) as soon as the target is destroyed. Copying a Ref while a clone
// is being made redirects handles that point into the cloned tree to the clones.

#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
/// Remaps the anchor of a source object to the anchor reserved for its clone while
/// Instantiate copies a tree; returns the anchor unchanged otherwise.
Anchor* RemapForClone(Anchor* a);
}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Attach(target ? target->GetAnchor() : nullptr); }
    Ref(T& target) : Ref(&target) {}
    Ref(const Ref& o) { Attach(detail::RemapForClone(o.anchor_)); }
    Ref(Ref&& o) noexcept : anchor_(o.anchor_) { o.anchor_ = nullptr; }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& o) {
        Attach(detail::RemapForClone(o.GetAnchor()));
    }
    ~Ref() { Detach(); }

    Ref& operator=(const Ref& o) {
        if (this != &o) {
            Anchor* a = o.anchor_;
            if (a) a->Retain();
            Detach();
            anchor_ = a;
        }
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            Detach();
            anchor_ = o.anchor_;
            o.anchor_ = nullptr;
        }
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Detach();
        return *this;
    }

    /// The target, or nullptr when there is none or it has been destroyed.
    T* Get() const { return anchor_ && anchor_->target ? static_cast<T*>(anchor_->target) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// Same target identity. Compare with nullptr to ask whether the target is live.
    bool operator==(const Ref& o) const { return anchor_ == o.anchor_; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

    /// Handle to the same target seen as another type, empty when it is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(static_cast<Object*>(Get())));
    }
    Anchor* GetAnchor() const { return anchor_; }

private:
    void Attach(Anchor* a) {
        anchor_ = a;
        if (a) a->Retain();
    }
    void Detach() {
        if (anchor_) anchor_->Release();
        anchor_ = nullptr;
    }

    Anchor* anchor_ = nullptr;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<const void*>()(r.GetAnchor()); }
};
