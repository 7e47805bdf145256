// Intel PARAMs that cross byte boundaries: grouping with the PARAMs that share
// their bytes and the generated wrapper VALUE and STRUCTURE.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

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

// A view over STRUCTURE "S" whose generated elements are destroyed with it,
// as the PARAM conversion does after its walk.
class VOwnedView {
public:
    explicit VOwnedView(OdxTestSupport::VLayoutDocument const& p_document)
        : mView(&p_document.Layer(), p_document.Get<VStructure>(L"S").ParamCollection(), true)
    {
    }
    VOwnedView(VOwnedView const&) = delete;
    VOwnedView& operator=(VOwnedView const&) = delete;
    ~VOwnedView()
    {
        for (VOdxElement* pElement : mView.GetCreatedElements()) {
            VOdxFactory::Instance().DestroyElement(pElement);
        }
    }

    VParamCollectionView& View() { return mView; }

    // The generated STRUCTUREs, in the order made.
    std::vector<VStructure*> Structures()
    {
        std::vector<VStructure*> structures;
        for (VOdxElement* pElement : mView.GetCreatedElements()) {
            if (auto* pStructure = dynamic_cast<VStructure*>(pElement)) {
                structures.push_back(pStructure);
            }
        }
        return structures;
    }

private:
    VParamCollectionView mView;
};

// SHORT-NAME and BYTE-POSITION of every PARAM of the STRUCTURE.
std::vector<std::pair<std::string, std::uint64_t>> Members(VStructure& p_structure)
{
    std::vector<std::pair<std::string, std::uint64_t>> members;
    for (VParam& param : p_structure.ParamCollection()) {
        members.emplace_back(OdxTestSupport::Narrow(param.GetShortName()),
                             dynamic_cast<VPositionableParam&>(param).GetBytePosition());
    }
    return members;
}

class ParamCollectionViewIntelTest : public ::testing::Test {
protected:
    OdxTestSupport::VLogCapture mLog;
};

TEST_F(ParamCollectionViewIntelTest, PairSharingBytesIsWrapped)
{
    for (std::string const first : {"0", "4"}) {
        SCOPED_TRACE(first);
        mLog.Clear();
        std::string const second = std::to_string(std::stoi(first) + 1);
        OdxTestSupport::VLayoutDocument const document(
            StructureDocument(ValueParam("A", "L12", first, "0") + ValueParam("B", "L4", second, "4")));
        VOwnedView owned(document);

        std::vector<VPlaced> const expected{{"Bitfeld", static_cast<std::uint32_t>(8 * std::stoi(first))}};
        EXPECT_EQ(Placements(owned.View()), expected);
        VParamViewInfo& wrapper = *owned.View().Begin();
        EXPECT_TRUE(wrapper.IntelBitfieldWrapperFlag());
        EXPECT_TRUE(VParamViewInfo::IsIntelBitfieldWrapper(*wrapper.GetParam()));
        EXPECT_EQ(wrapper.GetODXBytePos(), static_cast<std::uint32_t>(std::stoi(first)));
        EXPECT_EQ(wrapper.GetFixBitConsumption(), 16u);

        auto* pValue = dynamic_cast<VValue*>(wrapper.GetParam());
        ASSERT_NE(pValue, nullptr);
        EXPECT_EQ(pValue->GetLongName()->GetBaseMember(), L"Bitfeld");
        ASSERT_EQ(owned.Structures().size(), 1u);
        VStructure& structure = *owned.Structures().front();
        EXPECT_EQ(pValue->GetDopBaseLink()->GetDopBase(document.Layer()), &structure);
        EXPECT_EQ(structure.GetShortName(), L"Bitfield_Struct");
        EXPECT_EQ(structure.GetLongName()->GetBaseMember(), L"Bitfield_Struct");
        EXPECT_EQ(structure.GetByteSize(), 2u);
        // Mirrored: A (12 bits from byte 0) 2 - 0 - 1 = 1, then 1 - 2 + 1;
        // B (4 bits in byte 1) 2 - 1 - 1.
        EXPECT_EQ(Members(structure), (std::vector<std::pair<std::string, std::uint64_t>>{{"A", 0}, {"B", 0}}));
        // The originals are left as they are.
        EXPECT_EQ(document.Param<VPositionableParam>(L"S", L"A").GetBytePosition(),
                  static_cast<std::uint64_t>(std::stoi(first)));
        EXPECT_TRUE(HasRecord(mLog, 2, L"Replacing 2xPARAMs called 'A', 'B' by using according Intel based STRUCTURE"));
    }
}

