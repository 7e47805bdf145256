// JSON string literals of UTF-8 and wide text, for the import document's
// JSON and the host's report around it.
#pragma once

#include <string>
#include <string_view>

#include "textcodec/Utf8.h"

namespace NTextCodec {

// True for the characters a JSON string cannot hold as they stand.
constexpr bool NeedsJsonEscape(char32_t p_c)
{
    return p_c < 0x20 || p_c == '"' || p_c == '\\';
}

// Appends the escape of one such character: its short form where JSON has
// one, else \u00XX.
inline void AppendJsonEscape(std::string& p_out, char32_t p_c)
{
    static constexpr char kHex[] = "0123456789abcdef";
    switch (p_c) {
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
        p_out += "\\u00";
        p_out.push_back(kHex[(p_c >> 4) & 0xF]);
        p_out.push_back(kHex[p_c & 0xF]);
    }
}

// Appends the literal, quotes included: the quote, the backslash and the
// control characters escaped, everything else as it stands. Runs of plain
// text are copied whole.
inline void AppendJsonString(std::string& p_out, std::string_view p_utf8)
{
    p_out.push_back('"');
    const char* run = p_utf8.data();
    const char* const end = run + p_utf8.size();
    for (const char* p = run; p != end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (NeedsJsonEscape(c)) {
            p_out.append(run, p);
            AppendJsonEscape(p_out, c);
            run = p + 1;
        }
    }
    p_out.append(run, end);
    p_out.push_back('"');
}

// The same literal of a wide text, encoded to UTF-8 on the way, without a
// UTF-8 copy of the text first.
inline void AppendJsonString(std::string& p_out, std::wstring_view p_text)
{
    p_out.reserve(p_out.size() + p_text.size() + 2);
    p_out.push_back('"');
    for (std::size_t i = 0; i < p_text.size();) {
        const auto unit = static_cast<std::make_unsigned_t<wchar_t>>(p_text[i]);
        if (unit >= 0x80) {
            AppendUtf8(p_out, NextCodePoint(p_text, i));
        } else if (NeedsJsonEscape(unit)) {
            AppendJsonEscape(p_out, unit);
            ++i;
        } else {
            p_out.push_back(static_cast<char>(unit));
            ++i;
        }
    }
    p_out.push_back('"');
}

}  // namespace NTextCodec
