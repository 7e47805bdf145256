// Range-excluding MUXes of the VW convention: which pattern matches, in which
// order, and the replacement each pattern builds.
#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "LayoutFixture.h"
#include "VwMuxFixture.h"
#include "frame/SelfRefMuxRecord.h"
#include "frame/OdxHeap.h"
#include "frame/TextUtilities.h"
#include "odxaccess/VWRangeExcludingMuxChecker.h"
#include "odxmodel/ComplexDop.h"
#include "odxmodel/OdxFactory.h"
#include "odxsmidgets/LgAssertException.h"

namespace NODXIMPORTTOOLS {
namespace {

using namespace NODX220;
using NODX220::SmidgetsImport::VSelfRefMuxRecord;

enum class VPattern { None, Basic, Multiple, Fallback, SelfReferencing };

// Reads the matched pattern back from the checker's dynamic type. Null means that nothing matched,
// and whatever is neither of the two types tested here counts as Basic, so Basic has to come last.
VPattern PatternOf(VIsVWRangeExcludingMuxChecker const* p_pChecker)
{
    if (p_pChecker == nullptr) {
        return VPattern::None;
    }
    // One class serves two patterns, told apart by the key length: a fallback leaves it at
    // kNoKeyBitLength, a self-referencing match sets it.
    if (auto const* pFallback = dynamic_cast<VIsVWRangeExcludingMuxCheckerFallback const*>(p_pChecker)) {
        return pFallback->GetKeyBitLength() != VIsVWRangeExcludingMuxCheckerFallback::kNoKeyBitLength
                   ? VPattern::SelfReferencing
                   : VPattern::Fallback;
    }
    if (dynamic_cast<VIsVWMultipleRangeExcludingMuxChecker const*>(p_pChecker) != nullptr) {
        return VPattern::Multiple;
    }
    return VPattern::Basic;
}

// The SCALE-CONSTRs of a replacement DOP as "lower..upper label" texts.
std::vector<std::wstring> ScaleConstrTexts(VDataObjectProp const& p_dop)
{
    std::vector<std::wstring> texts;
    VInternalConstr* pConstr = p_dop.GetInternalConstr();
    // A DOP without constraints gives an empty list, which the tests use to show that the original
    // value DOP was left unchanged.
    if (pConstr == nullptr || !pConstr->HasScaleConstrCollection()) {
        return texts;
    }
    for (VScaleConstr const& constr : pConstr->ScaleConstrCollection()) {
        EXPECT_EQ(constr.GetValidity(), VScaleConstr::NOT_VALID);
        // Joins the stored limit texts without parsing them, so a comparison also fixes their
        // format: "65534.000000..65534.000000 T1" does not equal "65534..65534 T1".
        texts.push_back(constr.GetLowerLimit()->GetBaseMember() + L".." + constr.GetUpperLimit()->GetBaseMember() +
                        L" " + constr.GetShortLabel()->GetBaseMember());
    }
    return texts;
}

// Loads the same dictionary anew for each test, so a test cannot see elements another one has
// changed.
class VWRangeExcludingMuxCheckerTest : public ::testing::Test {
protected:
    VWRangeExcludingMuxCheckerTest()
        : mDocument(OdxTestSupport::LayerDocument(OdxTestSupport::VwMuxDictionary()))
    {
    }
    // The record is a singleton and would outlive the test. Deleting it here keeps entries for
    // this document's MUXes from reaching the next test; the destructor body runs before mDocument
    // is destroyed, so the MUXes still exist at that point.
    ~VWRangeExcludingMuxCheckerTest() override { VSelfRefMuxRecord::DeleteInstance(); }

