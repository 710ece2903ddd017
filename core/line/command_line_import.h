// Reading a pasted command line back into the 37 values. Only the text
// between the first "[" and the first "]" matters; everything else is ignored.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "core/line/parameter_set.h"

namespace tolvane3 {

enum class ImportOutcome {
    Exact,    // 37 items
    TooFew,   // 36 or fewer: the missing ones are filled with "0"
    TooMany,  // 38 or more: the surplus is dropped
    NoList,   // no "]", or the first "]" before the first "[": nothing imported
};

// The items of a parameter list, trimmed, as views into the parsed text.
struct ParameterList {
    ImportOutcome outcome = ImportOutcome::NoList;
    std::array<std::string_view, ParameterCount> items{};
};

ParameterList ParseParameterList(std::string_view text);

// Called before any value changes for every outcome that has a notice; the
// import goes on when it returns.
using ImportNotice = std::function<void(ImportOutcome)>;

// Parses `text`, tells `notify` of a notice, then writes all 37 values and
// rebuilds the line. With ImportOutcome::NoList nothing is written or built.
ImportOutcome ImportCommandLine(ParameterSet& set, std::string_view text, const ImportNotice& notify);

// The title and German text of the box that shows a notice; the text is empty
// for ImportOutcome::Exact, which has none.
inline constexpr std::string_view NoticeTitle = "Hinweis";
std::string_view NoticeText(ImportOutcome outcome);

}  // namespace tolvane3
