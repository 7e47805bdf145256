/*
 * Tests how a TEXTTABLE COMPU-METHOD becomes a text table data type: row texts, labels, ranges,
 * inverse values and the default text. A conversion first fills the rows with limits as written
 * and then corrects them against the coded type; one test looks at the state between these two
 * steps, the others at the result. Rows that do not fit the coded range are dropped with a warning
 * while the DOP is still converted, whereas the faults in the last test skip the whole DOP. Log
 * lines gather in the fixture, so tests that count them clear the log first where needed.
 */
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <utility>
#include <vector>

#include "CompuCreatorsFixture.h"
#include "dopconversion/TextTableCompuMethodCreator.h"

namespace NODX220::SmidgetsImport::DataObjectPropTest {
namespace {

class TextTableCompuMethodCreatorTest : public VCompuCreatorsFixture {
protected:
    // Gives indexed access to the rows, which the collection is only iterated for here. The
    // pointers refer to rows owned by p_type's collection and must not be used once that data type
    // is destroyed.
    static std::vector<ImportTamo::VTextTableRow const*> Rows(ImportTamo::VTextTableDataType const& p_type)
    {
        std::vector<ImportTamo::VTextTableRow const*> rows;
        for (ImportTamo::VTextTableRow const& row : p_type.TextTableRowCollection()) {
            rows.push_back(&row);
        }
        return rows;
    }

    // Reduces the rows to their texts, in table order, for tests that only ask which rows
    // survived.
    static std::vector<std::wstring> RowTexts(ImportTamo::VTextTableDataType const& p_type)
    {
        std::vector<std::wstring> texts;
        for (ImportTamo::VTextTableRow const* pRow : Rows(p_type)) {
            texts.push_back(pRow->GetMappedValue().GetText());
        }
        return texts;
    }

    // Fixes the physical type to a string, because Skips shows that a numeric one is refused for
    // TEXTTABLE. p_default is the content of COMPU-DEFAULT-VALUE, and empty means that there is
    // none.
    static std::string TextTable(std::string const& p_id, std::string const& p_scales, std::string const& p_coded,
                                 std::string const& p_default = "")
    {
        return Dop(p_id, CompuMethodWithDefault("TEXTTABLE", p_scales, p_default), p_coded,
                   Physical("A_UNICODE2STRING"));
    }

