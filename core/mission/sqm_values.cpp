#include "core/mission/sqm_values.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/mission/name_case.h"

namespace tolvane3 {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool StartsWithName(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameName(text.substr(0, prefix.size()), prefix);
}

// A digit's value; any other byte gives more than 9.
unsigned DigitValue(char c) { return static_cast<unsigned char>(c) - unsigned{'0'}; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// "-9721.250000" at `at`: digits with a point, at most 15 of them, as the
// editor writes nearly every number. Their value is an integer below 2^53
// divided by a power of ten of at most 10^15, both exact as doubles, so the
// one division rounds as reading the text exactly would. Returns where the
// number ends, or nullptr when none such begins at `at`.
const char* ParsePlainDecimal(const char* at, const char* end, double& value) {
    static constexpr std::array<double, 16> PowersOfTen{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr std::ptrdiff_t MostDigits = 15;
    const bool negative = at < end && *at == '-';
    if (negative) ++at;
    std::uint64_t digits = 0;
    const char* const first = at;
    for (unsigned digit = 0; at < end && (digit = DigitValue(*at)) <= 9; ++at) digits = digits * 10 + digit;
    std::ptrdiff_t count = at - first, decimals = 0;
    if (at < end && *at == '.') {
        const char* const point = ++at;
        for (unsigned digit = 0; at < end && (digit = DigitValue(*at)) <= 9; ++at) digits = digits * 10 + digit;
        decimals = at - point;
        count += decimals;
    }
    if (count == 0 || count > MostDigits) return nullptr;
    const double magnitude = static_cast<double>(digits) / PowersOfTen[static_cast<std::size_t>(decimals)];
    value = negative ? -magnitude : magnitude;
    return at;
}

// "x,h,y}" as the editor writes it, read in one pass; false for anything
// else.
bool ParsePlainList(std::string_view list, std::array<double, 3>& numbers) {
    const char* at = list.data();
    const char* const end = at + list.size();
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        at = ParsePlainDecimal(at, end, numbers[i]);
        if (at == nullptr || at == end || (*at != ',' && (*at != '}' || i + 1 < numbers.size()))) return false;
        ++at;
    }
    return at[-1] == '}' || std::find(at, end, '}') != end;
}

}  // namespace

bool ParseNumber(std::string_view text, double& value) {
    text = Trimmed(text);
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.empty()) return false;
    const char* const end = text.data() + text.size();
    double read = 0;
    if (ParsePlainDecimal(text.data(), end, read) != end) {
        const auto [last, error] = std::from_chars(text.data(), end, read);
        if (error != std::errc() || last != end || !std::isfinite(read)) return false;
    }
    value = read;
    return true;
}

bool ParseThreeNumbers(std::string_view list, std::array<double, 3>& numbers) {
    if (ParsePlainList(list, numbers)) return true;
    const std::size_t close = list.find('}');
    if (close == std::string_view::npos) return false;
    list = list.substr(0, close);
    for (double& number : numbers) {
        const std::size_t comma = std::min(list.find(','), list.size());
        if (!ParseNumber(list.substr(0, comma), number)) return false;
        list.remove_prefix(std::min(comma + 1, list.size()));
    }
    return true;
}

std::string Unquoted(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        plain += text[i];
        if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') ++i;
    }
    return plain;
}

WorldScene SceneNamed(std::string_view name) {
    if (SameName(name, "Mission")) return WorldScene::Mission;
    if (SameName(name, "Intro")) return WorldScene::Intro;
    if (SameName(name, "OutroWin")) return WorldScene::OutroWin;
    if (SameName(name, "OutroLoose")) return WorldScene::OutroLoose;
    return WorldScene::Other;
}

ThingSide SideNamed(std::string_view side) {
    if (SameName(side, "WEST")) return ThingSide::West;
    if (SameName(side, "EAST")) return ThingSide::East;
    if (SameName(side, "GUER") || SameName(side, "RESISTANCE")) return ThingSide::Resistance;
    if (SameName(side, "CIV") || SameName(side, "CIVILIAN")) return ThingSide::Civilian;
    if (SameName(side, "LOGIC")) return ThingSide::Logic;
    if (SameName(side, "EMPTY")) return ThingSide::Empty;
    return ThingSide::Unknown;
}

PlayerRole PlayerNamed(std::string_view player) {
    if (StartsWithName(player, "PLAYER")) return PlayerRole::Player;
    if (StartsWithName(player, "PLAY")) return PlayerRole::Playable;
    return PlayerRole::None;
}

ThingShape MarkerShape(std::string_view markerType) {
    if (SameName(markerType, "RECTANGLE")) return ThingShape::Rectangle;
    if (SameName(markerType, "ELLIPSE")) return ThingShape::Ellipse;
    return ThingShape::Point;
}

}  // namespace tolvane3
