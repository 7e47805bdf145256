// A loaded document of the PARAM view tests' dictionary and a PARAM create
// visitor over it, with the import document it fills and a readable form
// of what it created.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LayoutFixture.h"
#include "LogCapture.h"
#include "ParamViewTestSupport.h"
#include "dopconversion/DiagLayerInfo.h"
#include "frame/ImportException.h"
#include "frame/ImportedDopCollector.h"
#include "frame/OdxHeap.h"
#include "frame/OdxSmidgetsSilent.h"
#include "frame/SmidgetsImportEnvironment.h"
#include "importmodel/ImportModel.h"
#include "odxaccess/ParamViewInfo.h"
#include "odxsmidgets/BitfieldDataContainer.h"
#include "odxsmidgets/ImportResultInfo.h"
#include "paramconversion/ParamCreateVisitor.h"

namespace NODX220::SmidgetsImport::ParamConversionTest {

using OdxTestSupport::Narrow;

// "DataObject A", "GapObject reserved(8)", "BitField Bitfield{DataObject B,
// DataObject A}", joined by " | ".
inline std::string Describe(ImportTamo::VInterchangeableCollection const& p_collection)
{
    std::string text;
    for (ImportTamo::VInterchangeable const& item : p_collection) {
        if (!text.empty()) {
            text += " | ";
        }
        text += Narrow(ImportTamo::InterchangeableKindName(item.GetKind())) + " " + Narrow(item.GetShortName());
        if (auto const* pGap = dynamic_cast<ImportTamo::VGapObject const*>(&item)) {
            text += "(" + std::to_string(pGap->GetBitLength()) + ")";
        } else if (auto const* pBitField = dynamic_cast<ImportTamo::VBitField const*>(&item)) {
            std::string members = Describe(pBitField->InterchangeableCollection());
            for (std::string::size_type at = members.find(" | "); at != std::string::npos;
                 at = members.find(" | ", at)) {
                members.replace(at, 3, ", ");
            }
            text += "{" + members + "}";
        }
    }
    return text;
}

class VParamConversionFixture : public ::testing::Test {
protected:
    // Silent, so that warnings land in mWarnings.
    void SetUp() override
    {
        VOdxSmidgetsSilent::GetInstance().SetSilent(true);
        VSmidgetsImportEnvironment::GetInstance().SetCurrentWarningContainer(&mWarnings);
    }

    // The generated ODX elements, the store's and the gap fillers the
    // visitor holds, go before the document they point into.
    void TearDown() override
    {
        mpVisitor.reset();
        VOdxHeap::ReleaseInstance();
    }

    // A document whose STRUCTURE "S" holds the PARAMs; the dictionary is the
    // one of the PARAM view tests (D<n>, L<n>, D_VAR, muxes, F_DYN) plus
    // p_extraDops.
    void Load(std::string const& p_params, std::string const& p_moreStructures = "",
              std::string const& p_extraDops = "", std::string const& p_moreDops = "",
              std::string const& p_extraMuxes = "")
    {
        mpVisitor.reset();
        VOdxHeap::ReleaseInstance();
        mpDocument = std::make_unique<OdxTestSupport::VLayoutDocument>(OdxTestSupport::MessagesDocument(
            ParamViewTestSupport::Dictionary(OdxTestSupport::Structure("S", p_params) + p_moreStructures, p_extraDops,
                                             p_extraMuxes) +
                p_moreDops,
            ""));
        mpLayerInfo = std::make_unique<VDiagLayerInfo>(&mpDocument->Layer());
    }

    NODX220::VDiagLayer& Layer() const { return mpDocument->Layer(); }
    NODX220::VParam& Param(std::wstring const& p_name) const { return mpDocument->Param(L"S", p_name); }
    NODX220::VParamCollection& ParamsOf(std::wstring const& p_structureId) const
    {
        return mpDocument->Get<NODX220::VStructure>(p_structureId).ParamCollection();
    }

    // The visitor, made on first use with the fixture's flags.
    VParamCreateVisitor& Visitor()
    {
        if (mpVisitor == nullptr) {
            mpVisitor =
                std::make_unique<VParamCreateVisitor>(mpLayerInfo.get(), &mDoc.InterchangeableCollection(), &mRegistry,
                                                      &mbUseMuxForTable, &mBitfields, &mbOmitGapFillers);
        }
        return *mpVisitor;
    }

    ImportTamo::VInterchangeable* ConvertStructure(std::uint32_t p_byteSize = VParamCreateVisitor::kNoByteSize)
    {
        std::wstring errorText;
        return Visitor().CreateFromStructureParams(ParamsOf(L"S"), p_byteSize, errorText);
    }

    // The PARAM of "S" on its own, as the single-PARAM import converts it.
    ImportTamo::VInterchangeable* ConvertOne(std::wstring const& p_name)
    {
        NODXACCESS::VParamViewInfo record(&Layer(), &Param(p_name));
        std::wstring errorText;
        bool direct = true;
        return Visitor().CreateFromViewInfo(record, &direct, errorText);
    }

    // The message of the skip the call raises; empty when it raises none.
    template <class TCall>
    static std::wstring SkipOf(TCall p_call)
    {
        try {
            p_call();
        } catch (VSkipDopImportException const& e) {
            return e.GetMessage();
        }
        return L"";
    }

    // p_dataType stands for the DOP in the layer, as if converted before.
    void Register(std::wstring const& p_dopId, ImportTamo::VDataType& p_dataType)
    {
        VImportedDopCollector::GetInstance().Add(mpDocument->Dop(p_dopId), Layer(), p_dataType);
    }

    std::string Layout() const { return Describe(mDoc.InterchangeableCollection()); }

    ImportTamo::VDataObject& DataObject(std::size_t p_index)
    {
        auto it = mDoc.InterchangeableCollection().Begin();
        std::advance(it, static_cast<std::ptrdiff_t>(p_index));
        auto* pDataObject = dynamic_cast<ImportTamo::VDataObject*>(&*it);
        EXPECT_NE(pDataObject, nullptr);
        return *pDataObject;
    }

    OdxTestSupport::VLogCapture mLog;
    VImportResultInfo mWarnings;
    std::unique_ptr<OdxTestSupport::VLayoutDocument> mpDocument;
    ImportTamo::VImportDoc mDoc;
    std::unique_ptr<VDiagLayerInfo> mpLayerInfo;
    VImportedDopCollector mRegistry;
    NODXACCESS::VBitfieldDataContainer mBitfields;
    bool mbUseMuxForTable = true;
    bool mbOmitGapFillers = true;
    std::unique_ptr<VParamCreateVisitor> mpVisitor;
};

}  // namespace NODX220::SmidgetsImport::ParamConversionTest