    // A scale for exactly one coded value, with both limits written out. The tests that need a
    // missing UPPER-LIMIT build their scale by hand.
    static std::string Point(std::string const& p_value, std::string const& p_text)
    {
        return Scale(Lower(p_value) + Upper(p_value) + ConstVt(p_text));
    }
};

TEST_F(TextTableCompuMethodCreatorTest, RowsCarryTextsLabelsRangesAndInverseValues)
{
    // The first scale carries each optional part: label, inverse value and text id. The second has
    // none of them, so its row shows what an absent part looks like.
    std::string const scales =
        Scale("<SHORT-LABEL TI=\"TI_OffLabel\">Switched off</SHORT-LABEL>" + Lower("0") + Upper("0") +
              "<COMPU-INVERSE-VALUE><V>0</V></COMPU-INVERSE-VALUE>" + ConstVt("Off", "TI_Off")) +
        Scale(Lower("1") + Upper("200") + ConstVt("On"));
    Load(Odx(TextTable("Switch", scales, StandardLength("A_UINT32", 8), Vt("Broken", "TI_Broken"))));
    auto* pType = ConvertTo<ImportTamo::VTextTableDataType>(L"Switch");
    ASSERT_NE(pType, nullptr);
    std::vector<ImportTamo::VTextTableRow const*> const rows = Rows(*pType);
    ASSERT_EQ(rows.size(), 2u);

    EXPECT_EQ(rows[0]->GetMappedValue(), ImportTamo::VText(L"Off", L"TI_Off"));
    EXPECT_EQ(rows[0]->AdditionalInfo(), ImportTamo::VText(L"Switched off", L"TI_OffLabel"));
    EXPECT_EQ(rows[0]->GetRange().GetStartValue().GetAsDouble(), 0.0);
    EXPECT_EQ(rows[0]->GetRange().GetEndValue().GetAsDouble(), 0.0);
    // The inverse value is 0, so the flag is what tells this row from one without an inverse
    // value, such as the second.
    ASSERT_TRUE(rows[0]->HasInverseValue());
    EXPECT_EQ(rows[0]->GetInverseValue().GetAsDouble(), 0.0);

    // A text without a TI equals a VText built from the text alone and has no text id; a missing
    // SHORT-LABEL leaves an empty additional info.
    EXPECT_EQ(rows[1]->GetMappedValue(), ImportTamo::VText(L"On"));
    EXPECT_FALSE(rows[1]->GetMappedValue().HasTextId());
    EXPECT_EQ(rows[1]->AdditionalInfo().GetText(), L"");
    EXPECT_EQ(rows[1]->GetRange().GetEndValue().GetAsDouble(), 200.0);
    EXPECT_FALSE(rows[1]->HasInverseValue());

    EXPECT_EQ(pType->TextTableRowCollection().DefaultValue(), ImportTamo::VText(L"Broken", L"TI_Broken"));
    // The coded properties of the 8-bit coding.
    EXPECT_EQ(pType->CodedProperties().GetAtomicBitLength(), 8u);
    // Both ranges lie within 0 to 255, so no scale gives cause for a warning.
    EXPECT_TRUE(LogTexts().empty());
}

// What Fill leaves for the correction: the limits as texts, a LOWER-LIMIT
// alone standing for exactly that value, an empty LOWER-LIMIT for no start.
TEST_F(TextTableCompuMethodCreatorTest, LowerLimitOnlyAndEmptyLowerLimit)
{
    std::string const scales = Scale(Lower("3") + ConstVt("Three")) + Scale(Lower("") + Upper("7") + ConstVt("UpTo7")) +
                               Scale(Lower("9", "OPEN") + Upper("12", "OPEN") + ConstVt("Between"));
    Load(Odx(TextTable("Limits", scales, StandardLength("A_UINT32", 8))));
    // A creator of the test's own is run through FillOnly, so the rows can be seen before the
    // correction turns their limits into numbers.
    VTextTableCompuMethodCreator creator;
    auto* pType = FillOnly<ImportTamo::VTextTableDataType>(creator, L"Limits");
    ASSERT_NE(pType, nullptr);
    std::vector<ImportTamo::VTextTableRow const*> const rows = Rows(*pType);
    ASSERT_EQ(rows.size(), 3u);

    ImportTamo::VRange const& three = rows[0]->GetRange();
    ASSERT_TRUE(three.HasStartValue());
    ASSERT_TRUE(three.HasEndValue());
    // The limit is still the text "3". The end value was not in the document and repeats the
    // LOWER-LIMIT.
    EXPECT_TRUE(three.GetStartValue().IsText());
    EXPECT_EQ(three.GetStartValue().Get(), L"3");
    EXPECT_EQ(three.GetEndValue().Get(), L"3");

    ImportTamo::VRange const& upTo7 = rows[1]->GetRange();
    // A LOWER-LIMIT that is present but empty is treated differently from a missing UPPER-LIMIT:
    // the start stays unset instead of taking over the 7.
    EXPECT_FALSE(upTo7.HasStartValue());
    ASSERT_TRUE(upTo7.HasEndValue());
    EXPECT_EQ(upTo7.GetEndValue().Get(), L"7");

    // One placeholder per row; a missing limit counts as INFINITE, not open.
    auto const& placeholders = mCompuScales.GetRanges();
    ASSERT_EQ(placeholders.size(), 3u);
    // The flags are the only trace of OPEN at this stage. The third row needs both of them for its
    // later correction from 9 and 12 to 10 and 11.
    std::vector<std::pair<bool, bool>> openFlags;
    for (auto const& pPlaceholder : placeholders) {
        openFlags.emplace_back(pPlaceholder->mbLowerOpen, pPlaceholder->mbUpperOpen);
    }
    EXPECT_EQ(openFlags, (std::vector<std::pair<bool, bool>>{{false, false}, {false, false}, {true, true}}));
    EXPECT_TRUE(mInvalids.GetRanges().empty());
    // The test releases the filled data type itself before the same DOP is converted in full. The
    // row pointers and range references taken above end with it, which is why the rows are fetched
    // again below.
    pType->Destroy();

    // After the correction the open limits are closed one step inside and
    // the missing start is the coded minimum.
    auto* pConverted = ConvertTo<ImportTamo::VTextTableDataType>(L"Limits");
    ASSERT_NE(pConverted, nullptr);
    std::vector<ImportTamo::VTextTableRow const*> const corrected = Rows(*pConverted);
    ASSERT_EQ(corrected.size(), 3u);
    // The unset start of the second row becomes 0, the lowest value of an unsigned 8-bit coding.
    EXPECT_EQ(corrected[1]->GetRange().GetStartValue().GetAsDouble(), 0.0);
    EXPECT_EQ(corrected[2]->GetRange().GetStartValue().GetAsDouble(), 10.0);
    EXPECT_EQ(corrected[2]->GetRange().GetEndValue().GetAsDouble(), 11.0);
}

// A scale beyond the coded value range is dropped with a warning; the scales
// after it and the default text stay.
TEST_F(TextTableCompuMethodCreatorTest, ScaleOutsideTheCodedRangeDropsOnlyItsRow)
{
    // For 8 unsigned bits, 300 is above the maximum of 255 and -5 is below 0. Valid points stand
    // before and after the two faulty scales, so a conversion that stopped at the first fault
    // would lose "Two".
    std::string const scales = Point("1", "One") + Scale(Lower("0") + Upper("300") + ConstVt("Wide")) +
                               Scale(Lower("-5") + ConstVt("Negative")) + Point("2", "Two");
    Load(Odx(TextTable("Narrow", scales, StandardLength("A_UINT32", 8), Vt("Two"))));
    auto* pType = ConvertTo<ImportTamo::VTextTableDataType>(L"Narrow");
    ASSERT_NE(pType, nullptr);
    EXPECT_EQ(RowTexts(*pType), (std::vector<std::wstring>{L"One", L"Two"}));
    // The default equals the text of the last row and therefore gets the suffix, which shows that
    // this comparison still takes place after rows were dropped.
    EXPECT_EQ(pType->TextTableRowCollection().DefaultValue().GetText(), L"Two (COMPU-DEFAULT-VALUE)");
    // The dropped rows must not stay behind in the document as objects without an owner.
    EXPECT_TRUE(mDoc.GetUnattachedObjects().empty());

    // One warning per dropped scale, in document order, with the limits as written. The second
    // scale has no UPPER-LIMIT, which is shown as <undef>.
    EXPECT_EQ(LogTexts(),
              (std::vector<std::wstring>{
                  L"ZAZ Adido: DOP 'Narrow' contains incorrect SCALE definition 'Wide' [0, 300]!",
                  L"ZAZ Adido: DOP 'Narrow' contains incorrect SCALE definition 'Negative' [-5, <undef>]!"}));
    // Warnings are level-1 lines.
    for (auto const& line : mLog.Lines()) {
        EXPECT_EQ(line.level, 1);
    }
}

// The same kind of fault as in the test before, but after BeSilent the warning appears in
// Warnings() and not in the log.
TEST_F(TextTableCompuMethodCreatorTest, SilentOutOfRangeWarningGoesToTheResultOnly)
{
    std::string const scales = Scale(Lower("") + Upper("256") + ConstVt("TooHigh")) + Point("0", "Zero");
    Load(Odx(TextTable("Quiet", scales, StandardLength("A_UINT32", 8))));
    BeSilent();
    auto* pType = ConvertTo<ImportTamo::VTextTableDataType>(L"Quiet");
    ASSERT_NE(pType, nullptr);
    EXPECT_EQ(RowTexts(*pType), (std::vector<std::wstring>{L"Zero"}));
    EXPECT_TRUE(mLog.Lines().empty());
    // The text lacks the prefix that the log lines have. The LOWER-LIMIT exists but is empty, so
    // nothing stands before the comma, unlike the <undef> of a missing limit.
    EXPECT_EQ(Warnings(),
              (std::vector<std::wstring>{L"DOP 'Quiet' contains incorrect SCALE definition 'TooHigh' [, 256]!"}));
}

// One scale over a given coding; fits tells whether its row must survive.
struct VBoundsCase {
    char const* name;
    std::string coded;
    std::string lower;
    std::string upper;
    bool fits;
};

// Checks the edges of the coded range from both sides. With n bits a signed coding holds -2^(n-1)
// to 2^(n-1) - 1 and an unsigned one 0 to 2^n - 1: 8 signed bits give -128 to 127, and 1 unsigned
// bit gives 0 to 1, so 2 is out. The 32-bit cases go one past the edge, to 4294967296 and
// -2147483649, values that 32-bit arithmetic could not hold.
TEST_F(TextTableCompuMethodCreatorTest, CodedBounds)
{
    std::vector<VBoundsCase> const cases = {
        {"Signed8Full", StandardLength("A_INT32", 8), "-128", "127", true},
        {"Signed8BelowMinimum", StandardLength("A_INT32", 8), "-129", "0", false},
        {"Signed8AboveMaximum", StandardLength("A_INT32", 8), "0", "128", false},
        {"Unsigned8Full", StandardLength("A_UINT32", 8), "0", "255", true},
        {"Unsigned8Negative", StandardLength("A_UINT32", 8), "-1", "5", false},
        {"Unsigned32Full", StandardLength("A_UINT32", 32), "0", "4294967295", true},
        {"Unsigned32AboveMaximum", StandardLength("A_UINT32", 32), "0", "4294967296", false},
        {"Signed32Full", StandardLength("A_INT32", 32), "-2147483648", "2147483647", true},
        {"Signed32BelowMinimum", StandardLength("A_INT32", 32), "-2147483649", "0", false},
        {"Unsigned1Bit", StandardLength("A_UINT32", 1), "0", "2", false},
    };
    std::string dops;
    for (VBoundsCase const& c : cases) {
        dops += TextTable(c.name, Scale(Lower(c.lower) + Upper(c.upper) + ConstVt("Row")), c.coded);
    }
    Load(Odx(dops));
    for (VBoundsCase const& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the lines of the previous case, since the count below must be that of this
        // conversion alone.
        mLog.Clear();
        auto* pType = ConvertTo<ImportTamo::VTextTableDataType>(Wide(c.name));
        ASSERT_NE(pType, nullptr);
        // A scale that does not fit leaves an empty table, not a failed conversion, and exactly
        // one warning.
        EXPECT_EQ(pType->TextTableRowCollection().Count(), c.fits ? 1u : 0u);
        EXPECT_EQ(LogTexts().size(), c.fits ? 0u : 1u);
    }
}

// The row texts and the default to be compared with them, and the default text expected
// afterwards.
struct VDefaultCase {
    char const* name;
    std::vector<std::string> rows;
    std::string compuDefaultValue;  // content of COMPU-DEFAULT-VALUE; empty: none
    std::wstring defaultText;
};

// The rows are gone through once, in order, and the default grows by the suffix at each row equal
// to its current text. With rows "Idle" and "Idle (COMPU-DEFAULT-VALUE)" the default "Idle" grows
// at the first row and, now equal to the second, grows again. With the rows swapped it grows only
// at the second one and ends up equal to the first.
TEST_F(TextTableCompuMethodCreatorTest, DefaultTextIsMadeDistinctFromTheRows)
{
    std::wstring const suffix = L" (COMPU-DEFAULT-VALUE)";
    std::vector<VDefaultCase> const cases = {
        {"Distinct", {"A", "B"}, Vt("Other"), L"Other"},
        {"EqualsFirstRow", {"Idle", "Busy"}, Vt("Idle"), L"Idle" + suffix},
        // A later row equal to the grown text makes it grow again ...
        {"GrowsTwice", {"Idle", "Idle (COMPU-DEFAULT-VALUE)"}, Vt("Idle"), L"Idle" + suffix + suffix},
        // ... an earlier one is not looked at again.
        {"EarlierRowNotRevisited", {"Idle (COMPU-DEFAULT-VALUE)", "Idle"}, Vt("Idle"), L"Idle" + suffix},
        {"CaseSensitive", {"idle"}, Vt("Idle"), L"Idle"},
        {"NoDefault", {"Idle"}, "", L""},
        {"EmptyDefault", {""}, Vt(""), L""},
        // A default without VT gives no default text.
        {"NumberDefault", {"Idle"}, "<V>3</V>", L""},
    };
    std::string dops;
    for (VDefaultCase const& c : cases) {
        std::string scales;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            // The index serves as coded value, so each row has its own and only the texts can
            // collide.
            scales += Point(std::to_string(i), c.rows[i]);
        }
        dops += TextTable(c.name, scales, StandardLength("A_UINT32", 8), c.compuDefaultValue);
    }
    Load(Odx(dops));
    for (VDefaultCase const& c : cases) {
        SCOPED_TRACE(c.name);
        auto* pType = ConvertTo<ImportTamo::VTextTableDataType>(Wide(c.name));
        ASSERT_NE(pType, nullptr);
        EXPECT_EQ(pType->TextTableRowCollection().DefaultValue().GetText(), c.defaultText);
    }
}

// String codings hold texts, not numbers: their limits are kept as written
// and not fitted into a numeric range, where "Off" is no hexadecimal byte
// field and "A" and "B" would both read 0.
TEST_F(TextTableCompuMethodCreatorTest, StringCodingsKeepTheirTextLimits)
{
    // The 24 bits hold the three characters of "Off" at 8 bits each, and the 16 bits below hold
    // one UTF-16 character.
    std::string const ascii = StandardLength("A_ASCIISTRING", 24, "BASE-TYPE-ENCODING=\"ISO-8859-1\"");
    std::string const oneChar = StandardLength("A_UNICODE2STRING", 16);
    std::string const utf8 =
        "<DIAG-CODED-TYPE BASE-DATA-TYPE=\"A_UTF8STRING\" BASE-TYPE-ENCODING=\"UTF-8\" "
        "xsi:type=\"MIN-MAX-LENGTH-TYPE\" TERMINATION=\"ZERO\">"
        "<MAX-LENGTH>8</MAX-LENGTH><MIN-LENGTH>1</MIN-LENGTH></DIAG-CODED-TYPE>";
    Load(Odx(TextTable("Ascii", Point("Off", "Switched off") + Point("On", "Switched on"), ascii, Vt("Unknown")) +
             TextTable("OneChar", Point("A", "Auto") + Point("B", "Manual"), oneChar) +
             TextTable("Utf8", Point("Open", "Open") + Scale(Lower("Shut") + ConstVt("Closed")), utf8)));
    // Drops whatever loading has logged, so that the count at the end covers the three conversions
    // only.
    mLog.Clear();
    for (wchar_t const* id : {L"Ascii", L"OneChar", L"Utf8"}) {
        SCOPED_TRACE(id);
        auto* pType = ConvertTo<ImportTamo::VTextTableDataType>(id);
        if (pType == nullptr) {
            continue;
        }
        std::vector<ImportTamo::VTextTableRow const*> const rows = Rows(*pType);
        ASSERT_EQ(rows.size(), 2u);
        // Holds for "Shut" as well, which has no UPPER-LIMIT: a lone LOWER-LIMIT stands for one
        // value in string codings too.
        for (ImportTamo::VTextTableRow const* pRow : rows) {
            EXPECT_TRUE(pRow->GetRange().GetStartValue().IsText());
            EXPECT_EQ(pRow->GetRange().GetStartValue(), pRow->GetRange().GetEndValue());
        }
        // Text limits cover no numeric range, so there are no uncovered values to list as invalid.
        EXPECT_EQ(pType->InvalidRangeCollection().Count(), 0u);
        if (std::wstring(id) == L"Ascii") {
            EXPECT_EQ(rows[0]->GetRange().GetStartValue().Get(), L"Off");
            EXPECT_EQ(rows[1]->GetRange().GetEndValue().Get(), L"On");
            EXPECT_EQ(pType->TextTableRowCollection().DefaultValue().GetText(), L"Unknown");
        }
    }
    // Only the UTF-8 coding's own warning (handled as ASCII) was written.
    EXPECT_EQ(LogTexts().size(), 1u);
}

// Byte fields are numbers written in hexadecimal and are still fitted.
TEST_F(TextTableCompuMethodCreatorTest, ByteFieldLimitsAreStillFitted)
{
    // "0A" is 10 and "0F" is 15. The OPEN upper limit is moved one step inside, to 14, just as for
    // integers.
    Load(Odx(TextTable("Bytes", Scale(Lower("0A") + Upper("0F", "OPEN") + ConstVt("Low")), StandardLength("A_BYTEFIELD", 8))));
    auto* pType = ConvertTo<ImportTamo::VTextTableDataType>(L"Bytes");
    ASSERT_NE(pType, nullptr);
    ImportTamo::VRange const& range = pType->TextTableRowCollection().Front().GetRange();
    // The corrected limit is a field with one element per byte, written in decimal. The coding has
    // 8 bits, hence a single element.
    ASSERT_TRUE(range.GetStartValue().IsField());
    EXPECT_EQ(range.GetStartValue().GetElements(), (std::vector<std::wstring>{L"10"}));
    EXPECT_EQ(range.GetEndValue().GetElements(), (std::vector<std::wstring>{L"14"}));
}

struct VSkipCase {
    char const* name;
    // The complete DOP, since these cases vary the coded and the physical type as well as the
    // COMPU-METHOD. Its id must equal name, which is used to look it up.
    std::string dop;
    std::wstring message;
};

// Covers forbidden types, missing scales, scales without a text or limits, and a coding without
// BIT-LENGTH, which is reported as length 0. In NoVt a valid row comes first, and the fault in the
// second scale still skips the whole DOP, unlike a scale outside the coded range, which costs only
// its own row.
TEST_F(TextTableCompuMethodCreatorTest, Skips)
{
    std::string const uint8 = StandardLength("A_UINT32", 8);
    std::string const text = Physical("A_UNICODE2STRING");
    // A valid scale, so that the cases using it can only fail for the types or the bit length they
    // set, or for the scale added after it.
    std::string const one = Point("1", "One");
    std::vector<VSkipCase> const cases = {
        {"FloatCoded", Dop("FloatCoded", CompuMethod("TEXTTABLE", one), StandardLength("A_FLOAT32", 32), text),
         L"DIAG-CODED-TYPE/BASE-DATA-TYPE=\"A_FLOAT32\" is not allowed for TEXTTABLE. (Checker rule 62)"},
        {"DoubleCoded", Dop("DoubleCoded", CompuMethod("TEXTTABLE", one), StandardLength("A_FLOAT64", 64), text),
         L"DIAG-CODED-TYPE/BASE-DATA-TYPE=\"A_FLOAT64\" is not allowed for TEXTTABLE. (Checker rule 62)"},
        {"NumberPhysical", Dop("NumberPhysical", CompuMethod("TEXTTABLE", one), uint8, Physical("A_UINT32")),
         L"PHYSICAL-TYPE/BASE-DATA-TYPE=\"A_UINT32\" is not allowed for TEXTTABLE. (Checker rule 61)"},
        // Rule 61 is looked at first.
        {"Both", Dop("Both", CompuMethod("TEXTTABLE", one), StandardLength("A_FLOAT64", 64), Physical("A_INT32")),
         L"PHYSICAL-TYPE/BASE-DATA-TYPE=\"A_INT32\" is not allowed for TEXTTABLE. (Checker rule 61)"},
        {"NoToPhys", Dop("NoToPhys", CompuMethod("TEXTTABLE"), uint8, text),
         L"<COMPU-INTERNAL-TO-PHYS> of type 'TEXTTABLE' must contain one or more scales"},
        {"ProgCode",
         Dop("ProgCode",
             "<COMPU-METHOD><CATEGORY>TEXTTABLE</CATEGORY><COMPU-INTERNAL-TO-PHYS><PROG-CODE><CODE-FILE>a</CODE-FILE>"
             "<SYNTAX>JAR</SYNTAX><REVISION>1</REVISION></PROG-CODE></COMPU-INTERNAL-TO-PHYS></COMPU-METHOD>",
             uint8, text),
         L"No <COMPU-SCALES> found."},
        {"NoCompuConst", Dop("NoCompuConst", CompuMethod("TEXTTABLE", Scale(Lower("1") + Coeffs("0 1"))), uint8, text),
         L"No <COMPU-CONST> found in <COMPU-SCALE> found in datatype of type 'TEXTTABLE'"},
        {"NoVt", Dop("NoVt", CompuMethod("TEXTTABLE", one + Scale(Lower("2") + ConstV("2"))), uint8, text),
         L"No <VT> found in <COMPU-CONST> found in datatype of type 'TEXTTABLE'"},
        {"NoLimits", Dop("NoLimits", CompuMethod("TEXTTABLE", Scale(ConstVt("Any"))), uint8, text),
         L"No Limits found in <COMPU-SCALE> of type 'TEXTTABLE'"},
        {"NoBitLength",
         Dop("NoBitLength", CompuMethod("TEXTTABLE", one),
             "<DIAG-CODED-TYPE BASE-DATA-TYPE=\"A_UINT32\" xsi:type=\"STANDARD-LENGTH-TYPE\"/>", text),
         L"BIT-LENGTH=\"0\" is not divisible by zero"},
    };
    std::string dops;
    for (VSkipCase const& c : cases) {
        dops += c.dop;
    }
    Load(Odx(dops), true);
    for (VSkipCase const& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring const id = Wide(c.name);
        EXPECT_EQ(SkipOf(id), SkipText(id, c.message));
    }
}

}  // namespace
}  // namespace NODX220::SmidgetsImport::DataObjectPropTest
