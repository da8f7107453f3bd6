/*
 * Wraps one JSON node of the nlohmann library behind a pointer, so code using the class does not
 * need the library's header. Readers reach the node through Get and check its kind first,
 * answering a mismatch with an empty result instead of a library exception. Property and At return
 * copies, so editing what they return leaves the parent unchanged. Set and Append build values in
 * place and can be chained.
 */
#include "engine/minigame/HostValue.h"

#include <nlohmann/json.hpp>

namespace engine::minigame {

using Node = nlohmann::ordered_json;

struct HostValue::Impl {
    Node node;
};

HostValue::HostValue() : impl_(std::make_unique<Impl>()) {}
HostValue::HostValue(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
HostValue::HostValue(const HostValue& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}
// Leaves the source without an Impl; Get, Set and Append each handle that state.
HostValue::HostValue(HostValue&& other) noexcept : impl_(std::move(other.impl_)) {}
HostValue& HostValue::operator=(const HostValue& other) {
    // The copy is complete before the old Impl is released, so a failed allocation leaves this
    // value as it was.
    if (this != &other) impl_ = std::make_unique<Impl>(*other.impl_);
    return *this;
}
HostValue& HostValue::operator=(HostValue&& other) noexcept {
    impl_ = std::move(other.impl_);
    return *this;
}
// Defaulted here because unique_ptr needs the complete Impl to delete it, and the header merely
// declares that type.
HostValue::~HostValue() = default;

const HostValue::Impl& HostValue::Get() const {
    // A moved-from value reads as null.
    static const Impl null;
    return impl_ ? *impl_ : null;
}

HostValue HostValue::String(std::string_view text) {
    return HostValue(std::make_unique<Impl>(Impl{Node(std::string(text))}));
}
HostValue HostValue::Int(int64_t value) { return HostValue(std::make_unique<Impl>(Impl{Node(value)})); }
HostValue HostValue::Bool(bool value) { return HostValue(std::make_unique<Impl>(Impl{Node(value)})); }
HostValue HostValue::Object() { return HostValue(std::make_unique<Impl>(Impl{Node::object()})); }
HostValue HostValue::Array() { return HostValue(std::make_unique<Impl>(Impl{Node::array()})); }
HostValue HostValue::StringArray(const std::vector<std::string>& items) {
    HostValue v = Array();
    for (const auto& s : items) v.impl_->node.push_back(s);
    return v;
}

std::optional<HostValue> HostValue::Parse(std::string_view text, std::string* error) {
    // A document nested too deeply is cut at its first too-deep value (the library then
    // skips that value without building it) and refused as a whole.
    bool tooDeep = false;
    Node::parser_callback_t limit = [&tooDeep](int depth, Node::parse_event_t event, Node&) {
        // The outermost container is reported at depth 0, so 64 nested arrays use depths 0 to 63
        // and pass, while a 65th arrives at depth 64 and is refused.
        if ((event == Node::parse_event_t::object_start || event == Node::parse_event_t::array_start) &&
            depth >= kMaxDepth) {
            tooDeep = true;
            return false;
        }
        return true;
    };
    Node node;
    try {
        node = Node::parse(text.begin(), text.end(), limit);
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = std::string("not JSON: ") + e.what();
        return std::nullopt;
    }
    // Tested after parsing has finished, so text that is both malformed and too deep is reported
    // as not JSON.
    if (tooDeep) {
        if (error) *error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    return HostValue(std::make_unique<Impl>(Impl{std::move(node)}));
}

bool HostValue::IsNull() const { return Get().node.is_null(); }
bool HostValue::IsObject() const { return Get().node.is_object(); }
bool HostValue::IsArray() const { return Get().node.is_array(); }
bool HostValue::IsString() const { return Get().node.is_string(); }
bool HostValue::IsBool() const { return Get().node.is_boolean(); }
bool HostValue::IsNumber() const { return Get().node.is_number(); }

// A member that exists with the value null comes back as a null HostValue, which differs from the
// nullopt of a missing member.
std::optional<HostValue> HostValue::Property(std::string_view name) const {
    const Node& n = Get().node;
    if (!n.is_object()) return std::nullopt;
    auto it = n.find(std::string(name));
    if (it == n.end()) return std::nullopt;
    return HostValue(std::make_unique<Impl>(Impl{*it}));
}

std::vector<std::string> HostValue::PropertyNames() const {
    std::vector<std::string> names;
    const Node& n = Get().node;
    if (!n.is_object()) return names;
    for (auto it = n.begin(); it != n.end(); ++it) names.push_back(it.key());
    return names;
}

size_t HostValue::Size() const {
    const Node& n = Get().node;
    // The kind test is needed because the library reports size 1 for strings, numbers and
    // booleans.
    return n.is_array() || n.is_object() ? n.size() : 0;
}

HostValue HostValue::At(size_t index) const {
    const Node& n = Get().node;
    if (!n.is_array() || index >= n.size()) return HostValue();
    return HostValue(std::make_unique<Impl>(Impl{n[index]}));
}

std::optional<std::string> HostValue::AsString() const {
    const Node& n = Get().node;
    if (!n.is_string()) return std::nullopt;
    return n.get<std::string>();
}

std::optional<int64_t> HostValue::AsInt() const {
    const Node& n = Get().node;
    // Must come before the signed test, which also accepts unsigned numbers. The parser stores
    // non-negative integers as unsigned, so 9223372036854775808, one above INT64_MAX, would
    // otherwise turn negative; here it gives nothing. A number written as 1.0 is a float and gives
    // nothing either.
    if (n.is_number_unsigned()) {
        auto v = n.get<uint64_t>();
        if (v > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<int64_t>(v);
    }
    if (n.is_number_integer()) return n.get<int64_t>();
    return std::nullopt;
}

// Accepts integers too; beyond 2^53 the conversion to double may round.
std::optional<double> HostValue::AsNumber() const {
    const Node& n = Get().node;
    if (!n.is_number()) return std::nullopt;
    return n.get<double>();
}

std::optional<bool> HostValue::AsBool() const {
    const Node& n = Get().node;
    if (!n.is_boolean()) return std::nullopt;
    return n.get<bool>();
}

// Setting an existing name replaces its value and keeps its position. The result is a reference to
// this object, so keep a chain begun on a temporary in a HostValue, not in a reference.
HostValue& HostValue::Set(std::string_view name, HostValue value) {
    if (!impl_) impl_ = std::make_unique<Impl>();
    Node& n = impl_->node;
    if (n.is_null()) n = Node::object();
    if (n.is_object()) n[std::string(name)] = value.impl_ ? std::move(value.impl_->node) : Node();
    return *this;
}

HostValue& HostValue::Append(HostValue value) {
    if (!impl_) impl_ = std::make_unique<Impl>();
    Node& n = impl_->node;
    if (n.is_null()) n = Node::array();
    // An appended array becomes a single nested element; its items are not merged in.
    if (n.is_array()) n.push_back(value.impl_ ? std::move(value.impl_->node) : Node());
    return *this;
}

// The replace handler matters because the library's default is to throw on invalid UTF-8.
std::string HostValue::Text() const { return Get().node.dump(-1, ' ', false, Node::error_handler_t::replace); }

// Numbers compare by value across integer and float storage, so 1 equals 1.0.
bool HostValue::operator==(const HostValue& other) const { return Get().node == other.Get().node; }

}  // namespace engine::minigame
