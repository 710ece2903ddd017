#include "core/mission/mission_world_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/mission/name_case.h"
#include "core/mission/sqm_values.h"

namespace tolvane3 {

namespace {

// Deeper classes are counted, not kept: no thing stands so deep.
constexpr std::size_t DeepestClass = 64;
// A position's list is three numbers; one that does not close within this
// many bytes is no position. A number that does not end within its own
// many bytes is none.
constexpr std::size_t LongestPosition = 256;
constexpr std::size_t LongestNumber = 64;
// Things are read where they are kept, at the end of the list: room for
// them at once saves moving them as the list grows. Few things take less
// than this many bytes of the text, and their names and types a sixteenth
// of it; room not used is never touched.
constexpr std::size_t BytesPerThing = 256, BytesPerText = 16;

constexpr std::array<bool, 256> WordCharacters = [] {
    std::array<bool, 256> word{};
    for (int c = 0; c < 256; ++c)
        word[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    return word;
}();

bool IsWordCharacter(char c) { return WordCharacters[static_cast<unsigned char>(c)]; }

// Bytes [at, at + N) as one number, each ORed with 0x20: a letter's byte
// then stands for that letter in either case, and no other byte does. The
// names compared with it are in lower case.
//
// Three, five, six or seven bytes are read as two loads that overlap: one
// copy of that many bytes into a number goes through memory in two stores
// and one wider load, which waits until both stores have left.
template <std::size_t N>
std::uint64_t FoldedBytes(const char* at) {
    static_assert(N >= 1 && N <= 8);
    const auto load = [at]<typename Part>(Part, std::size_t offset) {
        Part part = 0;
        std::memcpy(&part, at + offset, sizeof(Part));
        return static_cast<std::uint64_t>(part) << (8 * offset);
    };
    std::uint64_t word = 0;
    if constexpr (N == 1 || N == 2 || N == 4 || N == 8) {
        std::memcpy(&word, at, N);
    } else if constexpr (N == 3) {
        word = load(std::uint16_t{}, 0) | load(std::uint16_t{}, 1);
    } else {
        word = load(std::uint32_t{}, 0) | load(std::uint32_t{}, N - 4);
    }
    return word | (0x2020202020202020ull >> (64 - 8 * N));
}

template <std::size_t N>
constexpr std::uint64_t PackedName(const char (&name)[N], std::size_t from) {
    std::uint64_t word = 0;
    for (std::size_t i = from; i < N - 1 && i < from + 8; ++i)
        word |= static_cast<std::uint64_t>(static_cast<unsigned char>(name[i])) << (8 * (i - from));
    return word;
}

// Whether bytes [at, at + N - 1) are `name` in either case.
template <std::size_t N>
bool IsFoldedName(const char* at, const char (&name)[N]) {
    constexpr std::size_t Length = N - 1;
    if constexpr (std::endian::native != std::endian::little) {
        return SameName(std::string_view(at, Length), std::string_view(name, Length));
    } else if constexpr (Length <= 8) {
        return FoldedBytes<Length>(at) == PackedName(name, 0);
    } else {
        return FoldedBytes<8>(at) == PackedName(name, 0) && FoldedBytes<Length - 8>(at + 8) == PackedName(name, 8);
    }
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsArea(ThingKind kind) { return kind == ThingKind::Marker || kind == ThingKind::Trigger; }
bool IsPlacedByName(ThingKind kind) { return kind == ThingKind::Unit || kind == ThingKind::Object; }

}  // namespace

MissionWorldReader::MissionWorldReader(std::string_view text, TextEncoding encoding)
    : text_(text), encoding_(encoding), assignments_(text) {
    world_.things.reserve(std::min(text.size() / BytesPerThing, MostThingsPerMission + 1));
    world_.texts.reserve(text.size() / BytesPerText);
}

// Every key of every thing passes here, most of them none of those read
// ("id", "skill", "description"): its last letter names the few keys it can
// be, each compared as one or two numbers where it would begin. It is that
// key when no word character stands before it in the piece.
inline MissionWorldReader::Key MissionWorldReader::KeyEndingAt(std::size_t begin, std::size_t keyEnd) const {
    const char* const data = text_.data();
    const auto is = [&]<std::size_t N>(const char(&name)[N]) {
        constexpr std::size_t Length = N - 1;
        if (keyEnd - begin < Length) return false;
        const std::size_t keyBegin = keyEnd - Length;
        return (keyBegin == begin || !IsWordCharacter(data[keyBegin - 1])) && IsFoldedName(data + keyBegin, name);
    };
    if (keyEnd == begin) return Key::None;
    switch (data[keyEnd - 1] | 0x20) {
        case 'a': return is("a") ? Key::A : Key::None;
        case 'b': return is("b") ? Key::B : Key::None;
        case 'e':
            return is("vehicle")      ? Key::Vehicle
                   : is("side")       ? Key::Side
                   : is("name")       ? Key::Name
                   : is("type")       ? Key::Type
                   : is("angle")      ? Key::Angle
                   : is("markertype") ? Key::MarkerType
                                      : Key::None;
        case 'n': return is("position") ? Key::Position : Key::None;
        case 'r': return is("player") ? Key::Player : is("rectangular") ? Key::Rectangular : Key::None;
        case 't': return is("text") ? Key::Text : is("azimut") ? Key::Azimut : is("init") ? Key::Code : Key::None;
        case 'v': return is("expactiv") ? Key::Code : is("expdesactiv") ? Key::Code : Key::None;
        default: return Key::None;
    }
}

MissionWorldReader::Role MissionWorldReader::RoleOf(std::string_view name) const {
    if (roles_.empty()) return Role::Scene;
    switch (roles_.back()) {
        case Role::Scene:
            if (SameName(name, "Groups")) return Role::GroupList;
            if (SameName(name, "Vehicles")) return Role::ObjectList;
            if (SameName(name, "Markers")) return Role::MarkerList;
            if (SameName(name, "Sensors")) return Role::TriggerList;
            return Role::Other;
        case Role::GroupList: return Role::Group;
        case Role::Group:
            if (SameName(name, "Vehicles")) return Role::UnitList;
            if (SameName(name, "Waypoints")) return Role::WaypointList;
            return Role::Other;
        case Role::ObjectList:
        case Role::MarkerList:
        case Role::TriggerList:
        case Role::UnitList:
        case Role::WaypointList: return Role::Thing;
        case Role::Thing:
        case Role::Other: break;
    }
    return Role::Other;
}

void MissionWorldReader::ClassOpened(std::string_view name) {
    stringKey_ = Key::None;
    if (deeper_ > 0 || roles_.size() >= DeepestClass) {
        ++deeper_;
        return;
    }
    const Role role = RoleOf(name);
    if (role == Role::Scene) scene_ = SceneNamed(name);
    if (role == Role::Group) ++groups_;
    if (role == Role::Thing) BeginThing();
    roles_.push_back(role);
}

void MissionWorldReader::ClassClosed() {
    stringKey_ = Key::None;
    if (deeper_ > 0) {
        --deeper_;
        return;
    }
    if (roles_.empty()) return;
    if (roles_.back() == Role::Thing) EndThing();
    if (roles_.back() == Role::Scene) scene_ = WorldScene::Other;
    roles_.pop_back();
}

void MissionWorldReader::BeginThing() {
    placed_ = false;
    textsBefore_ = world_.texts.size();
    MissionThing& thing = world_.things.emplace_back();
    thing.scene = scene_;
    switch (roles_.back()) {
        case Role::UnitList:
            thing.kind = ThingKind::Unit;
            thing.group = groups_ - 1;
            break;
        case Role::WaypointList:
            thing.kind = ThingKind::Waypoint;
            thing.group = groups_ - 1;
            break;
        case Role::MarkerList: thing.kind = ThingKind::Marker; break;
        case Role::TriggerList:
            thing.kind = ThingKind::Trigger;
            thing.shape = ThingShape::Ellipse;
            break;
        default: thing.kind = ThingKind::Object; break;
    }
}

void MissionWorldReader::EndThing() {
    std::size_t index = world_.things.size() - 1;
    if (!placed_ || index >= MostThingsPerMission) {
        ++(placed_ ? world_.thingsLeftOut : world_.withoutPlace);
        const MissionThing& thing = world_.things.back();
        if (!placed_ && (thing.kind == ThingKind::Unit || thing.kind == ThingKind::Object) && thing.name.size > 0 &&
            world_.namesWithoutPlace.size() < MostThingsPerMission)
            world_.namesWithoutPlace.emplace_back(world_.Text(thing.name));
        world_.things.pop_back();
        world_.texts.resize(textsBefore_);
        index = NoThing;
    }
    for (const std::size_t call : openCalls_) {
        world_.calls[call].owner = index;
        world_.calls[call].ownerLeftOut = index == NoThing;
    }
    openCalls_.clear();
}

void MissionWorldReader::ClaimCall() {
    CallPlace place;
    if (!roles_.empty()) place.scene = scene_;
    if (InThing()) openCalls_.push_back(world_.calls.size());
    world_.calls.push_back(place);
}

namespace {

// The first "=" from `at` on, or `end` when none stands before it. Pieces
// are short, a line or a few, and most of them hold one "=": they are
// searched eight bytes at a time, where the lowest byte the test flags is an
// "=" (its borrow flags only bytes above one). Bytes read past the piece
// still lie in the text, and an "=" there is not the piece's.
std::size_t NextEquals(std::string_view text, std::size_t at, std::size_t end) {
    constexpr std::uint64_t Ones = 0x0101010101010101ull, Highs = 0x8080808080808080ull, Equals = Ones * '=';
    if constexpr (std::endian::native == std::endian::little) {
        for (; at < end && at + 8 <= text.size(); at += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + at, 8);
            const std::uint64_t x = word ^ Equals;
            if (const std::uint64_t found = (x - Ones) & ~x & Highs; found != 0)
                return std::min(end, at + static_cast<std::size_t>(std::countr_zero(found)) / 8);
        }
    }
    while (at < end && text[at] != '=') ++at;
    return std::min(at, end);
}

}  // namespace

// A piece of a thing's own class: its entries are read, each at its "=".
void MissionWorldReader::Code(std::size_t begin, std::size_t end) {
    stringKey_ = Key::None;
    if (!InThing()) return;
    for (std::size_t at = NextEquals(text_, begin, end); at < end; at = NextEquals(text_, at + 1, end))
        ReadEntry(begin, at, end);
}

// `key=value;` of a thing's own class, its "=" at `equals`: a value that
// runs on past the piece of code is a string or a list.
void MissionWorldReader::ReadEntry(std::size_t begin, std::size_t equals, std::size_t end) {
    std::size_t keyEnd = equals;
    while (keyEnd > begin && IsSpace(text_[keyEnd - 1])) --keyEnd;
    if (keyEnd >= begin + 2 && text_[keyEnd - 1] == ']' && text_[keyEnd - 2] == '[') {
        keyEnd -= 2;
        while (keyEnd > begin && IsSpace(text_[keyEnd - 1])) --keyEnd;
    }
    const Key key = KeyEndingAt(begin, keyEnd);
    if (key == Key::None) return;

    std::size_t value = equals + 1;
    while (value < end && IsSpace(text_[value])) ++value;
    if (value < end) {
        const std::size_t longest = std::min(end, value + LongestNumber + 1);
        std::size_t valueEnd = value;
        while (valueEnd < longest && text_[valueEnd] != ';' && text_[valueEnd] != '\n') ++valueEnd;
        if (valueEnd - value <= LongestNumber) ReadNumber(key, text_.substr(value, valueEnd - value));
    } else if (end < text_.size() && text_[end] == '{') {
        if (key == Key::Position) ReadPosition(end);
    } else {
        stringKey_ = key;
    }
}

void MissionWorldReader::ReadPosition(std::size_t open) {
    if (placed_) return;
    std::array<double, 3> xhy{};
    if (!ParseThreeNumbers(text_.substr(open + 1, LongestPosition), xhy)) return;
    world_.things.back().place = {xhy[0], xhy[2], xhy[1]};
    placed_ = true;
}

void MissionWorldReader::ReadNumber(Key key, std::string_view value) {
    MissionThing& thing = world_.things.back();
    const bool area = IsArea(thing.kind);
    double* number = nullptr;
    switch (key) {
        case Key::Azimut: number = &thing.azimuth; break;
        case Key::A: number = area ? &thing.a : nullptr; break;
        case Key::B: number = area ? &thing.b : nullptr; break;
        case Key::Angle: number = area ? &thing.angle : nullptr; break;
        case Key::Rectangular:
            if (double rectangular = 0; thing.kind == ThingKind::Trigger && ParseNumber(value, rectangular))
                thing.shape = rectangular != 0 ? ThingShape::Rectangle : ThingShape::Ellipse;
            return;
        default: return;
    }
    if (number != nullptr) ParseNumber(value, *number);
}

void MissionWorldReader::String(std::size_t begin, std::size_t end) {
    const Key key = stringKey_;
    stringKey_ = Key::None;
    if (key == Key::None || !InThing()) return;
    if (key == Key::Code) {
        assignments_.InMissionString(begin, end);
        return;
    }
    MissionThing& thing = world_.things.back();
    const std::string_view value = text_.substr(begin, end - begin);
    // The first name given is the one the mission's code knows, as it is
    // the one the list of calls names the thing by.
    switch (key) {
        case Key::Text: KeepText(IsPlacedByName(thing.kind) ? thing.name : thing.text, value); break;
        case Key::Name:
            if (IsArea(thing.kind)) KeepText(thing.name, value);
            break;
        case Key::Vehicle:
            if (IsPlacedByName(thing.kind)) KeepText(thing.type, value);
            break;
        case Key::Type:
            if (thing.kind == ThingKind::Marker || thing.kind == ThingKind::Waypoint) KeepText(thing.type, value);
            break;
        case Key::Side:
            if (IsPlacedByName(thing.kind)) thing.side = SideNamed(value);
            break;
        case Key::Player:
            if (thing.kind == ThingKind::Unit) thing.player = PlayerNamed(value);
            break;
        case Key::MarkerType:
            if (thing.kind == ThingKind::Marker) thing.shape = MarkerShape(value);
            break;
        default: break;
    }
}

// A text of the thing, the first one given: the string as UTF-8, its
// quotes once.
void MissionWorldReader::KeepText(WorldText& text, std::string_view quoted) {
    if (text.size != 0) return;
    const std::size_t begin = world_.texts.size();
    if (quoted.find('"') != std::string_view::npos)
        world_.texts += DecodeText(Unquoted(quoted), encoding_);
    else if (encoding_ == TextEncoding::Windows1252)
        world_.texts += DecodeText(quoted, encoding_);
    else
        world_.texts += quoted;
    text = {static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(world_.texts.size() - begin)};
}

MissionWorld MissionWorldReader::Finish() {
    if (!roles_.empty() || deeper_ > 0) {
        world_.cutShort = true;
        if (std::find(roles_.begin(), roles_.end(), Role::Thing) != roles_.end()) {
            world_.things.pop_back();
            world_.texts.resize(textsBefore_);
        }
        for (const std::size_t call : openCalls_) world_.calls[call].ownerLeftOut = true;
    }
    return std::move(world_);
}

}  // namespace tolvane3
