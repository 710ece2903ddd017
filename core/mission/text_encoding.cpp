#include "core/mission/text_encoding.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace tolvane3 {

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// The characters of the bytes 0x80 to 0x9F; the rest of the upper half is
// Latin-1, where byte and code point agree.
constexpr std::array<char32_t, 32> Windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The length of the UTF-8 sequence at `at`, or 0 when it is none (overlong
// forms, surrogates and code points above U+10FFFF included).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    return length;
}

char32_t DecodeUtf8(std::string_view text, std::size_t at, std::size_t length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    switch (length) {
        case 1: return byte(0);
        case 2: return (char32_t(byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
        case 3: return (char32_t(byte(0) & 0x0F) << 12) | (char32_t(byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
        default:
            return (char32_t(byte(0) & 0x07) << 18) | (char32_t(byte(1) & 0x3F) << 12) |
                   (char32_t(byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
    }
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::optional<unsigned char> Windows1252Byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < Windows1252High.size(); ++i)
        if (Windows1252High[i] == c) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

// Eight bytes at a time: most of a mission's text is ASCII.
std::size_t FirstNonAscii(std::string_view text, std::size_t from) {
    std::size_t at = from;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, 8);
        if (word & 0x8080808080808080ull) break;
    }
    for (; at < text.size(); ++at)
        if (static_cast<unsigned char>(text[at]) >= 0x80) return at;
    return std::string_view::npos;
}

}  // namespace

std::string_view EncodingName(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Ascii: return "ASCII";
        case TextEncoding::Utf8: return "UTF-8";
        case TextEncoding::Utf8WithBom: return "UTF-8 mit BOM";
        case TextEncoding::Windows1252: return "Windows-1252";
    }
    return {};
}

TextEncoding DetectEncoding(std::string_view bytes) {
    if (bytes.starts_with(Utf8Bom)) return TextEncoding::Utf8WithBom;
    std::size_t at = FirstNonAscii(bytes, 0);
    if (at == std::string_view::npos) return TextEncoding::Ascii;
    while (at != std::string_view::npos) {
        const std::size_t length = Utf8SequenceLength(bytes, at);
        if (length == 0) return TextEncoding::Windows1252;
        at = FirstNonAscii(bytes, at + length);
    }
    return TextEncoding::Utf8;
}

std::size_t ByteOrderMarkLength(TextEncoding encoding) {
    return encoding == TextEncoding::Utf8WithBom ? Utf8Bom.size() : 0;
}

std::string DecodeText(std::string_view bytes, TextEncoding encoding) {
    if (encoding != TextEncoding::Windows1252) return std::string(bytes);
    std::string text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        AppendUtf8(text, b >= 0x80 && b < 0xA0 ? Windows1252High[b - 0x80] : char32_t{b});
    }
    return text;
}

EncodedText EncodeText(std::string_view utf8, TextEncoding encoding) {
    EncodedText result;
    if (encoding == TextEncoding::Utf8 || encoding == TextEncoding::Utf8WithBom) {
        result.bytes = utf8;
        return result;
    }
    result.bytes.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        std::size_t length = Utf8SequenceLength(utf8, at);
        if (length == 0) length = 1;  // not UTF-8: refused below as it stands
        const char32_t c = DecodeUtf8(utf8, at, length);
        const std::optional<unsigned char> byte = encoding == TextEncoding::Ascii
                                                      ? (c < 0x80 ? std::optional<unsigned char>(c) : std::nullopt)
                                                      : Windows1252Byte(c);
        if (!byte || (length == 1 && c >= 0x80)) {
            result.refused = std::string(utf8.substr(at, length));
            result.bytes.clear();
            return result;
        }
        result.bytes += static_cast<char>(*byte);
        at += length;
    }
    return result;
}

}  // namespace tolvane3
