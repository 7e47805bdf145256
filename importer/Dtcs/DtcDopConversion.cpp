/*
 * Turns one DTC-DOP into a trouble-code collection in two stages: an importer for the manufacturer
 * case fills a local VDtcCollection, then its entries are copied in order into a new collection of
 * the import document. The checks on physical type and coded length come before the import, the
 * check on the codes right after it, and all three run before the document is touched.
 * Sub-components are mapped after the loop, when the trouble codes exist. The manufacturers and
 * the protocol standard come from the shared import environment, which has to be set up
 * beforehand.
 */
#include "Dtcs/DtcDopConversion.h"

#include <cstdint>
#include <memory>
#include <string>

#include "Dtcs/DtcCollection.h"
#include "Dtcs/DtcDopImporter.h"
#include "Dtcs/DtcDopImporterFactory.h"
#include "Dtcs/InterModelDTC2ImportTamoMapper.h"
#include "Dtcs/SubComponentsToDTCMapper.h"
#include "checker/CheckerRule038.h"
#include "dopconversion/DiagLayerInfo.h"
#include "frame/Diagnostics.h"
#include "frame/ImportException.h"
#include "frame/ImportTamoAttributeAdder.h"
#include "frame/ScopeExit.h"
#include "frame/SmidgetsImportEnvironment.h"
#include "importmodel/ImportDoc.h"
#include "importmodel/TroubleCode.h"
#include "odxmodel/DiagLayer.h"
#include "odxmodel/DiagCodedType.h"
#include "odxmodel/Dtc.h"

