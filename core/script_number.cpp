/*
 * Checks text against the script's own number grammar, converts it with std::from_chars, and turns
 * computed doubles back into short text. The grammar check comes first because from_chars also
 * takes forms the script refuses, such as "inf" or "5.". Its steps advance one shared position,
 * which must end at the end of the text.
 */
#include "script_number.h"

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
    // A bare "2e" fails, and so does "2E5", whose upper-case letter is left unread.
    if (at < text.size() && text[at] == 'e') {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        if (!SkipDigits(text, at)) return false;
    }
    return at == text.size();
}

}  // namespace

std::optional<double> ReadScriptNumber(std::string_view text) {
    if (!IsScriptNumber(text)) return std::nullopt;
    // Empty text was refused above, so front() has a character. from_chars accepts no leading '+',
    // hence the sign is taken off here and put back at the end.
    const bool negative = text.front() == '-';
    if (text.front() == '+' || negative) text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

std::string FormatComputed(double value) {
    if (!std::isfinite(value)) return "?";
    char buffer[400];  // room for the largest double in full
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    std::string text(buffer, result.ptr);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    // A value of -0.001 comes out as "-0.00" and is trimmed to "-0".
    if (text == "-0") text = "0";
    return text;
}

}  // namespace tolvane3
