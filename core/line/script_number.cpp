#include "core/line/script_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tolvane3 {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Moves `at` past a run of digits; false when there is none.
bool SkipDigits(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at > start;
}

bool IsScriptNumber(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const bool integerPart = SkipDigits(text, at);
    if (at < text.size() && text[at] == '.') {
        ++at;
        if (!SkipDigits(text, at)) return false;  // "5." and "." are no numbers
    } else if (!integerPart) {
        return false;
    }
    if (at < text.size() && text[at] == 'e') {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        if (!SkipDigits(text, at)) return false;
    }
    return at == text.size();
}

// Trailing zeros of the decimals go, then a lone point; "-0" is 0.
std::string WithoutTrailingZeros(std::string text) {
    const std::size_t exponent = std::min(text.find('e'), text.size());
    std::string mantissa = text.substr(0, exponent);
    if (mantissa.find('.') != std::string::npos) {
        mantissa.erase(mantissa.find_last_not_of('0') + 1);
        if (mantissa.back() == '.') mantissa.pop_back();
    }
    text = mantissa + text.substr(exponent);
    return text == "-0" ? "0" : text;
}

}  // namespace

std::optional<double> ReadScriptNumber(std::string_view text) {
    if (!IsScriptNumber(text)) return std::nullopt;
    const bool negative = text.front() == '-';
    if (text.front() == '+' || negative) text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

std::string FormatComputed(double value) {
    if (!std::isfinite(value)) return "?";
    constexpr int SignificantDigits = 8;
    char buffer[64];
    std::to_chars_result result{};
    if (std::abs(value) >= 1e8) {
        result =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, SignificantDigits - 1);
    } else {
        // 1234567.89 keeps one decimal, 12345678.9 none.
        int wholeDigits = 1;
        for (double bound = 10; bound <= std::abs(value) && wholeDigits < SignificantDigits; bound *= 10) ++wholeDigits;
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                               std::clamp(SignificantDigits - wholeDigits, 0, 2));
    }
    return WithoutTrailingZeros(std::string(buffer, result.ptr));
}

std::string TypedNumber(double value, int decimals) {
    if (!std::isfinite(value)) return "0";
    char buffer[400];  // room for the largest double in full
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return WithoutTrailingZeros(std::string(buffer, result.ptr));
}

std::string FewestDecimals(double value, int mostDecimals, const std::function<bool(const std::string&)>& closeEnough) {
    std::string text;
    for (int decimals = 0; decimals <= mostDecimals; ++decimals) {
        text = TypedNumber(value, decimals);
        if (closeEnough(text)) break;
    }
    return text;
}

std::string ExactNumber(double value) {
    if (!std::isfinite(value)) return "0";
    char buffer[400];  // room for the longest: the smallest double, 324 decimals
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return WithoutTrailingZeros(std::string(buffer, result.ptr));
}

}  // namespace tolvane3
