#pragma once
// A member that a copy of its owner does not take over: copying yields a default value.
// Components are cloned by their copy constructor; state that belongs to one instance only
// (its own material or mesh copies, its physics-world records) sits in a NotCopied so that a
// defaulted copy constructor still gives the clone a clean start.

namespace engine {

template <class T>
class NotCopied {
public:
    NotCopied() = default;
    NotCopied(const NotCopied&) : value() {}
    NotCopied& operator=(const NotCopied&) { return *this; }

    T value{};
};

}  // namespace engine
