/*
 * Checks the bytes AppendJsonString adds for escapes, plain bytes and empty text; it appends, so
 * the string is cleared between calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "textcodec/JsonString.h"

namespace {

TEST(JsonString, EscapesQuoteBackslashAndControlsAndKeepsTheRest)
{
    std::string out;
    NTextCodec::AppendJsonString(out, "a\"b\\c/\n\r\t\b\f\x01\x1F \xC3\xA4\x7F");
    EXPECT_EQ(out, "\"a\\\"b\\\\c/\\n\\r\\t\\b\\f\\u0001\\u001f \xC3\xA4\x7F\"");
    out.clear();
    NTextCodec::AppendJsonString(out, "");
    EXPECT_EQ(out, "\"\"");
}

}  // namespace
