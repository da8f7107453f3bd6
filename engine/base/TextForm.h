#pragma once
// The text forms of values in logs and on screen, and "{0}"-style formatting.
//
//   floats   up to 7 significant digits, no trailing zeros, '.' separator ("8", "7.983334")
//   vectors  "(x.xx, y.yy, z.zz)" with 2 decimals
//   booleans "True" / "False"
//   enums    their member name when an EnumName(E) overload is visible, else the number
//
// Format("{0} of {1}", a, b) renders each argument with ToText; "{0:F2}" (fixed decimals),
// "{0:N0}" (thousands separators, halves away from zero) and "{0:D3}" (zero padded) apply to
// numbers; "{{" and "}}" are literal braces. A bad placeholder is copied as it stands.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

std::string ToText(float v);
std::string ToText(double v);
std::string ToText(bool v);
std::string ToText(int v);
std::string ToText(long v);
std::string ToText(long long v);
std::string ToText(unsigned v);
std::string ToText(unsigned long v);
std::string ToText(unsigned long long v);
inline std::string ToText(std::string_view v) { return std::string(v); }
inline std::string ToText(const std::string& v) { return v; }
inline std::string ToText(const char* v) { return v ? std::string(v) : std::string(); }
std::string ToText(Vector2 v);
std::string ToText(Vector3 v);
std::string ToText(Vector4 v);
std::string ToText(Quaternion q);
std::string ToText(Color c);

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumName(e) } -> std::convertible_to<std::string_view>;
};

template <class E>
    requires std::is_enum_v<E>
std::string ToText(E e) {
    if constexpr (NamedEnum<E>) {
        std::string_view n = EnumName(e);
        if (!n.empty()) return std::string(n);
    }
    return ToText(static_cast<long long>(static_cast<std::underlying_type_t<E>>(e)));
}

/// Whole number with thousands separators, halves rounded away from zero ("12,346").
std::string FormatThousands(double v);
/// Fixed number of decimals, halves rounded to even at the decimal position.
std::string FormatFixed(double v, int decimals);
/// Rounds to `decimals` places with halves to even (2.345 -> 2.34 when exact in binary).
double RoundHalfEven(double v, int decimals);

/// One argument of Format, captured as text or as a number.
class FormatArg {
public:
    template <class T>
    FormatArg(const T& v) {
        if constexpr (std::is_same_v<T, bool>) {
            text_ = ToText(v);
        } else if constexpr (std::is_integral_v<T>) {
            isNumber_ = true;
            isInteger_ = true;
            number_ = static_cast<double>(v);
            integer_ = static_cast<long long>(v);
            text_ = ToText(v);
        } else if constexpr (std::is_floating_point_v<T>) {
            isNumber_ = true;
            number_ = static_cast<double>(v);
            text_ = ToText(v);
        } else {
            text_ = ToText(v);
        }
    }
    std::string Render(std::string_view code) const;

private:
    std::string text_;
    double number_ = 0.0;
    long long integer_ = 0;
    bool isNumber_ = false;
    bool isInteger_ = false;
};

std::string FormatArgs(std::string_view pattern, const std::vector<FormatArg>& args);

template <class... A>
std::string Format(std::string_view pattern, const A&... args) {
    return FormatArgs(pattern, std::vector<FormatArg>{FormatArg(args)...});
}

}  // namespace engine
