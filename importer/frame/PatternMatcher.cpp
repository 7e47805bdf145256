/*
 * Checks whether a whole text matches an ECMAScript regular expression, in time bounded by text
 * length times program size if the pattern stays within the supported subset. The constructor
 * first builds a library regex, which throws on an invalid pattern, and then runs a
 * recursive-descent compiler that turns the pattern into numbered instructions and a table of
 * character sets. When the compiler meets syntax outside the subset or exceeds its limits, it
 * throws an internal type and the constructor marks the program as unsupported. Matching then
 * either simulates the instructions or, for an unsupported pattern, calls the library on texts up
 * to a length limit.
 */
#include "frame/PatternMatcher.h"

#include <regex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace NODX220::SmidgetsImport {

namespace {

// A set of characters: ranges, possibly negated.
struct VCharSet {
    std::vector<std::pair<wchar_t, wchar_t>> ranges;
    bool negated = false;

    // The comparison with negated acts as an exclusive or, so a negated set without ranges
    // contains every character and a plain one without ranges contains none.
    bool Contains(wchar_t p_char) const
    {
        bool inside = false;
        for (auto const& [low, high] : ranges) {
            if (p_char >= low && p_char <= high) {
                inside = true;
                break;
            }
        }
        return inside != negated;
    }
};

enum class VOp { Char, Split, Jump, AtBegin, AtEnd, Match };

// Targets are indexes into the program and hold -1 until the following fragment is known. Char
// also uses y, for the instruction to go to after its character.
struct VInstruction {
    VOp op;
    int x = 0;  // Char: set index; Split/Jump: target
    int y = 0;  // Split: second target
};

// The pattern uses something this matcher does not implement.
struct VUnsupported {};

// Parses the supported subset of ECMAScript syntax straight into a program of
// a Thompson automaton. Nesting recursion follows the pattern, never the text.
class VCompiler {
public:
    explicit VCompiler(std::wstring_view p_pattern) : mPattern(p_pattern) {}

    // Start must be read after this call, and the program is moved out, so one compiler serves one
    // call. For a|b the code is 0 Jump 1, 1 Char a, 2 Jump 3, 3 Char b, 4 Split 0 2, 5 Match, 6
    // Jump 4, where both Char exits lead to 5 and the start is 6.
    void Compile(std::vector<VInstruction>& p_code, std::vector<VCharSet>& p_sets)
    {
        Fragment whole = ParseAlternation();
        if (mPos != mPattern.size()) {
            throw VUnsupported{};
        }
        mCode.push_back({VOp::Match});
        Patch(whole, static_cast<int>(mCode.size()) - 1);
        // Start at the fragment's entry.
        mCode.push_back({VOp::Jump, whole.start});
        mStart = static_cast<int>(mCode.size()) - 1;
        p_code = std::move(mCode);
        p_sets = std::move(mSets);
    }

    int Start() const { return mStart; }

private:
    // A piece of program with one entry and a list of dangling exits
    // (instruction index, which slot: 0 = x, 1 = y).
    struct Fragment {
        int start;
        std::vector<std::pair<int, int>> exits;
    };

    static constexpr int kMaxRepeat = 1000;
    // Repeats are expanded into copies, so nested ones multiply: (a{1000}){1000} asks for a
    // million copies of a and is rejected here instead of filling memory.
    static constexpr std::size_t kMaxProgramSize = 100000;

    bool AtEnd() const { return mPos >= mPattern.size(); }
    // Does no bounds check; callers test AtEnd first or know that a character remains.
    wchar_t Peek() const { return mPattern[mPos]; }

    int Emit(VInstruction p_instruction)
    {
        if (mCode.size() >= kMaxProgramSize) {
            throw VUnsupported{};
        }
        mCode.push_back(p_instruction);
        return static_cast<int>(mCode.size()) - 1;
    }

