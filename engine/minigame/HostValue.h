#pragma once
// A JSON value a host hands the game (the result of a runtime call, the text of a host
// message), read the way a dynamic object is: by property name, with the caller deciding what
// each property should be. Also built by code for the arguments of runtime calls:
//
//   HostValue args = HostValue::Object().Set("scene", HostValue::String("sidebar"));
//   if (auto v = result.Property("isExist"); v && v->AsBool().value_or(false)) ...
//
// Host text is outside input: Parse refuses what is not JSON and documents nested deeper than
// kMaxDepth levels, so no later walk of the value can run out of stack. Copies are
// independent. Object members keep the order of the document or of their first Set.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::minigame {

class HostValue {
public:
    /// Deepest nesting of arrays and objects Parse accepts.
    static constexpr int kMaxDepth = 64;

    /// null
    HostValue();
    HostValue(const HostValue& other);
    HostValue(HostValue&& other) noexcept;
    HostValue& operator=(const HostValue& other);
    HostValue& operator=(HostValue&& other) noexcept;
    ~HostValue();

    static HostValue String(std::string_view text);
    static HostValue Int(int64_t value);
    static HostValue Bool(bool value);
    static HostValue Object();
    static HostValue Array();
    static HostValue StringArray(const std::vector<std::string>& items);
    /// The value of JSON `text`; nothing, with the reason in `error`, for text that is not JSON
    /// or nests deeper than kMaxDepth.
    static std::optional<HostValue> Parse(std::string_view text, std::string* error = nullptr);

    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsBool() const;
    bool IsNumber() const;

    /// The member `name` of an object; nothing for a missing member or a value that is not an
    /// object.
    std::optional<HostValue> Property(std::string_view name) const;
    /// Member names of an object in order; empty for anything else.
    std::vector<std::string> PropertyNames() const;
    /// Elements of an array or members of an object; 0 for anything else.
    size_t Size() const;
    /// Element `index` of an array; null when out of range or not an array.
    HostValue At(size_t index) const;

    std::optional<std::string> AsString() const;
    /// Whole numbers that fit 64 bits; nothing for fractions and everything else.
    std::optional<int64_t> AsInt() const;
    std::optional<double> AsNumber() const;
    std::optional<bool> AsBool() const;

    /// Sets member `name` (a null value becomes an empty object first; other kinds ignore it).
    HostValue& Set(std::string_view name, HostValue value);
    /// Appends an element (a null value becomes an empty array first; other kinds ignore it).
    HostValue& Append(HostValue value);

    /// Compact JSON text; strings keep their UTF-8, invalid bytes become U+FFFD.
    std::string Text() const;

    bool operator==(const HostValue& other) const;

private:
    struct Impl;
    explicit HostValue(std::unique_ptr<Impl> impl);
    const Impl& Get() const;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::minigame
