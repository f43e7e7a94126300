// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/numbers.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace kestro {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

/// Drops leading blanks and an optional sign; returns true for a minus.
bool takeSign(std::string_view& text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    text.remove_prefix(i);
    return negative;
}

/// Digits with a point and no exponent, at most fifteen of them: their value is a whole number
/// and a power of ten that doubles hold exactly, so one division rounds it as parsing does.
std::optional<double> plainDecimal(std::string_view text) {
    static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    int64_t whole = 0;
    int digits = 0, decimals = 0;
    bool point = false;
    size_t i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            if (++digits > 15) return std::nullopt;
            whole = whole * 10 + (c - '0');
            decimals += point ? 1 : 0;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) return std::nullopt;
    return static_cast<double>(whole) / powers[decimals];
}

} // namespace

int32_t parseInt(std::string_view text) {
    const bool negative = takeSign(text);
    int64_t v = 0;
    for (char c : text) {
        if (!isDigit(c)) break;
        v = v * 10 + (c - '0');
        if (v > int64_t{1} << 32) break;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

double parseFloat(std::string_view text) {
    const bool negative = takeSign(text);
    // Only digits or a point may open a number: no "inf", "nan" or hexadecimal forms.
    if (text.empty() ||
        !(isDigit(text[0]) || (text[0] == '.' && text.size() > 1 && isDigit(text[1]))))
        return 0.0;
    if (const std::optional<double> plain = plainDecimal(text)) return negative ? -*plain : *plain;
    double v = 0.0;
    auto [ptr, ec] =
        std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too large saturates, too small is zero: tell them apart by the exponent's sign.
        const std::string_view rest = text.substr(0, static_cast<size_t>(ptr - text.data()));
        const size_t e = rest.find_first_of("eE");
        v = (e != std::string_view::npos && e + 1 < rest.size() && rest[e + 1] == '-') ? 0.0
                                                                                       : DBL_MAX;
    } else if (ec != std::errc{}) {
        return 0.0;
    }
    if (v > FLT_MAX) v = FLT_MAX;
    return negative ? -v : v;
}

int32_t truncToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

} // namespace kestro
