/*
 * Turns ints and floats into text through std::to_chars, which ignores the locale. The
 * fixed-decimal path then rounds by hand on the decimal digits, so no binary arithmetic disturbs
 * the result, and the one-optional-decimal pattern trims what that path returns. Both direct float
 * formatters divert NaN and infinities to plain words first.
 */
#include "engine/math/Numbers.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace furrow {
namespace {

// Large enough for any float in fixed notation (39 integer digits, or 45 decimals).
constexpr int kBufferSize = 128;
constexpr int kMaxDecimals = 60;

const char* NonFiniteText(float value) {
    if (std::isnan(value)) return "nan";
    return value > 0 ? "inf" : "-inf";
}

}  // namespace

std::string FormatInt(int value) {
    char buf[16];
    // to_chars writes no terminator, so result.ptr marks the end; the longest value, -2147483648,
    // takes 11 characters.
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

std::string FormatFloat(float value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    char buf[kBufferSize];
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

std::string FormatFixed(float value, int decimals) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    // A negative count acts as 0.
    decimals = std::clamp(decimals, 0, kMaxDecimals);

    // Rounding the shortest round-trip digits (not the exact binary value) makes the text
    // agree with the number as it was written: 0.35f reads "0.4", not "0.3".
    char buf[kBufferSize];
    auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    std::string_view text(buf, static_cast<size_t>(result.ptr - buf));

    bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    size_t dot = text.find('.');
    std::string digits(text.substr(0, dot));  // integer digits, then the kept decimals
    std::string_view fraction = dot == std::string_view::npos ? "" : text.substr(dot + 1);
    size_t integerDigits = digits.size();

    // With the sign stripped, the first dropped digit alone decides: 5 or more rounds away from
    // zero.
    bool roundUp = false;
    if (fraction.size() > static_cast<size_t>(decimals)) {
        roundUp = fraction[static_cast<size_t>(decimals)] >= '5';
        fraction = fraction.substr(0, static_cast<size_t>(decimals));
    }
    digits.append(fraction);
    digits.append(static_cast<size_t>(decimals) - fraction.size(), '0');

    if (roundUp) {
        // Carries leftward through the nines. For 9.96 at one decimal, digits "99" become "00",
        // then an inserted 1 gives "100" with two integer digits, so the text is "10.0".
        size_t i = digits.size();
        while (i > 0) {
            --i;
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                ++integerDigits;
            }
        }
    }

    // -0.04 at one decimal leaves digits "00", so it prints as "0.0".
    bool allZero = std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
    std::string out;
    out.reserve(digits.size() + 2);
    if (negative && !allZero) out.push_back('-');
    out.append(digits, 0, integerDigits);
    if (decimals > 0) {
        out.push_back('.');
        out.append(digits, integerDigits, std::string::npos);
    }
    return out;
}

std::string FormatPattern0Hash(float value) {
    std::string text = FormatFixed(value, 1);
    // "nan" and "inf" lack this suffix and pass through unchanged.
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, ".0") == 0)
        text.resize(text.size() - 2);
    return text;
}

}  // namespace furrow
