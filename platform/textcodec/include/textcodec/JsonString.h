// JSON string literals of UTF-8 text, for the import document's JSON and
// the host's report around it.
#pragma once

#include <string>
#include <string_view>

namespace NTextCodec {

// Appends the literal, quotes included: the quote, the backslash and the
// control characters escaped (in their short forms where JSON has one),
// everything else as it stands.
inline void AppendJsonString(std::string& p_out, std::string_view p_utf8)
{
    static constexpr char kHex[] = "0123456789abcdef";
    p_out.push_back('"');
    for (const char c : p_utf8) {
        switch (c) {
        case '"':
            p_out += "\\\"";
            break;
        case '\\':
            p_out += "\\\\";
            break;
        case '\b':
            p_out += "\\b";
            break;
        case '\f':
            p_out += "\\f";
            break;
        case '\n':
            p_out += "\\n";
            break;
        case '\r':
            p_out += "\\r";
            break;
        case '\t':
            p_out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                p_out += "\\u00";
                p_out.push_back(kHex[(c >> 4) & 0xF]);
                p_out.push_back(kHex[c & 0xF]);
            } else {
                p_out.push_back(c);
            }
        }
    }
    p_out.push_back('"');
}

}  // namespace NTextCodec
