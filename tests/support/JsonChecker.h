// A strict check that a text is exactly one JSON value (RFC 8259), for tests
// of JSON output. It tells where the first fault is.
#pragma once

#include <cstddef>
#include <string>
#include <cctype>
#include <string_view>

namespace OdxTestSupport {

// A recursive descent parser that keeps no values. mPos is the single read position and only moves
// forward, except where Number steps back to report its start. Value chooses a parser by the next
// character, and Container calls Value again for each element. A false result is passed straight
// up, so parsing stops at the first failure and mError holds its message.
class VJsonChecker {
public:
    // Empty when the text is valid; otherwise the offset and what is wrong.
    static std::string Check(std::string_view p_text)
    {
        VJsonChecker checker(p_text);
        checker.Blank();
        if (!checker.Value(0)) {
            return checker.mError;
        }
        checker.Blank();
        // One value must use up the whole text: "1 2" is refused here with offset 2.
        if (checker.mPos != p_text.size()) {
            return "text after the value at " + std::to_string(checker.mPos);
        }
        return "";
    }

private:
    explicit VJsonChecker(std::string_view p_text) : mText(p_text) {}

    bool Fail(char const* p_what)
    {
        mError = std::string(p_what) + " at " + std::to_string(mPos);
        return false;
    }

    bool AtEnd() const { return mPos >= mText.size(); }
    // The zero returned at the end matches no character the parsers look for, so they can peek
    // without a bounds check and cut-off text falls into their failure branches.
    char Peek() const { return AtEnd() ? '\0' : mText[mPos]; }

    void Blank()
    {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\n' || Peek() == '\r' || Peek() == '\t')) {
            ++mPos;
        }
    }

    bool Literal(std::string_view p_word)
    {
        if (mText.substr(mPos, p_word.size()) != p_word) {
            return Fail("bad literal");
        }
        mPos += p_word.size();
        return true;
    }

    bool Value(int p_depth)
    {
        // Limits the recursion and so the stack use. The outermost value has depth 0, so 201
        // nested arrays pass if the innermost is empty, while a value inside that one would have
        // depth 201 and fails.
        if (p_depth > 200) {
            return Fail("nesting too deep");
        }
        switch (Peek()) {
        case '{': return Container('}', p_depth, true);
        case '[': return Container(']', p_depth, false);
        case '"': return String();
        case 't': return Literal("true");
        case 'f': return Literal("false");
        case 'n': return Literal("null");
        // Anything that starts no other kind of value lands here, including the end of the text,
        // and Number then reports "expected a value".
        default: return Number();
        }
    }

    // Expects mPos on the opening bracket. Objects and arrays share the loop; p_object adds the
    // name and colon before each value.
    bool Container(char p_close, int p_depth, bool p_object)
    {
        ++mPos;
        Blank();
        // The empty container is accepted only here, before the loop. After a comma another
        // element is required, so "[1,]" fails with "expected a value at 3".
        if (Peek() == p_close) {
            ++mPos;
            return true;
        }
        while (true) {
            Blank();
            if (p_object) {
                // String needs mPos on the opening quote, hence the check first. Its own message
                // is replaced by this one when a name is malformed.
                if (Peek() != '"' || !String()) {
                    return Fail("expected a member name");
                }
                Blank();
                if (Peek() != ':') {
                    return Fail("expected ':'");
                }
                ++mPos;
                Blank();
            }
            if (!Value(p_depth + 1)) {
                return false;
            }
            Blank();
            if (Peek() == ',') {
                ++mPos;
                continue;
            }
            if (Peek() == p_close) {
                ++mPos;
                return true;
            }
            return Fail("expected ',' or the closing bracket");
        }
    }

    bool String()
    {
        ++mPos;
        while (!AtEnd()) {
            // Unsigned, so that bytes from 0x80 up do not compare as negative and get taken for
            // control characters. They are accepted as they are, without checking the UTF-8.
            auto c = static_cast<unsigned char>(mText[mPos++]);
            if (c == '"') {
                return true;
            }
            if (c < 0x20) {
                return Fail("control character in a string");
            }
            if (c == '\\') {
                char e = Peek();
                ++mPos;
                if (e == 'u') {
                    // Text that ends inside the four digits fails too, because Peek then gives
                    // zero, which is no hex digit.
                    for (int i = 0; i < 4; ++i, ++mPos) {
                        if (!std::isxdigit(static_cast<unsigned char>(Peek()))) {
                            return Fail("bad \\u escape");
                        }
                    }
                } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
                    return Fail("bad escape");
                }
            }
        }
        return Fail("unterminated string");
    }

    bool Number()
    {
        std::size_t start = mPos;
        if (Peek() == '-') {
            ++mPos;
        }
        auto digits = [&]() {
            std::size_t from = mPos;
            while (std::isdigit(static_cast<unsigned char>(Peek()))) {
                ++mPos;
            }
            return mPos > from;
        };
        // A leading zero stands alone: for "01" the number ends after the 0, and Check then
        // reports text after the value at 1.
        if (Peek() == '0') {
            ++mPos;
        } else if (!digits()) {
            // Goes back over a minus sign so that the offset names the start of the value: a lone
            // "-" is reported at 0.
            mPos = start;
            return Fail("expected a value");
        }
        if (Peek() == '.') {
            ++mPos;
            if (!digits()) {
                return Fail("bad fraction");
            }
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++mPos;
            if (Peek() == '+' || Peek() == '-') {
                ++mPos;
            }
            if (!digits()) {
                return Fail("bad exponent");
            }
        }
        return true;
    }

    std::string_view mText;
    std::size_t mPos = 0;
    std::string mError;
};

}  // namespace OdxTestSupport
