// UTF-8 and wide texts. Wide texts hold UTF-32 where wchar_t has 32 bits and
// UTF-16 where it has 16; invalid input becomes U+FFFD.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace NODX220 {

std::wstring Utf8ToWide(std::string_view p_text);
// The length of the valid multi-byte UTF-8 sequence at p_pAt (2 to 4) with
// its code point in p_cp, or 0 when the bytes there are none (the text then
// reads U+FFFD for the first byte, or for the rest of the text when its end
// cuts the sequence off).
std::size_t DecodeUtf8Sequence(const unsigned char* p_pAt, const unsigned char* p_pEnd, std::uint32_t& p_cp);
void AppendUtf8ToWide(std::string_view p_text, std::wstring& p_out);
std::string WideToUtf8(std::wstring_view p_text);

}  // namespace NODX220