    // Fills each open slot of the fragment with the target. The exits list itself stays as it was,
    // so the caller must replace it before patching the result again, or the same slots would be
    // overwritten.
    void Patch(Fragment const& p_fragment, int p_target)
    {
        for (auto const& [index, slot] : p_fragment.exits) {
            (slot == 0 ? mCode[index].x : mCode[index].y) = p_target;
        }
    }

    // A lone Jump gives callers an entry and an exit before any atom exists, so an empty branch,
    // as in a|, and a repeat of zero times still form a valid fragment.
    Fragment Empty()
    {
        int jump = Emit({VOp::Jump, -1});
        return {jump, {{jump, 0}}};
    }

    // Branches chain to the left: a|b|c becomes a Split between c and an earlier Split of a and b.
    // The exits of both sides are joined, so what follows is patched once for all branches.
    Fragment ParseAlternation()
    {
        Fragment left = ParseSequence();
        while (!AtEnd() && Peek() == L'|') {
            ++mPos;
            Fragment right = ParseSequence();
            int split = Emit({VOp::Split, left.start, right.start});
            Fragment both{split, left.exits};
            both.exits.insert(both.exits.end(), right.exits.begin(), right.exits.end());
            left = std::move(both);
        }
        return left;
    }

    Fragment ParseSequence()
    {
        Fragment sequence = Empty();
        while (!AtEnd() && Peek() != L'|' && Peek() != L')') {
            Fragment next = ParseRepeat();
            Patch(sequence, next.start);
            sequence.exits = std::move(next.exits);
        }
        return sequence;
    }

    Fragment ParseRepeat()
    {
        std::size_t atomBegin = mPos;
        Fragment atom = ParseAtom();
        if (AtEnd()) {
            return atom;
        }
        int min = 1;
        int max = 1;
        wchar_t c = Peek();
        if (c == L'*') {
            min = 0, max = -1;
        } else if (c == L'+') {
            min = 1, max = -1;
        } else if (c == L'?') {
            min = 0, max = 1;
        } else if (c == L'{') {
            if (!ParseBraces(min, max)) {
                return atom;
            }
        } else {
            return atom;
        }
        if (c != L'{') {
            ++mPos;
        }
        // The atom's text ends before the quantifier. mBraceBegin must be read here, before
        // Repeat, because recompiling an atom that has braces inside overwrites it.
        std::size_t atomEnd = c == L'{' ? mBraceBegin : mPos - 1;
        if (!AtEnd() && Peek() == L'?') {
            ++mPos;  // lazy or greedy: the same for a whole-text match
        }
        return Repeat(atom, atomBegin, atomEnd, min, max);
    }

    // {n}, {n,} or {n,m}; false (and nothing consumed) when it is a literal brace.
    bool ParseBraces(int& p_min, int& p_max)
    {
        std::size_t pos = mPos + 1;
        auto number = [&](int& p_out) {
            std::size_t begin = pos;
            long value = 0;
            while (pos < mPattern.size() && mPattern[pos] >= L'0' && mPattern[pos] <= L'9') {
                value = value * 10 + (mPattern[pos] - L'0');
                if (value > kMaxRepeat) {
                    throw VUnsupported{};
                }
                ++pos;
            }
            p_out = static_cast<int>(value);
            return pos > begin;
        };
        if (!number(p_min)) {
            return false;
        }
        // {3} gives 3 and 3, {3,} gives 3 and -1 for no upper limit, {3,5} gives 3 and 5.
        p_max = p_min;
        if (pos < mPattern.size() && mPattern[pos] == L',') {
            ++pos;
            if (!number(p_max)) {
                p_max = -1;
            }
        }
        if (pos >= mPattern.size() || mPattern[pos] != L'}') {
            return false;
        }
        mBraceBegin = mPos;
        mPos = pos + 1;
        return true;
    }

    // Copies of the atom are compiled anew from its text.
    Fragment Recompile(std::size_t p_begin, std::size_t p_end)
    {
        // Copies need instructions of their own: targets are absolute indexes, and patching one
        // copy's exits must not redirect another's. The parse position is set back to the atom and
        // restored afterwards, so the outer parse continues behind the quantifier.
        std::size_t saved = mPos;
        mPos = p_begin;
        Fragment copy = ParseAtom();
        if (mPos != p_end) {
            throw VUnsupported{};
        }
        mPos = saved;
        return copy;
    }

