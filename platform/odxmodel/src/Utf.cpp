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
            p_cp -= 0x10000;
            p_out.push_back(static_cast<wchar_t>(0xD800 + (p_cp >> 10)));
            p_out.push_back(static_cast<wchar_t>(0xDC00 + (p_cp & 0x3FF)));
        } else {
            p_out.push_back(static_cast<wchar_t>(p_cp));
        }
    }
}

}  // namespace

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
        const unsigned char c = *p;
        if (c < 0x80) {
            p_out.push_back(static_cast<wchar_t>(c));
            ++p;
            continue;
        }
        int extra = 0;
        std::uint32_t cp = 0;
        std::uint32_t minimum = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
            minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
            minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
            minimum = 0x10000;
        } else {
            AppendCodePoint(0xFFFD, p_out);
            ++p;
            continue;
        }
        if (pEnd - p <= extra) {
            AppendCodePoint(0xFFFD, p_out);
            break;
        }
        bool valid = true;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        if (!valid || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            AppendCodePoint(0xFFFD, p_out);
            ++p;
            continue;
        }
        AppendCodePoint(cp, p_out);
        p += extra + 1;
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
                    ++i;
                }
            }
        }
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
