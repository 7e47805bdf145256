// Whole-text matching of ECMAScript regular expressions that never recurses
// per character of the text: texts come from ODX files and may be megabytes
// long, where a backtracking matcher would exhaust the stack.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace NODX220::SmidgetsImport {

class VPatternMatcher {
public:
    // Throws std::regex_error for a pattern the standard library rejects.
    explicit VPatternMatcher(std::wstring_view p_pattern);
    ~VPatternMatcher();
    VPatternMatcher(VPatternMatcher const&) = delete;
    VPatternMatcher& operator=(VPatternMatcher const&) = delete;

    // True when the whole text matches. Patterns outside the supported
    // subset (back references, look-arounds, word boundaries) are matched by
    // the standard library, and only for texts short enough for it; a longer
    // text throws std::length_error.
    bool MatchesWhole(std::wstring_view p_text) const;

    // Texts up to this length may go to the standard library's matcher.
    static constexpr std::size_t kLongestTextForLibrary = 2000;

private:
    struct VProgram;
    std::unique_ptr<VProgram> mpProgram;
};

}  // namespace NODX220::SmidgetsImport
