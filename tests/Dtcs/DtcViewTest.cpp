// The DTCs a DTC-DOP offers: own ones before inherited ones, one per 32-bit
// code, in ascending code order.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "DtcOdxFixture.h"
#include "Dtcs/DtcView.h"
#include "LogCapture.h"
#include "OdxFixture.h"
#include "odxmodel/OdxModel.h"
#include "odxsmidgets/LgAssertException.h"

namespace {

using namespace OdxDtcTest;
using VEntries = std::vector<std::pair<std::uint32_t, std::string>>;

// The view's entries as (key, DTC ID).
VEntries ViewOf(NODX220::VDiagLayer& p_layer, NODX220::VDtcDop& p_dtcDop)
{
    // The view is built from the layer and the DTC-DOP together, and both have to stay alive while
    // it is walked. The tests pass objects owned by a load that outlives this call.
    NODXACCESS::VDtcView const view(p_layer, p_dtcDop);
    VEntries entries;
    // Entries are collected in the view's own order and not sorted here, so comparing with an
    // expected list checks the ascending order as well as the content.
    for (auto iter = view.Begin(); iter != view.End(); ++iter) {
        // The DTC is reached through the iterator's arrow, while the 32-bit code comes from the
        // iterator itself. The pair therefore shows which DTC won a code that several of them
        // share.
        std::wstring const id = iter->GetId();
        // Each wide character is narrowed on its own, without a conversion table. That keeps plain
        // ASCII IDs such as "D05" intact, but an ID with other characters would not survive it.
        entries.emplace_back(iter.GetTroubleCode(), std::string(id.begin(), id.end()));
    }
    return entries;
}

// An entry of DTCS that says it is a DTC-REF but has no link: what a broken
// object model would hand out.
class VDtcRefWithoutLink : public NODX220::VOdxElement, public NODX220::IDtcProxy {
public:
    // The element carries the DTC-REF tag and IsDtcRef() agrees with it, yet AsDtcRef() returns
    // null. Code that trusts the first two answers meets the null only when it asks for the link.
    explicit VDtcRefWithoutLink(NODX220::VOdxElement* p_pParent) : VOdxElement(p_pParent, NODX220::eTagDtcRef) {}
    NODX220::VOdxElement& GetChoiceElement() override { return *this; }
    bool IsDtcRef() const override { return true; }
    NODX220::VDtcLink* AsDtcRef() override { return nullptr; }
    NODX220::VOdxElement* Copy(NODX220::VOdxElement* /*p_pNewParent*/) const override { return nullptr; }
};

class DtcViewTest : public ::testing::Test {
protected:
    // As a fixture member the capture is set up before a test body runs and torn down after it.
    // GoogleTest builds a new fixture for each test, so nothing captured carries over to the next
    // one.
    OdxTestSupport::VLogCapture mLog{0};
};

TEST_F(DtcViewTest, EntriesPerCase)
{
    struct VCase {
        char const* name;
        std::string dtcDops;  // the DTC-DOP "A" is viewed
        VEntries expected;
    };
    // Two rows need some arithmetic or tracing. 4294967301 is 2^32 + 5, so BIG falls on code 5
    // and, standing before SMALL, takes it, while 4294967295 still fits and stays last. With "B20"
    // excluded from B and C linked without exclusions, code 32 is not lost: the exclusion drops
    // one DTC, not the code, so C20 supplies it.
    std::vector<VCase> const cases = {
        {"ascending whatever the document order", DtcDop("A", Dtc("D10", "16") + Dtc("D05", "5")),
         {{5, "D05"}, {16, "D10"}}},
        {"earlier of two own DTCs with one code", DtcDop("A", Dtc("D1", "16") + Dtc("D2", "16")), {{16, "D1"}}},
        {"own before inherited", DtcDop("A", Dtc("OWN", "16"), Linked("B")) + DtcDop("B", Dtc("INH", "16")),
         {{16, "OWN"}}},
        {"inherited codes join in order",
         DtcDop("A", Dtc("A1", "3"), Linked("B")) + DtcDop("B", Dtc("B1", "1") + Dtc("B2", "7")),
         {{1, "B1"}, {3, "A1"}, {7, "B2"}}},
        {"earlier LINKED-DTC-DOP before later",
         DtcDop("A", "", Linked("B") + Linked("C")) + DtcDop("B", Dtc("B1", "9")) + DtcDop("C", Dtc("C1", "9")),
         {{9, "B1"}}},
        {"NOT-INHERITED-DTC-SNREF excludes",
         DtcDop("A", "", Linked("B", "B20")) + DtcDop("B", Dtc("B20", "32") + Dtc("B21", "33")), {{33, "B21"}}},
        {"excluded code supplied by another list",
         DtcDop("A", "", Linked("B", "B20") + Linked("C")) + DtcDop("B", Dtc("B20", "32")) +
             DtcDop("C", Dtc("C20", "32")),
         {{32, "C20"}}},
        {"exclusion holds for its own LINKED-DTC-DOP only",
         DtcDop("A", "", Linked("B", "B20") + Linked("B")) + DtcDop("B", Dtc("B20", "32")), {{32, "B20"}}},
        {"NOT-INHERITED-DTC-SNREF that does not resolve",
         DtcDop("A", "", Linked("B", "NOPE")) + DtcDop("B", Dtc("B20", "32")), {{32, "B20"}}},
        {"inheritance is one level deep",
         DtcDop("A", Dtc("A1", "1"), Linked("B")) + DtcDop("B", Dtc("B1", "2"), Linked("C")) +
             DtcDop("C", Dtc("C1", "3")),
         {{1, "A1"}, {2, "B1"}}},
        {"DTC-DOPs linking each other",
         DtcDop("A", Dtc("A1", "1"), Linked("B")) + DtcDop("B", Dtc("B1", "2"), Linked("A")), {{1, "A1"}, {2, "B1"}}},
        {"DTC-DOP linking itself", DtcDop("A", Dtc("A1", "1"), Linked("A") + Linked("A", "A1")), {{1, "A1"}}},
        {"codes beyond 32 bits fall on their low 32 bits",
         DtcDop("A", Dtc("BIG", "4294967301") + Dtc("SMALL", "5") + Dtc("MAX", "4294967295")),
         {{5, "BIG"}, {4294967295u, "MAX"}}},
        {"DTC-REF to another DTC-DOP's DTC",
         DtcDop("A", DtcRef("B7") + Dtc("A8", "8")) + DtcDop("B", Dtc("B7", "7") + Dtc("B9", "9")),
         {{7, "B7"}, {8, "A8"}}},
        {"DTC-REF before an inline DTC of the same code",
         DtcDop("A", DtcRef("B7") + Dtc("A7", "7")) + DtcDop("B", Dtc("B7", "7")), {{7, "B7"}}},
        {"NOT-INHERITED-DTC-SNREF of a DTC the linked DTC-DOP references",
         DtcDop("A", "", Linked("B", "C7")) + DtcDop("B", DtcRef("C7") + Dtc("B8", "8")) +
             DtcDop("C", Dtc("C7", "7")),
         {{8, "B8"}}},
        {"empty DTCS", DtcDop("A", ""), {}},
    };
    for (VCase const& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        auto load = OdxTestSupport::LoadOdx(OdxTestSupport::LayerDocument(DtcDops(testCase.dtcDops)));
        NODX220::VDiagLayer* pLayer = load->FindDiagLayer(L"BV");
        // "A" is viewed in every row. The other DTC-DOPs matter only through the links and
        // DTC-REFs that lead to them.
        NODX220::VDtcDop* pDtcDop = load->FindDtcDop(L"A");
        // Both pointers are dereferenced in the call below, so a failed lookup has to stop here.
        // ASSERT_NE leaves the whole test, which means the remaining rows do not run either.
        ASSERT_NE(pLayer, nullptr);
        ASSERT_NE(pDtcDop, nullptr);
        EXPECT_EQ(ViewOf(*pLayer, *pDtcDop), testCase.expected);
    }
}

TEST_F(DtcViewTest, UnresolvedReferencesContributeNothing)
{
    // The loader reports the dangling references as warnings.
    std::string const dtcDops = DtcDops(DtcDop("A", DtcRef("GONE") + Dtc("A1", "1"), Linked("NOWHERE")));
    auto load = NODX220::VOdxLoad::LoadText(OdxTestSupport::LayerDocument(dtcDops));
    // Dangling references must not count as errors. The load has to succeed, otherwise the view
    // would have no layer or DTC-DOP to work on.
    ASSERT_FALSE(load->HasErrors());
    // Both the DTC-REF to "GONE" and the link to "NOWHERE" are skipped, and the inline DTC that
    // stands after the broken reference still comes through.
    EXPECT_EQ(ViewOf(*load->FindDiagLayer(L"BV"), *load->FindDtcDop(L"A")), (VEntries{{1, "A1"}}));
}

TEST_F(DtcViewTest, DtcDopWithoutDtcsGivesAnEmptyViewAndStaysUnchanged)
{
    // Without DTCS the file is invalid (the loader says so) but still loads.
    std::string const dtcDop =
        "<DTC-DOPS><DTC-DOP ID=\"A\"><SHORT-NAME>A</SHORT-NAME>"
        "<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\">"
        "<BIT-LENGTH>24</BIT-LENGTH></DIAG-CODED-TYPE><PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\"/>"
        "<COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD></DTC-DOP></DTC-DOPS>";
    auto load = NODX220::VOdxLoad::LoadText(OdxTestSupport::LayerDocument(dtcDop));
    NODX220::VDtcDop* pDtcDop = load->FindDtcDop(L"A");
    ASSERT_NE(pDtcDop, nullptr);
    EXPECT_TRUE(ViewOf(*load->FindDiagLayer(L"BV"), *pDtcDop).empty());
    // These two checks have to follow the call to ViewOf. If the view created an empty collection
    // while looking for DTCs or links, the DTC-DOP would report it here, and merely looking at a
    // model would have changed it.
    EXPECT_FALSE(pDtcDop->HasDtcProxyCollection());
    EXPECT_FALSE(pDtcDop->HasLinkedDtcDopCollection());
}

TEST_F(DtcViewTest, DtcRefWithoutLinkIsAnAssertion)
{
    auto load = OdxTestSupport::LoadOdx(OdxTestSupport::LayerDocument(DtcDops(DtcDop("A", Dtc("A1", "1")))));
    NODX220::VDtcDop* pDtcDop = load->FindDtcDop(L"A");
    ASSERT_NE(pDtcDop, nullptr);
    NODX220::VDtcProxyCollection& dtcs = pDtcDop->DtcProxyCollection();
    // The entry goes in after the valid A1 and before the view is built. It gets the collection as
    // its parent, and the test does not delete it.
    dtcs.Append(new VDtcRefWithoutLink(&dtcs));
    try {
        // Constructing the view is enough to trigger the assertion. No iteration is needed, so the
        // entries of DTCS are examined in the constructor.
        NODXACCESS::VDtcView const view(*load->FindDiagLayer(L"BV"), *pDtcDop);
        // This line is reached only when the constructor returns normally. Without it the test
        // would pass even if the null link went unnoticed.
        ADD_FAILURE() << "no assertion";
    } catch (VLgAssertException const& assertion) {
        // The text of the asserted expression is compared literally, so renaming the variable
        // pDtcLink in the view's code makes this test fail.
        EXPECT_EQ(assertion.GetExpression(), "pDtcLink != nullptr");
        EXPECT_EQ(assertion.GetErrorCode(), 60001);
    }
}

TEST_F(DtcViewTest, SampleFilesInAscendingCodeOrder)
{
    // The samples are optional. On a machine without the folder the test is reported as skipped
    // rather than failed.
    if (!std::filesystem::is_directory(ODX_SAMPLES_DIR)) {
        GTEST_SKIP() << "no odx-samples folder at " << ODX_SAMPLES_DIR;
    }
    struct VCase {
        char const* file;
        wchar_t const* layer;
        wchar_t const* dtcDop;
        VEntries expected;
    };
    // In the first sample the order of codes differs from the order of names: Code2 has 234567 and
    // comes last, after Code6 with 123460. Sorting by ID would fail here.
    std::vector<VCase> const cases = {
        {"/diag-converter/FLXC1000.pdx", L"FLXC1000", L"BV.FLXC1000.DOP.RecordDataType",
         {{123456, "BV.FLXC1000.DTC.Code1"},
          {123457, "BV.FLXC1000.DTC.Code3"},
          {123458, "BV.FLXC1000.DTC.Code4"},
          {123459, "BV.FLXC1000.DTC.Code5"},
          {123460, "BV.FLXC1000.DTC.Code6"},
          {234567, "BV.FLXC1000.DTC.Code2"}}},
        {"/diag-converter/dtc_interleaved.odx", L"TestECU_Base", L"DTCDOP_1", {{256, "DTC_P0100"}, {512, "DTC_P0200"}}},
    };
    for (VCase const& testCase : cases) {
        SCOPED_TRACE(testCase.file);
        auto load = NODX220::VOdxLoad::LoadFile(std::string(ODX_SAMPLES_DIR) + testCase.file);
        NODX220::VDiagLayer* pLayer = load->FindDiagLayer(testCase.layer);
        NODX220::VDtcDop* pDtcDop = load->FindDtcDop(testCase.dtcDop);
        ASSERT_NE(pLayer, nullptr);
        ASSERT_NE(pDtcDop, nullptr);
        EXPECT_EQ(ViewOf(*pLayer, *pDtcDop), testCase.expected);
    }
}

}  // namespace
