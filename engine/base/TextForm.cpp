/*
 * Turns values into text and fills the placeholders of a pattern. FormatArgs walks the pattern
 * once and has the FormatArg of each valid placeholder Render itself; Render returns either the
 * text captured at construction or the captured number formatted by FormatFixed or
 * FormatThousands. The vector, quaternion and colour forms are also built on FormatFixed, so its
 * treatment of rounding, non-finite values and minus zero holds for their components.
 */
#include "engine/base/TextForm.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

// The exponent is cut off first so that its own zeros survive ("1e+10"), and zeros are dropped
// only behind a decimal point, so "100" stays "100".
std::string TrimZeros(std::string s) {
    auto e = s.find_first_of("eE");
    std::string exp;
    if (e != std::string::npos) {
        exp = s.substr(e);
        s.resize(e);
    }
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    if (!exp.empty()) {
        // 1e+07 -> 1E+07, the usual form of these texts
        for (char& c : exp)
            if (c == 'e') c = 'E';
    }
    return s + exp;
}

std::string FloatText(double v, int digits) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // Also catches -0.0, which printf would write as "-0".
    if (v == 0.0) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    return TrimZeros(buf);
}

}  // namespace

// Seven digits hide the noise of widening to double: 0.1f prints as "0.1". From 1e7 on, %g
// switches to the exponent form, "1E+07".
std::string ToText(float v) { return FloatText(v, 7); }
std::string ToText(double v) { return FloatText(v, 15); }
std::string ToText(bool v) { return v ? "True" : "False"; }
std::string ToText(int v) { return std::to_string(v); }
std::string ToText(long v) { return std::to_string(v); }
std::string ToText(long long v) { return std::to_string(v); }
std::string ToText(unsigned v) { return std::to_string(v); }
std::string ToText(unsigned long v) { return std::to_string(v); }
std::string ToText(unsigned long long v) { return std::to_string(v); }

std::string ToText(Vector2 v) { return "(" + FormatFixed(v.x, 2) + ", " + FormatFixed(v.y, 2) + ")"; }
std::string ToText(Vector3 v) {
    return "(" + FormatFixed(v.x, 2) + ", " + FormatFixed(v.y, 2) + ", " + FormatFixed(v.z, 2) + ")";
}
std::string ToText(Vector4 v) {
    return "(" + FormatFixed(v.x, 2) + ", " + FormatFixed(v.y, 2) + ", " + FormatFixed(v.z, 2) + ", " +
           FormatFixed(v.w, 2) + ")";
}
std::string ToText(Quaternion q) {
    return "(" + FormatFixed(q.x, 5) + ", " + FormatFixed(q.y, 5) + ", " + FormatFixed(q.z, 5) + ", " +
           FormatFixed(q.w, 5) + ")";
}
std::string ToText(Color c) {
    return "RGBA(" + FormatFixed(c.r, 3) + ", " + FormatFixed(c.g, 3) + ", " + FormatFixed(c.b, 3) + ", " +
           FormatFixed(c.a, 3) + ")";
}

double RoundHalfEven(double v, int decimals) {
    if (!std::isfinite(v)) return v;
    // Scales, rounds to a whole number and scales back: 0.125 to 2 places becomes 12.5, then 12,
    // then 0.12.
    double scale = std::pow(10.0, decimals);
    double scaled = v * scale;
    // nearbyint rounds halves to even in the default rounding mode.
    return std::nearbyint(scaled) / scale;
}

std::string FormatFixed(double v, int decimals) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (decimals < 0) decimals = 0;
    // The largest double has 309 digits before the point, so there is room for it with the 100
    // decimals Render allows; snprintf would cut off a longer text.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);  // printf rounds the exact binary value
    std::string s = buf;
    // Drops the sign when only zeros remain after rounding: -0.001 with 2 decimals gives "0.00",
    // not "-0.00".
    if (s.size() > 1 && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

std::string FormatThousands(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    double r = std::round(v);  // halves away from zero
    bool negative = r < 0;
    char buf[512];
    // Formatted without its sign, so that the grouping below counts digits only.
    std::snprintf(buf, sizeof buf, "%.0f", std::fabs(r));
    std::string digits = buf;
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[i];
        // Digits still to come; a comma goes in when they form whole groups of three. For 12346
        // that is after the "2", with 3 left: "12,346".
        int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    if (negative && r != 0.0) out.insert(out.begin(), '-');
    return out;
}

std::string FormatArg::Render(std::string_view code) const {
    // Strings, booleans and other non-numbers ignore the format code.
    if (code.empty() || !isNumber_) return text_;
    char kind = code[0];
    // -1 stands for no digit count given: F and N then use 2 decimals, and D pads nothing.
    int digits = -1;
    if (code.size() > 1) {
        digits = std::atoi(std::string(code.substr(1)).c_str());
        if (digits > 100) digits = 100;
    }
    switch (kind) {
        case 'F':
        case 'f':
            return FormatFixed(number_, digits < 0 ? 2 : digits);
        case 'N':
        case 'n': {
            int d = digits < 0 ? 2 : digits;
            // Without decimals there is no point to split at. This path rounds halves away from
            // zero, so 2.5 gives "3" with N0 but "2" with F0.
            if (d == 0) return FormatThousands(number_);
            // Rounding happens before the split, so a carry reaches the whole part: 1999.996 with
            // N2 becomes "2000.00", then "2,000.00".
            std::string fixed = FormatFixed(number_, d);
            auto dot = fixed.find('.');
            std::string whole = fixed.substr(0, dot);
            // The sign is read from the text because the whole part of -0.5 is "-0", whose sign
            // would be lost as a number.
            bool neg = !whole.empty() && whole[0] == '-';
            std::string grouped = FormatThousands(std::fabs(std::atof(whole.c_str())));
            return (neg ? "-" : "") + grouped + fixed.substr(dot);
        }
        case 'D':
        case 'd': {
            if (!isInteger_) return text_;
            // Zeros go in before the sign is put back, so the width counts digits only: -7 with D3
            // gives "-007".
            std::string s = std::to_string(integer_ < 0 ? -integer_ : integer_);
            while (static_cast<int>(s.size()) < digits) s.insert(s.begin(), '0');
            return (integer_ < 0 ? "-" : "") + s;
        }
        default:
            return text_;
    }
}

// Single pass from left to right; rendered arguments are not scanned again, so braces inside them
// stay literal.
std::string FormatArgs(std::string_view pattern, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(pattern.size() + 16 * args.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) {
            // No closing brace follows, so the rest of the pattern is copied unchanged.
            out.append(pattern.substr(i));
            break;
        }
        std::string_view inner = pattern.substr(i + 1, close - i - 1);
        std::string_view code;
        if (auto colon = inner.find(':'); colon != std::string_view::npos) {
            code = inner.substr(colon + 1);
            inner = inner.substr(0, colon);
        }
        // At most five digits, which keeps atoi well inside the range of int.
        bool numeric = !inner.empty() && inner.size() < 6 && inner.find_first_not_of("0123456789") == std::string_view::npos;
        // args.size() marks a bad index, so names and empty braces take the same copy path as a
        // number that is too high.
        size_t index = numeric ? static_cast<size_t>(std::atoi(std::string(inner).c_str())) : args.size();
        if (index < args.size()) {
            out += args[index].Render(code);
        } else {
            out.append(pattern.substr(i, close - i + 1));
        }
        i = close;
    }
    return out;
}

}  // namespace engine
