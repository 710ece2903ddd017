#include "core/mission/mission_lexer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tolvane3 {

namespace {

constexpr std::size_t NotFound = std::string_view::npos;
// Deeper brackets are counted, not kept: no list of the script nests so.
constexpr std::size_t MostOpenBrackets = 4096;
// Deeper braces of mission.sqm too: no class of the editor nests so.
constexpr std::size_t MostOpenFrames = 4096;

bool IsWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsNamed(std::string_view word, std::string_view lowerName) {
    return word.size() == lowerName.size() &&
           std::equal(word.begin(), word.end(), lowerName.begin(), [](char a, char b) { return Lower(a) == b; });
}

std::size_t SkipSpaceBack(std::string_view text, std::size_t at) {
    while (at > 0 && IsSpace(text[at - 1])) --at;
    return at;
}

std::size_t WordBeginBefore(std::string_view text, std::size_t end) {
    while (end > 0 && IsWordCharacter(text[end - 1])) --end;
    return end;
}

// The name of the field whose string opens at `quote`: `init="...`.
std::string_view FieldBefore(std::string_view text, std::size_t quote) {
    std::size_t at = SkipSpaceBack(text, quote);
    if (at == 0 || text[at - 1] != '=') return {};
    at = SkipSpaceBack(text, at - 1);
    if (at >= 2 && text.substr(at - 2, 2) == "[]") at -= 2;
    const std::size_t begin = WordBeginBefore(text, at);
    return text.substr(begin, at - begin);
}

std::string Unquoted(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        plain += text[i];
        if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') ++i;
    }
    return plain;
}

// The entries of a class's own body (not those of the classes inside it)
// that name what the class stands for.
struct OwnKeys {
    std::string text, name, id;
};

OwnKeys ReadOwnKeys(std::string_view text, std::size_t bodyBegin) {
    OwnKeys keys;
    int depth = 0;
    for (std::size_t i = bodyBegin; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size(); ++i) {
                if (text[i] != '"') continue;
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    ++i;
                    continue;
                }
                break;
            }
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (depth-- == 0) break;
        } else if (depth == 0 && IsWordCharacter(c) && (i == bodyBegin || !IsWordCharacter(text[i - 1]))) {
            std::size_t end = i;
            while (end < text.size() && IsWordCharacter(text[end])) ++end;
            const std::string_view word = text.substr(i, end - i);
            std::string* key = IsNamed(word, "text")   ? &keys.text
                               : IsNamed(word, "name") ? &keys.name
                               : IsNamed(word, "id")   ? &keys.id
                                                       : nullptr;
            std::size_t at = end;
            while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
            if (key != nullptr && key->empty() && at < text.size() && text[at] == '=') {
                ++at;
                while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
                if (at < text.size() && text[at] == '"') {
                    std::size_t close = at + 1;
                    while (close < text.size() &&
                           (text[close] != '"' || (close + 1 < text.size() && text[close + 1] == '"')))
                        close += text[close] == '"' ? 2 : 1;
                    *key = Unquoted(text.substr(at + 1, std::min(close, text.size()) - at - 1));
                } else {
                    std::size_t close = at;
                    while (close < text.size() && text[close] != ';' && text[close] != '\n' && text[close] != '\r')
                        ++close;
                    *key = std::string(text.substr(at, close - at));
                }
            }
            i = end - 1;
        }
    }
    return keys;
}

std::string_view KindOfEntry(std::string_view parent) {
    if (IsNamed(parent, "vehicles")) return "Objekt";
    if (IsNamed(parent, "sensors")) return "Auslöser";
    if (IsNamed(parent, "waypoints")) return "Wegpunkt";
    if (IsNamed(parent, "markers")) return "Markierung";
    if (IsNamed(parent, "groups")) return "Gruppe";
    return "Eintrag";
}

}  // namespace

MissionLexer::MissionLexer(std::string_view text, MissionFileKind kind, std::size_t start)
    : MissionLexer(text, kind, start, start) {}

