#pragma once
// Multicast event for code: subscribers run in subscription order. Adding or removing while
// the event is being raised is safe (the raise walks a snapshot; the list is copy-on-write).
// A subscriber tied to an owner object is skipped and dropped once the owner is destroyed,
// so raising never reaches a destroyed component. An exception in one subscriber is logged
// and the others still run.
//
//   Event<int> OnLoginResult;
//   OnLoginResult.Add(this, &Advise::HandleLogin);   // removed with Remove(this, &Advise::HandleLogin)
//   auto id = OnLoginResult.Add([](int code) { ... });
//   OnLoginResult.Invoke(1);

#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Ref.h"

namespace engine {

using SubscriptionId = uint64_t;

namespace detail {
/// Identity of (object, member function) so a subscription can be removed like it was added.
struct MemberKey {
    const void* object = nullptr;
    unsigned char bytes[16] = {};
    bool set = false;
    bool operator==(const MemberKey& o) const {
        return set == o.set && object == o.object && std::memcmp(bytes, o.bytes, sizeof bytes) == 0;
    }
};
template <class T, class M>
MemberKey MakeMemberKey(const T* obj, M m) {
    static_assert(sizeof(M) <= sizeof(MemberKey::bytes));
    MemberKey k;
    k.object = obj;
    std::memcpy(k.bytes, &m, sizeof(M));
    k.set = true;
    return k;
}
void ReportHandlerException(const char* what);
}  // namespace detail

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    /// Copies share nothing: an event copied along with its holder starts with no subscribers.
    Event(const Event&) : subs_(std::make_shared<const std::vector<Sub>>()) {}
    Event& operator=(const Event&) { return *this; }

    SubscriptionId Add(Handler h) { return Insert(std::move(h), nullptr, {}); }
    /// Subscription that ends by itself when `owner` is destroyed.
    SubscriptionId Add(const Object& owner, Handler h) { return Insert(std::move(h), owner.GetAnchor(), {}); }
    /// Member function subscription; removable with Remove(obj, m). When T is an engine Object
    /// the subscription also ends with it.
    template <class T, class R>
    SubscriptionId Add(T* obj, R (T::*m)(Args...)) {
        Anchor* owner = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) owner = obj->GetAnchor();
        return Insert([obj, m](Args... a) { (obj->*m)(a...); }, owner, detail::MakeMemberKey(obj, m));
    }
    template <class T, class R>
    void Remove(T* obj, R (T::*m)(Args...)) {
        auto key = detail::MakeMemberKey(obj, m);
        Edit([&](std::vector<Sub>& v) {
            // Removes the most recent matching subscription, as a delegate removal does.
            for (auto it = v.rbegin(); it != v.rend(); ++it)
                if (it->key == key) {
                    v.erase(std::next(it).base());
                    return;
                }
        });
    }
    void Remove(SubscriptionId id) {
        Edit([&](std::vector<Sub>& v) { std::erase_if(v, [&](const Sub& s) { return s.id == id; }); });
    }
    void RemoveAll(const Object& owner) {
        Anchor* a = owner.GetAnchor();
        Edit([&](std::vector<Sub>& v) { std::erase_if(v, [&](const Sub& s) { return s.owner.GetAnchor() == a; }); });
    }
    void Clear() { subs_ = std::make_shared<const std::vector<Sub>>(); }

    /// Subscribers whose owner is still alive (or who have none).
    int Count() const {
        int n = 0;
        for (const auto& s : *subs_)
            if (!s.hasOwner || s.owner) ++n;
        return n;
    }
    bool HasSubscribers() const { return Count() > 0; }

    /// Calls every live subscriber in order.
    void Invoke(Args... args) const {
        auto snapshot = subs_;
        bool sawDead = false;
        for (const auto& s : *snapshot) {
            if (s.hasOwner && !s.owner) {
                sawDead = true;
                continue;
            }
            try {
                s.handler(args...);
            } catch (const std::exception& e) {
                detail::ReportHandlerException(e.what());
            } catch (...) {
                detail::ReportHandlerException("unknown exception");
            }
        }
        if (sawDead) const_cast<Event*>(this)->DropDead();
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Sub {
        SubscriptionId id;
        Handler handler;
        Ref<Object> owner;
        bool hasOwner;
        detail::MemberKey key;
    };

    SubscriptionId Insert(Handler h, Anchor* owner, detail::MemberKey key) {
        SubscriptionId id = ++nextId_;
        Ref<Object> ownerRef = owner && owner->target ? Ref<Object>(owner->target) : Ref<Object>();
        Edit([&](std::vector<Sub>& v) { v.push_back(Sub{id, std::move(h), ownerRef, owner != nullptr, key}); });
        return id;
    }
    template <class F>
    void Edit(F&& f) {
        auto copy = std::make_shared<std::vector<Sub>>(*subs_);
        f(*copy);
        subs_ = std::move(copy);
    }
    void DropDead() {
        Edit([](std::vector<Sub>& v) { std::erase_if(v, [](const Sub& s) { return s.hasOwner && !s.owner; }); });
    }

    std::shared_ptr<const std::vector<Sub>> subs_ = std::make_shared<const std::vector<Sub>>();
    SubscriptionId nextId_ = 0;
};

}  // namespace engine
