// Column mappers: the vocabulary of each manufacturer case and the factory's
// choice.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "Dtcs/BmwSdg2DtcColumnMapper.h"
#include "Dtcs/Sdg2DtcColumnMapper.h"
#include "Dtcs/Sdg2DtcColumnMapperFactory.h"
#include "odxmodel/OdxAccessEnums.h"

namespace {

using namespace NODXIMPORTTOOLS;

// Checks which column mapper the factory picks for a pair of manufacturers and how each mapper
// turns a key into a column name. The factory test identifies the mapper by its runtime type, and
// the key test relies on the same identification before it tries a key. Manufacturers and protocol
// standards are plain numbers in the tables, cast to their enums on the way to the factory. A
// mapper obtained from the factory belongs to the caller, who ends its life with Destroy().
NODXACCESS::VManufacturer M(int p_value)
{
    return static_cast<NODXACCESS::VManufacturer>(p_value);
}

NODXACCESS::VProtocolStandard P(int p_value)
{
    return static_cast<NODXACCESS::VProtocolStandard>(p_value);
}

// The kinds stand for the concrete mapper classes, so that the tables can name an expected one.
// Failure traces print the number, for example 3 for eBmw.
enum VMapperKind { eGeneric, eVag2Pag, eVag, eBmw, ePag };

// Applied to a reference to a polymorphic object, typeid gives the exact dynamic type, so a mapper
// derived from another is not mistaken for its base, as could happen with dynamic_cast. An unknown
// class fails the EXPECT_EQ near the end and is still returned as eGeneric. The test is then
// marked as failed even where the caller expected eGeneric.
VMapperKind KindOf(VSdg2DtcColumnMapper& p_mapper)
{
    if (typeid(p_mapper) == typeid(VVAG2PAG_UDSSdg2DtcColumnMapper)) {
        return eVag2Pag;
    }
    if (typeid(p_mapper) == typeid(VVAG_UDSSdg2DtcColumnMapper)) {
        return eVag;
    }
    if (typeid(p_mapper) == typeid(VBmwSdg2DtcColumnMapper)) {
        return eBmw;
    }
    if (typeid(p_mapper) == typeid(VPAG_UDSSdg2DtcColumnMapper)) {
        return ePag;
    }
    EXPECT_EQ(typeid(p_mapper), typeid(VGenericSdg2DtcColumnMapper));
    return eGeneric;
}

TEST(Sdg2DtcColumnMapperFactoryTest, MapperPerManufacturerCase)
{
    struct VCase {
        int source;
        int target;
        VMapperKind expected;
    };
    // The rows show that direction matters: 9 to 4 gives eVag2Pag, but 4 to 9 gives eGeneric.
    // Target 4 is decided by the source, with 8 and 9 leading to eVag2Pag and 1 and 36 to ePag.
    // Target 10 gives eBmw for both sources tried. Source 8 or 9 with target 8 or 9 gives eVag,
    // equal values included, whereas 36 to 36 stays eGeneric.
    std::vector<VCase> const cases = {
        {9, 4, eVag2Pag}, {8, 4, eVag2Pag}, {9, 8, eVag}, {8, 9, eVag},    {8, 8, eVag},
        {9, 36, eGeneric}, {8, 10, eBmw},   {1, 10, eBmw}, {1, 4, ePag},   {36, 4, ePag},
        {10, 1, eGeneric}, {36, 36, eGeneric}, {1, 8, eGeneric}, {4, 9, eGeneric},
    };
    VSdg2DtcColumnMapperFactory const factory;
    for (VCase const& testCase : cases) {
        SCOPED_TRACE(testing::Message() << "S=" << testCase.source << " T=" << testCase.target);
        // The protocol standard plays no part.
        for (int protocol : {0, 2, 3}) {
            // A new mapper is requested for each combination and released at the end of the pass,
            // so no state can leak from one protocol value to the next.
            VSdg2DtcColumnMapper* pMapper = factory.Create(M(testCase.source), M(testCase.target), P(protocol));
            ASSERT_NE(pMapper, nullptr);
            EXPECT_EQ(KindOf(*pMapper), testCase.expected);
            pMapper->Destroy();
        }
    }
}

TEST(Sdg2DtcColumnMapperTest, KeysPerMapper)
{
    struct VCase {
        VMapperKind kind;
        std::wstring key;
        bool mapped;
        std::wstring column;  // also what a miss leaves in the info
    };
    std::vector<VCase> const cases = {
        // Generic: every key is its column, the empty one too.
        {eGeneric, L"Extra", true, L"Extra"},
        {eGeneric, L"", true, L""},
        {eGeneric, L"caption_SI with blanks ", true, L"caption_SI with blanks "},
        // VAG2PAG: German and English SIs; a miss keeps the key.
        {eVag2Pag, L"Testbedingung", true, L"TestCondition"},
        {eVag2Pag, L"TestCondition", true, L"TestCondition"},
        {eVag2Pag, L"Testzyklus", true, L"TestCycle"},
        {eVag2Pag, L"FaultCondition", true, L"FaultCondition"},
        {eVag2Pag, L"Aussetzzeit", true, L"FailurePassTime"},
        {eVag2Pag, L"Heilung", true, L"FailurePassTime"},
        {eVag2Pag, L"Funktionelle Einschr\u00e4nkungen", true, L"FunctionalRestrictions"},
        {eVag2Pag, L"Level", true, L"Level"},
        {eVag2Pag, L"Anmerkung", true, L"Bemerkungen"},
        {eVag2Pag, L"MIL Gruppe", true, L"WarningLampInfo"},
        {eVag2Pag, L"Fehlerbehandlung", true, L"FailureCorrection"},
        {eVag2Pag, L"Entst\u00f6rzeit/Entst\u00f6rz\u00e4hler", true, L"QualificationTime"},
        {eVag2Pag, L"R\u00fccksetzbedingungen", true, L"ResetCondition"},
        {eVag2Pag, L"Vorhandene Fehler- /Umgebungsdaten", true, L"ExistingExtendedDataRecordNumbers"},
        {eVag2Pag, L"Signalname", true, L"Signalname"},
        {eVag2Pag, L"Level ", false, L"Level "},
        {eVag2Pag, L"level", false, L"level"},
        {eVag2Pag, L"Entst\u00f6rzeit", false, L"Entst\u00f6rzeit"},
        // VAG: German SIs only.
        {eVag, L"Testbedingung", true, L"Testbedingung"},
        {eVag, L"Interne Signale / Fehlerpfad", true, L"Interne_Signale_Fehlerpfad"},
        {eVag, L"Entst\u00f6rzeit", true, L"Entstoerzeit"},
        {eVag, L"Funktionelle Einschr\u00e4nkungen", true, L"Funktionelle_Einschraenkungen"},
        {eVag, L"Vorhandene Fehler- /Umgebungsdaten", true, L"Vorhandene_Fehler_Umgebungsdaten"},
        {eVag, L"Warn-Lampen Information", true, L"Warn_Lampen_Information"},
        {eVag, L"Betroffene Systeme/Funktionen", true, L"Betroffene_Systeme_Funktionen"},
        {eVag, L"Level", true, L"Level"},
        {eVag, L"Entst\u00f6rzeit/Entst\u00f6rz\u00e4hler", false, L"Entst\u00f6rzeit/Entst\u00f6rz\u00e4hler"},
        {eVag, L"TestCondition", false, L"TestCondition"},
        // PAG: English only.
        {ePag, L"TestCycle", true, L"TestCycle"},
        {ePag, L"FailurePassTime", true, L"FailurePassTime"},
        {ePag, L"FunctionalRestrictions", true, L"FunctionalRestrictions"},
        {ePag, L"Level", true, L"Level"},
        {ePag, L"Testbedingung", false, L"Testbedingung"},
        // BMW: caption_SI keys; a miss leaves the column empty.
        {eBmw, L"REFERENZ_REFERENZ-LH", true, L"REFERENZ"},
        {eBmw, L"FEHLERORTTEXT_Fehlerorttext Service", true, L"FEHLERORTTEXT"},
        {eBmw, L"BASIS_INFO_Aktive Fehlermeldung (ROE)", true, L"BASIS_INFO_Aktive_Fehlermeldung_ROE"},
        {eBmw, L"BASIS_INFO_Group of DTC", true, L"BASIS_INFO_GroupOfDtc"},
        {eBmw, L"DRIVER_INFO_Warnlampe/ -leuchte", true, L"DRIVER_INFO_Warnlampe_leuchte"},
        {eBmw, L"SERVICE_INFO_potentielle Fehlerursachen", true, L"SERVICE_INFO_potentielleFehlerursachen"},
        {eBmw, L"HEILUNG_LOESCHUNG_Heilung", true, L"HEILUNG_LOESCHUNG_Heilung"},
        {eBmw, L"REFERENZ-LH", false, L""},
        {eBmw, L"referenz_referenz-lh", false, L""},
    };
    VSdg2DtcColumnMapperFactory const factory;
    // Mappers are made through the factory, with manufacturer pairs that the factory test covers
    // too. A changed rule there shows up in both tests.
    auto const make = [&factory](VMapperKind p_kind) -> VSdg2DtcColumnMapper* {
        switch (p_kind) {
        case eVag2Pag:
            return factory.Create(M(9), M(4), P(2));
        case eVag:
            return factory.Create(M(9), M(8), P(2));
        case eBmw:
            return factory.Create(M(8), M(10), P(2));
        case ePag:
            return factory.Create(M(1), M(4), P(2));
        // eGeneric leaves the switch and shares the final return, so the lambda has a return value
        // on every path.
        case eGeneric:
            break;
        }
        return factory.Create(M(9), M(36), P(2));
    };
    for (VCase const& testCase : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << testCase.kind << " key '" << testing::PrintToString(testCase.key)
                                        << "'");
        VSdg2DtcColumnMapper* pMapper = make(testCase.kind);
        // The kind is confirmed before the key is tried. Otherwise a wrong choice by the factory
        // would look like a series of wrong column names.
        ASSERT_EQ(KindOf(*pMapper), testCase.kind);
        // The info starts with a name that no row expects. A miss therefore has to overwrite it,
        // with the key itself or, for eBmw, with an empty name; leaving it untouched fails.
        VDtcColumnInfo info(L"previous");
        EXPECT_EQ(pMapper->Map(testCase.key.c_str(), info), testCase.mapped);
        EXPECT_EQ(std::wstring(info.GetColumnName()), testCase.column);
        pMapper->Destroy();
    }
}

TEST(Sdg2DtcColumnMapperTest, DefaultColumnInfoIsEmpty)
{
    // These mappers are created directly on the stack, without the factory, so Destroy() must not
    // be called on them.
    VBmwSdg2DtcColumnMapper const bmw;
    VPAG_UDSSdg2DtcColumnMapper const pag;
    // EXPECT_STREQ compares the characters. Comparing the returned pointer with the literal by
    // EXPECT_EQ would compare addresses. A null pointer would fail as well, since it does not
    // equal an empty string here.
    EXPECT_STREQ(bmw.GetDefaultColumnInfo().GetColumnName(), L"");
    EXPECT_STREQ(pag.GetDefaultColumnInfo().GetColumnName(), L"");
}

}  // namespace
