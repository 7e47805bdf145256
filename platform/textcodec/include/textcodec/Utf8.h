// UTF-8 and wide texts, for file contents, command lines, terminal output
// and JSON. Independent of the process locale. Wide texts hold UTF-32 where
// their code unit has 32 bits and UTF-16 where it has 16 (wchar_t of
// Windows); the conversions take the unit type as a parameter so that both
// forms are one code. Whatever is no character becomes U+FFFD: a malformed
// UTF-8 sequence (each offending byte, or the rest of the text where its end
// cuts a sequence off), a lone surrogate, a code point beyond U+10FFFF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace NTextCodec {

inline constexpr char32_t kReplacement = 0xFFFD;

// A code point that text can hold: no surrogate, nothing beyond U+10FFFF.
constexpr bool IsCharacter(char32_t p_cp)
{
    return p_cp <= 0x10FFFF && (p_cp < 0xD800 || p_cp > 0xDFFF);
}

// Appends the UTF-8 form of one code point (U+FFFD for no character).
inline void AppendUtf8(std::string& p_out, char32_t p_cp)
{
    if (!IsCharacter(p_cp)) {
        p_cp = kReplacement;
    }
    if (p_cp < 0x80) {
        p_out.push_back(static_cast<char>(p_cp));
    } else if (p_cp < 0x800) {
        p_out.push_back(static_cast<char>(0xC0 | (p_cp >> 6)));
        p_out.push_back(static_cast<char>(0x80 | (p_cp & 0x3F)));
    } else if (p_cp < 0x10000) {
        p_out.push_back(static_cast<char>(0xE0 | (p_cp >> 12)));
        p_out.push_back(static_cast<char>(0x80 | ((p_cp >> 6) & 0x3F)));
        p_out.push_back(static_cast<char>(0x80 | (p_cp & 0x3F)));
    } else {
        p_out.push_back(static_cast<char>(0xF0 | (p_cp >> 18)));
        p_out.push_back(static_cast<char>(0x80 | ((p_cp >> 12) & 0x3F)));
        p_out.push_back(static_cast<char>(0x80 | ((p_cp >> 6) & 0x3F)));
        p_out.push_back(static_cast<char>(0x80 | (p_cp & 0x3F)));
    }
}

// The number of bytes a UTF-8 lead byte announces (2 to 4), or 0.
constexpr std::size_t AnnouncedLength(unsigned char p_lead)
{
    return (p_lead & 0xE0) == 0xC0 ? 2 : (p_lead & 0xF0) == 0xE0 ? 3 : (p_lead & 0xF8) == 0xF0 ? 4 : 0;
}

// The length of the valid multi-byte UTF-8 sequence at p_pAt (2 to 4) with
// its code point in p_cp, or 0 when the bytes there are none (overlong
// forms and encoded surrogates included).
inline std::size_t DecodeUtf8Sequence(const unsigned char* p_pAt, const unsigned char* p_pEnd, char32_t& p_cp)
{
    const std::size_t length = AnnouncedLength(*p_pAt);
    if (length == 0 || static_cast<std::size_t>(p_pEnd - p_pAt) < length) {
        return 0;
    }
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    char32_t cp = *p_pAt & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((p_pAt[i] & 0xC0) != 0x80) {
            return 0;
        }
        cp = (cp << 6) | (p_pAt[i] & 0x3F);
    }
    if (cp < kMinimum[length] || !IsCharacter(cp)) {
        return 0;
    }
    p_cp = cp;
    return length;
}

// A valid lead byte whose sequence the end of the text cuts off.
inline bool IsCutOffSequence(const unsigned char* p_pAt, const unsigned char* p_pEnd)
{
    const std::size_t length = AnnouncedLength(*p_pAt);
    return length != 0 && static_cast<std::size_t>(p_pEnd - p_pAt) < length;
}

// Appends one code point to a wide text (a surrogate pair for 16-bit units).
template <class TUnit>
void AppendCodePoint(std::basic_string<TUnit>& p_out, char32_t p_cp)
{
    if constexpr (sizeof(TUnit) >= 4) {
        p_out.push_back(static_cast<TUnit>(p_cp));
    } else {
        if (p_cp >= 0x10000) {
            p_cp -= 0x10000;
            p_out.push_back(static_cast<TUnit>(0xD800 + (p_cp >> 10)));
            p_out.push_back(static_cast<TUnit>(0xDC00 + (p_cp & 0x3FF)));
        } else {
            p_out.push_back(static_cast<TUnit>(p_cp));
        }
    }
}

// The code point at p_index of a wide text, p_index moved past it (a
// surrogate pair of 16-bit units is one); U+FFFD for no character.
template <class TUnit>
char32_t NextCodePoint(std::basic_string_view<TUnit> p_text, std::size_t& p_index)
{
    using VUnsigned = std::make_unsigned_t<TUnit>;
    char32_t cp = static_cast<VUnsigned>(p_text[p_index++]);
    if constexpr (sizeof(TUnit) < 4) {
        if (cp >= 0xD800 && cp <= 0xDBFF && p_index < p_text.size()) {
            const char32_t low = static_cast<VUnsigned>(p_text[p_index]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                ++p_index;
            }
        }
    }
    return IsCharacter(cp) ? cp : kReplacement;
}

// Appends the wide form of UTF-8 text.
template <class TUnit>
void AppendDecodedUtf8(std::basic_string<TUnit>& p_out, std::string_view p_text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(p_text.data());
    const auto* pEnd = p + p_text.size();
    // A wide text never has more units than its UTF-8 form has bytes: one
    // allocation at most.
    p_out.reserve(p_out.size() + p_text.size());
    // Fast path for the ASCII prefix, converted in blocks.
    while (p < pEnd && *p < 0x80) {
        TUnit block[64];
        std::size_t count = 0;
        while (p < pEnd && *p < 0x80 && count < 64) {
            block[count++] = static_cast<TUnit>(*p++);
        }
        p_out.append(block, count);
    }
    while (p < pEnd) {
        if (*p < 0x80) {
            p_out.push_back(static_cast<TUnit>(*p++));
            continue;
        }
        char32_t cp = 0;
        const std::size_t length = DecodeUtf8Sequence(p, pEnd, cp);
        if (length == 0) {
            AppendCodePoint(p_out, kReplacement);
            // A sequence cut off by the end of the text ends the text.
            p = IsCutOffSequence(p, pEnd) ? pEnd : p + 1;
            continue;
        }
        AppendCodePoint(p_out, cp);
        p += length;
    }
}

// Appends the UTF-8 form of a wide text.
template <class TUnit>
void AppendEncodedUtf8(std::string& p_out, std::basic_string_view<TUnit> p_text)
{
    p_out.reserve(p_out.size() + p_text.size());
    for (std::size_t i = 0; i < p_text.size();) {
        AppendUtf8(p_out, NextCodePoint(p_text, i));
    }
}

inline std::wstring FromUtf8(std::string_view p_text)
{
    std::wstring out;
    AppendDecodedUtf8(out, p_text);
    return out;
}

inline std::string ToUtf8(std::wstring_view p_text)
{
    std::string out;
    AppendEncodedUtf8(out, p_text);
    return out;
}

}  // namespace NTextCodec
