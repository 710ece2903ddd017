#include "mission_write.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "list_layout.h"

namespace tolvane3 {

namespace {

using Span = std::pair<std::size_t, std::size_t>;  // [first, second)

std::string FieldName(int index) { return "Feld " + std::to_string(index); }

// The list's 37 items as byte ranges without their blanks and line breaks, when the list is
// one flat list of exactly 37 items; otherwise none.
bool ItemSpans(std::string_view text, const MissionCall& call, std::array<Span, ParameterCount>& spans) {
    if (call.outcome != ImportOutcome::Exact) return false;
    const std::size_t innerBegin = call.listBegin + 1, innerEnd = call.listEnd - 1;
    if (text.find(']', innerBegin) != innerEnd) return false;
    std::size_t from = innerBegin;
    for (int i = 0; i < ParameterCount; ++i) {
        std::size_t to = text.find(',', from);
        if (to == std::string_view::npos || to > innerEnd) to = innerEnd;
        // Blanks and the layout of the lines around the value stay.
        const std::string_view item = text.substr(0, to);
        std::size_t first = from, last = to;
        while (first < last) {
            if (text[first] == ' ') {
                ++first;
            } else if (const std::size_t run = LineBreakRunAt(item, first); run > 0) {
                first += run;
            } else {
                break;
            }
        }
        while (last > first) {
            if (text[last - 1] == ' ') {
                --last;
            } else if (const std::size_t run = LineBreakRunBefore(item, last); run > 0 && last - run >= first) {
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
// value that holds a character of the list's or the line's syntax.
std::string BrokenReadBack(const MissionCall& call, const ParameterValues& values) {
    const std::string syntax = call.quote == 0 ? std::string(",[]\"") : std::string(",[]");
    for (int i = 0; i < ParameterCount; ++i) {
        if (values[i] == call.values[i]) continue;
        const std::size_t at = values[i].find_first_of(syntax);
        if (at != std::string::npos)
            return "Der Wert in " + FieldName(i) + " enthält „" + values[i].substr(at, 1) +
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
    const MissionText text = ReadMissionText(bytes, kind);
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
    if (ItemSpans(bytes, call, spans)) {
        std::size_t from = call.listBegin;
        for (int i = 0; i < ParameterCount; ++i) {
            if (values[i] == call.values[i]) continue;
            list.append(bytes.substr(from, spans[i].first - from));
            list += written[i];
            from = spans[i].second;
        }
        list.append(bytes.substr(from, call.listEnd - from));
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
    const MissionText again = ReadMissionText(rewritten, kind);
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
        result.problem = BrokenReadBack(call, values);
        return result;
    }
    result.bytes = std::move(rewritten);
    result.callEnd = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(callEnd) + shift);
    return result;
}

}  // namespace tolvane3
