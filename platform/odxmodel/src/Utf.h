// UTF-8 and wide texts. Wide texts hold UTF-32 where wchar_t has 32 bits and
// UTF-16 where it has 16; invalid input becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace NODX220 {

std::wstring Utf8ToWide(std::string_view p_text);
void AppendUtf8ToWide(std::string_view p_text, std::wstring& p_out);
std::string WideToUtf8(std::wstring_view p_text);

}  // namespace NODX220
