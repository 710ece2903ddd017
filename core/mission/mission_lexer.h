// Reads a mission file's bytes from the start up to each call it is asked
// about, to tell where that call stands: in code, in a string (whose quote
// the code inside writes twice), or in a comment; which brackets before it
// are open or just closed; and in mission.sqm, which class it belongs to.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/mission/mission_file_kind.h"
#include "core/mission/text_encoding.h"

namespace tolvane3 {

struct LexerContext {
    bool code = false;            // code the game runs (false: mission.sqm outside its strings)
    bool comment = false;         // inside a comment of a script
    char quote = 0;               // the quote of the string the code stands in, or 0
    std::size_t regionBegin = 0;  // where that string's content, or the comment, begins
};

// Bytes [begin, end) of a text.
struct TextRange {
    std::size_t begin, end;
};

struct CallOwner {
    std::size_t call;
    std::string owner, field;
};

// Told what a reading passes, in the order of the text, by a reader of more
// than the calls.
class TextListener {
public:
    virtual ~TextListener() = default;
    // Bytes [begin, end) outside strings and comments. A piece ends where a
    // string, a comment or a brace begins: the byte at `end` is that one.
    virtual void Code(std::size_t begin, std::size_t end) = 0;
    // The content of a string that closed, its quotes still written twice.
    virtual void String(std::size_t begin, std::size_t end) = 0;
    // A class of mission.sqm opens or closes (not the braces of an array).
    virtual void ClassOpened(std::string_view name) = 0;
    virtual void ClassClosed() = 0;
};

class MissionLexer {
public:
    // Reads the text from `start`, behind its byte order mark.
    MissionLexer(std::string_view text, MissionFileKind kind, std::size_t start);
    // Reads it from `from`, a place in its code (outside strings and
    // comments), as the reading from `start` would go on there; only the
    // brackets opened before `from` are not known.
    MissionLexer(std::string_view text, MissionFileKind kind, std::size_t start, std::size_t from);

    // Reads on to `position` (never back).
    void AdvanceTo(std::size_t position);

    LexerContext Context() const;
    // The last "]" read in the current code or string, and the "[" it
    // closes (npos when it closes none).
    std::size_t LastClose() const { return lastClose_; }
    std::size_t LastCloseMatch() const { return lastCloseMatch_; }
    // The innermost "[" still open in the current statement or string, or npos.
    std::size_t InnermostOpen() const;

    // The call read at the current position belongs to the innermost class
    // of mission.sqm and to the field of the string it stands in.
    void ClaimOwner(std::size_t call);
    // Names the owners, once the whole text can be read for their names.
    std::vector<CallOwner> Owners(TextEncoding encoding) const;

    // From now on each comment that ends is added to `comments`: from its
    // "//", "/*" or ";" to its line break (which is not part of it) or
    // behind its "*/".
    void RecordComments(std::vector<TextRange>& comments) { comments_ = &comments; }

    // From now on `listener` is told what the reading passes.
    void Listen(TextListener& listener) { listener_ = &listener; }
    // Reads on to the end of the text, where the last piece of code ends.
    void Finish();

private:
    enum class State { Code, String, LineComment, BlockComment };

    struct Brackets {
        std::vector<std::size_t> open;
        std::size_t unrecorded = 0;  // open beyond what `open` keeps
    };

    struct Frame {
        std::size_t bodyBegin;
        bool isClass;
        std::string_view name, parent;  // the class's name and that of the class around it
        std::size_t innermostClass;     // the frame of the class it is or stands in, or npos
    };

    struct OwnerRecord {
        std::size_t bodyBegin;
        std::string_view name, parent;
        std::vector<std::size_t> calls;
        std::vector<std::string_view> fields;
    };

    using ByteSet = std::array<bool, 256>;

    std::size_t NextByteThatMatters(std::size_t end) const;
    void Step(char c);
    bool OnlyBlanksBefore(std::size_t at) const;
    void CatchUpStringBrackets();
    void Open(Brackets& brackets, std::size_t at);
    void Close(Brackets& brackets, std::size_t at);
    void EnterString(char quote);
    void OpenFrame();
    void EndLine();
    void EndComment(std::size_t end);
    void EndCode();
    void CloseFrame();
    Brackets& Current() { return state_ == State::String ? stringBrackets_ : codeBrackets_; }
    const Brackets& Current() const { return state_ == State::String ? stringBrackets_ : codeBrackets_; }

    std::string_view text_;
    MissionFileKind kind_;
    std::size_t start_;    // behind a byte order mark
    ByteSet codeBytes_{};  // the bytes that matter outside strings and comments
    std::size_t pos_;
    State state_ = State::Code;
    char quote_ = 0;
    std::size_t regionBegin_ = 0;
    std::size_t bracketsRead_ = 0;  // how far the current string's brackets are read
    Brackets codeBrackets_, stringBrackets_;
    std::size_t lastClose_ = std::string_view::npos, lastCloseMatch_ = std::string_view::npos;
    std::vector<Frame> frames_;
    std::vector<std::size_t> recordOfFrame_;  // per frame: its owner record, or npos
    std::size_t framesUnrecorded_ = 0;        // open beyond what `frames_` keeps
    std::vector<OwnerRecord> records_;
    std::size_t topRecord_ = std::string_view::npos;  // for strings outside every class
    std::vector<TextRange>* comments_ = nullptr;
    TextListener* listener_ = nullptr;
    std::size_t codeBegin_;  // where the piece of code now read began
};

// The comments that end between `begin` and `end` of a text whose reading
// stands in the code at `begin`.
std::vector<TextRange> CommentsBetween(std::string_view text, MissionFileKind kind, std::size_t begin, std::size_t end);

}  // namespace tolvane3
