/*
 * Checks the conversion that turns a DOP into an unstructured byte field, on a small ODX document
 * held as text. The fixture loads the document and picks the layer BV_Engine; Dop finds a DOP by
 * its ID, and Fallback runs the conversion with a fresh visitor on the shared import document. The
 * tests then look at what the call returned, at what it left in mDoc and at the lines caught by
 * mLog. One test empties the SHORT-NAME to make the conversion skip, and then checks that document
 * and log are still empty.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "RangesTestSupport.h"
#include "dopconversion/DiagLayerInfo.h"
#include "dopconversion/DopCreateVisitor.h"
#include "frame/ImportedDopCollector.h"
#include "frame/OdxSmidgetsSilent.h"
#include "importmodel/ImportModel.h"
#include "odxmodel/OdxLoader.h"

namespace NODX220::SmidgetsImport {
namespace {

using ImportTamo::VProperties;

// A STRUCTURE of two bytes in a BASE-VARIANT, and one in an ECU-SHARED-DATA.
std::string const kOdx = R"(<?xml version="1.0" encoding="UTF-8"?>
<ODX xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" MODEL-VERSION="2.2.0">
  <DIAG-LAYER-CONTAINER ID="DLC"><SHORT-NAME>DLC</SHORT-NAME>
    <ECU-SHARED-DATAS>
      <ECU-SHARED-DATA ID="ESD"><SHORT-NAME>ESD_Common</SHORT-NAME>
        <DIAG-DATA-DICTIONARY-SPEC>
          <STRUCTURES>
            <STRUCTURE ID="STR_Shared"><SHORT-NAME>SharedRecord</SHORT-NAME></STRUCTURE>
          </STRUCTURES>
        </DIAG-DATA-DICTIONARY-SPEC>
      </ECU-SHARED-DATA>
    </ECU-SHARED-DATAS>
    <BASE-VARIANTS>
      <BASE-VARIANT ID="BV"><SHORT-NAME>BV_Engine</SHORT-NAME>
        <DIAG-DATA-DICTIONARY-SPEC>
          <DATA-OBJECT-PROPS>
            <DATA-OBJECT-PROP ID="DOP_Byte"><SHORT-NAME>Byte</SHORT-NAME>
              <COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>
              <DIAG-CODED-TYPE xsi:type="STANDARD-LENGTH-TYPE" BASE-DATA-TYPE="A_UINT32">
                <BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE>
              <PHYSICAL-TYPE BASE-DATA-TYPE="A_UINT32"/>
            </DATA-OBJECT-PROP>
          </DATA-OBJECT-PROPS>
          <STRUCTURES>
            <STRUCTURE ID="STR_Record"><SHORT-NAME>Record</SHORT-NAME>
              <LONG-NAME>Measured record</LONG-NAME>
              <PARAMS>
                <PARAM xsi:type="VALUE"><SHORT-NAME>First</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION>
                  <DOP-REF ID-REF="DOP_Byte"/></PARAM>
                <PARAM xsi:type="VALUE"><SHORT-NAME>Second</SHORT-NAME><BYTE-POSITION>1</BYTE-POSITION>
                  <DOP-REF ID-REF="DOP_Byte"/></PARAM>
              </PARAMS>
            </STRUCTURE>
          </STRUCTURES>
        </DIAG-DATA-DICTIONARY-SPEC>
      </BASE-VARIANT>
    </BASE-VARIANTS>
  </DIAG-LAYER-CONTAINER>
</ODX>
)";

// Holds the loaded model and the target document for one test. googletest builds a new fixture
// object per test, so a data type made in one test is not counted in the next.
class ByteFieldFallbackTest : public ::testing::Test {
protected:
    // A failed ASSERT here marks the test as failed and keeps its body from running, so the tests
    // can use mpLayer without checking it again.
    void SetUp() override
    {
        mpLoad = NODX220::VOdxLoad::LoadText(kOdx);
        // The diagnostics are gathered before the error count is checked, so that a failing
        // assertion prints the reasons and not just a number.
        std::string diagnostics;
        for (auto const& diagnostic : mpLoad->GetDiagnostics()) {
            diagnostics += NODX220::VOdxLoad::FormatDiagnostic(diagnostic) + "\n";
        }
        ASSERT_EQ(mpLoad->GetErrorCount(), 0u) << diagnostics;
        mpLayer = mpLoad->FindDiagLayer(L"BV_Engine");
        ASSERT_NE(mpLayer, nullptr);
    }

    // Returns a reference, so a missing DOP can only be reported with EXPECT: the ASSERT macros
    // need a function that returns void. p_id has to be an ID from kOdx.
    NODX220::VDopBase& Dop(wchar_t const* p_id) const
    {
        NODX220::VDopBase* pDop = mpLoad->FindDopBase(p_id);
        EXPECT_NE(pDop, nullptr);
        return *pDop;
    }

    // The visitor lives only for this call, while the data type belongs to mDoc, so the returned
    // pointer stays usable in the test. The layer passed is BV_Engine even when the DOP comes from
    // ESD_Common.
    ImportTamo::VIdentityDataType* Fallback(NODX220::VDopBase& p_dop)
    {
        VDiagLayerInfo layerInfo(mpLayer);
        bool useMuxForTable = false;
        // The two null arguments leave the visitor without a collector of imported DOPs and
        // without bit field data; this conversion has to work without both.
        VDopCreateVisitor visitor(mDoc, layerInfo, nullptr, nullptr, &useMuxForTable);
        ImportTamo::VIdentityDataType* pDataType = visitor.CreateByteFieldFromEndOfPduField(p_dop);
        // Neither the result of a visit nor registered.
        EXPECT_EQ(visitor.GetCreatedDataType(), nullptr);
        return pDataType;
    }

    // Declared first, so it is built before the model is loaded and destroyed after the other
    // members. Lines written while loading would therefore be caught too, and the tests that count
    // lines rely on there being none.
    OdxTestSupport::VLogCapture mLog;
    // Owns the model. mpLayer and the DOPs that Dop returns point into it.
    std::unique_ptr<NODX220::VOdxLoad> mpLoad;
    NODX220::VDiagLayer* mpLayer = nullptr;
    ImportTamo::VImportDoc mDoc;
};

TEST_F(ByteFieldFallbackTest, StructureBecomesAnUnstructuredByteField)
{
    NODX220::VDopBase& structure = Dop(L"STR_Record");
    // Record has two parameters of 8 bits each, at byte 0 and byte 1. None of that layout may show
    // up in the result, which is a plain field of bytes.
    ImportTamo::VIdentityDataType* pDataType = Fallback(structure);
    ASSERT_NE(pDataType, nullptr);

    // Already in the document's data types.
    ASSERT_EQ(mDoc.DataTypeCollection().Count(), 1u);
    // Compares addresses: the pointer returned has to be the very object that the document holds,
    // not a copy of it.
    EXPECT_EQ(&mDoc.DataTypeCollection().Front(), pDataType);
    EXPECT_TRUE(mDoc.GetUnattachedObjects().empty());

    ImportTamo::VCodedProperties const& coded = pDataType->CodedProperties();
    EXPECT_EQ(coded.GetQuantity(), VProperties::QuantityField);
    EXPECT_EQ(coded.GetAtomicBitLength(), 8u);
    EXPECT_EQ(coded.GetEncoding(), VProperties::EncodingUnsigned);
    EXPECT_EQ(coded.GetSizeInfo(), ImportTamo::VFieldProperties::SizeInfoNone);
    // The length limits do not come from the structure: Record covers two bytes, yet the field may
    // hold from 0 to 65536 elements.
    EXPECT_EQ(coded.GetMinLength(), 0u);
    EXPECT_EQ(coded.GetMaxLength(), 65536u);
    EXPECT_EQ(coded.GetByteOrder(), VProperties::ByteOrderLowHigh);
    EXPECT_FALSE(coded.HasBitMask());
    EXPECT_EQ(pDataType->PhysicalDisplayProperties().GetDisplayFormat(),
              ImportTamo::VPhysicalDisplayProperties::DisplayFormatHex);

    // Named from the STRUCTURE, marked as imported, with its ID.
    EXPECT_EQ(pDataType->GetShortName(), L"Record");
    EXPECT_EQ(pDataType->GetLongName(), L"Measured record");
    EXPECT_TRUE(pDataType->IsImported());
    EXPECT_EQ(pDataType->GetOdxId(), L"STR_Record");
    // Record belongs to the layer being imported, so no link attributes are added. A DOP from
    // ECU-SHARED-DATA gets three, as a later test shows.
    EXPECT_TRUE(pDataType->AttributeCollection().IsEmpty());
    EXPECT_FALSE(pDataType->HasSourceLayerInfo());
    EXPECT_TRUE(pDataType->InvalidRangeCollection().IsEmpty());

    // Asks the collector whether the structure counts as imported for this layer and document. It
    // must not, or a later lookup would take the byte field for the regular conversion of Record.
    ImportTamo::VDataType* pRegistered = nullptr;
    EXPECT_FALSE(VImportedDopCollector::GetInstance().IsImported(structure, *mpLayer, mDoc, pRegistered));

    // One progress line, which names END-OF-PDU-FIELD whatever the DOP kind.
    ASSERT_EQ(mLog.Lines().size(), 1u);
    EXPECT_EQ(mLog.Lines()[0].level, 3);
    EXPECT_EQ(mLog.Lines()[0].text,
              L"ZAZ Adido: Created Byte field from END-OF-PDU-FIELD ID='STR_Record' SHORT-Name='Record'");
}

TEST_F(ByteFieldFallbackTest, SilentWritesNoLine)
{
    VOdxSmidgetsSilent::GetInstance().SetSilent(true);
    // Silence suppresses the progress line and nothing else: the data type is still created and
    // returned.
    ASSERT_NE(Fallback(Dop(L"STR_Record")), nullptr);
    EXPECT_TRUE(mLog.Lines().empty());
}

// SharedRecord is defined in ESD_Common but converted for BV_Engine. The DOCREF value must name
// the layer that defines the DOP, not the one being imported.
TEST_F(ByteFieldFallbackTest, DopOfEcuSharedDataGetsTheLinkAttributes)
{
    ImportTamo::VIdentityDataType* pDataType = Fallback(Dop(L"STR_Shared"));
    ASSERT_NE(pDataType, nullptr);
    // Each attribute is flattened to key, display name and value, so that one comparison covers
    // content, order and count. The third key is spelled ID_REF while its display name is ID-REF.
    std::vector<std::vector<std::wstring>> attributes;
    for (ImportTamo::VAttribute const& attribute : pDataType->AttributeCollection()) {
        attributes.push_back({attribute.GetKey(), attribute.GetDisplayName(), attribute.GetValue()});
    }
    EXPECT_EQ(attributes, (std::vector<std::vector<std::wstring>>{
                              {L"DOCTYPE", L"DOCTYPE", L"LAYER"},
                              {L"DOCREF", L"DOCREF", L"ESD_Common"},
                              {L"ID_REF", L"ID-REF", L"STR_Shared"},
                          }));
    // No source layer information and no mark against changes.
    EXPECT_FALSE(pDataType->HasSourceLayerInfo());
    EXPECT_TRUE(pDataType->GetMayBeModified());
}

TEST_F(ByteFieldFallbackTest, SkipWhileNamingLeavesNothingBehind)
{
    NODX220::VDopBase& structure = Dop(L"STR_Record");
    // The name is emptied in the loaded model and not in the XML, so the check for load errors in
    // SetUp is unaffected.
    structure.SetShortName(L"");
    ImportTamo::VIdentityDataType* pDataType = nullptr;
    // The skip leaves Fallback before the assignment in the lambda, so pDataType keeps its null
    // from above.
    EXPECT_EQ(RangesTest::SkipMessageOf([&] { pDataType = Fallback(structure); }), L"SHORTNAME is empty");
    EXPECT_EQ(pDataType, nullptr);
    // The name is read while the data type is being set up, so a skip at that point must also take
    // back whatever was created by then, both in the collection and among the unattached objects.
    EXPECT_EQ(mDoc.DataTypeCollection().Count(), 0u);
    EXPECT_TRUE(mDoc.GetUnattachedObjects().empty());
    EXPECT_TRUE(mLog.Lines().empty());
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
