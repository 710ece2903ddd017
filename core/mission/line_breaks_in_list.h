// A call's list in a mission file may run over several lines. A line break,
// with the blanks and tabs around it, is the file's layout and no part of a
// value; everything else is read as the import reads a pasted line (only
// blanks trimmed, tabs kept).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvane3 {

// The length of the layout at `at`: blanks and tabs, line breaks, blanks and
// tabs; 0 when no line break follows there.
constexpr std::size_t LineBreakRunAt(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && (text[end] == ' ' || text[end] == '\t')) ++end;
    if (end == text.size() || (text[end] != '\r' && text[end] != '\n')) return 0;
    while (end < text.size() && (text[end] == '\r' || text[end] == '\n')) ++end;
    while (end < text.size() && (text[end] == ' ' || text[end] == '\t')) ++end;
    return end - at;
}

// The same, ending at `end`.
constexpr std::size_t LineBreakRunBefore(std::string_view text, std::size_t end) {
    std::size_t begin = end;
    while (begin > 0 && (text[begin - 1] == ' ' || text[begin - 1] == '\t')) --begin;
    if (begin == 0 || (text[begin - 1] != '\r' && text[begin - 1] != '\n')) return 0;
    while (begin > 0 && (text[begin - 1] == '\r' || text[begin - 1] == '\n')) --begin;
    while (begin > 0 && (text[begin - 1] == ' ' || text[begin - 1] == '\t')) --begin;
    return end - begin;
}

inline std::string WithoutLineBreaks(std::string_view text) {
    if (text.find_first_of("\r\n") == std::string_view::npos) return std::string(text);
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (const std::size_t run = LineBreakRunAt(text, at); run > 0) {
            at += run;
        } else {
            plain += text[at++];
        }
    }
    return plain;
}

}  // namespace tolvane3