MissionLexer::MissionLexer(std::string_view text, MissionFileKind kind, std::size_t start, std::size_t from)
    : text_(text), kind_(kind), start_(start), pos_(from), codeBegin_(from) {
    const auto mark = [](ByteSet& set, std::string_view bytes) {
        for (const char c : bytes) set[static_cast<unsigned char>(c)] = true;
    };
    switch (kind) {
        case MissionFileKind::Mission: mark(codeBytes_, "\"{}"); break;
        case MissionFileKind::Sqs: mark(codeBytes_, "\"[];\n"); break;
        case MissionFileKind::Sqf: mark(codeBytes_, "\"'/[]\n"); break;
    }
}

// Most bytes change nothing: they are skipped, in strings and comments by
// memchr, elsewhere by a table of the bytes that matter in code.
std::size_t MissionLexer::NextByteThatMatters(std::size_t end) const {
    const auto find = [&](char c) {
        const void* at = std::memchr(text_.data() + pos_, c, end - pos_);
        return at == nullptr ? end : static_cast<std::size_t>(static_cast<const char*>(at) - text_.data());
    };
    switch (state_) {
        case State::String:
            if (kind_ != MissionFileKind::Sqs) return find(quote_);
            for (std::size_t at = pos_; at < end; ++at)
                if (text_[at] == quote_ || text_[at] == '\n') return at;
            return end;
        case State::LineComment: return find('\n');
        case State::BlockComment: return find('*');
        case State::Code: break;
    }
    std::size_t at = pos_;
    // mission.sqm is mostly numbers and names between its strings and
    // braces: eight bytes at a time while none of them is one of the three.
    if (kind_ == MissionFileKind::Mission) {
        constexpr std::uint64_t Ones = 0x0101010101010101ull, Highs = 0x8080808080808080ull;
        const auto any = [](std::uint64_t word, char c) {
            const std::uint64_t x = word ^ (Ones * static_cast<unsigned char>(c));
            return (x - Ones) & ~x & Highs;
        };
        for (; at + 8 <= end; at += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, text_.data() + at, 8);
            if (any(word, '"') | any(word, '{') | any(word, '}')) break;
        }
    }
    while (at < end && !codeBytes_[static_cast<unsigned char>(text_[at])]) ++at;
    return at;
}

void MissionLexer::AdvanceTo(std::size_t position) {
    const std::size_t end = std::min(position, text_.size());
    while (pos_ < end) {
        pos_ = NextByteThatMatters(end);
        if (pos_ >= end) break;
        Step(text_[pos_]);
        ++pos_;
    }
    if (state_ == State::String) CatchUpStringBrackets();
}

void MissionLexer::Step(char c) {
    const char next = pos_ + 1 < text_.size() ? text_[pos_ + 1] : '\0';
    switch (state_) {
        case State::String:
            if (c == quote_ && next == quote_) {
                ++pos_;  // a quote written twice belongs to the string
            } else {
                state_ = State::Code;
                if (listener_ != nullptr) listener_->String(regionBegin_, pos_);
                codeBegin_ = c == '\n' ? pos_ : pos_ + 1;
                if (c == '\n') EndLine();  // an .sqs string ends with its line
            }
            return;
        case State::LineComment: {
            // The comment ends where its line break begins, "\r\n" too.
            std::size_t end = pos_;
            while (end > regionBegin_ && text_[end - 1] == '\r') --end;
            EndComment(end);
            EndLine();
            return;
        }
        case State::BlockComment:
            if (next == '/') {
                ++pos_;
                EndComment(pos_ + 1);
            }
            return;
        case State::Code: break;
    }
    switch (c) {
        case '"':
        case '\'':
            EndCode();
            EnterString(c);
            break;
        case '{':
            EndCode();
            OpenFrame();
            codeBegin_ = pos_ + 1;
            break;
        case '}':
            EndCode();
            CloseFrame();
            codeBegin_ = pos_ + 1;
            break;
        case '/':
            if (next == '/' || next == '*') {
                EndCode();
                state_ = next == '/' ? State::LineComment : State::BlockComment;
                regionBegin_ = pos_++;
            }
            break;
        case ';':
            if (OnlyBlanksBefore(pos_)) {
                EndCode();
                state_ = State::LineComment;
                regionBegin_ = pos_;
            }
            break;
        case '[': Open(codeBrackets_, pos_); break;
        case ']': Close(codeBrackets_, pos_); break;
        case '\n': EndLine(); break;
        default: break;
    }
}

