#include <gtest/gtest.h>

#include <string>

#include "core/mission/text_encoding.h"

using namespace tolvane3;

namespace {

TEST(TextEncoding, TellsTheEncodingFromTheBytes) {
    struct Case {
        std::string bytes;
        TextEncoding encoding;
    };
    for (const Case& c :
         {Case{"", TextEncoding::Ascii}, Case{"init=\"x\";\r\n", TextEncoding::Ascii},
          Case{"Sp\xC3\xA4her", TextEncoding::Utf8}, Case{"\xEF\xBB\xBFx", TextEncoding::Utf8WithBom},
          Case{"Sp\xE4her", TextEncoding::Windows1252}, Case{"\xC3\xA4 und dann \xE4", TextEncoding::Windows1252},
          Case{"\xC0\xAF", TextEncoding::Windows1252},          // an overlong slash
          Case{"\xED\xA0\x80", TextEncoding::Windows1252},      // a surrogate
          Case{"\xF4\x90\x80\x80", TextEncoding::Windows1252},  // above U+10FFFF
          Case{"abcdefgh\xF0\x9F\x8E\xA5", TextEncoding::Utf8}, Case{"\xC3", TextEncoding::Windows1252}}) {
        EXPECT_EQ(DetectEncoding(c.bytes), c.encoding) << c.bytes;
    }
}

TEST(TextEncoding, EveryWindows1252ByteGoesThereAndBack) {
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = DecodeText(all, TextEncoding::Windows1252);
    EXPECT_EQ(DetectEncoding(utf8), TextEncoding::Utf8);
    EXPECT_NE(utf8.find("‚ƒ„…†‡ˆ‰Š‹Œ"), std::string::npos);
    EXPECT_NE(utf8.find("ÄÅÆ"), std::string::npos);
    const EncodedText back = EncodeText(utf8, TextEncoding::Windows1252);
    EXPECT_EQ(back.refused, "");
    EXPECT_EQ(back.bytes, all);
}

TEST(TextEncoding, NamesTheFirstCharacterItCannotWrite) {
    struct Case {
        const char* text;
        TextEncoding encoding;
        const char* refused;
    };
    for (const Case& c : {Case{"Müller", TextEncoding::Ascii, "ü"}, Case{"Łódź", TextEncoding::Windows1252, "Ł"},
                          Case{"a€b🎥", TextEncoding::Windows1252, "🎥"}, Case{"a€b🎥", TextEncoding::Utf8, ""},
                          Case{"ok", TextEncoding::Ascii, ""}}) {
        const EncodedText encoded = EncodeText(c.text, c.encoding);
        EXPECT_EQ(encoded.refused, c.refused) << c.text;
        EXPECT_EQ(encoded.bytes.empty(), *c.refused != '\0') << c.text;
    }
}

}  // namespace
