// Gap filling of the PARAM view: overlaps, RESERVED fillers, embedded
// selectors and the padding of sized structures.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CaseName.h"
#include "LayoutFixture.h"
#include "ParamViewTestSupport.h"
#include "frame/Diagnostics.h"
#include "frame/ImportException.h"
#include "odxaccess/ParamCollectionView.h"
#include "odxmodel/ComplexDop.h"
#include "odxmodel/OdxFactory.h"

namespace NODXACCESS {
namespace {

using namespace NODX220;
using namespace ParamViewTestSupport;
using VSelectorOf = NODX220::SmidgetsImport::VPointerMap<VParam, VParam*>;

constexpr std::uint32_t kNoSize = VParamViewInfo::kUnset;

// The PARAMs that gap filling generated; the test owns them as the caller
// of a real conversion does.
struct VGenerated {
    std::deque<VParam*> params;

    VGenerated() = default;
    VGenerated(VGenerated const&) = delete;
    VGenerated& operator=(VGenerated const&) = delete;
    ~VGenerated()
    {
        for (VParam* pParam : params) {
            VOdxFactory::Instance().DestroyElement(pParam);
        }
    }

    // SHORT-NAME and, for a RESERVED, its BIT-LENGTH.
    std::vector<std::pair<std::string, std::uint64_t>> Described() const
    {
        std::vector<std::pair<std::string, std::uint64_t>> described;
        for (VParam* pParam : params) {
            auto* pReserved = dynamic_cast<VReserved*>(pParam);
            described.emplace_back(OdxTestSupport::Narrow(pParam->GetShortName()),
                                   pReserved != nullptr ? pReserved->GetBitLength() : 0);
        }
        return described;
    }
};

std::map<std::string, std::string> Named(VSelectorOf const& p_selectorOf)
{
    std::map<std::string, std::string> named;
    p_selectorOf.ForEach([&named](VParam const* p_served, VParam* p_selector) {
        named[OdxTestSupport::Narrow(p_served->GetShortName())] = OdxTestSupport::Narrow(p_selector->GetShortName());
    });
    return named;
}

struct VGapCase {
    char const* name;
    std::string params;
    bool omitFillers;
    std::uint32_t structureByteSize;
    std::vector<VPlaced> view;
    std::vector<std::pair<std::string, std::uint64_t>> generated;
    std::map<std::string, std::string> selectors;

