#pragma once
// JSON for plain records. A record lists its members once, in declaration order:
//
//   struct CallbackMessage {
//       int iMsgId = 0;
//       std::optional<std::string> strParam1;
//       template <class V> void Fields(V& v) { v("iMsgId", iMsgId); v("strParam1", strParam1); }
//   };
//   std::string text = json::ToJson(msg);                 // {"iMsgId":0,"strParam1":null}
//   std::string error; bool ok = json::FromJson(text, msg, &error);
//
// Writing puts members in that order. Reading keeps the default of an absent member and
// ignores unknown ones; malformed text, a member of the wrong type or a number out of range
// fails with an error naming the member (the other members are still read). Supported member
// types: bool, integers, enums (as numbers), float, double, std::string, std::optional<T>
// (null when empty), std::vector<T>, and nested records.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine::json {

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
}  // namespace detail

/// Builds a JSON document member by member. A null key appends to the open array.
class Writer {
public:
    Writer();
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void Int(const char* key, int64_t v);
    void UInt(const char* key, uint64_t v);
    void Float(const char* key, float v);
    void Double(const char* key, double v);
    void Bool(const char* key, bool v);
    void String(const char* key, std::string_view v);
    void Null(const char* key);
    void BeginObject(const char* key);
    void EndObject();
    void BeginArray(const char* key);
    void EndArray();
    /// The document as compact text (or indented by 2 when `pretty`).
    std::string Text(bool pretty = false) const;

    template <class T>
    void operator()(const char* key, const T& v) {
        if constexpr (std::is_same_v<T, bool>) {
            Bool(key, v);
        } else if constexpr (std::is_enum_v<T>) {
            Int(key, static_cast<int64_t>(v));
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            Int(key, v);
        } else if constexpr (std::is_integral_v<T>) {
            UInt(key, v);
        } else if constexpr (std::is_same_v<T, float>) {
            Float(key, v);
        } else if constexpr (std::is_floating_point_v<T>) {
            Double(key, v);
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            String(key, v);
        } else if constexpr (detail::IsOptional<T>::value) {
            if (v)
                (*this)(key, *v);
            else
                Null(key);
        } else if constexpr (detail::IsVector<T>::value) {
            BeginArray(key);
            for (const auto& e : v) (*this)(nullptr, e);
            EndArray();
        } else {
            BeginObject(key);
            const_cast<T&>(v).Fields(*this);
            EndObject();
        }
    }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Reads members of a record from one JSON object node.
class Reader {
public:
    /// Parses `text`; check Ok() before reading.
    explicit Reader(std::string_view text);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool Ok() const { return errors_ptr_->empty(); }
    /// Every problem found so far, one per line.
    std::string Errors() const;
    /// The top level is an object (a record can be read from it).
    bool IsObject() const;

    template <class T>
    void operator()(const char* key, T& field) {
        const void* child = Member(key);
        if (child) ReadValue(child, key, field);
    }

    /// Reads the whole document into `record`.
    template <class T>
    void ReadRoot(T& record) {
        if (!node_) return;
        if (!IsObjectNode(node_)) {
            errors_ptr_->push_back("the document should be an object");
            return;
        }
        Reader top(node_, errors_ptr_, "");
        record.Fields(top);
    }

private:
    Reader(const void* node, std::vector<std::string>* errors, std::string path);

    const void* Member(const char* key) const;
    bool AsInt(const void* n, int64_t lo, int64_t hi, int64_t& out, const char* key);
    bool AsUInt(const void* n, uint64_t& out, const char* key);
    bool AsDouble(const void* n, double& out, const char* key);
    bool AsBool(const void* n, bool& out, const char* key);
    bool AsString(const void* n, std::string& out, const char* key);
    bool IsNull(const void* n) const;
    bool IsObjectNode(const void* n) const;
    size_t ArraySize(const void* n, const char* key);
    const void* ArrayAt(const void* n, size_t i) const;
    void Fail(const char* key, std::string_view what);

    template <class T>
    void ReadValue(const void* n, const char* key, T& field) {
        if constexpr (std::is_same_v<T, bool>) {
            bool b;
            if (AsBool(n, b, key)) field = b;
        } else if constexpr (std::is_enum_v<T>) {
            using U = std::underlying_type_t<T>;
            int64_t v;
            if (AsInt(n, static_cast<int64_t>(std::numeric_limits<U>::min()),
                      static_cast<int64_t>(std::numeric_limits<U>::max()), v, key))
                field = static_cast<T>(v);
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            int64_t v;
            if (AsInt(n, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), v, key)) field = static_cast<T>(v);
        } else if constexpr (std::is_integral_v<T>) {
            uint64_t v;
            if (AsUInt(n, v, key)) {
                if (v > std::numeric_limits<T>::max())
                    Fail(key, "is out of range");
                else
                    field = static_cast<T>(v);
            }
        } else if constexpr (std::is_floating_point_v<T>) {
            double v;
            if (AsDouble(n, v, key)) field = static_cast<T>(v);
        } else if constexpr (std::is_same_v<T, std::string>) {
            std::string s;
            if (AsString(n, s, key)) field = std::move(s);
        } else if constexpr (detail::IsOptional<T>::value) {
            if (IsNull(n)) {
                field.reset();
            } else {
                typename T::value_type v{};
                ReadValue(n, key, v);
                field = std::move(v);
            }
        } else if constexpr (detail::IsVector<T>::value) {
            size_t count = ArraySize(n, key);
            if (count == static_cast<size_t>(-1)) return;
            T items;
            items.resize(count);
            for (size_t i = 0; i < count; ++i) {
                std::string item = std::string(key ? key : "") + "[" + std::to_string(i) + "]";
                ReadValue(ArrayAt(n, i), item.c_str(), items[i]);
            }
            field = std::move(items);
        } else {
            if (!IsObjectNode(n)) {
                Fail(key, "should be an object");
                return;
            }
            Reader sub(n, errors_ptr_, Path(key));
            field.Fields(sub);
        }
    }
    std::string Path(const char* key) const;

    struct Doc;
    std::unique_ptr<Doc> doc_;  ///< owned parse result (top-level reader only)
    const void* node_ = nullptr;
    std::vector<std::string> errors_;
    std::vector<std::string>* errors_ptr_ = &errors_;
    std::string path_;
};

template <class T>
std::string ToJson(const T& record, bool pretty = false) {
    Writer w;
    w(nullptr, record);
    return w.Text(pretty);
}

/// Fills `record` from `text`; false (with `error`) when the text is not JSON or a member is
/// of the wrong type. Members read before the problem keep their new values.
template <class T>
bool FromJson(std::string_view text, T& record, std::string* error = nullptr) {
    Reader r(text);
    if (r.Ok()) r.ReadRoot(record);
    if (!r.Ok() && error) *error = r.Errors();
    return r.Ok();
}

}  // namespace engine::json