    OdxTestSupport::VLayoutDocument mDocument;
};

// One call of Check: the DOP to look at, the option passed in, and the pattern that must win.
struct VPatternCase {
    wchar_t const* mpMux;
    bool mbSelfReferencingFirst;
    VPattern mExpected;
};

// The option changes the order, not the set of patterns. M_BASIC fits two of them: off gives
// Basic, on gives SelfReferencing. M_OVERLAP_SELF is SelfReferencing either way, so with the
// option off that test still takes place once the others have not matched.
TEST_F(VWRangeExcludingMuxCheckerTest, PatternsAreTriedInTheirOrder)
{
    VPatternCase const cases[] = {
        // The self-referencing test comes first only with the option on.
        {L"M_BASIC", false, VPattern::Basic},
        {L"M_BASIC", true, VPattern::SelfReferencing},
        {L"M_CUT", true, VPattern::Basic},
        {L"M_SWAPPED", false, VPattern::Basic},
        // A 12-bit key is none of the convention's key lengths.
        {L"M_KEY12", false, VPattern::None},
        {L"M_KEY12", true, VPattern::None},
        {L"M_MULTI", false, VPattern::Multiple},
        {L"M_MULTI_UNNAMED", false, VPattern::None},
        {L"M_DEDUPE", false, VPattern::Multiple},
        {L"M_DEFAULT", false, VPattern::Multiple},
        {L"M_FALLBACK", false, VPattern::Fallback},
        {L"M_FALLBACK", true, VPattern::Fallback},
        // Copies of VALUEs on the same bytes would lose one of them: no
        // fallback; what re-reads the key is still self-referencing.
        {L"M_OVERLAP", false, VPattern::None},
        {L"M_OVERLAP_SELF", false, VPattern::SelfReferencing},
        {L"M_OVERLAP_SELF", true, VPattern::SelfReferencing},
        // A key beyond the 32 bits of the generated DOP is no match.
        {L"M_SELF40", true, VPattern::None},
        {L"M_SELF40", false, VPattern::None},
        // Not a MUX at all.
        {L"LIN", true, VPattern::None},
    };
    for (VPatternCase const& testCase : cases) {
        // Narrows the name one character at a time, which is enough for the plain ASCII names in
        // the table.
        SCOPED_TRACE(std::string(testCase.mpMux, testCase.mpMux + std::wcslen(testCase.mpMux)) +
                     (testCase.mbSelfReferencingFirst ? " on" : " off"));
        // A new checker for each row, so no match from an earlier row can be taken for this one.
        VVWRangeExcludingMuxChecker checker(&mDocument.Dop(testCase.mpMux), &mDocument.Layer());
        bool const matched = checker.Check(testCase.mbSelfReferencingFirst);
        // The return value and the stored checker have to agree: false goes with a null checker,
        // true with one of the expected kind.
        EXPECT_EQ(matched, testCase.mExpected != VPattern::None);
        EXPECT_EQ(PatternOf(checker.GetChecker()), testCase.mExpected);
    }
}

// The expected texts are compared as a whole vector, so their order and number count as well as
// their contents.
struct VExclusionCase {
    wchar_t const* mpMux;
    std::vector<std::wstring> mScaleConstrs;
};

TEST_F(VWRangeExcludingMuxCheckerTest, ValueCopyExcludesTheTextTableCodesInsideTheCaseRanges)
{
    VExclusionCase const cases[] = {
        {L"M_BASIC", {L"65534.000000..65534.000000 T1", L"65535.000000..65535.000000 T2"}},
        {L"M_SWAPPED", {L"65534.000000..65534.000000 T1", L"65535.000000..65535.000000 T2"}},
        // A scale overlapping the CASE's limits is cut to them; one outside
        // them adds nothing.
        {L"M_CUT", {L"65534.000000..65535.000000 Wide"}},
        // Each CASE's range keeps only the scales inside it.
        {L"M_MULTI", {L"65534.000000..65534.000000 T1", L"65535.000000..65535.000000 T2"}},
        // The same TEXTTABLE DOP with the same lower limit counts once.
        {L"M_DEDUPE", {L"65534.000000..65534.000000 T1", L"65535.000000..65535.000000 T2"}},
        {L"M_DEFAULT", {L"65534.000000..65534.000000 T1", L"65535.000000..65535.000000 T2"}},
        // CASE limits are read as the standard conversion reads them.
        {L"M_HEX", {L"65534.000000..65534.000000 T1", L"65535.000000..65535.000000 T2"}},
    };
    for (VExclusionCase const& testCase : cases) {
        SCOPED_TRACE(std::string(testCase.mpMux, testCase.mpMux + std::wcslen(testCase.mpMux)));
        VVWRangeExcludingMuxChecker checker(&mDocument.Dop(testCase.mpMux), &mDocument.Layer());
        // Must hold before the next line, because GetChecker is null when nothing matched.
        ASSERT_TRUE(checker.Check(false));
        VDopBase* pReplacement = checker.GetChecker()->CreateDop();
        auto* pCopy = dynamic_cast<VDataObjectProp*>(pReplacement);
        ASSERT_NE(pCopy, nullptr);
        // Both names combine the value DOP with the MUX. For M_CUT the copy is called
        // "LIN_OutOf_M_CUT", so copies of the one DOP LIN made for different MUXes stay
        // distinguishable.
        EXPECT_EQ(pCopy->GetShortName(), std::wstring(L"LIN_OutOf_") + testCase.mpMux);
        EXPECT_EQ(pCopy->GetLongName()->GetBaseMember(), std::wstring(L"Linear value (from Mux ") + testCase.mpMux + L")");
        EXPECT_EQ(ScaleConstrTexts(*pCopy), testCase.mScaleConstrs);
        // Made under the value DOP's list, but not listed there.
        auto& lin = mDocument.Get<VDataObjectProp>(L"LIN");
        EXPECT_EQ(pCopy->GetParent(), lin.GetParent());
        EXPECT_FALSE(static_cast<VOdxElementCollection*>(lin.GetParent())->ContainsElement(pCopy));
        // The constraints belong to the copy alone. LIN is shared by all rows of the table, so
        // exclusions written into it would carry over to the next MUX.
        EXPECT_EQ(ScaleConstrTexts(lin).size(), 0u);
        // The list under which the copy was made does not contain it, so the test destroys it
        // itself, after the last look at it.
        VOdxFactory::Instance().DestroyElement(pCopy);
    }
}

// With the option off, M_FALLBACK ends in the fallback pattern, whose replacement is a STRUCTURE
// and not a DATA-OBJECT-PROP as in the test above.
TEST_F(VWRangeExcludingMuxCheckerTest, FallbackCopiesTheFirstValuesInCaseOrder)
{
    VVWRangeExcludingMuxChecker checker(&mDocument.Dop(L"M_FALLBACK"), &mDocument.Layer());
    ASSERT_TRUE(checker.Check(false));
    auto* pStructure = dynamic_cast<VStructure*>(checker.GetChecker()->CreateDop());
    ASSERT_NE(pStructure, nullptr);
    EXPECT_EQ(pStructure->GetShortName(), L"GENERATED_FOR_M_FALLBACK");
    EXPECT_EQ(pStructure->GetByteSize(), 2u);
    std::vector<std::wstring> names;
    for (VParam& param : pStructure->ParamCollection()) {
        names.push_back(param.GetShortName());
        // The parent is the new STRUCTURE's own list, which shows that the VALUEs were put under
        // it and do not still hang under a case STRUCTURE.
        EXPECT_EQ(param.GetParent(), &pStructure->ParamCollection());
    }
    // S_FB comes first in the CASEs although S_FA comes first in the file.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"VB", L"VA"}));
    auto& mux = mDocument.Get<VMux>(L"M_FALLBACK");
    // As with the value copy, the result is not entered in the list that holds the MUX, and the
    // test has to destroy it.
    EXPECT_FALSE(static_cast<VOdxElementCollection*>(mux.GetParent())->ContainsElement(pStructure));
    VOdxFactory::Instance().DestroyElement(pStructure);
}

TEST_F(VWRangeExcludingMuxCheckerTest, SelfReferencingMuxBecomesAnIdenticalDopThatLeadsBackThroughTheRecord)
{
    auto& mux = mDocument.Get<VMux>(L"M_BASIC");
    VVWRangeExcludingMuxChecker checker(&mux, &mDocument.Layer());
    // The option has to be on: with it off, M_BASIC matches the Basic pattern and CreateDop would
    // give a copy of LIN.
    ASSERT_TRUE(checker.Check(true));
    auto* pDop = dynamic_cast<VDataObjectProp*>(checker.GetChecker()->CreateDop());
    ASSERT_NE(pDop, nullptr);
    EXPECT_EQ(pDop->GetShortName(), L"GENERATED_FOR_M_BASIC");
    // IDENTICAL with an unsigned 16-bit coded type and an unsigned physical type passes the raw
    // number through; the radix only makes it display in hexadecimal.
    EXPECT_EQ(pDop->GetCompuMethod()->GetCategory(), VCompuMethod::IDENTICAL);
    auto const* pCoded = dynamic_cast<VStandardLengthType const*>(pDop->GetDiagCodedType());
    ASSERT_NE(pCoded, nullptr);
    EXPECT_EQ(pCoded->GetBitLength(), 16u);
    EXPECT_EQ(pCoded->GetBaseDataType(), VDiagCodedType::A_UINT32);
    EXPECT_EQ(pCoded->GetBaseTypeEncoding(), VDiagCodedType::NONE);
    EXPECT_EQ(pDop->GetPhysicalType()->GetBaseDataType(), VPhysicalType::A_UINT32);
    EXPECT_EQ(pDop->GetPhysicalType()->GetDisplayRadix(), VPhysicalType::HEX);

    // The instructions carry a number of the record, not an address.
    VProcessingInstructionCollection const& instructions = *pDop->GetProcessingInstructionCollection();
    // Stops the test here if the number differs, since the next lines read entries 0 and 1 by
    // index.
    ASSERT_EQ(instructions.Count(), 2u);
    EXPECT_EQ(instructions.Get(0).GetName(), L"$$~SELFREFMUXFALLBACK_MUXPOINTER");
    EXPECT_EQ(instructions.Get(1).GetName(), L"$$~SELFREFMUXFALLBACK_DIAGLAYERPOINTER");
    EXPECT_FALSE(instructions.Get(1).GetContent().empty());
    std::int64_t token = 0;
    ASSERT_TRUE(NODX220::SmidgetsImport::ParseInt64(instructions.Get(0).GetContent().c_str(), token));
    EXPECT_NE(token, reinterpret_cast<std::intptr_t>(&mux));
    // The lookup takes the number together with the DOP that carries it, and must return the very
    // MUX the DOP was made from.
    EXPECT_EQ(VSelfRefMuxRecord::GetInstance().Find(token, *pDop), &mux);

    // Releasing the store that owns the DOP forgets its entry.
    NODX220::SmidgetsImport::VOdxHeap::GetInstance().Add(pDop);
    NODX220::SmidgetsImport::VOdxHeap::ReleaseInstance();
    EXPECT_TRUE(VSelfRefMuxRecord::GetInstance().IsEmpty());
}

// Both checkers are built directly and CreateDop is called without a preceding match. It must
// throw instead of returning null or a half-built element.
TEST_F(VWRangeExcludingMuxCheckerTest, CreatingWithoutMatchIsAnInternalError)
{
    VIsVWRangeExcludingMuxChecker basic(mDocument.Layer());
    EXPECT_THROW(basic.CreateDop(), ::VLgAssertException);
    VIsVWRangeExcludingMuxCheckerFallback fallback(mDocument.Layer());
    EXPECT_THROW(fallback.CreateDop(), ::VLgAssertException);
}

// Keys of the excluded ranges are not cut: two TEXTTABLE DOPs whose
// SHORT-NAMEs agree in their first 600 characters stay two ranges.
TEST(VWRangeExcludingMuxLongNamesTest, LongShortNamesKeepTheirRangesApart)
{
    using namespace OdxTestSupport;
    // The two names are 601 characters long and differ only in the last one.
    std::string const prefix(600, 'N');
    // The value case covers 2 to 65535, while the two TEXTTABLE cases both cover exactly 1. With
    // the lower limit equal in both, only the DOP's name can keep their ranges apart.
    std::string const dictionary =
        "<DATA-OBJECT-PROPS>" + UIntDop("KEY16", 16) + VwTextTableDop(prefix + "A", VwScale("1", "1", "One")) +
        VwTextTableDop(prefix + "B", VwScale("1", "1", "Uno")) + UIntDop("VAL", 16) + "</DATA-OBJECT-PROPS>" +
        "<STRUCTURES>" + VwStructure("S_A", VwValue("A", prefix + "A")) + VwStructure("S_B", VwValue("B", prefix + "B")) +
        VwStructure("S_V", VwValue("V", "VAL")) + "</STRUCTURES><MUXS>" +
        VwMux("M", "1", "KEY16",
              VwCase("Case_Formu", "S_V", "2", "65535") + VwCase("A", "S_A", "1", "1") + VwCase("B", "S_B", "1", "1")) +
        "</MUXS>";
    VLayoutDocument document(LayerDocument(dictionary));
    VVWRangeExcludingMuxChecker checker(&document.Dop(L"M"), &document.Layer());
    ASSERT_TRUE(checker.Check(false));
    // A key cut to 600 characters or fewer would make the second range look like a duplicate of
    // the first and leave a size of 1.
    EXPECT_EQ(checker.GetChecker()->GetExcludedRanges().size(), 2u);
    auto* pCopy = dynamic_cast<VDataObjectProp*>(checker.GetChecker()->CreateDop());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(ScaleConstrTexts(*pCopy),
              (std::vector<std::wstring>{L"1.000000..1.000000 One", L"1.000000..1.000000 Uno"}));
    VOdxFactory::Instance().DestroyElement(pCopy);
}

// A key of no bits, re-read by case STRUCTUREs of no bits, re-reads nothing.
TEST(VWRangeExcludingMuxZeroKeyTest, KeyOfNoBitsIsNotSelfReferencing)
{
    using namespace OdxTestSupport;
    // The key has a length of 0 bits and S0 has no PARAMs, so a bare comparison of lengths would
    // see 0 equal to 0 and report a match.
    std::string const dictionary = "<DATA-OBJECT-PROPS>" + UIntDop("KEY0", 0) +
                                   "</DATA-OBJECT-PROPS><STRUCTURES><STRUCTURE ID=\"S0\"><SHORT-NAME>S0</SHORT-NAME>"
                                   "</STRUCTURE></STRUCTURES><MUXS>" +
                                   VwMux("M0", "0", "KEY0", VwCase("C", "S0", "0", "0")) + "</MUXS>";
    // The layer and the MUX used below are found through this object, so it stays in scope until
    // the end of the test.
    std::unique_ptr<VOdxLoad> load = VOdxLoad::LoadText(LayerDocument(dictionary), "fixture.odx-d");
    VDiagLayer* pLayer = load->FindDiagLayer(L"BV");
    ASSERT_NE(pLayer, nullptr);
    VVWRangeExcludingMuxChecker checker(load->FindById<VDopBase>(L"M0"), pLayer);
    // The answer must be an empty optional, which is different from an optional holding a key
    // length of 0.
    EXPECT_FALSE(checker.IsSelfReferencingMux().has_value());
    // Even with the self-referencing test first, no other pattern may step in for this MUX, and
    // the checker stays null.
    EXPECT_FALSE(checker.Check(true));
    EXPECT_EQ(checker.GetChecker(), nullptr);
}

}  // namespace
}  // namespace NODXIMPORTTOOLS
