#include "engine/core/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

// std::to_chars is used instead of printf: it ignores the C locale (always '.'),
// and gives the same digits as printf in the "C" locale.

namespace engine {

namespace {

// Text for the values that have no digits; empty for a finite value.
std::string nonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return {};
}

}  // namespace

std::string formatInt(std::int64_t v) { return std::to_string(v); }

std::string formatGeneral(float v) {
    if (!std::isfinite(v)) return nonFinite(v);
    if (v == 0.0f) return "0";  // also -0
    // %.7g: 7 significant digits, trailing zeros dropped, scientific when the
    // exponent is below -4 or at least 7, exponent written as e+XX / e-XX.
    char buf[64];
    auto res =
        std::to_chars(buf, buf + sizeof buf, static_cast<double>(v), std::chars_format::general, 7);
    std::string out(buf, res.ptr);
    std::replace(out.begin(), out.end(), 'e', 'E');
    return out;
}

std::string formatFixed(double v, int decimals) {
    if (!std::isfinite(v)) return nonFinite(v);
    decimals = std::clamp(decimals, 0, 1100);
    bool negative = std::signbit(v);
    double mag = std::fabs(v);

    // Print the exact decimal value of the double: a double m * 2^(e - 53) has at most
    // 53 - e digits after the point, so with that many digits nothing is rounded yet.
    int exp2 = 0;
    std::frexp(mag, &exp2);
    int digits = std::max(decimals + 1, 53 - exp2);
    std::string text(static_cast<size_t>(digits) + 320, '\0');
    auto res = std::to_chars(text.data(), text.data() + text.size(), mag, std::chars_format::fixed,
                             digits);
    text.resize(static_cast<size_t>(res.ptr - text.data()));

    // Round the exact digits half away from zero at `decimals` places.
    size_t point = text.find('.');
    size_t keep =
        point + 1 + static_cast<size_t>(decimals);  // characters kept, before dropping the point
    bool roundUp = text[keep] >= '5';
    text.resize(keep);
    if (roundUp) {
        bool carry = true;
        for (size_t i = text.size(); carry && i > 0; --i) {
            char& c = text[i - 1];
            if (c == '.') continue;
            if (c == '9') {
                c = '0';
            } else {
                ++c;
                carry = false;
            }
        }
        if (carry) text.insert(text.begin(), '1');  // 9.96 -> 10.0
    }
    if (decimals == 0) text.pop_back();  // the trailing '.'

    bool allZero = text.find_first_not_of("0.") == std::string::npos;
    if (negative && !allZero) text.insert(text.begin(), '-');
    return text;
}

std::string excerpt(std::string_view text, std::size_t maxBytes) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::string piece;
        std::size_t used = 1;
        if (c == '\n') {
            piece = "\\n";
        } else if (c == '\r') {
            piece = "\\r";
        } else if (c == '\t') {
            piece = "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            static const char* hex = "0123456789abcdef";
            piece = std::string("\\u00") + hex[c >> 4] + hex[c & 15];
        } else {
            // A UTF-8 lead byte goes out with its continuation bytes, or not at all.
            if (c >= 0xc0)
                while (i + used < text.size() &&
                       (static_cast<unsigned char>(text[i + used]) & 0xc0) == 0x80)
                    ++used;
            piece = std::string(text.substr(i, used));
        }
        if (out.size() + piece.size() > maxBytes) return out + "...";
        out += piece;
        i += used;
    }
    return out;
}

}  // namespace engine
