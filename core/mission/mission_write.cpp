#include "core/mission/mission_write.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/mission/line_breaks_in_list.h"
#include "core/mission/mission_lexer.h"
#include "core/sequence/sequence_overview.h"

namespace tolvane3 {

namespace {

using Span = std::pair<std::size_t, std::size_t>;  // [first, second)

std::string FieldName(int index) { return "Feld " + std::to_string(index); }

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// Where the layout of a call's list lies: its comments, and its line breaks
// with the blanks and tabs around them. Neither belongs to a value.
class ListLayout {
public:
    ListLayout(std::string_view text, std::vector<TextRange> comments) : text_(text), comments_(std::move(comments)) {}

    bool HasComments() const { return !comments_.empty(); }

    // The length of the layout that begins at `at` and ends by `end`; 0 when none begins there.
    std::size_t At(std::size_t at, std::size_t end) const {
        if (const TextRange* comment = Around(at); comment != nullptr && comment->begin == at) return comment->end - at;
        return LineBreakRunAt(text_.substr(0, end), at);
    }

    // The length of the layout that ends at `end` and begins at or behind `begin`; 0 when none ends there.
    std::size_t Before(std::size_t end, std::size_t begin) const {
        if (end > begin) {
            const TextRange* comment = Around(end - 1);
            if (comment != nullptr && comment->end == end) return comment->begin >= begin ? end - comment->begin : 0;
        }
        const std::size_t run = LineBreakRunBefore(text_.substr(0, end), end);
        return end - run >= begin ? run : 0;
    }

    // The first `c` at or behind `from` outside the comments, or npos.
    std::size_t Find(char c, std::size_t from) const {
        for (std::size_t at = text_.find(c, from); at != std::string_view::npos; at = text_.find(c, at + 1)) {
            const TextRange* comment = Around(at);
            if (comment == nullptr) return at;
            at = comment->end - 1;
        }
        return std::string_view::npos;
    }

    // The pieces of layout in [first, last), in their order.
    std::vector<TextRange> Within(std::size_t first, std::size_t last) const {
        std::vector<TextRange> pieces;
        for (std::size_t at = first; at < last;) {
            if (const TextRange* comment = Around(at); comment != nullptr) {
                pieces.push_back({at, comment->end});
                at = comment->end;
            } else if (IsLineBreak(text_[at])) {
                std::size_t begin = at;
                const std::size_t before = pieces.empty() ? first : pieces.back().end;
                while (begin > before && (text_[begin - 1] == ' ' || text_[begin - 1] == '\t')) --begin;
                const std::size_t run = LineBreakRunAt(text_.substr(0, last), begin);
                pieces.push_back({begin, begin + run});
                at = begin + run;
            } else {
                ++at;
            }
        }
        return pieces;
    }

private:
    // The comment that holds the byte at `at`, if any.
    const TextRange* Around(std::size_t at) const {
        auto behind =
            std::upper_bound(comments_.begin(), comments_.end(), at,
                             [](std::size_t position, const TextRange& comment) { return position < comment.begin; });
        if (behind == comments_.begin()) return nullptr;
        --behind;
        return at < behind->end ? &*behind : nullptr;
    }

