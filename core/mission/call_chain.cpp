#include "core/mission/call_chain.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "core/line/parameter_table.h"
#include "core/line/script_number.h"
#include "core/mission/mission_lexer.h"
#include "core/mission/name_case.h"

namespace tolvane3 {

namespace {

// The words after which the tool cannot know what runs next, in lower case.
constexpr std::array<std::string_view, 9> ControlWords{"goto",    "if",     "else",     "while", "for",
                                                       "foreach", "switch", "exitwith", "exit"};

bool IsWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The strings a reading passes.
class StringRanges final : public TextListener {
public:
    void Code(std::size_t /*begin*/, std::size_t /*end*/) override {}
    void String(std::size_t begin, std::size_t end) override { ranges.push_back({begin, end}); }
    void ClassOpened(std::string_view /*name*/) override {}
    void ClassClosed() override {}

    std::vector<TextRange> ranges;
};

// The code from `from` to `to`, both in the code of a script, with blanks
// for the contents of its strings and for its comments: a word there is
// no code.
std::string CodeBetween(std::string_view bytes, MissionFileKind kind, std::size_t start, std::size_t from,
                        std::size_t to) {
    StringRanges strings;
    std::vector<TextRange> comments;
    MissionLexer lexer(bytes, kind, start, from);
    lexer.Listen(strings);
    lexer.RecordComments(comments);
    lexer.AdvanceTo(to);
    std::string code(bytes.substr(from, to - from));
    for (const std::vector<TextRange>* ranges : {&strings.ranges, &comments}) {
        for (const TextRange& range : *ranges) {
            const std::size_t begin = std::clamp(range.begin, from, to), end = std::clamp(range.end, from, to);
            std::fill(code.begin() + static_cast<std::ptrdiff_t>(begin - from),
                      code.begin() + static_cast<std::ptrdiff_t>(end - from), ' ');
        }
    }
    return code;
}

// What a statement between two calls does to their chain.
struct Step {
    bool endsChain = false;
    ChainWait wait;
};
constexpr Step EndOfChain{true, {}};

int Weight(WaitKind kind) {
    switch (kind) {
        case WaitKind::None: return 0;
        case WaitKind::Time: return 1;
        case WaitKind::Unknown: return 2;
        case WaitKind::End: return 3;
    }
    return 0;
}

ChainWait Together(const ChainWait& a, const ChainWait& b) {
    if (a.kind == WaitKind::Time && b.kind == WaitKind::Time) return {WaitKind::Time, a.seconds + b.seconds};
    return Weight(b.kind) > Weight(a.kind) ? b : a;
}

ChainWait TimeWait(std::string_view seconds) {
    const std::optional<double> time = ReadScriptNumber(Trimmed(seconds));
    if (!time) return {WaitKind::Unknown, 0};
    return {WaitKind::Time, std::max(0.0, *time)};
}

// A wait for a condition: for the end when the condition is Tolvane3End,
// in brackets or not.
ChainWait ConditionWait(std::string_view condition) {
    condition = Trimmed(condition);
    while (condition.ends_with(';')) condition = Trimmed(condition.substr(0, condition.size() - 1));
    while (condition.size() >= 2 && condition.front() == '(' && condition.back() == ')')
        condition = Trimmed(condition.substr(1, condition.size() - 2));
    return {SameName(condition, "Tolvane3End") ? WaitKind::End : WaitKind::Unknown, 0};
}

// "waitUntil {…}": the condition in the braces that follow.
ChainWait WaitUntil(std::string_view rest) {
    rest = Trimmed(rest);
    if (!rest.starts_with('{')) return {WaitKind::Unknown, 0};
    int depth = 0;
    for (std::size_t at = 0; at < rest.size(); ++at) {
        if (rest[at] == '{') ++depth;
        if (rest[at] == '}' && --depth == 0) return ConditionWait(rest.substr(1, at - 1));
    }
    return {WaitKind::Unknown, 0};
}

// Whether `ExitTolvane3`, ending at `after`, is set to anything but false.
bool StopsTheScript(std::string_view statement, std::size_t after) {
    std::string_view rest = Trimmed(statement.substr(after));
    if (!rest.starts_with('=') || rest.starts_with("==")) return false;
    return !SameName(Trimmed(rest.substr(1)), "false");
}

// Calls `visit(word, end)` for each word of the statement until it returns true.
template <typename Visit>
bool AnyWord(std::string_view statement, Visit visit) {
    for (std::size_t at = 0; at < statement.size();) {
        if (!IsWordCharacter(statement[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < statement.size() && IsWordCharacter(statement[end])) ++end;
        if (visit(statement.substr(at, end - at), end)) return true;
        at = end;
    }
    return false;
}

Step ReadStatement(std::string_view statement, MissionFileKind kind) {
    statement = Trimmed(statement);
    if (statement.empty()) return {};
    if (kind == MissionFileKind::Sqs) {
        if (statement.front() == '#' || statement.front() == '?') return EndOfChain;  // a label, a condition
        if (statement.front() == '~') return {false, TimeWait(statement.substr(1))};
        if (statement.front() == '@') return {false, ConditionWait(statement.substr(1))};
    }
    // One pass: a word that ends the chain anywhere in the statement
    // outweighs the wait it may also hold.
    Step step;
    bool waits = false;
    const bool ends = AnyWord(statement, [&](std::string_view word, std::size_t end) {
        if (std::any_of(ControlWords.begin(), ControlWords.end(),
                        [&](std::string_view control) { return SameName(word, control); }))
            return true;
        if (SameName(word, "ExitTolvane3")) return StopsTheScript(statement, end);
        if (!waits && SameName(word, "waitUntil")) {
            step.wait = WaitUntil(statement.substr(end));
            waits = true;
        } else if (!waits && kind == MissionFileKind::Sqf && SameName(word, "sleep")) {
            step.wait = TimeWait(statement.substr(end));
            waits = true;
        }
        return false;
    });
    return ends ? EndOfChain : step;
}

// The statements of the code between two calls: the lines of an .sqs file;
// in an .sqf file what its semicolons part outside brackets and braces.
Step ReadGap(std::string_view code, MissionFileKind kind) {
    Step gap;
    const auto read = [&](std::string_view statement) {
        const Step step = ReadStatement(statement, kind);
        gap.endsChain = gap.endsChain || step.endsChain;
        gap.wait = Together(gap.wait, step.wait);
    };
    std::size_t begin = 0;
    if (kind == MissionFileKind::Sqs) {
        for (std::size_t end = code.find('\n'); end != std::string_view::npos && !gap.endsChain;
             begin = end + 1, end = code.find('\n', begin))
            read(code.substr(begin, end - begin));
    } else {
        int depth = 0;
        for (std::size_t at = 0; at < code.size() && !gap.endsChain; ++at) {
            const char c = code[at];
            if (c == '{' || c == '[' || c == '(') ++depth;
            if ((c == '}' || c == ']' || c == ')') && depth > 0) --depth;
            if (c != ';' || depth > 0) continue;
            read(code.substr(begin, at - begin));
            begin = at + 1;
        }
    }
    if (!gap.endsChain) read(code.substr(begin));
    return gap;
}

// A call that runs where it stands in the script, in the order of the file.
bool RunsInOrder(const MissionCall& call) { return call.state != CallState::Commented && call.quote == 0; }

}  // namespace

ScriptChains::ScriptChains(std::vector<CallChain> chains, std::size_t callCount)
    : chains_(std::move(chains)), chainOf_(callCount, NoChain), placeOf_(callCount, 0) {
    for (std::size_t chain = 0; chain < chains_.size(); ++chain) {
        const std::vector<std::size_t>& calls = chains_[chain].calls;
        for (std::size_t place = 0; place < calls.size(); ++place) {
            chainOf_[calls[place]] = static_cast<std::uint32_t>(chain + 1);
            placeOf_[calls[place]] = static_cast<std::uint32_t>(place);
        }
    }
}

std::optional<ChainPlace> ScriptChains::PlaceOf(std::size_t call) const {
    if (call >= chainOf_.size() || chainOf_[call] == NoChain) return std::nullopt;
    const std::size_t chain = chainOf_[call];
    return ChainPlace{chain, placeOf_[call] + std::size_t{1}, chains_[chain - 1].calls.size()};
}

std::optional<CallBefore> ScriptChains::BeforeOf(std::size_t call) const {
    if (call >= chainOf_.size() || chainOf_[call] == NoChain || placeOf_[call] == 0) return std::nullopt;
    const CallChain& chain = chains_[chainOf_[call] - 1];
    const std::size_t place = placeOf_[call];
    return CallBefore{chain.calls[place - 1], place, chain.waits[place - 1]};
}

ScriptChains FindChains(std::string_view bytes, MissionFileKind kind, const MissionText& text) {
    if (kind == MissionFileKind::Mission) return {};
    const std::size_t start = ByteOrderMarkLength(text.encoding);
    std::vector<CallChain> chains;
    CallChain chain;
    const auto close = [&] {
        if (chain.calls.size() >= 2) chains.push_back(std::move(chain));
        chain = {};
    };
    for (std::size_t i = 0; i < text.calls.size(); ++i) {
        const MissionCall& call = text.calls[i];
        if (!RunsInOrder(call)) continue;
        if (call.state != CallState::Readable) {
            close();
            continue;
        }
        if (!chain.calls.empty()) {
            const MissionCall& before = text.calls[chain.calls.back()];
            // Only a call inside another's list begins before that one ends;
            // bytes other than those read end every chain.
            const Step gap = call.begin < before.end || call.begin > bytes.size()
                                 ? EndOfChain
                                 : ReadGap(CodeBetween(bytes, kind, start, before.end, call.begin), kind);
            if (gap.endsChain) {
                close();
            } else {
                chain.waits.push_back(gap.wait);
            }
        }
        chain.calls.push_back(i);
    }
    close();
    return ScriptChains(std::move(chains), text.calls.size());
}

ChainedShot ShotAfter(std::string_view duration, const ChainWait* wait) {
    ChainedShot shot;
    shot.duration = ReadScriptNumber(duration).value_or(0);
    if (wait == nullptr) return shot;
    switch (wait->kind) {
        case WaitKind::None: shot.start = ShotStart::AtOnce; break;
        case WaitKind::Time:
            shot.start = ShotStart::AfterTime;
            shot.seconds = wait->seconds;
            break;
        case WaitKind::End:
        case WaitKind::Unknown: shot.start = ShotStart::AfterEnd; break;
    }
    return shot;
}

std::vector<ChainedShot> ShotsOf(const MissionText& text, const CallChain& chain) {
    std::vector<ChainedShot> shots;
    for (std::size_t n = 0; n < chain.calls.size(); ++n) {
        const std::string_view duration = chain.calls[n] < text.calls.size()
                                              ? std::string_view(text.calls[chain.calls[n]].values[DurationIndex])
                                              : "";
        const ChainWait* wait = n > 0 && n - 1 < chain.waits.size() ? &chain.waits[n - 1] : nullptr;
        shots.push_back(ShotAfter(duration, wait));
    }
    return shots;
}

}  // namespace tolvane3
