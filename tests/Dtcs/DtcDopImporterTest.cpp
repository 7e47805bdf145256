// DTC-DOP importers: the factory's choice, the service mapping's variant and
// instance per manufacturer case and layer kind, and the DTC-DOP's OID.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "DtcOdxFixture.h"
#include "Dtcs/DtcCollection.h"
#include "Dtcs/DtcDopImporter.h"
#include "Dtcs/DtcDopImporterFactory.h"
#include "LogCapture.h"
#include "OdxFixture.h"
#include "odxmodel/OdxModel.h"
#include "odxsmidgets/LgAssertException.h"

namespace {

using namespace OdxDtcTest;
using namespace NODXIMPORTTOOLS;

// Lets the case tables use plain integers, which the enumeration's constructor-style or implicit
// conversion would otherwise have to handle at each entry.
NODXACCESS::VManufacturer M(int p_value)
{
    return static_cast<NODXACCESS::VManufacturer>(p_value);
}

NODXACCESS::VProtocolStandard P(int p_value)
{
    return static_cast<NODXACCESS::VProtocolStandard>(p_value);
}

// Importers are released through their own Destroy and not through delete. unique_ptr calls its
// deleter only for a non-null pointer, so no null check is needed here, and an importer is also
// released when a fatal assertion leaves the test early.
struct VDestroyer {
    void operator()(VDtcDopImporter* p_pImporter) const { p_pImporter->Destroy(); }
};
using VImporterPtr = std::unique_ptr<VDtcDopImporter, VDestroyer>;

class DtcDopImporterTest : public ::testing::Test {
protected:
    OdxTestSupport::VLogCapture mLog{0};
};

TEST_F(DtcDopImporterTest, FactoryChoosesTheImporterAndKeepsTheSettings)
{
    // type_info cannot be copied, so the case stores a reference. The objects typeid refers to
    // live until the program ends, so it stays valid.
    struct VCase {
        int source;
        int target;
        std::type_info const& expected;
    };
    // Source 8 or 9 decides first: target 4 gives the VAG2PAG importer, the other targets listed
    // give the VAG one. That is why 8 to 10 is VAG although 1 to 10 and 36 to 10 are BMW. Source 1
    // with target 4 gives PAG, and the remaining pairs are generic; 4 to 8 shows that target 8
    // alone does not select VAG.
    std::vector<VCase> const cases = {
        {9, 4, typeid(VVAG2PAG_UDSDtcDopImporter)}, {8, 4, typeid(VVAG2PAG_UDSDtcDopImporter)},
        {9, 8, typeid(VVAG_UDSDtcDopImporter)},     {8, 10, typeid(VVAG_UDSDtcDopImporter)},
        {9, 36, typeid(VVAG_UDSDtcDopImporter)},    {1, 10, typeid(VBmwDtcDopImporter)},
        {36, 10, typeid(VBmwDtcDopImporter)},       {1, 4, typeid(VPAG_UDSDtcDopImporter)},
        {10, 1, typeid(VGenericDtcDopImporter)},    {36, 36, typeid(VGenericDtcDopImporter)},
        {4, 8, typeid(VGenericDtcDopImporter)},
    };
    auto load = OdxTestSupport::LoadOdx(OdxTestSupport::LayerDocument(DtcDops(DtcDop("A", ""))));
    NODX220::VDiagLayer* pLayer = load->FindDiagLayer(L"BV");
    for (VCase const& testCase : cases) {
        SCOPED_TRACE(testing::Message() << "S=" << testCase.source << " T=" << testCase.target);
        VImporterPtr const pImporter(
            VDtcDopImporterFactory().Create(M(testCase.source), M(testCase.target), P(7), pLayer));
        ASSERT_NE(pImporter, nullptr);
        // typeid applied to a reference to a polymorphic object yields the class created at run
        // time; applied to the pointer it would yield just the pointer's declared type.
        VDtcDopImporter const& importer = *pImporter;
        EXPECT_EQ(typeid(importer), testCase.expected);
        EXPECT_EQ(pImporter->GetSourceManufacturer(), testCase.source);
        EXPECT_EQ(pImporter->GetTargetManufacturer(), testCase.target);
        EXPECT_EQ(pImporter->GetProtocolStandard(), 7);
        // A cast to a reference throws when it does not fit, so this also proves that the importer
        // in each case derives from the generic one, which holds the layer.
        auto const& generic = dynamic_cast<VGenericDtcDopImporter const&>(*pImporter);
        EXPECT_EQ(generic.GetDiagLayer(), pLayer);
    }
}

TEST_F(DtcDopImporterTest, VariantAndInstancePerCase)
{
    struct VCase {
        int source;
        int target;
        int protocol;
        char const* layerKind;
        std::wstring variant;
        std::wstring instance;
    };
    // In the generic cases only ECU-VARIANT passes on the layer's short name, LAYER; the other
    // kinds share a fixed variant. For target 4, protocol 2 gives BasisVariante, 0 and 1 give
    // Base_Variant, and 3 or -1 leave the variant empty while the instance is still set. VAG uses
    // one name for protocols 0 to 2 and an empty one for 3.
    std::vector<VCase> const cases = {
        // Generic: the variant from the layer kind.
        {10, 1, 2, "BASE-VARIANT", L"Basis_Variante", L"Fault_Memory"},
        {10, 1, 2, "ECU-VARIANT", L"LAYER", L"Fault_Memory"},
        {10, 1, 2, "ECU-SHARED-DATA", L"Basis_Variante", L"Fault_Memory"},
        {10, 1, 2, "FUNCTIONAL-GROUP", L"Basis_Variante", L"Fault_Memory"},
        {10, 1, 2, "PROTOCOL", L"Basis_Variante", L"Fault_Memory"},
        // VAG2PAG and PAG: by protocol standard.
        {9, 4, 2, "ECU-VARIANT", L"BasisVariante", L"EventAndFaultMemoryManagement"},
        {9, 4, 1, "BASE-VARIANT", L"Base_Variant", L"EventAndFaultMemoryManagement"},
        {9, 4, 0, "BASE-VARIANT", L"Base_Variant", L"EventAndFaultMemoryManagement"},
        {9, 4, 3, "ECU-VARIANT", L"", L"EventAndFaultMemoryManagement"},
        {9, 4, -1, "BASE-VARIANT", L"", L"EventAndFaultMemoryManagement"},
        {1, 4, 2, "BASE-VARIANT", L"BasisVariante", L"EventAndFaultMemoryManagement"},
        {1, 4, 1, "ECU-VARIANT", L"Base_Variant", L"EventAndFaultMemoryManagement"},
        {1, 4, 3, "BASE-VARIANT", L"", L"EventAndFaultMemoryManagement"},
        // VAG: the rule before BMW's.
        {8, 10, 0, "BASE-VARIANT", L"BV_BaseVaria", L"Event_And_Fault_Memory_Management"},
        {8, 10, 1, "ECU-VARIANT", L"BV_BaseVaria", L"Event_And_Fault_Memory_Management"},
        {9, 8, 2, "BASE-VARIANT", L"BV_BaseVaria", L"Event_And_Fault_Memory_Management"},
        {9, 8, 3, "ECU-VARIANT", L"", L"Event_And_Fault_Memory_Management"},
        // BMW: whatever the layer.
        {1, 10, 2, "ECU-VARIANT", L"CommonDiagnostics", L"FaultMemory"},
        {1, 10, 5, "PROTOCOL", L"CommonDiagnostics", L"FaultMemory"},
    };
    for (VCase const& testCase : cases) {
        SCOPED_TRACE(testing::Message() << "S=" << testCase.source << " T=" << testCase.target
                                        << " protocol " << testCase.protocol << " " << testCase.layerKind);
        // A layer kind may miss children the schema asks for; only the kind
        // matters here.
        auto load = NODX220::VOdxLoad::LoadText(OdxTestSupport::LayerDocument(
            DtcDops(DtcDop("A", Dtc("D1", "1", "<TEXT>one</TEXT>"))), testCase.layerKind, "LAYER"));
        NODX220::VDiagLayer* pLayer = load->FindDiagLayer(L"LAYER");
        NODX220::VDtcDop* pDtcDop = load->FindDtcDop(L"A");
        ASSERT_NE(pLayer, nullptr);
        ASSERT_NE(pDtcDop, nullptr);
        // The importer keeps a pointer to the layer, which belongs to load; load is declared
        // earlier in the loop body and so is destroyed after it.
        VImporterPtr const pImporter(VDtcDopImporterFactory().Create(M(testCase.source), M(testCase.target),
                                                                     P(testCase.protocol), pLayer));
        NODXIM::VDtcCollection collection;
        pImporter->Import(*pDtcDop, collection);
        // Wrapped in a wstring so that the characters are compared and not two addresses.
        EXPECT_EQ(std::wstring(collection.GetVariant()), testCase.variant);
        EXPECT_EQ(std::wstring(collection.GetInstance()), testCase.instance);
        // The entries and the source name come from the collection importer.
        EXPECT_STREQ(collection.GetSourceName(), L"DLC/LAYER/A");
        // Must be fatal, because the next line dereferences the iterator.
        ASSERT_NE(collection.FindDtc(1), collection.End());
        EXPECT_STREQ(collection.FindDtc(1)->GetText(), L"one");
    }
}

TEST_F(DtcDopImporterTest, ObjectIdentifierFromTheDtcDopsOid)
{
    struct VCase {
        std::string attributes;
        bool hasObjectIdentifier;
        std::wstring objectIdentifier;
    };
    // The flag and the text are checked separately: without an OID the flag is false and the text
    // reads as empty, so a caller can tell a missing identifier from the text alone only by asking
    // the flag.
    std::vector<VCase> const cases = {
        {" OID=\"OID_A\"", true, L"OID_A"},
        {"", false, L""},
    };
    for (VCase const& testCase : cases) {
        SCOPED_TRACE(testCase.attributes);
        auto load =
            OdxTestSupport::LoadOdx(OdxTestSupport::LayerDocument(DtcDops(DtcDop("A", "", "", testCase.attributes))));
        // With source 9 the factory gives the VAG2PAG importer for target 4 and the VAG one for
        // 36, 8 and 10, so the identifier is shown to be independent of that choice.
        for (int target : {36, 4, 8, 10}) {
            VImporterPtr const pImporter(
                VDtcDopImporterFactory().Create(M(9), M(target), P(2), load->FindDiagLayer(L"BV")));
            NODXIM::VDtcCollection collection;
            pImporter->Import(*load->FindDtcDop(L"A"), collection);
            EXPECT_EQ(collection.HasObjectIdentifier(), testCase.hasObjectIdentifier);
            EXPECT_EQ(std::wstring(collection.GetObjectIdentifier()), testCase.objectIdentifier);
        }
    }
}

TEST_F(DtcDopImporterTest, ThousandsOfDtcsWithInheritance)
{
    // Written in descending code order, half of them inherited, each with a
    // record item: the work must not grow with the square of the count.
    int const count = 20000;
    std::string own;
    std::string inherited;
    for (int index = count; index > 0; --index) {
        std::string const code = std::to_string(index);
        std::string const dtc =
            Dtc("D" + code, code, "<TEXT>t" + code + "</TEXT><SDGS><SDG><SD SI=\"Testzyklus\">" + code +
                                      "</SD></SDG></SDGS>");
        (index % 2 == 0 ? own : inherited) += dtc;
    }
    // A links to B, so importing A alone has to deliver both halves.
    auto load = OdxTestSupport::LoadOdx(
        OdxTestSupport::LayerDocument(DtcDops(DtcDop("A", own, Linked("B")) + DtcDop("B", inherited))));
    VImporterPtr const pImporter(VDtcDopImporterFactory().Create(M(9), M(8), P(2), load->FindDiagLayer(L"BV")));
    NODXIM::VDtcCollection collection;
    pImporter->Import(*load->FindDtcDop(L"A"), collection);
    std::uint32_t expectedCode = 1;
    // Walking the collection beside a counter checks order, gaps and duplicates in one pass. The
    // first item of each record must repeat the code, which would expose an item attached to the
    // wrong DTC. The assertions are fatal so that one shift does not produce thousands of
    // failures.
    for (auto iter = collection.Begin(); iter != collection.End(); ++iter, ++expectedCode) {
        ASSERT_EQ(iter->GetTroubleCode(), expectedCode);
        ASSERT_EQ(std::wstring(iter->RecordItems().Begin()->GetValue()), std::to_wstring(expectedCode));
    }
    // Catches a collection that ends early: an empty one would skip the loop and leave the counter
    // at 1, while a full one leaves it at 20001.
    EXPECT_EQ(expectedCode, static_cast<std::uint32_t>(count) + 1);
}

TEST_F(DtcDopImporterTest, AssertionOfTheCollectionImporterPassesThrough)
{
    auto load = OdxTestSupport::LoadOdx(OdxTestSupport::LayerDocument(DtcDops(DtcDop("A", Dtc("D1", "1")))));
    // A layer built by hand with a null parent, outside any loaded document, while the DTC-DOP
    // comes from a regular load. It is declared before the importer, which points to it, and so
    // outlives it.
    NODX220::VEcuVariant detached(nullptr);
    detached.SetShortName(L"LOOSE");
    VImporterPtr const pImporter(VDtcDopImporterFactory().Create(M(36), M(36), P(2), &detached));
    NODXIM::VDtcCollection collection;
    // The collection importer and the mapper are released on the way out
    // (the sanitizer build would report them otherwise).
    EXPECT_THROW(pImporter->Import(*load->FindDtcDop(L"A"), collection), VLgAssertException);
    // For 36 to 36 the generic rule would give an ECU variant's short name, here LOOSE. The empty
    // variant shows that the exception left Import before that value was set.
    EXPECT_STREQ(collection.GetVariant(), L"");
}

}  // namespace