    std::string_view text_;
    std::vector<TextRange> comments_;  // in their order
};

// The list's 37 items as byte ranges from the first to behind the last
// character of their values, when the list is one flat list of exactly 37
// items; otherwise none.
bool ItemSpans(std::string_view text, const MissionCall& call, const ListLayout& layout,
               std::array<Span, ParameterCount>& spans) {
    if (call.outcome != ImportOutcome::Exact) return false;
    const std::size_t innerBegin = call.listBegin + 1, innerEnd = call.listEnd - 1;
    if (layout.Find(']', innerBegin) != innerEnd) return false;
    std::size_t from = innerBegin;
    for (int i = 0; i < ParameterCount; ++i) {
        std::size_t to = layout.Find(',', from);
        if (to == std::string_view::npos || to > innerEnd) to = innerEnd;
        // Blanks and the layout around the value stay.
        std::size_t first = from, last = to;
        while (first < last) {
            if (text[first] == ' ') {
                ++first;
            } else if (const std::size_t run = layout.At(first, to); run > 0) {
                first += run;
            } else {
                break;
            }
        }
        while (last > first) {
            if (text[last - 1] == ' ') {
                --last;
            } else if (const std::size_t run = layout.Before(last, first); run > 0) {
                last -= run;
            } else {
                break;
            }
        }
        if (first == last) first = last = to;
        spans[i] = {first, last};
        from = to + 1;
    }
    return true;
}

// A changed value written over the old one's characters in `span`: the new
// value where they begin; the layout between them stays, and so do their
// blanks, while their other characters go.
void AppendValue(std::string& list, std::string_view text, const ListLayout& layout, Span span,
                 std::string_view written) {
    const std::vector<TextRange> pieces = layout.Within(span.first, span.second);
    list += written;
    if (pieces.empty()) return;
    std::size_t blanks = pieces.front().begin;
    while (blanks > span.first && text[blanks - 1] == ' ') --blanks;
    list.append(text.substr(blanks, pieces.front().begin - blanks));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        list.append(text.substr(pieces[i].begin, pieces[i].end - pieces[i].begin));
        const std::size_t next = i + 1 < pieces.size() ? pieces[i + 1].begin : span.second;
        for (std::size_t at = pieces[i].end; at < next; ++at)
            if (text[at] == ' ') list += ' ';
    }
}

// ", " when every comma of the list is followed by a blank, else ",".
std::string_view SeparatorOf(std::string_view list) {
    std::size_t commas = 0;
    for (std::size_t at = list.find(','); at != std::string_view::npos; at = list.find(',', at + 1)) {
        ++commas;
        if (at + 1 >= list.size() || list[at + 1] != ' ') return ",";
    }
    return commas > 0 ? ", " : ",";
}

std::string Quoted(std::string_view text, char quote) {
    std::string written;
    written.reserve(text.size());
    for (const char c : text) {
        written += c;
        if (quote != 0 && c == quote) written += c;
    }
    return written;
}

std::string RefusedCharacter(std::string_view character, int field, TextEncoding encoding) {
    std::string problem = "Das Zeichen „" + std::string(character) + "“ in " + FieldName(field) +
                          " lässt sich in dieser Datei nicht schreiben: ";
    problem += encoding == TextEncoding::Ascii
                   ? "Sie enthält bisher nur ASCII-Zeichen, daher ist offen, ob das Spiel sie als UTF-8 oder als "
                     "Windows-1252 liest."
                   : "Ihre Kodierung " + std::string(EncodingName(encoding)) + " kennt es nicht.";
    return problem + " Es wurde nichts geschrieben.";
}

// Why the written list would not read back as written: the first changed
// value that holds what opens a comment in the script's code around the
// list. (A comma, a bracket or a quote never comes this far.)
std::string BrokenReadBack(const MissionCall& call, MissionFileKind kind, const ParameterValues& values) {
    const bool commentsAround = call.quote == 0 && kind == MissionFileKind::Sqf;
    for (int i = 0; commentsAround && i < ParameterCount; ++i) {
        if (values[i] == call.values[i]) continue;
        std::size_t first = std::string::npos;
        std::string_view opener;
        for (const std::string_view comment : {"//", "/*"}) {
            if (const std::size_t at = values[i].find(comment); at < first) {
                first = at;
                opener = comment;
            }
        }
        if (!opener.empty())
            return "Der Wert in " + FieldName(i) + " enthält „" + std::string(opener) +
                   "“ und ließe sich nach dem Schreiben nicht mehr als dieser Wert lesen. Es wurde nichts geschrieben.";
    }
    return "Die Datei ließe sich nach dem Schreiben nicht mehr mit diesen Werten lesen. Es wurde nichts geschrieben.";
}

// The same call, moved by `shift` where it stands behind the list at `at`.
bool SameCall(const MissionCall& a, const MissionCall& b, std::size_t at, std::ptrdiff_t shift) {
    const auto moved = [&](std::size_t position) {
        return static_cast<std::ptrdiff_t>(position) + (position > at ? shift : 0);
    };
    return a.state == b.state && moved(a.begin) == static_cast<std::ptrdiff_t>(b.begin) &&
           moved(a.end) == static_cast<std::ptrdiff_t>(b.end) && a.values == b.values && a.owner == b.owner &&
           a.field == b.field && a.quote == b.quote;
}

}  // namespace

