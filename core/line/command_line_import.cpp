#include "core/line/command_line_import.h"

#include "core/line/text_rules.h"

namespace tolvane3 {

namespace {

constexpr std::string_view MissingItemFiller = "0";

// The text between the first "[" and the first "]"; with no "[" at all, the
// text before the first "]". False when there is no such list: no "]", or
// the first "]" stands before the first "[".
bool FindInnerText(std::string_view text, std::string_view& inner) {
    // Looking for "[" first reads a usual line once: the "]" search then
    // starts behind the "[".
    const auto open = text.find('[');
    if (open == std::string_view::npos) {
        const auto close = text.find(']');
        if (close == std::string_view::npos) return false;
        inner = text.substr(0, close);
        return true;
    }
    if (text.substr(0, open).find(']') != std::string_view::npos) return false;
    const auto close = text.find(']', open + 1);
    if (close == std::string_view::npos) return false;
    inner = text.substr(open + 1, close - open - 1);
    return true;
}

}  // namespace

ParameterList ParseParameterList(std::string_view text) {
    ParameterList list;
    std::string_view inner;
    if (!FindInnerText(text, inner)) return list;

    // Comma-separated pieces, empty ones included; counting stops at the
    // 38th, which already decides the outcome.
    std::size_t count = 0;
    std::size_t pos = 0;
    while (count <= ParameterCount) {
        const auto comma = inner.find(',', pos);
        if (count < ParameterCount) list.items[count] = Trim(inner.substr(pos, comma - pos));
        ++count;
        if (comma == std::string_view::npos) break;
        pos = comma + 1;
    }
    for (auto i = count; i < ParameterCount; ++i) list.items[i] = MissingItemFiller;

    list.outcome = count == ParameterCount  ? ImportOutcome::Exact
                   : count < ParameterCount ? ImportOutcome::TooFew
                                            : ImportOutcome::TooMany;
    return list;
}

ImportOutcome ImportCommandLine(ParameterSet& set, std::string_view text, const ImportNotice& notify) {
    const ParameterList list = ParseParameterList(text);
    if (list.outcome != ImportOutcome::Exact && notify) notify(list.outcome);
    if (list.outcome != ImportOutcome::NoList) set.SetAllTexts(list.items);
    return list.outcome;
}

std::string_view NoticeText(ImportOutcome outcome) {
    switch (outcome) {
        case ImportOutcome::TooMany:
            return "Du hast mehr als 37 Parameter in die Zeile eingegeben. Überschüssige Zahlen werden gelöscht.";
        case ImportOutcome::TooFew:
            return "Du hast weniger als 37 Parameter in die Zeile eingegeben. Fehlende Zahlen werden aufgefüllt.";
        case ImportOutcome::NoList:
            return "Die Zeile enthält keine Parameterliste in eckigen Klammern. Es wurde nichts importiert.";
        case ImportOutcome::Exact: break;
    }
    return {};
}

}  // namespace tolvane3
