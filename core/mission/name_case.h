// Names as the game compares them: the case of their ASCII letters does not
// matter. Other bytes (the rest of UTF-8) compare as they are.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace tolvane3 {

inline char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string FoldedName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) c = LowerAscii(c);
    return folded;
}

inline bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

}  // namespace tolvane3
