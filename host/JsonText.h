// The few pieces of JSON text the host writes around the import document.
#pragma once

#include <string>
#include <string_view>

#include "textcodec/JsonString.h"

namespace OdxImportHost {

// A JSON string literal, quotes included, of UTF-8 text.
inline std::string JsonString(std::string_view p_text)
{
    std::string out;
    NTextCodec::AppendJsonString(out, p_text);
    return out;
}

}  // namespace OdxImportHost
