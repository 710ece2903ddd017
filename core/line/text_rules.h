// The two text rules every value passes through.
#pragma once

#include <string_view>

namespace tolvane3 {

// Removes blanks (U+0020), and only blanks, from both ends. Tabs stay.
constexpr std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// "", " ", "  " and "   " count as an empty field; nothing else does.
constexpr bool IsBlankOnly(std::string_view text) {
    return text.size() <= 3 && text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace tolvane3