TEST_F(ParamCollectionViewIntelTest, MotorolaNeighbourAbandonsTheConversion)
{
    // The first group is made before the second candidate meets the Motorola
    // PARAM; its elements stay for the caller.
    OdxTestSupport::VLayoutDocument const document(
        StructureDocument(ValueParam("A", "L12", "0", "0") + ValueParam("B", "L4", "1", "4") + ValueParam("C", "L12", "4", "0") +
                          ValueParam("M", "D4", "5", "4")));
    VOwnedView owned(document);
    EXPECT_EQ(Placements(owned.View()), (std::vector<VPlaced>{{"A", 4}, {"B", 8}, {"C", 36}, {"M", 40}}));
    EXPECT_EQ(owned.View().GetCreatedElements().size(), 2u);
    EXPECT_TRUE(
        HasRecord(mLog, 1,
                  L"Identified \"MOTOROLA-Param\" with SHORT-NAME='M' but this PARAM can't get extracted due to "
                  L"INTEL based extraction of PARAM'C'"));
}

// The window of a group is the bytes its PARAMs touch: a high-low byte right
// behind them is no neighbour, in front of them it is.
TEST_F(ParamCollectionViewIntelTest, WindowEndsAtTheLastByteTouched)
{
    struct VCase {
        char const* name;
        std::string params;
        std::vector<VPlaced> view;
        std::size_t structures;
    };
    std::string const pair = ValueParam("I12", "L12", "1", "0") + ValueParam("I4", "L4", "2", "4");
    std::vector<VCase> const cases{
        {"HighLowByteBehind", pair + ValueParam("B8", "D8", "3"), {{"Bitfeld", 8}, {"B8", 24}}, 1},
        {"HighLowByteFurtherOn", pair + ValueParam("B8", "D8", "4"), {{"Bitfeld", 8}, {"B8", 32}}, 1},
        {"LowHighByteBehind", pair + ValueParam("B8", "L8", "3"), {{"Bitfeld", 8}, {"B8", 24}}, 1},
        {"HighLowByteInside", pair + ValueParam("B8", "D8", "2"), {{"I12", 12}, {"I4", 16}, {"B8", 16}}, 0},
    };
    for (VCase const& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        OdxTestSupport::VLayoutDocument const document(StructureDocument(testCase.params));
        VOwnedView owned(document);
        EXPECT_EQ(Placements(owned.View()), testCase.view);
        EXPECT_EQ(owned.Structures().size(), testCase.structures);
    }
}

TEST_F(ParamCollectionViewIntelTest, ParamsThatNeedNoWrapperStay)
{
    struct VCase {
        char const* name;
        std::string params;
        std::vector<VPlaced> view;
    };
    std::vector<VCase> const cases{
        {"ByteAligned", ValueParam("A", "L16", "0", "0") + ValueParam("B", "L8", "2"), {{"A", 0}, {"B", 16}}},
        {"WithinOneByte", ValueParam("A", "L4", "0", "4") + ValueParam("B", "L4", "0", "0"), {{"A", 0}, {"B", 4}}},
        {"HighLow", ValueParam("A", "D12", "0", "0") + ValueParam("B", "D4", "1", "4"), {{"A", 4}, {"B", 8}}},
    };
    for (VCase const& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        OdxTestSupport::VLayoutDocument const document(StructureDocument(testCase.params));
        VOwnedView owned(document);
        EXPECT_EQ(Placements(owned.View()), testCase.view);
        EXPECT_TRUE(owned.View().GetCreatedElements().empty());
    }
}

