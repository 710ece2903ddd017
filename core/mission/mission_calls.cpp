#include "core/mission/mission_calls.h"

#include <algorithm>
#include <cstring>

#include "core/line/text_rules.h"
#include "core/mission/line_breaks_in_list.h"
#include "core/mission/mission_lexer.h"
#include "core/mission/mission_world_reader.h"

namespace tolvane3 {

namespace {

constexpr std::string_view ScriptNameLower = "tolvane3.sqs";

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool IsWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Every "exec" that stands as a word, in any case. Looks for its rare
// letter, in both cases, with memchr: a mission's text is mostly numbers.
class ExecWords {
public:
    explicit ExecWords(std::string_view text) : text_(text), lower_(Find('x')), upper_(Find('X')) {}

    std::size_t Next() {
        while (true) {
            if (lower_ != NotFound && lower_ < from_) lower_ = Find('x');
            if (upper_ != NotFound && upper_ < from_) upper_ = Find('X');
            const std::size_t x = std::min(lower_, upper_);
            if (x == NotFound) return std::string_view::npos;
            from_ = x + 1;
            if (x == 0 || x + 2 >= text_.size()) continue;
            const std::size_t start = x - 1;
            if (!EqualsIgnoringCase(text_.substr(start, 4), "exec")) continue;
            if (start > 0 && IsWordCharacter(text_[start - 1])) continue;
            if (start + 4 < text_.size() && IsWordCharacter(text_[start + 4])) continue;
            return start;
        }
    }

private:
    static constexpr std::size_t NotFound = std::string_view::npos;

    std::size_t Find(char c) const {
        if (from_ >= text_.size()) return NotFound;
        const void* at = std::memchr(text_.data() + from_, c, text_.size() - from_);
        return at == nullptr ? NotFound : static_cast<std::size_t>(static_cast<const char*>(at) - text_.data());
    }

    std::string_view text_;
    std::size_t from_ = 0;
    std::size_t lower_, upper_;  // the next 'x' and 'X' at or after from_
};

// A string in the code at `at`, written with `delimiter` (one quote, or a
// quote written twice inside a string of the same quote). Returns its end
// behind the closing delimiter, or npos; `content` gets what stands between.
std::size_t ReadStringAt(std::string_view text, std::size_t at, std::string_view delimiter, std::string_view& content) {
    if (text.substr(at, delimiter.size()) != delimiter) return std::string_view::npos;
    const std::size_t begin = at + delimiter.size();
    const std::size_t close = text.find(delimiter, begin);
    if (close == std::string_view::npos) return close;
    content = text.substr(begin, close - begin);
    if (content.find_first_of("\r\n") != std::string_view::npos) return std::string_view::npos;
    return close + delimiter.size();
}

// The script's name after "exec": a string naming Tolvane3.sqs, perhaps
// after a path. Returns the end of the string, or npos.
std::size_t MatchScriptName(std::string_view text, std::size_t afterExec, char quote, MissionFileKind kind) {
    std::size_t at = afterExec;
    while (at < text.size() && IsSpace(text[at])) ++at;
    if (at == afterExec && at < text.size() && IsWordCharacter(text[at])) return std::string_view::npos;
    const std::string doubleQuote = quote == '"' ? "\"\"" : "\"";
    const std::string singleQuote = quote == '\'' ? "''" : "'";
    std::string_view name;
    std::size_t end = ReadStringAt(text, at, doubleQuote, name);
    if (end == std::string_view::npos && kind != MissionFileKind::Sqs) end = ReadStringAt(text, at, singleQuote, name);
    if (end == std::string_view::npos || name.size() < ScriptNameLower.size()) return std::string_view::npos;
    const std::string_view file = name.substr(name.size() - ScriptNameLower.size());
    if (!EqualsIgnoringCase(file, ScriptNameLower)) return std::string_view::npos;
    if (name.size() > file.size()) {
        const char separator = name[name.size() - file.size() - 1];
        if (separator != '\\' && separator != '/') return std::string_view::npos;
    }
    return end;
}

std::string Unquoted(std::string_view text, char quote) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        plain += text[i];
        if (quote != 0 && text[i] == quote && i + 1 < text.size() && text[i + 1] == quote) ++i;
    }
    return plain;
}

// What stands before "exec" instead of a list, for the reason: the last
// word or expression, shortened.
std::string ExpressionBefore(std::string_view text, std::size_t regionBegin, std::size_t end, TextEncoding encoding) {
    constexpr std::size_t Longest = 40;
    std::size_t begin = end;
    while (begin > regionBegin && !IsSpace(text[begin - 1]) && end - begin < Longest && text[begin - 1] != ';' &&
           text[begin - 1] != '{' && text[begin - 1] != '}')
        --begin;
    return DecodeText(text.substr(begin, end - begin), encoding);
}