void MissionLexer::EndComment(std::size_t end) {
    state_ = State::Code;
    codeBegin_ = end;
    if (comments_ != nullptr) comments_->push_back({regionBegin_, end});
}

void MissionLexer::EndCode() {
    if (listener_ != nullptr) listener_->Code(codeBegin_, pos_);
}

void MissionLexer::Finish() {
    AdvanceTo(text_.size());
    if (state_ == State::Code) EndCode();
}

// Whether the line holds only blanks and tabs before `at`.
bool MissionLexer::OnlyBlanksBefore(std::size_t at) const {
    while (at > start_ && (text_[at - 1] == ' ' || text_[at - 1] == '\t')) --at;
    return at == start_ || text_[at - 1] == '\n';
}

void MissionLexer::EnterString(char quote) {
    state_ = State::String;
    quote_ = quote;
    regionBegin_ = bracketsRead_ = pos_ + 1;
    stringBrackets_.open.clear();
    stringBrackets_.unrecorded = 0;
}

// The brackets of a string are read only where a call stands in it.
void MissionLexer::CatchUpStringBrackets() {
    for (; bracketsRead_ < pos_; ++bracketsRead_) {
        const char c = text_[bracketsRead_];
        if (c == '[') {
            Open(stringBrackets_, bracketsRead_);
        } else if (c == ']') {
            Close(stringBrackets_, bracketsRead_);
        }
    }
}

// Each line of an .sqs file is a statement of its own.
void MissionLexer::EndLine() {
    if (kind_ != MissionFileKind::Sqs) return;
    codeBrackets_.open.clear();
    codeBrackets_.unrecorded = 0;
}

void MissionLexer::Open(Brackets& brackets, std::size_t at) {
    if (brackets.open.size() < MostOpenBrackets && brackets.unrecorded == 0)
        brackets.open.push_back(at);
    else
        ++brackets.unrecorded;
}

void MissionLexer::Close(Brackets& brackets, std::size_t at) {
    lastClose_ = at;
    lastCloseMatch_ = NotFound;
    if (brackets.unrecorded > 0) {
        --brackets.unrecorded;
    } else if (!brackets.open.empty()) {
        lastCloseMatch_ = brackets.open.back();
        brackets.open.pop_back();
    }
}

// `class Name {`, `class Name: Base {`, or the braces of an array.
void MissionLexer::OpenFrame() {
    if (frames_.size() >= MostOpenFrames || framesUnrecorded_ > 0) {
        ++framesUnrecorded_;
        return;
    }
    const std::size_t outerClass = frames_.empty() ? NotFound : frames_.back().innermostClass;
    Frame frame{pos_ + 1, false, {}, {}, outerClass};
    if (outerClass != NotFound) frame.parent = frames_[outerClass].name;
    std::size_t end = SkipSpaceBack(text_, pos_);
    if (end > 0 && text_[end - 1] == '=') {  // `position[]={`: an array, the most frequent brace
        frames_.push_back(frame);
        recordOfFrame_.push_back(NotFound);
        return;
    }
    std::size_t begin = WordBeginBefore(text_, end);
    std::size_t before = SkipSpaceBack(text_, begin);
    if (before > 0 && text_[before - 1] == ':') {
        end = SkipSpaceBack(text_, before - 1);
        begin = WordBeginBefore(text_, end);
        before = SkipSpaceBack(text_, begin);
    }
    const std::size_t keyword = WordBeginBefore(text_, before);
    if (begin < end && before > keyword && IsNamed(text_.substr(keyword, before - keyword), "class")) {
        frame.isClass = true;
        frame.name = text_.substr(begin, end - begin);
        frame.innermostClass = frames_.size();
        if (listener_ != nullptr) listener_->ClassOpened(frame.name);
    }
    frames_.push_back(frame);
    recordOfFrame_.push_back(NotFound);
}