    // Chains p_min mandatory copies, then adds either a loop or p_max - p_min optional copies. For
    // a{2,4} the first two copies follow each other, and each of the next two sits behind a Split
    // whose second slot skips it, giving two to four a's. The copy already parsed is used first,
    // so the atom is recompiled just for further ones.
    Fragment Repeat(Fragment p_atom, std::size_t p_begin, std::size_t p_end, int p_min, int p_max)
    {
        if (p_max != -1 && p_max < p_min) {
            throw VUnsupported{};
        }
        Fragment result = Empty();
        bool first = true;
        auto nextCopy = [&]() {
            if (first) {
                first = false;
                return p_atom;
            }
            return Recompile(p_begin, p_end);
        };
        for (int i = 0; i < p_min; ++i) {
            Fragment copy = nextCopy();
            Patch(result, copy.start);
            result.exits = std::move(copy.exits);
        }
        // The loop body returns to the Split, which either enters the body again or leaves through
        // y. With a+ this makes one mandatory copy and a second one for the loop.
        if (p_max == -1) {
            Fragment body = nextCopy();
            int split = Emit({VOp::Split, body.start, -1});
            Patch(body, split);
            Patch(result, split);
            result.exits = {{split, 1}};
        } else {
            for (int i = p_min; i < p_max; ++i) {
                Fragment body = nextCopy();
                int split = Emit({VOp::Split, body.start, -1});
                Patch(result, split);
                result.exits = std::move(body.exits);
                result.exits.push_back({split, 1});
            }
        }
        return result;
    }

    Fragment CharFragment(VCharSet p_set)
    {
        mSets.push_back(std::move(p_set));
        int index = Emit({VOp::Char, static_cast<int>(mSets.size()) - 1, -1});
        // The Char instruction's successor is its y slot.
        return {index, {{index, 1}}};
    }

    Fragment ParseAtom()
    {
        wchar_t c = Peek();
        switch (c) {
        case L'(': {
            ++mPos;
            if (!AtEnd() && Peek() == L'?') {
                if (mPos + 1 < mPattern.size() && mPattern[mPos + 1] == L':') {
                    mPos += 2;
                } else {
                    throw VUnsupported{};  // look-ahead
                }
            }
            Fragment inner = ParseAlternation();
            if (AtEnd() || Peek() != L')') {
                throw VUnsupported{};
            }
            ++mPos;
            return inner;
        }
        case L'^': {
            ++mPos;
            int at = Emit({VOp::AtBegin, -1});
            return {at, {{at, 0}}};
        }
        case L'$': {
            ++mPos;
            int at = Emit({VOp::AtEnd, -1});
            return {at, {{at, 0}}};
        }
        case L'.': {
            ++mPos;
            VCharSet lineTerminators{{{L'\n', L'\n'}, {L'\r', L'\r'}, {0x2028, 0x2029}}, true};
            return CharFragment(lineTerminators);
        }
        case L'[':
            return CharFragment(ParseClass());
        case L'\\':
            return CharFragment(ParseEscape(false));
        case L'*':
        case L'+':
        case L'?':
        case L')':
            throw VUnsupported{};
        default:
            ++mPos;
            return CharFragment(VCharSet{{{c, c}}, false});
        }
    }

