// The encodings a mission's text files come in, and the conversion of their
// bytes to the UTF-8 of the fields and back. Every byte of such a file keeps
// its meaning: ASCII stays ASCII in all of them, so the files can be searched
// as bytes, and only the values read or written pass through a conversion.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane3 {

enum class TextEncoding {
    Ascii,        // no byte above 127: the file does not say which of the others it is
    Utf8,         // valid UTF-8 without a byte order mark
    Utf8WithBom,  // starts with EF BB BF
    Windows1252,  // anything else: every byte is a character of the Windows code page
};

// "ASCII", "UTF-8", "UTF-8 mit BOM", "Windows-1252"
std::string_view EncodingName(TextEncoding encoding);

TextEncoding DetectEncoding(std::string_view bytes);

// The length of the byte order mark that starts the text, if any.
std::size_t ByteOrderMarkLength(TextEncoding encoding);

// Bytes of the file's encoding as UTF-8. Windows-1252's five unassigned bytes
// become the control characters of the same number, so that every byte
// string survives the way there and back.
std::string DecodeText(std::string_view bytes, TextEncoding encoding);

// UTF-8 (valid, as the fields hold it) in the file's encoding, or the first
// character that the encoding cannot hold.
struct EncodedText {
    std::string bytes;
    std::string refused;  // the character as UTF-8; empty when all went well
};
EncodedText EncodeText(std::string_view utf8, TextEncoding encoding);

}  // namespace tolvane3
