// The few pieces of JSON text the host writes around the import document.
#pragma once

#include <string>
#include <string_view>

namespace OdxImportHost {

// A JSON string literal, quotes included, of UTF-8 text.
inline std::string JsonString(std::string_view p_text)
{
    std::string out = "\"";
    for (char c : p_text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static constexpr char kHex[] = "0123456789abcdef";
                out += "\\u00";
                out += kHex[(c >> 4) & 0xF];
                out += kHex[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

}  // namespace OdxImportHost
