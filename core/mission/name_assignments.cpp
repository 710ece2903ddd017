#include "core/mission/name_assignments.h"

#include <algorithm>
#include <cstring>

#include "core/mission/name_case.h"

namespace tolvane3 {

namespace {

bool IsWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Whether a statement may begin right behind `at`: at the start of the
// code, behind a line break, a ";", a brace, the ":" of an .sqs condition,
// or the end of a block comment.
bool StatementBeginsAt(std::string_view text, std::size_t at, std::size_t codeBegin) {
    if (at == codeBegin) return true;
    const char c = text[at - 1];
    if (c == '/') return at - 1 > codeBegin && text[at - 2] == '*';
    return c == '\n' || c == '\r' || c == ';' || c == '{' || c == '}' || c == ':';
}

std::size_t Find(std::string_view text, char c, std::size_t from, std::size_t end) {
    const void* at = std::memchr(text.data() + from, c, end - from);
    return at == nullptr ? end : static_cast<std::size_t>(static_cast<const char*>(at) - text.data());
}

}  // namespace

void AssignmentFinder::InScript(std::size_t begin, std::size_t end) {
    for (std::size_t at = Find(text_, '=', begin, end); at < end; at = Find(text_, '=', at + 1, end)) {
        if (at + 1 < end && text_[at + 1] == '=') {  // "==" compares
            ++at;
            continue;
        }
        At(at, begin);
    }
}

void AssignmentFinder::InMissionString(std::size_t begin, std::size_t end) {
    const std::string_view code = text_.substr(0, end);
    std::size_t at = begin, equals = Find(text_, '=', begin, end);
    while (equals < end) {
        const std::size_t quote = Find(text_, '"', at, equals);
        if (quote < equals) {  // a string of the code: from "" to ""
            const std::size_t close = code.find("\"\"", quote + 2);
            at = close == std::string_view::npos ? end : close + 2;
        } else if (equals + 1 < end && text_[equals + 1] == '=') {
            at = equals + 2;
        } else {
            At(equals, begin);
            at = equals + 1;
        }
        if (at > equals) equals = Find(text_, '=', std::min(at, end), end);
    }
}

// `equals` is a lone "=": an assignment when a global name stands before it
// at the beginning of a statement.
void AssignmentFinder::At(std::size_t equals, std::size_t codeBegin) {
    if (equals > codeBegin && std::strchr("=!<>", text_[equals - 1]) != nullptr) return;
    std::size_t end = equals;
    while (end > codeBegin && IsBlank(text_[end - 1])) --end;
    std::size_t begin = end;
    while (begin > codeBegin && IsWordCharacter(text_[begin - 1])) --begin;
    if (begin == end || text_[begin] == '_' || (text_[begin] >= '0' && text_[begin] <= '9')) return;
    std::size_t before = begin;
    while (before > codeBegin && IsBlank(text_[before - 1])) --before;
    if (!StatementBeginsAt(text_, before, codeBegin)) return;

    const std::string_view name = text_.substr(begin, end - begin);
    std::string folded = FoldedName(name);
    if (seen_.contains(folded)) return;
    if (found_.size() >= MostAssignedNames) {
        ++leftOut_;
        return;
    }
    seen_.insert(std::move(folded));
    found_.emplace_back(begin, name);
}

std::vector<AssignedName> AssignmentFinder::Names() const {
    std::vector<AssignedName> names;
    names.reserve(found_.size());
    std::size_t line = 1, counted = 0;
    for (const auto& [at, name] : found_) {
        for (std::size_t from = counted; (from = Find(text_, '\n', from, at)) < at; ++from) ++line;
        counted = at;
        names.push_back({std::string(name), line});
    }
    return names;
}

}  // namespace tolvane3
