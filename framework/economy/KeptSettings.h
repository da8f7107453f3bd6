#pragma once
// A snapshot of some settings keys with their values and types, to put back after the store
// is erased. Keys that are absent when taken stay absent.

#include <span>
#include <string>
#include <variant>
#include <vector>

namespace ZEM {

class KeptSettings {
public:
    /// The current values of `keys`.
    static KeptSettings Take(std::span<const char* const> keys);
    /// Stores every value taken, each with its own type.
    void Restore() const;
    int Count() const { return static_cast<int>(values_.size()); }

private:
    struct Entry {
        std::string key;
        std::variant<int, float, std::string> value;
    };
    std::vector<Entry> values_;
};

}  // namespace ZEM