TEST_F(ParamCollectionViewIntelTest, CandidateWithoutBytePositionIsReportedAndStays)
{
    OdxTestSupport::VLayoutDocument const document(
        StructureDocument(ValueParam("X", "D8", "0") + ValueParam("A", "L12", "", "2")));
    VOwnedView owned(document);
    EXPECT_EQ(Placements(owned.View()), (std::vector<VPlaced>{{"X", 0}, {"A", 8}}));
    EXPECT_TRUE(owned.View().GetCreatedElements().empty());
    EXPECT_TRUE(HasRecord(mLog, 1,
                          L"Identified \"INTEL-Param\" with SHORT-NAME='A' but this PARAM can't get handled due to its "
                          L"missing BYTE-POSITION!"));
}

TEST_F(ParamCollectionViewIntelTest, TestProgrDataUnderASecondNameIsCopiedOnce)
{
    OdxTestSupport::VLayoutDocument const document(
        StructureDocument(ValueParam("Param_TestProgrData", "L12", "0", "0") + ValueParam("A", "L12", "0", "0")));
    VOwnedView owned(document);
    ASSERT_EQ(owned.Structures().size(), 1u);
    EXPECT_EQ(Members(*owned.Structures().front()), (std::vector<std::pair<std::string, std::uint64_t>>{{"A", 0}}));
    EXPECT_TRUE(HasRecord(
        mLog, 2, L"Replacing 2xPARAMs called 'Param_TestProgrData', 'A' by using according Intel based STRUCTURE"));
    std::vector<std::wstring> const texts = mLog.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        std::wstring(SmidgetsImport::Diagnostics::kLinePrefix) +
                            L"PARAM 'Param_TestProgrData' overlaps with PARAM 'A' and is left out"),
              texts.end());
}

// A candidate whose window holds only byte-aligned PARAMs is wrapped alone:
// its Intel bit numbering cannot be placed by the start-bit rule either.
TEST_F(ParamCollectionViewIntelTest, LoneCandidateIsWrappedAlone)
{
    OdxTestSupport::VLayoutDocument const document(
        StructureDocument(ValueParam("A", "L16", "0", "4") + ValueParam("B", "L8", "2")));
    VOwnedView owned(document);
    EXPECT_EQ(Placements(owned.View()), (std::vector<VPlaced>{{"Bitfeld", 0}, {"B", 16}}));
    ASSERT_EQ(owned.Structures().size(), 1u);
    EXPECT_EQ(Members(*owned.Structures().front()), (std::vector<std::pair<std::string, std::uint64_t>>{{"A", 0}}));
    EXPECT_TRUE(HasRecord(mLog, 2, L"Replacing 1xPARAMs called 'A' by using according Intel based STRUCTURE"));
}

// BYTE-POSITIONs that go up and down are put in order first. N, which has
// none, keeps following A, and the wrapper takes A's place: the Intel bit
// field stays, N follows it (on the byte that Z claims as well).
TEST_F(ParamCollectionViewIntelTest, ListGoingUpAndDownIsOrderedFirst)
{
    OdxTestSupport::VLayoutDocument const document(StructureDocument(
        ValueParam("Z", "L8", "2") + ValueParam("A", "L12", "0", "0") + ValueParam("N", "L8") + ValueParam("W", "L8", "5")));
    VOwnedView owned(document);
    EXPECT_EQ(Placements(owned.View()), (std::vector<VPlaced>{{"Bitfeld", 0}, {"N", 16}, {"Z", 16}, {"W", 40}}));

    // The members of a group follow the new order.
    OdxTestSupport::VLayoutDocument const members(StructureDocument(
        ValueParam("B", "L4", "1", "4") + ValueParam("D", "L2", "1", "2") + ValueParam("A", "L12", "0", "0") + ValueParam("Z", "L8", "3")));
    VOwnedView grouped(members);
    EXPECT_TRUE(HasRecord(mLog, 2, L"Replacing 3xPARAMs called 'A', 'D', 'B' by using according Intel based STRUCTURE"));
}