    // An immediate ] closes the class, so [] contains nothing and [^] everything. A hyphen forms a
    // range if it stands between two single characters; right before ] or after a set such as \d
    // it is an ordinary character.
    VCharSet ParseClass()
    {
        ++mPos;  // '['
        VCharSet set;
        if (!AtEnd() && Peek() == L'^') {
            set.negated = true;
            ++mPos;
        }
        while (!AtEnd() && Peek() != L']') {
            VCharSet low = ParseClassAtom();
            if (IsSingle(low) && mPos + 1 < mPattern.size() && Peek() == L'-' && mPattern[mPos + 1] != L']') {
                ++mPos;
                VCharSet high = ParseClassAtom();
                if (!IsSingle(high) || high.ranges[0].first < low.ranges[0].first) {
                    throw VUnsupported{};
                }
                set.ranges.push_back({low.ranges[0].first, high.ranges[0].first});
                continue;
            }
            // One negated flag covers all ranges of the class, so a complement cannot be merged
            // with other ranges.
            if (low.negated) {
                throw VUnsupported{};  // \D, \W, \S inside a class
            }
            set.ranges.insert(set.ranges.end(), low.ranges.begin(), low.ranges.end());
        }
        if (AtEnd()) {
            throw VUnsupported{};
        }
        ++mPos;  // ']'
        return set;
    }

    VCharSet ParseClassAtom()
    {
        if (Peek() == L'\\') {
            return ParseEscape(true);
        }
        wchar_t c = mPattern[mPos++];
        return VCharSet{{{c, c}}, false};
    }

    static bool IsSingle(VCharSet const& p_set)
    {
        return !p_set.negated && p_set.ranges.size() == 1 && p_set.ranges[0].first == p_set.ranges[0].second;
    }