// The call's list as its values are read: without its comments and line breaks.
std::string ListAsRead(std::string_view text, MissionFileKind kind, const MissionCall& call) {
    const std::vector<TextRange> comments = CommentsInList(text, kind, call);
    std::string_view list = text.substr(call.listBegin, call.listEnd - call.listBegin);
    std::string uncommented;
    if (!comments.empty()) {
        std::size_t from = call.listBegin;
        for (const TextRange& comment : comments) {
            uncommented.append(text.substr(from, comment.begin - from));
            from = comment.end;
        }
        uncommented.append(text.substr(from, call.listEnd - from));
        list = uncommented;
    }
    return Unquoted(WithoutLineBreaks(list), call.quote);
}

void ReadValues(MissionCall& call, std::string_view text, MissionFileKind kind, TextEncoding encoding) {
    const std::string list = ListAsRead(text, kind, call);
    const ParameterList parsed = ParseParameterList(list);
    call.outcome = parsed.outcome;
    for (int i = 0; i < ParameterCount; ++i) call.values[i] = DecodeText(parsed.items[i], encoding);
}

// Finds where the call's parts are and reads its values.
MissionCall ReadCall(std::string_view text, MissionFileKind kind, const MissionLexer& lexer, std::size_t exec,
                     std::size_t end, TextEncoding encoding) {
    MissionCall call;
    call.end = end;
    call.begin = exec;
    const LexerContext context = lexer.Context();
    std::size_t before = exec;
    while (before > context.regionBegin && IsSpace(text[before - 1])) --before;

    if (context.comment) {
        call.state = CallState::Commented;
        if (before > context.regionBegin && text[before - 1] == ']') {
            const std::string_view comment = text.substr(context.regionBegin, before - 1 - context.regionBegin);
            const std::size_t open = comment.rfind('[');
            if (open != std::string_view::npos) call.begin = context.regionBegin + open;
        }
        return call;
    }
    call.quote = context.quote;
    if (before > context.regionBegin && text[before - 1] == ']' && lexer.LastClose() == before - 1) {
        const std::size_t open = lexer.LastCloseMatch();
        if (open == std::string_view::npos) {
            call.state = CallState::Unreadable;
            call.reason = "Zur schließenden Klammer ] vor exec fehlt die öffnende [.";
            return call;
        }
        call.begin = call.listBegin = open;
        call.listEnd = before;
        ReadValues(call, text, kind, encoding);
        return call;
    }
    call.state = CallState::Unreadable;
    if (const std::size_t open = lexer.InnermostOpen(); open != std::string_view::npos) {
        call.begin = open;
        call.reason = "Die Liste in eckigen Klammern wird vor exec nicht geschlossen.";
        return call;
    }
    const std::string expression = ExpressionBefore(text, context.regionBegin, before, encoding);
    call.reason = expression.empty() ? "Vor exec steht keine Liste in eckigen Klammern."
                                     : "Vor exec steht keine Liste in eckigen Klammern, sondern „" + expression + "“.";
    return call;
}

// Line and column of the calls, counted on from the last call: the calls
// come in the order of their "exec", and only a call whose list holds
// another call begins before the one read last.
class LineCounter {
public:
    LineCounter(std::string_view text, TextEncoding encoding)
        : text_(text),
          utf8_(encoding == TextEncoding::Utf8 || encoding == TextEncoding::Utf8WithBom),
          firstLine_(ByteOrderMarkLength(encoding)) {
        Restart();
    }

    void Place(MissionCall& call) {
        const std::size_t at = call.begin;
        if (at < lineBegin_) Restart();
        if (at > counted_) {
            for (std::size_t from = counted_;;) {
                const void* found = std::memchr(text_.data() + from, '\n', at - from);
                if (found == nullptr) break;
                from = static_cast<std::size_t>(static_cast<const char*>(found) - text_.data()) + 1;
                ++line_;
                lineBegin_ = columnAt_ = from;
                column_ = 1;
            }
            counted_ = at;
        }
        if (at < columnAt_) {
            columnAt_ = lineBegin_;
            column_ = 1;
        }
        for (; columnAt_ < at; ++columnAt_)
            if (!utf8_ || (static_cast<unsigned char>(text_[columnAt_]) & 0xC0) != 0x80) ++column_;
        call.line = line_;
        call.column = column_;
    }

private:
    void Restart() {
        counted_ = lineBegin_ = columnAt_ = firstLine_;
        line_ = column_ = 1;
    }

    std::string_view text_;
    bool utf8_;
    std::size_t firstLine_;
    std::size_t counted_ = 0, lineBegin_ = 0, columnAt_ = 0;
    std::size_t line_ = 1, column_ = 1;
};

// Calls are most of what a mission's reading holds, and a list of them
// grown by doubling holds up to three times as much while it grows. A text
// with this many calls gets room at once for one at every "exec" after.
constexpr std::size_t ManyCalls = 1024;

std::size_t RoomForCalls(std::string_view text, std::size_t from, std::size_t mostCalls) {
    std::size_t execs = ManyCalls;
    for (ExecWords count(text.substr(from)); execs < mostCalls && count.Next() != std::string_view::npos;) ++execs;
    return execs;
}

