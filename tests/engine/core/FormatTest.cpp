// Number text: formatInt, formatGeneral, formatFixed.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Format.h"

using engine::formatFixed;
using engine::formatGeneral;
using engine::formatInt;

namespace {

// Checks the exact text of the number formatters and of message excerpts. Table rows pair an input
// with its full expected string, so digits, sign, exponent form and rounding are all compared at
// once. The parameterised suites run one shared body per row, while the locale, non-finite and
// excerpt checks are tests of their own. The locale test changes process-wide state and has to put
// it back before it ends.
TEST(FormatInt, PlainDecimal) {
    EXPECT_EQ(formatInt(0), "0");
    EXPECT_EQ(formatInt(42), "42");
    EXPECT_EQ(formatInt(-42), "-42");
    EXPECT_EQ(formatInt(1000000), "1000000");
    EXPECT_EQ(formatInt(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
    // The magnitude of the minimum is one more than the maximum, so code that negates first and
    // prints the digits afterwards would overflow here.
    EXPECT_EQ(formatInt(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

// Integer constants are accepted for v inside braces because each is exact in a float; 16777217
// would be a narrowing error.
struct GeneralCase {
    float v;
    const char* text;
};

// GoogleTest finds this overload through the argument's namespace and uses it to show the
// parameter; without it the raw bytes of the struct would be printed.
void PrintTo(const GeneralCase& c, std::ostream* os) { *os << c.text; }

class FormatGeneral : public ::testing::TestWithParam<GeneralCase> {};

// Trailing zeros are dropped, and the decimal exponent picks the notation: -4 to 6 is written
// plainly, anything outside as E with a sign and at least two digits. So 1234567 stays as it is,
// while 10000000 becomes 1E+07.
TEST_P(FormatGeneral, SevenSignificantDigits) {
    EXPECT_EQ(formatGeneral(GetParam().v), GetParam().text);
}

constexpr float kInf = std::numeric_limits<float>::infinity();

// The exponent has to be taken after rounding. 0.000099999997 starts with exponent -5, which would
// mean E notation, but seven digits carry it to 1.000000 with exponent -4, so the text is 0.0001.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatGeneral,
    ::testing::Values(
        // The examples from the contract.
        GeneralCase{0.5f, "0.5"}, GeneralCase{100, "100"}, GeneralCase{1234567, "1234567"},
        GeneralCase{12345678, "1.234568E+07"}, GeneralCase{0.0001f, "0.0001"},
        GeneralCase{0.00001f, "1E-05"}, GeneralCase{0.1f, "0.1"}, GeneralCase{-2.5f, "-2.5"},
        GeneralCase{0, "0"}, GeneralCase{-0.0f, "0"},
        GeneralCase{std::numeric_limits<float>::quiet_NaN(), "NaN"}, GeneralCase{kInf, "Infinity"},
        GeneralCase{-kInf, "-Infinity"},
        // More.
        GeneralCase{1, "1"}, GeneralCase{-1, "-1"}, GeneralCase{1.5f, "1.5"},
        GeneralCase{123.456f, "123.456"}, GeneralCase{0.3f, "0.3"},
        GeneralCase{2.0f / 3.0f, "0.6666667"}, GeneralCase{0.123456789f, "0.1234568"},
        GeneralCase{9999999, "9999999"}, GeneralCase{10000000, "1E+07"},
        GeneralCase{-12345678, "-1.234568E+07"}, GeneralCase{16777216, "1.677722E+07"},
        GeneralCase{100000, "100000"}, GeneralCase{1e20f, "1E+20"},
        GeneralCase{0.00012345f, "0.00012345"}, GeneralCase{0.000123456789f, "0.0001234568"},
        GeneralCase{0.0000123f, "1.23E-05"}, GeneralCase{1e-6f, "1E-06"},
        GeneralCase{1.5e-10f, "1.5E-10"}, GeneralCase{-0.00001f, "-1E-05"},
        GeneralCase{std::numeric_limits<float>::max(), "3.402823E+38"},
        GeneralCase{std::numeric_limits<float>::min(), "1.175494E-38"},
        GeneralCase{std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        // Rounding to 7 digits can carry, and the notation follows the rounded exponent.
        GeneralCase{7.9999995f, "8"}, GeneralCase{0.000099999997f, "0.0001"},
        GeneralCase{0.0000099999997f, "1E-05"}, GeneralCase{1234567.4f, "1234567"},
        GeneralCase{3.14159265f, "3.141593"}));

TEST(FormatGeneral, IgnoresTheCLocale) {
    // A locale with a decimal comma, if the system has one, must not leak in.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite or free the string that the
    // pointer refers to.
    std::string saved = old ? old : "C";
    // setlocale returns null and changes nothing when a locale is not installed. With neither
    // present the checks are skipped and the test passes.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
        EXPECT_EQ(formatGeneral(2.5f), "2.5");
        EXPECT_EQ(formatFixed(2.5, 2), "2.50");
    }
    // The checks above are EXPECT, not ASSERT, so a failure still reaches this line and later
    // tests in the process get the old locale.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

struct FixedCase {
    double v;
    int decimals;
    const char* text;
};

void PrintTo(const FixedCase& c, std::ostream* os) {
    *os << c.decimals << " decimals -> " << c.text;
}

class FormatFixed : public ::testing::TestWithParam<FixedCase> {};

// The digits are decided by the exact binary value, and the sign only after rounding: -0.04 to one
// decimal loses its minus, -0.05 becomes -0.1.
TEST_P(FormatFixed, RoundsHalfAwayFromZero) {
    const FixedCase& c = GetParam();
    EXPECT_EQ(formatFixed(c.v, c.decimals), c.text);
}

// Some rows defeat common shortcuts. Adding 0.5 to 0.49999999999999994 gives 1.0 in double, so
// rounding that way would print 1 instead of 0. Rounding 2.345 to 2.35 and then to one decimal
// would give 2.4 instead of 2.3.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatFixed,
    ::testing::Values(
        // The examples from the contract.
        FixedCase{2.345, 1, "2.3"}, FixedCase{2.25, 1, "2.3"}, FixedCase{-2.25, 1, "-2.3"},
        FixedCase{3.0, 0, "3"}, FixedCase{-0.04, 1, "0.0"},
        // Exact halves go away from zero (printf would go to even).
        FixedCase{0.5, 0, "1"}, FixedCase{1.5, 0, "2"}, FixedCase{2.5, 0, "3"},
        FixedCase{-0.5, 0, "-1"}, FixedCase{-2.5, 0, "-3"}, FixedCase{0.125, 2, "0.13"},
        FixedCase{0.375, 2, "0.38"}, FixedCase{-0.125, 2, "-0.13"}, FixedCase{2.25, 3, "2.250"},
        // Not halves in binary: the exact stored value decides, and nothing is rounded twice.
        FixedCase{2.345, 2, "2.35"},                             // 2.34500000000000019984...
        FixedCase{1.005, 2, "1.00"},                             // 1.00499999999999989341...
        FixedCase{2.675, 2, "2.67"},                             // 2.67499999999999982236...
        FixedCase{0.05, 1, "0.1"},                               // 0.05000000000000000277...
        FixedCase{-0.05, 1, "-0.1"}, FixedCase{0.15, 1, "0.1"},  // 0.14999999999999999444...
        FixedCase{2.4999999999999996, 0, "2"}, FixedCase{0.49999999999999994, 0, "0"},
        // Carries.
        FixedCase{9.9996, 3, "10.000"}, FixedCase{99.96, 1, "100.0"}, FixedCase{-9.5, 0, "-10"},
        FixedCase{0.96, 1, "1.0"}, FixedCase{999.5, 0, "1000"},
        // Never "-0".
        FixedCase{-0.0, 2, "0.00"}, FixedCase{-0.4, 0, "0"}, FixedCase{-0.004, 2, "0.00"},
        FixedCase{-1e-300, 3, "0.000"},
        FixedCase{-0.005, 2, "-0.01"},  // -0.005000000000000000104...
        // Ordinary values.
        FixedCase{0, 0, "0"}, FixedCase{0, 3, "0.000"}, FixedCase{123.456, 2, "123.46"},
        FixedCase{-1.96, 1, "-2.0"}, FixedCase{42, 2, "42.00"},
        FixedCase{1e20, 2, "100000000000000000000.00"},
        FixedCase{0.1, 20, "0.10000000000000000555"}, FixedCase{1e-300, 2, "0.00"},
        FixedCase{5e-324, 0, "0"},
        // Negative decimals count as none.
        FixedCase{2.5, -1, "3"}));

// The number of decimals has no effect here, and the words are the same as those of formatGeneral.
TEST(FormatFixed, NonFiniteValues) {
    EXPECT_EQ(formatFixed(std::numeric_limits<double>::quiet_NaN(), 2), "NaN");
    EXPECT_EQ(formatFixed(std::numeric_limits<double>::infinity(), 2), "Infinity");
    EXPECT_EQ(formatFixed(-std::numeric_limits<double>::infinity(), 2), "-Infinity");
}

}  // namespace

// What a one-line message may echo of a value read from a file.
TEST(Excerpt, EscapesControlCharactersAndCutsLongText) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t maxBytes;
        std::string out;
    };
    // maxBytes limits the escaped output, not the input, and the three dots come on top of it.
    // With a limit of 5, abcd plus a newline needs 4 + 2 bytes, so the whole escape is dropped and
    // the dots follow abcd. The text with a NUL passes its length, since a plain C string would
    // end at the NUL.
    const std::vector<Case> cases = {
        {"short text as it is", "stag", 60, "stag"},
        {"a newline and a tab", "a\nb\tc\r", 60, "a\\nb\\tc\\r"},
        {"a NUL and other controls", std::string("a\0b\x1f\x7f", 5), 60, "a\\u0000b\\u001f\\u007f"},
        {"exactly the limit", std::string(60, 'x'), 60, std::string(60, 'x')},
        {"one past the limit", std::string(61, 'x'), 60, std::string(60, 'x') + "..."},
        {"two megabytes", std::string(2 << 20, 'x'), 60, std::string(60, 'x') + "..."},
        {"an escape is not split", "abcd\n", 5, "abcd..."},
        {"a UTF-8 character is not split", "ab\xc3\xa9", 3, "ab..."},
        {"a UTF-8 character that fits", "ab\xc3\xa9", 4, "ab\xc3\xa9"},
    };
    for (const Case& c : cases) {
        // Names the row in any failure below and is dropped at the end of each pass.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::excerpt(c.text, c.maxBytes), c.out);
    }
}