namespace NODX220::SmidgetsImport {

namespace {

// The layer a DTC stands in: DTC, DTCS, DTC-DOP, DTC-DOPS,
// DIAG-DATA-DICTIONARY-SPEC, DIAG-LAYER.
NODX220::VOdxElement* LayerElementOf(NODX220::VDtc const& p_dtc)
{
    // Five steps up: DTCS is 1, DTC-DOP 2, DTC-DOPS 3, DIAG-DATA-DICTIONARY-SPEC 4 and the layer
    // 5.
    return p_dtc.GetAncestor(5);
}

// A DTC of an ECU-SHARED-DATA names where it comes from, as its DOPs do.
void AddOdxLinkAttributes(NODX220::VDtc const& p_dtc, ImportTamo::VAttributeCollection& p_attributes)
{
    NODX220::VOdxElement const* pLayer = LayerElementOf(p_dtc);
    if (pLayer == nullptr || pLayer->GetOdxTag() != NODX220::eTagEcuSharedData) {
        return;
    }
    p_attributes.AddNewAttribute(L"DOCTYPE", L"DOCTYPE", L"LAYER");
    // DOCREF needs the typed layer for its short name; DOCTYPE and ID_REF are added even when the
    // cast fails.
    if (auto const* pShared = dynamic_cast<NODX220::VEcuSharedData const*>(pLayer)) {
        p_attributes.AddNewAttribute(L"DOCREF", L"DOCREF", pShared->GetShortName());
    }
    p_attributes.AddNewAttribute(L"ID_REF", L"ID-REF", p_dtc.GetId());
}

// The intermediate model and the trouble codes hold 32-bit codes; a longer
// TROUBLE-CODE would arrive cut to its low 32 bits, that is, as another code.
// A TROUBLE-CODE that the loader rejected (an inherited DTC passes no
// checker rule) would arrive as the code 0.
void RejectCodesBeyond32Bits(NODX220::VDtcDop& p_dtcDop, NODXIM::VDtcCollection const& p_dtcs)
{
    for (auto iter = p_dtcs.Begin(); iter != p_dtcs.End(); ++iter) {
        NODX220::VDtc const* pSource = iter->GetSource();
        // An entry without a source has no original code to check and is let through.
        if (pSource == nullptr) {
            continue;
        }
        std::wstring const dtc = L"the DTC '" + pSource->GetShortName() + L"' (ID '" + pSource->GetId() + L"')";
        // Asked before the range test, so that an absent code is reported as such and not read as
        // a number.
        if (!pSource->HasTroubleCode()) {
            throw VSkipDopImportException(L"The TROUBLE-CODE of " + dtc + L" is missing or not a number.",
                                          p_dtcDop.GetId(), &p_dtcDop);
        }
        // 4294967295 is the largest code that passes; 4294967296 would be cut to 0.
        if (pSource->GetTroubleCode() > 0xFFFFFFFFu) {
            throw VSkipDopImportException(L"The TROUBLE-CODE " + std::to_wstring(pSource->GetTroubleCode()) +
                                              L" of " + dtc + L" does not fit into 32 bits.",
                                          p_dtcDop.GetId(), &p_dtcDop);
        }
    }
}

// The trouble codes are 32-bit values: a coded type of no bits or of more
// than 32 cannot carry them.
void RejectCodedLengthsBeyond32Bits(NODX220::VDtcDop& p_dtcDop)
{
    // The cast gives null for other coded types and for a null one; these pass, as does a standard
    // length type without BIT-LENGTH.
    auto const* pCodedType = dynamic_cast<NODX220::VStandardLengthType const*>(p_dtcDop.GetDiagCodedType());
    if (pCodedType == nullptr || !pCodedType->HasBitLength()) {
        return;
    }
    std::uint64_t const bitLength = pCodedType->GetBitLength();
    // Both limits are inclusive: 1 and 32 pass, 0 and 33 throw.
    if (bitLength == 0 || bitLength > 32) {
        throw VSkipDopImportException(L"The DIAG-CODED-TYPE of the DTC-DOP '" + p_dtcDop.GetShortName() +
                                          L"' (ID '" + p_dtcDop.GetId() + L"') has the BIT-LENGTH " +
                                          std::to_wstring(bitLength) + L"; trouble codes take 1 to 32 bits.",
                                      p_dtcDop.GetId(), &p_dtcDop);
    }
}

}  // namespace

ImportTamo::VTroubleCodeCollection& VDtcDopConversion::Convert(ImportTamo::VImportDoc& p_doc,
                                                               VDiagLayerInfo& p_layerInfo,
                                                               NODX220::VDtcDop& p_dtcDop)
{
    if (!VCheckerRule038::HasUInt32PhysicalType(p_dtcDop)) {
        throw VSkipDopImportException(VCheckerRule038::kMessage, p_dtcDop.GetId(), &p_dtcDop);
    }
    RejectCodedLengthsBeyond32Bits(p_dtcDop);

    VSmidgetsImportEnvironment& environment = VSmidgetsImportEnvironment::GetInstance();
    NODXACCESS::VManufacturer const sourceManufacturer = environment.GetSourceManufacturer();
    NODXACCESS::VManufacturer const targetManufacturer = environment.GetTargetManufacturer();
    NODXACCESS::VProtocolStandard const protocolStandard = environment.GetProtocolStandard();
    // A layer is required: the importer gets its address and the sub-component step below reads
    // it.
    LG_ASSERT_TEXT(p_layerInfo.HasDiagLayer(), "mLayerInfo.HasDiagLayer()", 500001);
    NODX220::VDiagLayer& layer = p_layerInfo.GetDiagLayer();

    NODXIM::VDtcCollection dtcs;
    {
        // The importer is needed only to fill dtcs, so the inner scope releases it before the
        // document is changed.
        std::unique_ptr<NODXIMPORTTOOLS::VDtcDopImporter, VDestroyDeleter> const pImporter(
            NODXIMPORTTOOLS::VDtcDopImporterFactory().Create(sourceManufacturer, targetManufacturer,
                                                             protocolStandard, &layer));
        pImporter->Import(p_dtcDop, dtcs);
    }
    // Has to follow the import, which supplies the entries and their sources, and to precede
    // MakeTroubleCodeCollection, so that a rejected code leaves no collection to undo.
    RejectCodesBeyond32Bits(p_dtcDop, dtcs);

    ImportTamo::VTroubleCodeCollection& collection = p_doc.MakeTroubleCodeCollection();
    // The collection belongs to the document from the moment it is made;
    // until it joins the document's trouble-code collections a failure
    // destroys it, so that a skipped DTC-DOP leaves no half-built collection.
    VScopeExit guard([&collection] { collection.Destroy(); });
    collection.SetImported(true);
    collection.SetSourceName(dtcs.GetSourceName());
    if (dtcs.HasObjectIdentifier()) {
        collection.SetObjectIdentifier(dtcs.GetObjectIdentifier());
    }

    // One mapper is bound to the collection and serves the record items of every DTC in the loop.
    VInterModelDTC2ImportTamoMapper recordItemMapper(collection);
    for (auto iter = dtcs.Begin(); iter != dtcs.End(); ++iter) {
        NODXIM::VDtc& dtc = *iter;
        ImportTamo::VTroubleCode& troubleCode = collection.AppendNew();
        troubleCode.SetImported(true);
        // Without a source the code and texts are still written; link attributes and OID are left
        // out.
        if (NODX220::VDtc const* pSource = dtc.GetSource()) {
            AddOdxLinkAttributes(*pSource, troubleCode.AttributeCollection());
            if (pSource->HasOid()) {
                troubleCode.SetObjectIdentifier(pSource->GetOid());
            }
        }
        troubleCode.SetCode(dtc.GetTroubleCode());
        troubleCode.SetErrorText(dtc.GetText());
        if (*dtc.GetTextId() != L'\0') {
            troubleCode.ErrorText().SetTextId(dtc.GetTextId());
        }
        VImportTamoAttributeAdder attributes(troubleCode.AttributeCollection());
        // Code and text are stored a second time as attributes. Both come from the intermediate
        // entry, so Source_Error_Text is the same string that SetErrorText received above.
        attributes.AddUnsignedAttribute(L"Source_Error_Code", L"Source Error Code", dtc.GetTroubleCode());
        attributes.AddAttribute(L"Source_Error_Text", L"Source Error Text", dtc.GetText());
        recordItemMapper.MapRecordItems(troubleCode, dtc.RecordItems());
    }

    collection.ServiceMapping().SetVariant(dtcs.GetVariant());
    collection.ServiceMapping().SetInstance(dtcs.GetInstance());
    // Runs after the loop, once all DTCs have handed over their record items.
    collection.CompleteRecords();

    if (layer.HasSubComponentCollection() && layer.SubComponentCollection().Count() != 0) {
        VSubComponentsToDTCMapper(layer, collection).MapSubComponents(layer.SubComponentCollection());
    }

    p_doc.TroubleCodeCollectionCollection().Append(collection);
    // From here the document lists the collection, so leaving the function must no longer destroy
    // it.
    guard.Release();
    return collection;
}

}  // namespace NODX220::SmidgetsImport
