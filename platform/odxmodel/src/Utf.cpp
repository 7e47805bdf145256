/*
 * Converts text between UTF-8 and wide strings in both directions, replacing what cannot be
 * decoded or encoded with U+FFFD instead of failing. Decoding copies the leading ASCII run in
 * blocks, then goes sequence by sequence: the lead byte gives the length, the decoder validates
 * the bytes, and the code point is appended as one or two wide units. Encoding first joins
 * surrogate pairs where wchar_t is narrow, then writes one to four bytes per code point. No state
 * is kept between calls.
 */
#include "Utf.h"

#include <cstdint>

namespace NODX220 {

namespace {

void AppendCodePoint(std::uint32_t p_cp, std::wstring& p_out)
{
    if constexpr (sizeof(wchar_t) >= 4) {
        p_out.push_back(static_cast<wchar_t>(p_cp));
    } else {
        if (p_cp >= 0x10000) {
            // U+1F600 leaves 0xF600 here: the upper ten bits (0x3D) give 0xD83D, the lower ten
            // (0x200) give 0xDE00.
            p_cp -= 0x10000;
            p_out.push_back(static_cast<wchar_t>(0xD800 + (p_cp >> 10)));
            p_out.push_back(static_cast<wchar_t>(0xDC00 + (p_cp & 0x3FF)));
        } else {
            p_out.push_back(static_cast<wchar_t>(p_cp));
        }
    }
}

// The number of bytes the lead byte announces (2 to 4), or 0.
std::size_t AnnouncedLength(unsigned char p_lead)
{
    if ((p_lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((p_lead & 0xF0) == 0xE0) {
        return 3;
    }
    if ((p_lead & 0xF8) == 0xF0) {
        return 4;
    }
    // ASCII, continuation bytes (0x80 to 0xBF) and 0xF8 upwards end up here.
    return 0;
}

// A valid lead byte whose sequence the end of the text cuts off.
bool IsCutOffSequence(const unsigned char* p_pAt, const unsigned char* p_pEnd)
{
    const std::size_t length = AnnouncedLength(*p_pAt);
    return length != 0 && static_cast<std::size_t>(p_pEnd - p_pAt) < length;
}

}  // namespace

std::size_t DecodeUtf8Sequence(const unsigned char* p_pAt, const unsigned char* p_pEnd, std::uint32_t& p_cp)
{
    // Reads the lead byte before any bounds check, so p_pAt must lie before p_pEnd.
    const std::size_t length = AnnouncedLength(*p_pAt);
    if (length == 0 || static_cast<std::size_t>(p_pEnd - p_pAt) < length) {
        return 0;
    }
    // Smallest code point for each length, indexed by it. This rejects overlong forms: C0 AF
    // decodes to 0x2F, below the 0x80 that two bytes require.
    static constexpr std::uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // The shift keeps just the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3
    // and 4. E2 82 AC starts with 2 and grows to 0x82, then 0x20AC.
    std::uint32_t cp = *p_pAt & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((p_pAt[i] & 0xC0) != 0x80) {
            return 0;
        }
        cp = (cp << 6) | (p_pAt[i] & 0x3F);
    }
    if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    // Written only on success; a failed call leaves the caller's value untouched.
    p_cp = cp;
    return length;
}

void AppendUtf8ToWide(std::string_view p_text, std::wstring& p_out)
{
    const auto* p = reinterpret_cast<const unsigned char*>(p_text.data());
    const auto* pEnd = p + p_text.size();
    // A wide text never has more characters than its UTF-8 form has bytes:
    // one allocation at most.
    p_out.reserve(p_out.size() + p_text.size());
    // Fast path for the ASCII prefix, converted in blocks.
    while (p < pEnd && *p < 0x80) {
        wchar_t block[64];
        std::size_t count = 0;
        while (p < pEnd && *p < 0x80 && count < 64) {
            block[count++] = static_cast<wchar_t>(*p++);
        }
        p_out.append(block, count);
    }
    while (p < pEnd) {
        if (*p < 0x80) {
            p_out.push_back(static_cast<wchar_t>(*p++));
            continue;
        }
        std::uint32_t cp = 0;
        const std::size_t length = DecodeUtf8Sequence(p, pEnd, cp);
        // Stepping a single byte lets decoding resume at the next one: C3 41 42 gives U+FFFD, then
        // "AB".
        if (length == 0) {
            AppendCodePoint(0xFFFD, p_out);
            // A sequence cut off by the end of the text ends the text.
            p = IsCutOffSequence(p, pEnd) ? pEnd : p + 1;
            continue;
        }
        AppendCodePoint(cp, p_out);
        p += length;
    }
}

std::wstring Utf8ToWide(std::string_view p_text)
{
    std::wstring out;
    AppendUtf8ToWide(p_text, out);
    return out;
}

std::string WideToUtf8(std::wstring_view p_text)
{
    std::string out;
    out.reserve(p_text.size());
    for (std::size_t i = 0; i < p_text.size(); ++i) {
        std::uint32_t cp = static_cast<std::uint32_t>(p_text[i]);
        if constexpr (sizeof(wchar_t) < 4) {
            if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < p_text.size()) {
                const std::uint32_t low = static_cast<std::uint32_t>(p_text[i + 1]);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    // Skips the low surrogate, in addition to the loop's own step.
                    ++i;
                }
            }
        }
        // A surrogate still present here had no partner, or came from a 32-bit wchar_t, where
        // pairs are not joined.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace NODX220