// A script's code, for the names it assigns.
class ScriptNamesReader final : public TextListener {
public:
    explicit ScriptNamesReader(std::string_view text) : names(text) {}

    void Code(std::size_t begin, std::size_t end) override { names.InScript(begin, end); }
    void String(std::size_t /*begin*/, std::size_t /*end*/) override {}
    void ClassOpened(std::string_view /*name*/) override {}
    void ClassClosed() override {}

    AssignmentFinder names;
};

// What a reading takes from the text beside its calls, in the same pass:
// mission.sqm's world and the names its code assigns, or a script's names.
class WorldReading {
public:
    WorldReading(std::string_view bytes, MissionFileKind kind, TextEncoding encoding, MissionReading reading,
                 MissionLexer& lexer) {
        if (reading == MissionReading::CallsOnly) return;
        if (kind == MissionFileKind::Mission)
            lexer.Listen(world_.emplace(bytes, encoding));
        else
            lexer.Listen(script_.emplace(bytes));
    }

    void ClaimCall() {
        if (world_) world_->ClaimCall();
    }

    void Finish(MissionLexer& lexer, MissionText& result) {
        if (!world_ && !script_) return;
        lexer.Finish();
        const AssignmentFinder& names = world_ ? world_->Assignments() : script_->names;
        result.assignments = names.Names();
        result.assignmentsLeftOut = names.LeftOut();
        if (world_) result.world = std::make_shared<const MissionWorld>(world_->Finish());
    }

private:
    std::optional<MissionWorldReader> world_;
    std::optional<ScriptNamesReader> script_;
};

std::string ProblemOf(std::string_view bytes) {
    if (bytes.size() > LargestMissionFile) return "Die Datei ist größer als 256 MiB und wird nicht gelesen.";
    if (bytes.starts_with(std::string_view("\0raP", 4)))
        return "Die Datei ist binarisiert gespeichert und lässt sich nicht als Text lesen. Speichere die Mission im "
               "Editor ohne Binarisierung und öffne sie dann erneut.";
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return "Die Datei ist in UTF-16 gespeichert. Gelesen werden Dateien in ASCII, UTF-8 und Windows-1252.";
    if (bytes.find('\0') != std::string_view::npos) return "Die Datei ist keine Textdatei: sie enthält Nullbytes.";
    return {};
}

}  // namespace

std::optional<MissionFileKind> KindOfFile(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view extension = fileName.substr(dot);
    if (EqualsIgnoringCase(extension, ".sqm")) return MissionFileKind::Mission;
    if (EqualsIgnoringCase(extension, ".sqs")) return MissionFileKind::Sqs;
    if (EqualsIgnoringCase(extension, ".sqf")) return MissionFileKind::Sqf;
    return std::nullopt;
}

std::vector<TextRange> CommentsInList(std::string_view text, MissionFileKind kind, const MissionCall& call) {
    if (call.quote != 0 || call.listBegin >= call.listEnd) return {};
    // The list opens in the code, where the whole text's reading stood too.
    return CommentsBetween(text, kind, call.listBegin, call.listEnd);
}

MissionText ReadMissionText(std::string_view bytes, MissionFileKind kind, std::size_t mostCalls,
                            MissionReading reading) {
    MissionText result;
    result.problem = ProblemOf(bytes);
    if (!result.problem.empty()) return result;
    result.encoding = DetectEncoding(bytes);

    MissionLexer lexer(bytes, kind, ByteOrderMarkLength(result.encoding));
    WorldReading world(bytes, kind, result.encoding, reading, lexer);
    LineCounter lines(bytes, result.encoding);
    ExecWords words(bytes);
    for (std::size_t exec = words.Next(); exec != std::string_view::npos; exec = words.Next()) {
        lexer.AdvanceTo(exec);
        const LexerContext context = lexer.Context();
        if (!context.code) continue;
        const std::size_t end = MatchScriptName(bytes, exec + 4, context.comment ? '\0' : context.quote, kind);
        if (end == std::string_view::npos) continue;
        if (result.calls.size() == ManyCalls && ManyCalls < mostCalls)
            result.calls.reserve(RoomForCalls(bytes, exec, mostCalls));
        if (result.calls.size() >= mostCalls) {
            ++result.callsLeftOut;
            continue;
        }
        MissionCall call = ReadCall(bytes, kind, lexer, exec, end, result.encoding);
        lines.Place(call);
        lexer.ClaimOwner(result.calls.size());
        world.ClaimCall();
        result.calls.push_back(std::move(call));
    }
    world.Finish(lexer, result);
    // Room for the "exec"s that called other scripts goes again.
    if (result.calls.capacity() > result.calls.size() + result.calls.size() / 4 + 64) result.calls.shrink_to_fit();
    for (const CallOwner& owner : lexer.Owners(result.encoding)) {
        result.calls[owner.call].owner = owner.owner;
        result.calls[owner.call].field = owner.field;
    }
    return result;
}

}  // namespace tolvane3