void MissionLexer::CloseFrame() {
    if (framesUnrecorded_ > 0) {
        --framesUnrecorded_;
        return;
    }
    if (frames_.empty()) return;
    if (listener_ != nullptr && frames_.back().isClass) listener_->ClassClosed();
    frames_.pop_back();
    recordOfFrame_.pop_back();
}

LexerContext MissionLexer::Context() const {
    LexerContext context;
    if (kind_ == MissionFileKind::Mission) {
        context.code = state_ == State::String;
        context.quote = quote_;
        context.regionBegin = regionBegin_;
        return context;
    }
    context.code = true;
    context.comment = state_ == State::LineComment || state_ == State::BlockComment;
    context.quote = state_ == State::String ? quote_ : '\0';
    context.regionBegin = state_ == State::Code ? 0 : regionBegin_;
    return context;
}

std::size_t MissionLexer::InnermostOpen() const {
    const Brackets& brackets = Current();
    return brackets.open.empty() ? NotFound : brackets.open.back();
}

void MissionLexer::ClaimOwner(std::size_t call) {
    if (kind_ != MissionFileKind::Mission) return;
    const std::size_t frame = frames_.empty() ? NotFound : frames_.back().innermostClass;
    std::size_t record = NotFound;
    if (frame != NotFound) {
        record = recordOfFrame_[frame];
        if (record == NotFound) {
            const Frame& owner = frames_[frame];
            record = recordOfFrame_[frame] = records_.size();
            records_.push_back({owner.bodyBegin, owner.name, owner.parent, {}, {}});
        }
    } else {
        if (topRecord_ == NotFound) {
            topRecord_ = records_.size();
            records_.push_back({NotFound, {}, {}, {}, {}});
        }
        record = topRecord_;
    }
    records_[record].calls.push_back(call);
    records_[record].fields.push_back(FieldBefore(text_, regionBegin_ - 1));
}

std::vector<CallOwner> MissionLexer::Owners(TextEncoding encoding) const {
    std::vector<CallOwner> owners;
    for (const OwnerRecord& record : records_) {
        std::string owner = "Mission";
        if (record.bodyBegin != NotFound) {
            const OwnKeys keys = ReadOwnKeys(text_, record.bodyBegin);
            const bool trigger = IsNamed(record.parent, "sensors");
            const std::string& first = trigger ? keys.name : keys.text;
            const std::string& second = trigger ? keys.text : keys.name;
            if (!first.empty() || !second.empty()) {
                owner = DecodeText(first.empty() ? second : first, encoding);
            } else {
                owner = std::string(KindOfEntry(record.parent));
                if (!keys.id.empty()) owner.append(" ").append(DecodeText(keys.id, encoding));
                owner.append(" (").append(DecodeText(record.name, encoding)).append(")");
            }
        }
        for (std::size_t i = 0; i < record.calls.size(); ++i)
            owners.push_back({record.calls[i], owner, DecodeText(record.fields[i], encoding)});
    }
    return owners;
}

std::vector<TextRange> CommentsBetween(std::string_view text, MissionFileKind kind, std::size_t begin,
                                       std::size_t end) {
    std::vector<TextRange> comments;
    MissionLexer lexer(text, kind, begin);
    lexer.RecordComments(comments);
    lexer.AdvanceTo(end);
    return comments;
}

}  // namespace tolvane3