// Five PARAMs at BYTE-POSITIONs 7, 0, 7, 0, 1, one of them a 12-bit low-high
// VALUE: the list is put in order without losing a record, wherever the
// Intel PARAM stands (the blocks are all taken before the first one moves).
TEST_F(ParamCollectionViewIntelTest, ReorderingKeepsEveryRecord)
{
    std::vector<std::string> const bytes{"7", "0", "7", "0", "1"};
    std::vector<std::string> const names{"A", "B", "C", "D", "E"};
    for (std::size_t intel = 0; intel < bytes.size(); ++intel) {
        SCOPED_TRACE(names[intel]);
        std::string params;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            params += ValueParam(names[i], i == intel ? "L12" : "D8", bytes[i]);
        }
        OdxTestSupport::VLayoutDocument const document(StructureDocument(params));
        VOwnedView owned(document);
        std::vector<std::string> found;
        for (VParamViewInfo& record : owned.View()) {
            if (!record.IntelBitfieldWrapperFlag()) {
                found.push_back(OdxTestSupport::Narrow(record.GetParam()->GetShortName()));
            }
        }
        for (VStructure* pStructure : owned.Structures()) {
            for (auto const& member : Members(*pStructure)) {
                found.push_back(member.first);
            }
        }
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, names);
    }
}

// Two records with the same key: the order stays as it is.
TEST_F(ParamCollectionViewIntelTest, EqualOrderKeysKeepTheOrder)
{
    OdxTestSupport::VLayoutDocument const document(
        StructureDocument(ValueParam("B", "L4", "1", "4") + ValueParam("D", "L2", "1", "2") + ValueParam("A", "L12", "0", "0") +
                          ValueParam("P1", "L8", "3") + ValueParam("Q1", "L8", "3")));
    VOwnedView owned(document);
    EXPECT_TRUE(HasRecord(mLog, 2, L"Replacing 3xPARAMs called 'A', 'B', 'D' by using according Intel based STRUCTURE"));
}

// D lies in the bytes of C and of Y: it is wrapped once, with C, whose
// group is formed first, and Y is wrapped alone. A touches bytes 0 and 1
// only, so Y at byte 2 is none of its neighbours. The two equal keys of P1
// and Q1 keep the list in its order.
TEST_F(ParamCollectionViewIntelTest, ParamInTwoWindowsIsWrappedOnce)
{
    OdxTestSupport::VLayoutDocument const document(
        StructureDocument(ValueParam("A", "L12", "0", "0") + ValueParam("C", "L12", "3", "0") + ValueParam("Y", "L12", "2", "0") +
                          ValueParam("D", "L4", "3", "4") + ValueParam("P1", "L8", "10") + ValueParam("Q1", "L8", "10")));
    VOwnedView owned(document);
    std::vector<std::vector<std::string>> groups;
    for (VStructure* pStructure : owned.Structures()) {
        groups.emplace_back();
        for (auto const& member : Members(*pStructure)) {
            groups.back().push_back(member.first);
        }
    }
    EXPECT_EQ(groups, (std::vector<std::vector<std::string>>{{"A"}, {"C", "D"}, {"Y"}}));
}

