// A fixture for the conversions of STRUCTUREs, fields and MUXes: loads a
// DIAG-DATA-DICTIONARY-SPEC into the BASE-VARIANT "BV", converts its DOPs
// through the one entry of every DOP conversion and describes the members
// that the conversion made.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "OdxFixture.h"
#include "dopconversion/DiagLayerInfo.h"
#include "dopconversion/DopCreateVisitor.h"
#include "frame/ImportedDopCollector.h"
#include "frame/OdxHeap.h"
#include "frame/OdxSmidgetsSilent.h"
#include "frame/SelfRefMuxRecord.h"
#include "frame/SmidgetsImportEnvironment.h"
#include "importmodel/ImportModel.h"
#include "odxmodel/OdxLoader.h"
#include "odxmodel/OdxModel.h"
#include "odxsmidgets/BitfieldDataContainer.h"

namespace NODX220::SmidgetsImport::ComplexDopTest {

using OdxTestSupport::UIntDop;

// A VALUE at the given positions (empty: none).
inline std::string Value(std::string const& p_name, std::string const& p_dopId, std::string const& p_byte = "",
                         std::string const& p_bit = "")
{
    return "<PARAM xsi:type=\"VALUE\"><SHORT-NAME>" + p_name + "</SHORT-NAME>" +
           (p_byte.empty() ? "" : "<BYTE-POSITION>" + p_byte + "</BYTE-POSITION>") +
           (p_bit.empty() ? "" : "<BIT-POSITION>" + p_bit + "</BIT-POSITION>") + "<DOP-REF ID-REF=\"" + p_dopId +
           "\"/></PARAM>";
}

// A STRUCTURE; p_head stands after the SHORT-NAME (BYTE-SIZE), p_attributes
// in the start tag.
inline std::string Structure(std::string const& p_id, std::string const& p_params, std::string const& p_head = "",
                             std::string const& p_attributes = "")
{
    return "<STRUCTURE ID=\"" + p_id + "\"" + p_attributes + "><SHORT-NAME>" + p_id + "</SHORT-NAME>" + p_head +
           (p_params.empty() ? std::string() : "<PARAMS>" + p_params + "</PARAMS>") + "</STRUCTURE>\n";
}

class VComplexDopFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        VImportedDopCollector::GetInstance().Clear();
        VOdxSmidgetsSilent::GetInstance().SetSilent(true);
    }

    void TearDown() override
    {
        VOdxHeap::ReleaseInstance();
        VImportedDopCollector::GetInstance().Clear();
        VSelfRefMuxRecord::DeleteInstance();
        VSmidgetsImportEnvironment::GetInstance().mbVwRangeExcludingMux = false;
        VOdxSmidgetsSilent::GetInstance().SetSilent(false);
    }

    // p_incomplete: the fixture leaves out elements ODX requires, on purpose.
    void Load(std::string const& p_dictionary, bool p_incomplete = false)
    {
        std::string const xml = OdxTestSupport::LayerDocument(p_dictionary);
        mpLoad = p_incomplete ? NODX220::VOdxLoad::LoadText(xml, "fixture.odx-d") : OdxTestSupport::LoadOdx(xml);
        mpLayer = mpLoad->FindDiagLayer(L"BV");
        ASSERT_NE(mpLayer, nullptr);
        mpLayerInfo = std::make_unique<VDiagLayerInfo>(mpLayer);
    }

    NODX220::VDopBase& Dop(std::wstring const& p_id) const
    {
        NODX220::VDopBase* pDop = mpLoad->FindDopBase(p_id);
        EXPECT_NE(pDop, nullptr) << std::string(p_id.begin(), p_id.end());
        return *pDop;
    }

    ImportTamo::VDataType* Convert(NODX220::VDopBase& p_dop, std::wstring& p_error)
    {
        VDopCreateVisitor visitor(mDoc, *mpLayerInfo, &VImportedDopCollector::GetInstance(), &mNoBitfields,
                                  &mUseMuxForTable);
        return visitor.CreateDataType(p_dop, p_error);
    }

    template <class T>
    T& ConvertTo(std::wstring const& p_id)
    {
        std::wstring error;
        ImportTamo::VDataType* pDataType = Convert(Dop(p_id), error);
        EXPECT_EQ(error, L"");
        auto* pTyped = dynamic_cast<T*>(pDataType);
        if (pTyped == nullptr) {
            ADD_FAILURE() << "no data type of the expected kind for " << std::string(p_id.begin(), p_id.end());
            throw std::runtime_error("conversion failed");
        }
        return *pTyped;
    }

    // The error text of a DOP that must be skipped; nothing of it stays in
    // the document.
    std::wstring SkipOf(std::wstring const& p_id)
    {
        std::size_t const before = mDoc.DataTypeCollection().Count();
        std::wstring error;
        EXPECT_EQ(Convert(Dop(p_id), error), nullptr);
        EXPECT_EQ(mDoc.DataTypeCollection().Count(), before);
        EXPECT_TRUE(mDoc.GetUnattachedObjects().empty());
        return error;
    }

    // "Kind name" of each member, a gap with its bit length, a bit field
    // with its members in brackets.
    static std::wstring Describe(ImportTamo::VInterchangeableCollection const& p_members)
    {
        std::wstring text;
        for (ImportTamo::VInterchangeable const& member : p_members) {
            if (!text.empty()) {
                text += L", ";
            }
            text += member.GetShortName();
            if (auto const* pGap = dynamic_cast<ImportTamo::VGapObject const*>(&member)) {
                text += L" gap " + std::to_wstring(pGap->GetBitLength());
            } else if (auto const* pBitField = dynamic_cast<ImportTamo::VBitField const*>(&member)) {
                text += L" [" + Describe(pBitField->InterchangeableCollection()) + L"]";
            }
        }
        return text;
    }

    static std::wstring Skipped(std::wstring const& p_dopShortName, std::wstring const& p_reason)
    {
        return L"Could not create DataType out of DOP '" + p_dopShortName + L"': " + p_reason;
    }

    ImportTamo::VImportDoc mDoc;
    std::unique_ptr<NODX220::VOdxLoad> mpLoad;
    NODX220::VDiagLayer* mpLayer = nullptr;
    std::unique_ptr<VDiagLayerInfo> mpLayerInfo;
    NODXACCESS::VBitfieldDataContainer const mNoBitfields;
    bool mUseMuxForTable = true;
};

}  // namespace NODX220::SmidgetsImport::ComplexDopTest