    friend std::ostream& operator<<(std::ostream& p_out, VGapCase const& p_case) { return p_out << p_case.name; }
};

class ParamCollectionViewFillGaps : public ::testing::TestWithParam<VGapCase> {
protected:
    OdxTestSupport::VLogCapture mLog;
};

TEST_P(ParamCollectionViewFillGaps, MakesTheListDense)
{
    VGapCase const& testCase = GetParam();
    OdxTestSupport::VLayoutDocument const document(StructureDocument(testCase.params));
    VGenerated generated;
    VParamCollectionView view(&document.Layer(), document.Get<VStructure>(L"S").ParamCollection(), true);
    VSelectorOf selectorOf;
    std::uint32_t size = testCase.structureByteSize;
    view.FillGaps(selectorOf, generated.params, testCase.omitFillers, size);

    EXPECT_EQ(Placements(view), testCase.view);
    EXPECT_EQ(generated.Described(), testCase.generated);
    EXPECT_EQ(Named(selectorOf), testCase.selectors);
    EXPECT_EQ(size, testCase.structureByteSize);
}

std::string const kKey = ValueParam("A", "D8", "0");

INSTANTIATE_TEST_SUITE_P(Cases, ParamCollectionViewFillGaps,
                         ::testing::Values(
        VGapCase{"HoleBetweenRecords",
                 kKey + ValueParam("B", "D8", "2"),
                 false,
                 kNoSize,
                 {{"A", 0}, {"reserved", 8}, {"B", 16}},
                 {{"reserved", 8}},
                 {}},
        // The filler is still generated, only the view leaves it out.
        VGapCase{"HoleBetweenRecordsFillersOmitted",
                 kKey + ValueParam("B", "D8", "2"),
                 true,
                 kNoSize,
                 {{"A", 0}, {"B", 16}},
                 {{"reserved", 8}},
                 {}},
        // A MUX at byte 2 whose key is its byte 0: the selector stands at bit
        // 16, and nothing is left between it and the record.
        VGapCase{"MuxSelectorAtItsFirstByte",
                 kKey + ValueParam("V", "M_KEY0", "2"),
                 true,
                 kNoSize,
                 {{"A", 0}, {"V", 16}, {"V_Selector", 16}},
                 {{"reserved", 8}, {"V_Selector", 0}},
                 {{"V", "V_Selector"}}},
        // Bits 8 to 15 lie between A and the selector: they get a filler
        // like any other hole, so that the packet keeps its layout.
        VGapCase{"MuxSelectorAtItsFirstByteAfterAHole",
                 kKey + ValueParam("V", "M_KEY0", "2"),
                 false,
                 kNoSize,
                 {{"A", 0}, {"reserved", 8}, {"V", 16}, {"V_Selector", 16}},
                 {{"reserved", 8}, {"V_Selector", 0}},
                 {{"V", "V_Selector"}}},
        VGapCase{"MuxSelectorBehindItsFirstByte",
                 kKey + ValueParam("V", "M_KEY1", "2"),
                 false,
                 kNoSize,
                 {{"A", 0}, {"reserved", 8}, {"V", 16}, {"V_Selector", 24}},
                 {{"reserved", 16}, {"V_Selector", 0}},
                 {{"V", "V_Selector"}}},
        // The count of a DYNAMIC-LENGTH-FIELD at byte 1 (content at byte 3):
        // the filler behind the selector enters the view even with fillers
        // omitted; the one in front only with fillers.
        VGapCase{"DynamicLengthFieldSelector",
                 ValueParam("V", "F_DYN", "1"),
                 true,
                 kNoSize,
                 {{"V_Selector", 8}, {"reserved", 16}, {"V", 24}},
                 {{"reserved", 8}, {"V_Selector", 0}, {"reserved", 8}},
                 {{"V", "V_Selector"}}},
        VGapCase{"DynamicLengthFieldSelectorWithFillers",
                 ValueParam("V", "F_DYN", "1"),
                 false,
                 kNoSize,
                 {{"reserved", 0}, {"V_Selector", 8}, {"reserved", 16}, {"V", 24}},
                 {{"reserved", 8}, {"V_Selector", 0}, {"reserved", 8}},
                 {{"V", "V_Selector"}}},
        VGapCase{"SizedStructurePadded",
                 kKey + ValueParam("B", "D8", "1"),
                 true,
                 4,
                 {{"A", 0}, {"B", 8}, {"reserved", 16}},
                 {{"reserved", 16}},
                 {}},
        VGapCase{"SizedStructureWithVariableLength",
                 kKey + ValueParam("B", "D_VAR", "1"),
                 false,
                 4,
                 {{"A", 0}, {"B", 8}},
                 {},
                 {}},
        // The trailing filler starts at the end of B, though the gap filler
        // stood last in the view before the sort.
        VGapCase{"SizedStructureWithHole",
                 kKey + ValueParam("B", "D8", "2"),
                 false,
                 4,
                 {{"A", 0}, {"reserved", 8}, {"B", 16}, {"reserved", 24}},
                 {{"reserved", 8}, {"reserved", 8}},
                 {}},
        VGapCase{"EndsInsideAByte",
                 ValueParam("A", "D4", "0", "4") + ValueParam("B", "D8", "0", "4"),
                 true,
                 kNoSize,
                 {{"A", 0}, {"B", 4}, {"reserved", 12}},
                 {{"reserved", 4}},
                 {}},
        VGapCase{"OverlapsRemovedAgainstTheKeptRecords",
                 ValueParam("A", "D16", "0") +
                     ValueParam("B", "D8", "1") + ValueParam("C", "D8", "1") + ValueParam("D", "D8", "2"),
                 false,
                 kNoSize,
                 {{"A", 0}, {"D", 16}},
                 {},
                 {}},
        VGapCase{"SameStartBit", kKey + ValueParam("B", "D8", "0"), false, kNoSize, {{"A", 0}}, {}, {}},
        // B has no start bit after a record of variable length: it does not
        // move the end in the overlap pass, but by its length in the gap walk.
        VGapCase{"RecordWithoutStartBitMovesTheEnd",
                 ValueParam("A", "D_MIN16", "0") + ValueParam("B", "D8") + ValueParam("C", "D8", "2"),
                 false,
                 kNoSize,
                 {{"A", 0}, {"B", std::nullopt}, {"C", 16}},
                 {},
                 {}},
        // No selector made by the walk (no hole in front of V): the first
        // VALUE at the key's byte becomes it, the MUX VALUE itself when the
        // key is the MUX's first byte.
        VGapCase{"SelectorFallbackToAnotherValue",
                 kKey + ValueParam("K", "D8", "1") + ValueParam("V", "M_SPLIT", "0"),
                 false,
                 kNoSize,
                 {{"A", 0}, {"K", 8}, {"V", 16}},
                 {},
                 {{"V", "K"}}},
        VGapCase{"SelectorFallbackToItself", ValueParam("V", "M_KEY0", "0"), false, kNoSize, {{"V", 0}}, {}, {{"V", "V"}}}),
                         OdxTestSupport::VCaseName());

class ParamCollectionViewGapsTest : public ::testing::Test {
protected:
    OdxTestSupport::VLogCapture mLog;
};

// The layout keeps one of two PARAMs that share bits; the one it drops is
// named in a warning with the one it overlaps (a transfer request whose
// record and counter both stand at byte 1, as in real files).
TEST_F(ParamCollectionViewGapsTest, EveryRecordRemovedIsNamedInAWarning)
{
    struct VCase {
        char const* name;
        std::string params;
        std::vector<std::wstring> warnings;
    };
    std::vector<VCase> const cases{
        {"SameStartBit", kKey + ValueParam("B", "D8", "0"), {L"PARAM 'B' overlaps with PARAM 'A' and is left out"}},
        {"TwoInsideALongerOne",
         ValueParam("A", "D16", "0") + ValueParam("B", "D8", "1") + ValueParam("C", "D8", "1") +
             ValueParam("D", "D8", "2"),
         {L"PARAM 'B' overlaps with PARAM 'A' and is left out", L"PARAM 'C' overlaps with PARAM 'A' and is left out"}},
        {"TransferData",
         kKey + ValueParam("BlockSequenceCounter", "D8", "1") + ValueParam("TransferRequestParameterRecord", "D_VAR", "1"),
         {L"PARAM 'TransferRequestParameterRecord' overlaps with PARAM 'BlockSequenceCounter' and is left out"}},
        // A low-high PARAM across bytes is wrapped alone; the warning names
        // it, not the generated wrapper.
        {"IntelWrapperDropped", ValueParam("A", "D20", "0") + ValueParam("B", "L12", "2"),
         {L"PARAM 'B' overlaps with PARAM 'A' and is left out"}},
        {"NoOverlap", kKey + ValueParam("B", "D8", "1"), {}},
    };
    for (VCase const& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        mLog.Clear();
        OdxTestSupport::VLayoutDocument const document(StructureDocument(testCase.params));
        VGenerated generated;
        VParamCollectionView view(&document.Layer(), document.Get<VStructure>(L"S").ParamCollection(), true);
        VSelectorOf selectorOf;
        std::uint32_t size = kNoSize;
        view.FillGaps(selectorOf, generated.params, false, size);
        std::vector<std::wstring> warnings;
        for (auto const& line : mLog.Lines()) {
            if (!line.decorated && line.text.find(L"overlaps") != std::wstring::npos) {
                warnings.push_back(line.text);
            }
        }
        std::vector<std::wstring> expected;
        for (std::wstring const& warning : testCase.warnings) {
            expected.push_back(SmidgetsImport::Diagnostics::kLinePrefix + warning);
        }
        EXPECT_EQ(warnings, expected);
        // The generated Intel wrapper and its STRUCTURE belong to the caller.
        for (VOdxElement* pElement : view.GetCreatedElements()) {
            VOdxFactory::Instance().DestroyElement(pElement);
        }
    }
}

// A SWITCH-KEY of 4 bits keeps its BIT-POSITION: at 0 it is the low nibble
// of its byte, at 4 the high one.
TEST_F(ParamCollectionViewGapsTest, SubByteSwitchKeyKeepsItsBitPosition)
{
    struct VCase {
        char const* name;
        std::uint64_t bitPosition;
        std::vector<VPlaced> view;
        std::vector<std::pair<std::string, std::uint64_t>> generated;
    };
    std::vector<VCase> const cases{
        {"LowNibble", 0, {{"A", 0}, {"V", 16}, {"V_Selector", 20}}, {{"reserved", 12}, {"V_Selector", 0}}},
        {"HighNibble", 4, {{"A", 0}, {"V", 16}, {"V_Selector", 16}}, {{"reserved", 8}, {"V_Selector", 0}}},
    };
    for (VCase const& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        OdxTestSupport::VLayoutDocument const document(StructureDocument(kKey + ValueParam("V", "M_KEY0", "2")));
        VSwitchKey& key = *document.Get<VMux>(L"M_KEY0").GetSwitchKey();
        key.SetBitPosition(testCase.bitPosition);
        key.GetDataObjectPropRef()->SetDataObjectProp(&document.Get<VDataObjectProp>(L"D4"));
        VGenerated generated;
        VParamCollectionView view(&document.Layer(), document.Get<VStructure>(L"S").ParamCollection(), true);
        VSelectorOf selectorOf;
        std::uint32_t size = kNoSize;
        view.FillGaps(selectorOf, generated.params, true, size);
        EXPECT_EQ(Placements(view), testCase.view);
        EXPECT_EQ(generated.Described(), testCase.generated);
    }
}

TEST_F(ParamCollectionViewGapsTest, GeneratedParamsAreNamedAndLinked)
{
    OdxTestSupport::VLayoutDocument const document(StructureDocument(
        kKey + PositionedParam("VALUE", "V", "M_KEY1", "2", "", "Mux value") + ValueParam("W", "M_KEY1", "5")));
    VGenerated generated;
    VParamCollectionView view(&document.Layer(), document.Get<VStructure>(L"S").ParamCollection(), true);
    VSelectorOf selectorOf;
    std::uint32_t size = kNoSize;
    view.FillGaps(selectorOf, generated.params, false, size);

    auto* pFiller = dynamic_cast<VReserved*>(generated.params.at(0));
    ASSERT_NE(pFiller, nullptr);
    EXPECT_EQ(pFiller->GetShortName(), L"reserved");
    ASSERT_TRUE(pFiller->HasLongName());
    EXPECT_EQ(pFiller->GetLongName()->GetBaseMember(), L"(reserved)");
    EXPECT_EQ(pFiller->GetParent(), &document.Layer());

    ASSERT_NE(selectorOf.find(&document.Param(L"S", L"V")), nullptr);
    auto* pSelector = dynamic_cast<VValue*>(*selectorOf.find(&document.Param(L"S", L"V")));
    ASSERT_NE(pSelector, nullptr);
    EXPECT_EQ(pSelector->GetLongName()->GetBaseMember(), L"Mux value Selector");
    ASSERT_TRUE(pSelector->HasDopBaseLink());
    EXPECT_EQ(pSelector->GetDopBaseLink()->GetReferenceText(), L"D8");
    EXPECT_EQ(pSelector->GetDopBaseLink()->GetDopBase(document.Layer()), &document.Dop(L"D8"));
    // Without a LONG-NAME of its own the selector is named by its SHORT-NAME.
    ASSERT_NE(selectorOf.find(&document.Param(L"S", L"W")), nullptr);
    auto* pOtherSelector = dynamic_cast<VValue*>(*selectorOf.find(&document.Param(L"S", L"W")));
    ASSERT_NE(pOtherSelector, nullptr);
    EXPECT_EQ(pOtherSelector->GetLongName()->GetBaseMember(), L"W_Selector");
}

// A key BYTE-POSITION far beyond the list would wrap the selector's start bit
// round to a small one.
TEST_F(ParamCollectionViewGapsTest, SelectorBeyondThe32BitRangeSkipsTheParam)
{
    OdxTestSupport::VLayoutDocument const document(StructureDocument(kKey + ValueParam("V", "M_KEY1", "2")));
    document.Get<VMux>(L"M_KEY1").GetSwitchKey()->SetBytePosition(std::uint64_t{1} << 40);
    VGenerated generated;
    VParamCollectionView view(&document.Layer(), document.Get<VStructure>(L"S").ParamCollection(), true);
    VSelectorOf selectorOf;
    std::uint32_t size = kNoSize;
    try {
        view.FillGaps(selectorOf, generated.params, false, size);
        ADD_FAILURE() << "no skip";
    } catch (SmidgetsImport::VSkipDopImportException const& skip) {
        EXPECT_EQ(skip.GetElement(), &document.Param(L"S", L"V"));
    }
}

TEST_F(ParamCollectionViewGapsTest, EmbeddedSelectorNeedsAFixedLengthKey)
{
    OdxTestSupport::VLayoutDocument const document(
        StructureDocument(ValueParam("V", "M_KEY0") + ValueParam("F", "F_DYN") + ValueParam("P", "D8") + ValueParam("X", "NOPE")));
    VGenerated generated;
    VParamCollectionView view(&document.Layer(), document.Get<VStructure>(L"S").ParamCollection(), true);
    std::uint64_t iRelative = 99;
    std::uint32_t iBits = 0;
    VDataObjectProp* pDop = nullptr;
    EXPECT_TRUE(view.GetEmbeddedSelector(document.Param(L"S", L"V"), iRelative, iBits, pDop));
    EXPECT_EQ(iRelative, 0u);
    EXPECT_EQ(iBits, 8u);
    EXPECT_EQ(pDop, &document.Dop(L"D8"));
    EXPECT_TRUE(view.GetEmbeddedSelector(document.Param(L"S", L"F"), iRelative, iBits, pDop));
    EXPECT_FALSE(view.GetEmbeddedSelector(document.Param(L"S", L"P"), iRelative, iBits, pDop));
    EXPECT_FALSE(view.GetEmbeddedSelector(document.Param(L"S", L"X"), iRelative, iBits, pDop));
    // A key of variable length is no embedded selector.
    document.Get<VMux>(L"M_KEY0").GetSwitchKey()->GetDataObjectPropRef()->SetDataObjectProp(
        &document.Get<VDataObjectProp>(L"D_VAR"));
    EXPECT_FALSE(view.GetEmbeddedSelector(document.Param(L"S", L"V"), iRelative, iBits, pDop));
}

}  // namespace
}  // namespace NODXACCESS