CallRewrite RewriteCall(std::string_view bytes, MissionFileKind kind, std::size_t callEnd,
                        const ParameterValues& values) {
    CallRewrite result;
    // Writing needs the calls alone, read twice: the world is not read.
    const MissionText text = ReadMissionText(bytes, kind, MostCallsPerMission, MissionReading::CallsOnly);
    if (!text.problem.empty()) {
        result.problem = text.problem;
        return result;
    }
    const auto found = std::find_if(text.calls.begin(), text.calls.end(),
                                    [&](const MissionCall& call) { return call.end == callEnd; });
    if (found == text.calls.end()) {
        result.problem = "Der Aufruf steht nicht mehr an dieser Stelle der Datei. Es wurde nichts geschrieben.";
        return result;
    }
    const MissionCall& call = *found;
    if (call.state != CallState::Readable) {
        result.problem = call.state == CallState::Commented
                             ? "Der Aufruf steht in einem Kommentar und wird nicht geschrieben."
                             : "Der Aufruf ist nicht lesbar und wird nicht geschrieben: " + call.reason;
        return result;
    }
    if (call.values == values) {
        result.bytes = bytes;
        result.callEnd = callEnd;
        return result;
    }
    for (int i = 0; i < ParameterCount; ++i) {
        if (values[i] == call.values[i]) continue;
        // What the findings call an error in a value breaks the line in the game.
        if (const std::vector<Finding> errors = CharacterErrors(i, values[i]); !errors.empty()) {
            result.problem = errors.front().text + " Es wurde nichts geschrieben.";
            return result;
        }
        if (values[i].find_first_of("\r\n") != std::string::npos) {
            result.problem = FieldName(i) +
                             " enthält einen Zeilenumbruch, der die Zeile in der Datei teilen würde. "
                             "Es wurde nichts geschrieben.";
            return result;
        }
    }

    std::array<std::string, ParameterCount> written;
    for (int i = 0; i < ParameterCount; ++i) {
        EncodedText encoded = EncodeText(values[i], text.encoding);
        if (!encoded.refused.empty()) {
            result.problem = RefusedCharacter(encoded.refused, i, text.encoding);
            return result;
        }
        written[i] = Quoted(encoded.bytes, call.quote);
    }

    std::string list;
    std::array<Span, ParameterCount> spans{};
    const ListLayout layout(bytes, CommentsInList(bytes, kind, call));
    if (ItemSpans(bytes, call, layout, spans)) {
        std::size_t from = call.listBegin;
        for (int i = 0; i < ParameterCount; ++i) {
            if (values[i] == call.values[i]) continue;
            list.append(bytes.substr(from, spans[i].first - from));
            AppendValue(list, bytes, layout, spans[i], written[i]);
            from = spans[i].second;
        }
        list.append(bytes.substr(from, call.listEnd - from));
    } else if (layout.HasComments()) {
        result.problem =
            "Die Liste ließe sich nur ganz neu schreiben, und ihre Kommentare gingen dabei verloren. Es wurde nichts "
            "geschrieben.";
        return result;
    } else {
        const std::string_view separator = SeparatorOf(bytes.substr(call.listBegin, call.listEnd - call.listBegin));
        list = "[";
        for (int i = 0; i < ParameterCount; ++i) {
            if (i > 0) list += separator;
            list += written[i];
        }
        list += "]";
    }

    std::string rewritten;
    rewritten.reserve(bytes.size() + list.size());
    rewritten.append(bytes.substr(0, call.listBegin));
    rewritten += list;
    rewritten.append(bytes.substr(call.listEnd));

    // The new file must read back as the old one but for that call's values.
    const MissionText again = ReadMissionText(rewritten, kind, MostCallsPerMission, MissionReading::CallsOnly);
    const std::ptrdiff_t shift =
        static_cast<std::ptrdiff_t>(list.size()) - static_cast<std::ptrdiff_t>(call.listEnd - call.listBegin);
    bool same =
        again.problem.empty() && again.calls.size() == text.calls.size() && again.callsLeftOut == text.callsLeftOut;
    for (std::size_t i = 0; same && i < text.calls.size(); ++i) {
        MissionCall expected = text.calls[i];
        if (&text.calls[i] == &call) expected.values = values;
        same = SameCall(expected, again.calls[i], call.listBegin, shift);
    }
    if (!same) {
        result.problem = BrokenReadBack(call, kind, values);
        return result;
    }
    result.bytes = std::move(rewritten);
    result.callEnd = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(callEnd) + shift);
    return result;
}

}  // namespace tolvane3
