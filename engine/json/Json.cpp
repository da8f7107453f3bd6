/*
 * Implements the JSON writer and reader on nlohmann's ordered_json, which keeps members in
 * insertion order. The library stays out of the header, where nodes appear only as const void
 * pointers. The writer grows a tree, with a stack of open containers deciding where the next value
 * lands, and Text prints it. The top-level reader owns the parsed tree; readers for nested records
 * borrow its nodes and its error list, so they must not outlive it. Type and range errors are
 * collected rather than thrown, so reading goes on past a bad member.
 */
#include "engine/json/Json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

namespace engine::json {

using Node = nlohmann::ordered_json;

namespace {
// Restores the type of a node pointer from the header; `p` must not be null.
const Node& N(const void* p) { return *static_cast<const Node*>(p); }
}  // namespace

// ---- writer ----

struct Writer::Impl {
    Node root;
    std::vector<Node*> stack;  ///< open objects and arrays; empty before the first value

    // Picks the place for the next value: the root when nothing is open, a new element at the end
    // of an open array (whatever the key), or the named member of an open object.
    Node& Slot(const char* key) {
        if (stack.empty()) return root;
        Node& top = *stack.back();
        if (top.is_array() || !key) {
            top.push_back(nullptr);
            return top.back();
        }
        // A repeated key finds the existing member, so the later value replaces the earlier one.
        return top[key];
    }
};

Writer::Writer() : impl_(std::make_unique<Impl>()) {}
Writer::~Writer() = default;

void Writer::Int(const char* key, int64_t v) { impl_->Slot(key) = v; }
void Writer::UInt(const char* key, uint64_t v) { impl_->Slot(key) = v; }
void Writer::Float(const char* key, float v) {
    if (!std::isfinite(v)) {
        impl_->Slot(key) = nullptr;  // JSON has no infinity or NaN
        return;
    }
    // The shortest decimal that reads back as this float, so 0.1f is written 0.1.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    // Tries 6 digits first and stops at the first text that reads back as the same float. Storing
    // the float widened to double instead would print 0.1f as 0.10000000149011612.
    for (int digits = 6; digits <= 9; ++digits) {
        char shorter[32];
        std::snprintf(shorter, sizeof shorter, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(shorter, nullptr) == v) {
            impl_->Slot(key) = std::strtod(shorter, nullptr);
            return;
        }
    }
    impl_->Slot(key) = std::strtod(buf, nullptr);
}
void Writer::Double(const char* key, double v) {
    if (!std::isfinite(v))
        impl_->Slot(key) = nullptr;
    else
        impl_->Slot(key) = v;
}
void Writer::Bool(const char* key, bool v) { impl_->Slot(key) = v; }
void Writer::String(const char* key, std::string_view v) { impl_->Slot(key) = std::string(v); }
void Writer::Null(const char* key) { impl_->Slot(key) = nullptr; }

void Writer::BeginObject(const char* key) {
    Node& n = impl_->Slot(key);
    // The slot must become an object before it is pushed, as Slot looks at the type of the open
    // node. The pushed pointer stays valid because a parent gains no members until this child is
    // closed.
    n = Node::object();
    impl_->stack.push_back(&n);
}
void Writer::BeginArray(const char* key) {
    Node& n = impl_->Slot(key);
    n = Node::array();
    impl_->stack.push_back(&n);
}
void Writer::EndObject() {
    // An end without a matching begin is ignored; the kind of container is not checked.
    if (!impl_->stack.empty()) impl_->stack.pop_back();
}
void Writer::EndArray() { EndObject(); }

// A container still open prints as if closed, and a writer given no value prints null.
std::string Writer::Text(bool pretty) const {
    // Invalid UTF-8 in a string is replaced rather than throwing.
    return impl_->root.dump(pretty ? 2 : -1, ' ', false, Node::error_handler_t::replace);
}

// ---- reader ----

struct Reader::Doc {
    Node root;
};

Reader::Reader(std::string_view text) : doc_(std::make_unique<Doc>()) {
    try {
        doc_->root = Node::parse(text.begin(), text.end());
        // Set only when parsing succeeds; otherwise node_ stays null, Ok() is false and ReadRoot
        // does nothing.
        node_ = &doc_->root;
    } catch (const nlohmann::json::exception& e) {
        errors_.push_back(std::string("Invalid JSON: ") + e.what());
    }
}

// Used for nested records: errors go to the shared list, and doc_ and errors_ of this reader stay
// empty.
Reader::Reader(const void* node, std::vector<std::string>* errors, std::string path)
    : node_(node), errors_ptr_(errors), path_(std::move(path)) {}

Reader::~Reader() = default;

std::string Reader::Errors() const {
    std::string out;
    for (const auto& e : *errors_ptr_) {
        if (!out.empty()) out += '\n';
        out += e;
    }
    return out;
}

bool Reader::IsObject() const { return node_ && N(node_).is_object(); }

// Names a member for error messages: key "items[2]" under the path "player" gives
// "player.items[2]".
std::string Reader::Path(const char* key) const {
    std::string k = key ? key : "";
    return path_.empty() ? k : path_ + "." + k;
}

void Reader::Fail(const char* key, std::string_view what) {
    errors_ptr_->push_back("member '" + Path(key) + "' " + std::string(what));
}

// Null for an absent member, which lets the field keep its default. A member holding JSON null
// does return a node, so it fails the type check unless the field is optional.
const void* Reader::Member(const char* key) const {
    if (!node_ || !N(node_).is_object()) return nullptr;
    auto it = N(node_).find(key);
    return it == N(node_).end() ? nullptr : &*it;
}

// `lo` and `hi` are the limits of the field's type, so 200 fails for an int8_t. `out` is written
// only on success.
bool Reader::AsInt(const void* p, int64_t lo, int64_t hi, int64_t& out, const char* key) {
    const Node& n = N(p);
    if (n.is_number_integer()) {
        // Must precede the signed read: a value above INT64_MAX would turn negative there and
        // could pass the range check.
        if (n.is_number_unsigned() && n.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
            Fail(key, "is out of range");
            return false;
        }
        int64_t v = n.get<int64_t>();
        if (v < lo || v > hi) {
            Fail(key, "is out of range");
            return false;
        }
        out = v;
        return true;
    }
    // 1.0 also ends up here, since a number written with a fraction is parsed as floating point.
    Fail(key, n.is_number() ? "should be a whole number" : "should be a number");
    return false;
}

bool Reader::AsUInt(const void* p, uint64_t& out, const char* key) {
    const Node& n = N(p);
    // The second test admits non-negative integers stored as signed. Limits of narrower types are
    // checked by ReadValue.
    if (n.is_number_unsigned() || (n.is_number_integer() && n.get<int64_t>() >= 0)) {
        out = n.get<uint64_t>();
        return true;
    }
    Fail(key, "should be a whole number of zero or more");
    return false;
}

bool Reader::AsDouble(const void* p, double& out, const char* key) {
    const Node& n = N(p);
    // Whole numbers pass too, so 3 can fill a float or double.
    if (!n.is_number()) {
        Fail(key, "should be a number");
        return false;
    }
    out = n.get<double>();
    return true;
}

bool Reader::AsBool(const void* p, bool& out, const char* key) {
    const Node& n = N(p);
    if (!n.is_boolean()) {
        Fail(key, "should be true or false");
        return false;
    }
    out = n.get<bool>();
    return true;
}

bool Reader::AsString(const void* p, std::string& out, const char* key) {
    const Node& n = N(p);
    if (!n.is_string()) {
        Fail(key, "should be a string");
        return false;
    }
    out = n.get<std::string>();
    return true;
}

bool Reader::IsNull(const void* p) const { return N(p).is_null(); }
bool Reader::IsObjectNode(const void* p) const { return N(p).is_object(); }

size_t Reader::ArraySize(const void* p, const char* key) {
    const Node& n = N(p);
    if (!n.is_array()) {
        Fail(key, "should be an array");
        // Cannot be 0, which is the size of a valid empty array; ReadValue stops on this value and
        // leaves the field unchanged.
        return static_cast<size_t>(-1);
    }
    return n.size();
}

// Does no bounds check: `p` must be an array and `i` below its size, as in ReadValue's loop.
const void* Reader::ArrayAt(const void* p, size_t i) const { return &N(p)[i]; }

}  // namespace engine::json
