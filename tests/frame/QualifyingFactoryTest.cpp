/*
 * Checks how records get distinct names and how these names arrive in the object they are copied
 * to. VQualifyingFactory remembers the names it has given out until Clear, so the order of the
 * calls decides which number a record gets. VQualifiedSetter then copies a record into a
 * VQualified, cutting names that are too long and filling in a missing long name. The tests that
 * depend on the limit for short names set it first, before any record is made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "frame/ImportException.h"
#include "frame/OdxSmidgetsSilent.h"
#include "frame/QualifiedSetter.h"
#include "frame/Qualifying.h"
#include "frame/SmidgetsImportEnvironment.h"
#include "importmodel/Qualified.h"
#include "odxsmidgets/LgAssertException.h"

namespace NODX220::SmidgetsImport {
namespace {

// The framework builds a new fixture for each test, so each one starts with no names taken in
// mFactory.
class QualifyingFactoryTest : public ::testing::Test {
protected:
    OdxTestSupport::VLogCapture mLog;
    VQualifyingFactory mFactory;
};

TEST_F(QualifyingFactoryTest, CreateUniqueNumbersRepeatedNames)
{
    std::vector<std::pair<std::wstring, std::wstring>> names;
    for (int i = 0; i < 3; ++i) {
        auto record = mFactory.CreateUnique(L"N");
        names.emplace_back(record->GetShortName(), record->GetLongName());
        EXPECT_EQ(record->GetDescription(), L"");
        EXPECT_FALSE(record->HasNameTI());
    }
    // The first record keeps the plain name and numbering starts at 2. The number follows the
    // short name directly, but stands after a space and in parentheses in the long name.
    EXPECT_EQ(names, (std::vector<std::pair<std::wstring, std::wstring>>{
                         {L"N", L"N"}, {L"N2", L"N (2)"}, {L"N3", L"N (3)"}}));
    mFactory.Clear();
    EXPECT_EQ(mFactory.CreateUnique(L"N")->GetShortName(), L"N");
}

// Records of other names in between take numbers too; a record never
// gets a number that is taken.
TEST_F(QualifyingFactoryTest, InterleavedNamesSkipTakenNumbers)
{
    std::vector<std::pair<std::wstring, std::wstring>> names;
    // Keeps only the names; the record itself ends with each call, so the factory has to remember
    // by itself what is taken.
    auto const create = [&](wchar_t const* p_short, wchar_t const* p_long) {
        auto record = mFactory.Create(p_short, p_long, L"");
        names.emplace_back(record->GetShortName(), record->GetLongName());
    };
    create(L"A", L"A");
    create(L"A", L"A");
    create(L"A", L"B");
    create(L"A", L"A");
    create(L"A3", L"C");
    create(L"A", L"A");
    // One count runs for the short name "A", whatever the long name is: "B" gets 3 because 2 is
    // gone. The given name "A3" then meets the numbered "A3" and starts a count of its own, giving
    // "A32". That does not disturb the count of "A", which goes on with 5.
    EXPECT_EQ(names, (std::vector<std::pair<std::wstring, std::wstring>>{{L"A", L"A"},
                                                                          {L"A2", L"A (2)"},
                                                                          {L"A3", L"B (3)"},
                                                                          {L"A4", L"A (4)"},
                                                                          {L"A32", L"C (2)"},
                                                                          {L"A5", L"A (5)"}}));
    mFactory.Clear();
    create(L"A", L"A");
    EXPECT_EQ(names.back(), (std::pair<std::wstring, std::wstring>{L"A", L"A"}));
}

TEST_F(QualifyingFactoryTest, CreateTestsShortAndLongName)
{
    auto first = mFactory.Create(L"S", L"L", L"D");
    EXPECT_EQ(first->GetShortName(), L"S");
    EXPECT_EQ(first->GetLongName(), L"L");
    EXPECT_EQ(first->GetDescription(), L"D");
    // Only the long name repeats: both get numbered.
    auto second = mFactory.Create(L"T", L"L", L"");
    // "T" itself is still free, but both names of a record carry the same number.
    EXPECT_EQ(second->GetShortName(), L"T2");
    EXPECT_EQ(second->GetLongName(), L"L (2)");
    // Only the short name repeats.
    auto third = mFactory.Create(L"S", L"M", L"");
    EXPECT_EQ(third->GetShortName(), L"S2");
    EXPECT_EQ(third->GetLongName(), L"M (2)");
    // CreateUnique looks at short names only: "L" was used as a long name.
    EXPECT_EQ(mFactory.CreateUnique(L"L")->GetShortName(), L"L");
}

TEST_F(QualifyingFactoryTest, NumberedLongNamesStayDistinctAfterTheCut)
{
    // Limit 64: a name of 70 characters is cut to 63 by the naming rules; the
    // numbered ones keep their number by giving up characters of the base.
    SetMaxShortNameLength(64);
    std::wstring const base(70, L'A');
    std::vector<std::wstring> shortNames;
    for (int i = 0; i < 3; ++i) {
        auto record = mFactory.CreateUnique(base);
        ImportTamo::VQualified target;
        VQualifiedSetter(target).SetFromQualifying(*record);
        shortNames.push_back(target.GetShortName());
    }
    EXPECT_EQ(shortNames[0], std::wstring(63, L'A'));
    // The plain name of 70 characters is over the limit and is cut to 63. The numbered one has 63
    // characters and one digit, exactly 64, so the setter leaves it whole.
    EXPECT_EQ(shortNames[1], std::wstring(63, L'A') + L"2");
    EXPECT_EQ(shortNames[2], std::wstring(63, L'A') + L"3");

    std::wstring const longBase(300, L'B');
    auto a = mFactory.Create(L"x", longBase, L"");
    auto b = mFactory.Create(L"y", longBase, L"");
    // No setter is involved here: the factory itself holds long names to 255 characters. The
    // suffix " (2)" takes four of them, which leaves 251 for the base.
    EXPECT_EQ(a->GetLongName(), std::wstring(255, L'B'));
    EXPECT_EQ(b->GetLongName(), std::wstring(251, L'B') + L" (2)");
}

// Names that the cut makes equal are numbered as one name, whichever part
// the cut dropped; the numbering itself is as for short names.
TEST_F(QualifyingFactoryTest, NamesEqualAfterTheCutNumberAsOne)
{
    SetMaxShortNameLength(64);
    // 63 is what the cut leaves at a limit of 64. The 251 below is the 255 of a long name less the
    // four characters of " (2)".
    std::wstring const a63(63, L'A');
    std::wstring const b251(251, L'B');
    // One call to the factory; longName is ignored when unique is set.
    struct VCall {
        bool unique;  // CreateUnique(shortName), else Create(shortName, longName)
        std::wstring shortName;
        std::wstring longName;
    };
    struct VCase {
        char const* name;
        std::vector<VCall> calls;
        std::vector<std::pair<std::wstring, std::wstring>> expected;
    };
    // In the fourth row the given name of 63 letters and "2" has 64 characters and would fit, but
    // the second record already holds it. Its last character gives way to the number, so it ends
    // in "3", while its long name has room and becomes "...2 (3)". In the last row "N2" is taken
    // from the start, so the second "N" skips to 3 and its long name follows with "K (3)".
    std::vector<VCase> const cases = {
        {"short names differing after the 63rd character",
         {{true, a63 + L"xxxxxx1", L""}, {true, a63 + L"xxxxxx2", L""}, {true, a63 + L"x3", L""}},
         {{a63, a63 + L"xxxxxx1"}, {a63 + L"2", a63 + L"xxxxxx2 (2)"}, {a63 + L"3", a63 + L"x3 (3)"}}},
        {"one short name, distinct long names",
         {{false, L"S", L"L1"}, {false, L"S", L"L2"}, {false, L"S", L"L3"}},
         {{L"S", L"L1"}, {L"S2", L"L2 (2)"}, {L"S3", L"L3 (3)"}}},
        {"long names differing after the 255th character",
         {{false, L"x", b251 + L"BBBB1"}, {false, L"y", b251 + L"BBBB2"}, {false, L"z", b251 + L"BBBBBBB3"}},
         {{L"x", b251 + L"BBBB"}, {L"y2", b251 + L" (2)"}, {L"z3", b251 + L" (3)"}}},
        {"a name of 63 characters and longer ones it is the cut of",
         {{true, a63, L""}, {true, a63 + L"AAAA", L""}, {true, a63 + L"2", L""}, {true, a63 + L"AAAAAAA", L""}},
         {{a63, a63}, {a63 + L"2", a63 + L"AAAA (2)"}, {a63 + L"3", a63 + L"2 (3)"}, {a63 + L"4", a63 + L"AAAAAAA (4)"}}},
        {"a numbered name taken by a name of its own",
         {{false, L"N2", L"M"}, {false, L"N", L"L"}, {false, L"N", L"K"}},
         {{L"N2", L"M"}, {L"N", L"L"}, {L"N3", L"K (3)"}}},
    };
    for (VCase const& c : cases) {
        // Each row needs its own factory: the first and fourth rows share names, which would
        // otherwise count as taken.
        VQualifyingFactory factory;
        std::vector<std::pair<std::wstring, std::wstring>> names;
        for (VCall const& call : c.calls) {
            std::unique_ptr<VQualifying> record = call.unique ? factory.CreateUnique(call.shortName)
                                                              : factory.Create(call.shortName, call.longName, L"");
            names.emplace_back(record->GetShortName(), record->GetLongName());
        }
        EXPECT_EQ(names, c.expected) << c.name;
    }
}

TEST_F(QualifyingFactoryTest, TextIdsAreOptional)
{
    VQualifying record(L"S", L"L", L"D");
    EXPECT_THROW(record.GetNameTI(), VLgAssertException);
    // Guards the call of back() below, which is undefined on an empty list.
    ASSERT_FALSE(mLog.Lines().empty());
    // The failed check logs its expression and source file, so renaming either one breaks this
    // test. The rest of the line is left open.
    EXPECT_NE(mLog.Lines().back().text.find(L"Expression: 'HasNameTI()'. File: 'Qualifying.cpp'"),
              std::wstring::npos);
    EXPECT_THROW(record.GetDescTI(), VLgAssertException);
    record.SetNameTI(L"TI_1");
    record.SetDescTI(L"");
    EXPECT_EQ(record.GetNameTI(), L"TI_1");
    // An empty text id still counts as set; what matters is that the setter was called, not what
    // it was given.
    EXPECT_TRUE(record.HasDescTI());
}

TEST_F(QualifyingFactoryTest, SetFromQualifying)
{
    SetMaxShortNameLength(8);
    struct VCase {
        std::wstring shortName;
        std::wstring longName;
        std::wstring description;
        std::wstring expectedShort;
        std::wstring expectedLong;
        std::wstring expectedDescription;
        bool warning;
    };
    // With a limit of 8, ten characters are cut to seven, while exactly eight stay whole. An empty
    // long name takes over the short name after the cut, "ABCDEFG". In descriptions only a line
    // feed at the very start becomes "\r\n"; the one inside "a\nb" stays as it is.
    std::vector<VCase> const cases = {
        {L"Short", L"Long", L"Desc", L"Short", L"Long", L"Desc", false},
        {L"123", L"Long", L"", L"123", L"Long", L"", false},        // no digit rule for records
        {L"ABCDEFGHIJ", L"", L"", L"ABCDEFG", L"ABCDEFG", L"", true},  // cut to limit - 1
        {L"ABCDEFGH", L"L", L"\nline", L"ABCDEFGH", L"L", L"\r\nline", false},
        {L"S", L"L", L"a\nb", L"S", L"L", L"a\nb", false},
    };
    for (VCase const& c : cases) {
        // Without this the count of log lines below would include those of earlier rows.
        mLog.Clear();
        VQualifying record(c.shortName, c.longName, c.description);
        ImportTamo::VQualified target;
        VQualifiedSetter(target).SetFromQualifying(record);
        EXPECT_EQ(target.GetShortName(), c.expectedShort);
        EXPECT_EQ(target.GetLongName(), c.expectedLong);
        EXPECT_EQ(target.GetDescription(), c.expectedDescription);
        EXPECT_EQ(mLog.Lines().size(), c.warning ? 1u : 0u) << c.shortName;
    }
    ImportTamo::VQualified target;
    // A record must have a short name; the long name does not stand in for it.
    EXPECT_THROW(VQualifiedSetter(target).SetFromQualifying(VQualifying(L"", L"L", L"")), VSkipDopImportException);
}

TEST_F(QualifyingFactoryTest, RecordWithoutLongNameWarnsIntoTheSilentResult)
{
    VImportResultInfo result;
    // The environment is given the address of a local object, so it has to be reset before this
    // test ends. The checks in between are EXPECTs, which let the test run on to that reset even
    // when they fail.
    VSmidgetsImportEnvironment::GetInstance().SetCurrentWarningContainer(&result);
    VOdxSmidgetsSilent::GetInstance().SetSilent(true);
    VQualifying record(L"Speed", L"", L"");
    record.SetNameTI(L"TI");
    ImportTamo::VQualified target;
    VQualifiedSetter(target).SetFromQualifying(record);
    EXPECT_EQ(result.GetMessageW(),
              L"(Warnings: {Use SHORT-NAME also as LONG-NAME for DATA-OBJECT-PROP with ID=\"Speed\" because "
              L"LONG-NAME is missing})");
    EXPECT_EQ(target.GetLongName(), L"Speed");
    // The record does have a text id for its name, but it is not carried over when the short name
    // stands in for the long one.
    EXPECT_FALSE(target.Name().HasTextId());
    VSmidgetsImportEnvironment::GetInstance().SetCurrentWarningContainer(nullptr);
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
