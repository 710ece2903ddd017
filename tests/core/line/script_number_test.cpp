#include "core/line/script_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <utility>

using namespace tolvane3;

struct NumberCase {
    const char* text;
    bool number;
    double value;
};

class ScriptNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ScriptNumbers, FollowTheScriptsSyntax) {
    const NumberCase& c = GetParam();
    const auto read = ReadScriptNumber(c.text);
    ASSERT_EQ(read.has_value(), c.number) << c.text;
    if (c.number) {
        EXPECT_DOUBLE_EQ(*read, c.value) << c.text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptNumbers,
    ::testing::Values(NumberCase{"0", true, 0}, NumberCase{"20", true, 20}, NumberCase{"-30", true, -30},
                      NumberCase{"+4", true, 4}, NumberCase{"1.5", true, 1.5}, NumberCase{"0.700", true, 0.7},
                      NumberCase{".5", true, 0.5}, NumberCase{"-.25", true, -0.25}, NumberCase{"1e3", true, 1000},
                      NumberCase{"2.5e-1", true, 0.25}, NumberCase{"7e+2", true, 700}, NumberCase{"007", true, 7},
                      NumberCase{"", false, 0}, NumberCase{"-", false, 0}, NumberCase{".", false, 0},
                      NumberCase{"5.", false, 0}, NumberCase{"1,5", false, 0}, NumberCase{" 5", false, 0},
                      NumberCase{"5 ", false, 0}, NumberCase{"1e", false, 0}, NumberCase{"1E3", false, 0},
                      NumberCase{"e3", false, 0}, NumberCase{"0x10", false, 0}, NumberCase{"--1", false, 0},
                      NumberCase{"1.2.3", false, 0}, NumberCase{"random 5", false, 0}, NumberCase{"inf", false, 0},
                      NumberCase{"nan", false, 0}, NumberCase{"1e999", false, 0}, NumberCase{"\t5", false, 0}));

// At most two decimals and eight significant digits, without trailing
// zeros; large numbers short and scientific, never cut.
TEST(FormatComputed, ShortAndTrue) {
    const std::pair<double, const char*> cases[] = {
        {11.666666, "11.67"},
        {12.5, "12.5"},
        {7, "7"},
        {-0.25, "-0.25"},
        {-0.001, "0"},
        {123456.789, "123456.79"},
        {1234567.89, "1234567.9"},
        {-12345678.9, "-12345679"},
        {99999999.4, "99999999"},
        {2147483647, "2.1474836e+09"},
        {6980347.4, "6980347.4"},
        {1e8, "1e+08"},
        {-2.5e12, "-2.5e+12"},
        {1e300, "1e+300"},
        {1.7976931348623157e308, "1.7976931e+308"},
        {std::nan(""), "?"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FormatComputed(value), text) << value;
}

TEST(TypedNumber, AsAPersonTypesIt) {
    const std::tuple<double, int, const char*> cases[] = {
        {12.5, 1, "12.5"}, {-3, 2, "-3"},       {0.35, 2, "0.35"},     {0.349999, 2, "0.35"},
        {-0.001, 1, "0"},  {1e6, 0, "1000000"}, {2.6000001, 4, "2.6"}, {7, 0, "7"},
    };
    for (const auto& [value, decimals, text] : cases) EXPECT_EQ(TypedNumber(value, decimals), text) << value;
}

TEST(FewestDecimals, StopsAtTheFirstTextAcceptedOrAtTheMost) {
    const auto within = [](double value, double tolerance) {
        return [=](const std::string& text) { return std::abs(*ReadScriptNumber(text) - value) <= tolerance; };
    };
    EXPECT_EQ(FewestDecimals(23.4567, 9, within(23.4567, 0.01)), "23.46");
    EXPECT_EQ(FewestDecimals(23.4567, 9, within(23.4567, 0.5)), "23");
    EXPECT_EQ(FewestDecimals(23.4567, 1, within(23.4567, 0.001)), "23.5") << "none accepted: the most decimals";
    EXPECT_EQ(FewestDecimals(-0.004, 3, within(0, 0.01)), "0") << "never \"-0\"";
}

TEST(ExactNumber, ReadsBackAsTheSameDouble) {
    const std::pair<double, const char*> cases[] = {
        {0.3, "0.3"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-2.5, "-2.5"},
        {1e21, "1000000000000000000000"},
        {1e-7, "0.0000001"},
        {-0.0, "0"},
        {7, "7"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(ExactNumber(value), text) << value;
    for (const double value : {0.7, 1.0 / 3, 123456.789e-3, 5e-324, 1.7976931348623157e308, -4.9406564584124654e-320})
        EXPECT_EQ(ReadScriptNumber(ExactNumber(value)), value) << ExactNumber(value);
}