// The wrapper places its members by BYTE-POSITION; one placed only by its
// neighbours would be put in the wrong byte, so the import skips.
TEST_F(ParamCollectionViewIntelTest, MemberWithoutBytePositionSkipsTheImport)
{
    OdxTestSupport::VLayoutDocument const document(
        StructureDocument(ValueParam("A", "L12", "0", "0") + ValueParam("N", "L4", "", "4")));
    try {
        VOwnedView owned(document);
        ADD_FAILURE() << "no skip";
    } catch (SmidgetsImport::VSkipDopImportException const& skip) {
        EXPECT_EQ(skip.GetMessage(),
                  L"Can't wrap the INTEL bit field of PARAM 'A': PARAM 'N' shares its bytes but has no BYTE-POSITION");
        EXPECT_EQ(skip.GetElement(), &document.Param(L"S", L"N"));
    }
}

// A member without BYTE-POSITION is found out only once the walk is done: a
// later Motorola neighbour abandons the wrapping first, and the list is
// laid out without wrapper instead of being skipped.
TEST_F(ParamCollectionViewIntelTest, MotorolaNeighbourAfterAMemberWithoutBytePositionAbandons)
{
    std::string const highLowByte = R"(<DIAG-CODED-TYPE xsi:type="STANDARD-LENGTH-TYPE" BASE-DATA-TYPE="A_UINT32">)"
                                    R"(<BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE>)";
    OdxTestSupport::VLayoutDocument const document(StructureDocument(
        ValueParam("C", "L12", "0", "0") + ValueParam("X", "L4", "", "4") + PositionedParam("CODED-CONST", "Y", highLowByte, "1", "")));
    VOwnedView owned(document);
    EXPECT_EQ(Placements(owned.View()), (std::vector<VPlaced>{{"C", 4}, {"Y", 8}, {"X", 16}}));
    EXPECT_TRUE(owned.Structures().empty());
    EXPECT_TRUE(
        HasRecord(mLog, 1,
                  L"Identified \"MOTOROLA-Param\" with SHORT-NAME='Y' but this PARAM can't get extracted due to "
                  L"INTEL based extraction of PARAM'C'"));
}

// The STRUCTURE holds every byte a member reaches from its BIT-POSITION on:
// an 8-bit member at bit 4 of byte 1 reaches byte 2.
TEST_F(ParamCollectionViewIntelTest, WrapperHoldsTheBytesReachedFromTheBitPosition)
{
    OdxTestSupport::VLayoutDocument const document(
        StructureDocument(ValueParam("A", "L12", "0", "0") + ValueParam("M", "L8", "1", "4")));
    VOwnedView owned(document);
    ASSERT_EQ(owned.Structures().size(), 1u);
    VStructure& structure = *owned.Structures().front();
    EXPECT_EQ(structure.GetByteSize(), 3u);
    // Mirrored over 3 bytes: A 3 - 0 - 1 = 2, then 2 - 2 + 1; M 3 - 1 - 1 = 1,
    // then 1 - 2 + 1 (it spans two bytes).
    EXPECT_EQ(Members(structure), (std::vector<std::pair<std::string, std::uint64_t>>{{"A", 1}, {"M", 0}}));
    EXPECT_EQ(Placements(owned.View()), (std::vector<VPlaced>{{"Bitfeld", 0}}));
}

// The members of a wrapper are placed by the Intel rule when the PARAM
// conversion builds its view over the STRUCTURE.
TEST_F(ParamCollectionViewIntelTest, WrapperMembersTakeIntelStartBits)
{
    OdxTestSupport::VLayoutDocument const document(
        StructureDocument(ValueParam("A", "L12", "0", "0") + ValueParam("B", "L4", "1", "4")));
    VOwnedView owned(document);
    ASSERT_EQ(owned.Structures().size(), 1u);
    VParamCollectionView members(&document.Layer(), owned.Structures().front()->ParamCollection(), false);
    // A: k = 2, 8 × 2 - 12 - 0 = 4; B: 8 × 0 - 4 + 7 = 3.
    EXPECT_EQ(Placements(members), (std::vector<VPlaced>{{"B", 3}, {"A", 4}}));
}

}  // namespace
}  // namespace NODXACCESS