    // One escape; leaves mPos after it.
    VCharSet ParseEscape(bool p_inClass)
    {
        ++mPos;  // '\'
        if (AtEnd()) {
            throw VUnsupported{};
        }
        wchar_t c = mPattern[mPos++];
        VCharSet digits{{{L'0', L'9'}}, false};
        VCharSet word{{{L'0', L'9'}, {L'A', L'Z'}, {L'_', L'_'}, {L'a', L'z'}}, false};
        VCharSet space{{{L'\t', L'\r'}, {L' ', L' '}, {0xA0, 0xA0}, {0x1680, 0x1680}, {0x2000, 0x200A},
                        {0x2028, 0x2029}, {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000}, {0xFEFF, 0xFEFF}},
                       false};
        auto single = [](wchar_t p_char) { return VCharSet{{{p_char, p_char}}, false}; };
        switch (c) {
        case L'd': return digits;
        case L'D': digits.negated = true; return digits;
        case L'w': return word;
        case L'W': word.negated = true; return word;
        case L's': return space;
        case L'S': space.negated = true; return space;
        case L't': return single(L'\t');
        case L'n': return single(L'\n');
        case L'r': return single(L'\r');
        case L'f': return single(L'\f');
        case L'v': return single(L'\v');
        case L'0': return single(L'\0');
        case L'b':
            if (p_inClass) {
                return single(L'\b');
            }
            throw VUnsupported{};
        case L'x': return single(HexDigits(2));
        case L'u': return single(HexDigits(4));
        default:
            if ((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z')) {
                throw VUnsupported{};  // back references, \B, \c and the like
            }
            return single(c);
        }
    }

    // Requires exactly p_count digits and throws otherwise. For \x41 value goes 0, 4, 4 * 16 + 1 =
    // 65, the letter A; four digits reach at most 0xFFFF.
    wchar_t HexDigits(int p_count)
    {
        unsigned value = 0;
        for (int i = 0; i < p_count; ++i) {
            if (AtEnd()) {
                throw VUnsupported{};
            }
            wchar_t c = mPattern[mPos++];
            int digit = c >= L'0' && c <= L'9'   ? c - L'0'
                        : c >= L'a' && c <= L'f' ? c - L'a' + 10
                        : c >= L'A' && c <= L'F' ? c - L'A' + 10
                                                 : -1;
            if (digit < 0) {
                throw VUnsupported{};
            }
            value = value * 16 + static_cast<unsigned>(digit);
        }
        return static_cast<wchar_t>(value);
    }

    std::wstring_view mPattern;
    std::size_t mPos = 0;
    std::size_t mBraceBegin = 0;
    std::vector<VInstruction> mCode;
    std::vector<VCharSet> mSets;
    int mStart = 0;
};

}  // namespace

// The members code, sets and start are usable just when supported is true; library is built in
// either case and does the matching when it is false.
struct VPatternMatcher::VProgram {
    std::wregex library;
    bool supported = false;
    std::vector<VInstruction> code;
    std::vector<VCharSet> sets;
    int start = 0;
};

VPatternMatcher::VPatternMatcher(std::wstring_view p_pattern) : mpProgram(std::make_unique<VProgram>())
{
    // The standard library decides what a valid pattern is, and words its errors.
    mpProgram->library = std::wregex(p_pattern.begin(), p_pattern.end(), std::regex_constants::ECMAScript);
    // Compiled second, so that an invalid pattern has already left the constructor with the
    // library's exception. Compile hands over its vectors after parsing succeeds, so a failure
    // leaves code and sets empty.
    try {
        VCompiler compiler(p_pattern);
        compiler.Compile(mpProgram->code, mpProgram->sets);
        mpProgram->start = compiler.Start();
        mpProgram->supported = true;
    } catch (VUnsupported const&) {
        mpProgram->supported = false;
    }
}

VPatternMatcher::~VPatternMatcher() = default;

bool VPatternMatcher::MatchesWhole(std::wstring_view p_text) const
{
    if (!mpProgram->supported) {
        if (p_text.size() > kLongestTextForLibrary) {
            throw std::length_error("text too long for this pattern");
        }
        return std::regex_match(p_text.begin(), p_text.end(), mpProgram->library);
    }

    // Thompson simulation: the set of live threads advances one character at
    // a time; work is text length times program size.
    std::vector<VInstruction> const& code = mpProgram->code;
    // Position at which each instruction was last added. Positions differ from step to step, so
    // one table serves both lists without clearing; the initial value is above any position.
    std::vector<std::size_t> seen(code.size(), static_cast<std::size_t>(-1));
    std::vector<int> current;
    std::vector<int> next;
    std::vector<int> stack;
    std::size_t const length = p_text.size();

    // Adds the thread at p_pc and everything reachable from it without
    // consuming a character.
    auto addThread = [&](std::vector<int>& p_list, int p_pc, std::size_t p_position) {
        stack.push_back(p_pc);
        while (!stack.empty()) {
            int pc = stack.back();
            stack.pop_back();
            // Skipping instructions already seen at this position ends loops that consume nothing,
            // as in (a*)*, and keeps each list free of duplicates.
            if (pc < 0 || seen[pc] == p_position) {
                continue;
            }
            seen[pc] = p_position;
            VInstruction const& instruction = code[pc];
            switch (instruction.op) {
            case VOp::Jump: stack.push_back(instruction.x); break;
            case VOp::Split:
                stack.push_back(instruction.y);
                stack.push_back(instruction.x);
                break;
            case VOp::AtBegin:
                if (p_position == 0) {
                    stack.push_back(instruction.x);
                }
                break;
            case VOp::AtEnd:
                if (p_position == length) {
                    stack.push_back(instruction.x);
                }
                break;
            case VOp::Char:
            case VOp::Match: p_list.push_back(pc); break;
            }
        }
    };

    addThread(current, mpProgram->start, 0);
    for (std::size_t position = 0; position < length && !current.empty(); ++position) {
        next.clear();
        for (int pc : current) {
            VInstruction const& instruction = code[pc];
            if (instruction.op == VOp::Char && mpProgram->sets[instruction.x].Contains(p_text[position])) {
                // Position + 1 is where the thread stands after the character, so $ holds once the
                // last one is consumed.
                addThread(next, instruction.y, position + 1);
            }
        }
        std::swap(current, next);
        if (current.empty()) {
            return false;
        }
    }
    // Reached with the text used up or with no threads from the start. A Match reached earlier
    // does not count: pattern a on text ab has Match after the a, finds no Char for the b and
    // returns false above.
    for (int pc : current) {
        if (code[pc].op == VOp::Match) {
            return true;
        }
    }
    return false;
}

}  // namespace NODX220::SmidgetsImport
