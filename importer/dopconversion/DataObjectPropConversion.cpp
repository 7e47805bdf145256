#include "dopconversion/DataObjectPropConversion.h"

#include <cstdint>
#include <string>

#include "dopconversion/CompuMethodCreator.h"
#include "dopconversion/CompuMethodFactory.h"
#include "dopconversion/DiagLayerInfo.h"
#include "dopconversion/DopCreateVisitor.h"
#include "dopconversion/InvalidValuesCollectVisitor.h"
#include "dopconversion/InvalidValuesSetVisitor.h"
#include "dopconversion/RangeKeeper.h"
#include "frame/ImportedDopCollector.h"
#include "frame/SelfRefMuxRecord.h"
#include "dopconversion/UnitData.h"
#include "dopconversion/UnitSetVisitor.h"
#include "frame/Diagnostics.h"
#include "frame/ImportException.h"
#include "frame/ScopeExit.h"
#include "frame/TextUtilities.h"
#include "importmodel/DataType.h"
#include "importmodel/IdentityDataType.h"
#include "importmodel/ImportDoc.h"
#include "odxmodel/ComplexDop.h"
#include "odxmodel/DiagLayer.h"
#include "odxmodel/DopBase.h"
#include "odxmodel/UnitSpec.h"

namespace NODX220::SmidgetsImport {

namespace {

// A plain range test, which relies on IDENTICAL being the smallest and SCALE_RAT_FUNC the largest
// category value, with a registered creator for each value between them. It turns an unknown
// category into a skip of this one DOP before GetCreator could raise its assertion.
bool IsKnownCategory(std::int32_t p_category)
{
    return p_category >= NODX220::VCompuMethod::IDENTICAL && p_category <= NODX220::VCompuMethod::SCALE_RAT_FUNC;
}

// A byte field behind a one-byte leading length.
bool IsLeadingLengthByteField(NODX220::VDataObjectProp const& p_dop, ImportTamo::VDataType const& p_dataType)
{
    NODX220::VDiagCodedType const* pCodedType = p_dop.GetDiagCodedType();
    if (pCodedType == nullptr || pCodedType->GetBaseDataType() != NODX220::VDiagCodedType::A_BYTEFIELD) {
        return false;
    }
    // The cast gives null for a data type that is not an identity one, so a byte field converted
    // by another kind of computation is not reported here.
    auto const* pIdentity = dynamic_cast<ImportTamo::VIdentityDataType const*>(&p_dataType);
    if (pIdentity == nullptr ||
        pIdentity->CodedProperties().GetSizeInfo() != ImportTamo::VFieldProperties::SizeInfoLeadingLength1Byte) {
        return false;
    }
    // The data type shows every leading-length byte field with a one-byte
    // length; only a length field of 8 bits really is one.
    auto const* pLeadingLength = dynamic_cast<NODX220::VLeadingLengthInfoType const*>(pCodedType);
    return pLeadingLength != nullptr && pLeadingLength->GetBitLength() == 8;
}

}  // namespace

void VDataObjectPropConversion::Convert(VDopCreateVisitor& p_visitor, NODX220::VDataObjectProp& p_dop)
{
    // Required by ODX, yet a file can lack it or carry a CATEGORY the model
    // does not know.
    NODX220::VCompuMethod* pCompuMethod = p_dop.GetCompuMethod();
    if (pCompuMethod == nullptr) {
        throw VSkipDopImportException(L"No <COMPU-METHOD> found.", p_dop.GetId(), &p_dop);
    }
    std::int32_t const category = pCompuMethod->GetCategory();
    if (!IsKnownCategory(category)) {
        throw VSkipDopImportException(L"CATEGORY of <COMPU-METHOD> is not supported.", p_dop.GetId(), &p_dop);
    }
    VCompuMethodCreator& creator = VCompuMethodFactory::GetInstance().GetCreator(category);
    // The creators are shared by every conversion of their category; what
    // this one hands the creator (its data type, the keepers on its stack,
    // its INTERNAL-CONSTR) must not outlive it.
    VScopeExit const resetCreator([&creator] { creator.ResetConversionState(); });

    // The reset guard is already armed, so an exception from here on also clears the creator.
    // Create stands outside the try block because there is no data type to destroy if it throws.
    ImportTamo::VDataType* pDataType = creator.Create(p_visitor.GetImportDoc(), *pCompuMethod);
    VRangeKeeper compuScalesKeeper;
    VRangeKeeper invalidsKeeper;
    NODX220::VInternalConstr* pInternalConstr = p_dop.GetInternalConstr();
    try {
        // Fill receives only the COMPU-METHOD, so the coded and physical types, the
        // INTERNAL-CONSTR and both keepers have to be in the creator before it is called.
        creator.SetCodedAndPhysicalTypes(p_dop);
        creator.SetInternalConstr(pInternalConstr);
        creator.mpCompuScalesRangeKeeper = &compuScalesKeeper;
        creator.mpInvalidsRangeKeeper = &invalidsKeeper;
        creator.Fill(*pCompuMethod);
        // Without an INTERNAL-CONSTR only this collecting pass is left out. Both setter passes
        // still run, and ApplyInternalConstr is called with a null pointer.
        if (pInternalConstr != nullptr) {
            VInvalidValuesCollectVisitor collector(pInternalConstr, &invalidsKeeper);
            pDataType->Accept(collector);
        }
        // Invalid values first: the computation's open limits then leave out
        // only the values that no invalid range already covers.
        {
            // One visitor class serves both passes: false goes with the keeper of the invalid
            // values, true in the next block with the keeper of the computation's ranges.
            VInvalidValuesSetVisitor invalidsSetter(false, &invalidsKeeper, &p_dop);
            pDataType->Accept(invalidsSetter);
        }
        {
            VInvalidValuesSetVisitor scalesSetter(true, &compuScalesKeeper, &p_dop);
            pDataType->Accept(scalesSetter);
        }
        creator.ApplyInternalConstr(*pCompuMethod, pInternalConstr);
        if (p_dop.HasOid()) {
            pDataType->SetObjectIdentifier(p_dop.GetOid());
        }
    } catch (VSkipDopImportException& e) {
        // Destroyed here because the data type has not yet joined the document. The exception is
        // caught by reference and rethrown with a bare throw, so the ID set on it reaches the
        // outer handler.
        pDataType->Destroy();
        e.SetElementId(p_dop.GetId());
        throw;
    }

    // Marked before FinishDataType, so the attribute is already present when the data type is
    // named and joins the document.
    if (IsLeadingLengthByteField(p_dop, *pDataType)) {
        pDataType->AttributeCollection().AddNewAttribute(kLeadingLengthByteFieldAttribute,
                                                         kLeadingLengthByteFieldAttribute, L"yes");
    }
    p_visitor.FinishDataType(p_dop, *pDataType);
    SetUnit(p_visitor, p_dop, *pDataType);
    ConvertSelfRefMux(p_visitor, p_dop, *pDataType);
}

void VDataObjectPropConversion::SetUnit(VDopCreateVisitor& p_visitor, NODX220::VDataObjectProp& p_dop,
                                        ImportTamo::VDataType& p_dataType)
{
    // A DOP without a unit reference, or with one that leads to no unit, is no error: the data
    // type just stays without a unit.
    NODX220::VUnitLink const* pUnitRef = p_dop.GetUnitRef();
    if (pUnitRef == nullptr) {
        return;
    }
    VDiagLayerInfo const& layerInfo = p_visitor.GetLayerInfo();
    // HasDiagLayer is asked before GetDiagLayer. Without a layer the reference is still followed,
    // with a null layer.
    NODX220::VDiagLayer const* pLayer = layerInfo.HasDiagLayer() ? &layerInfo.GetDiagLayer() : nullptr;
    NODX220::VUnit const* pUnit = pUnitRef->GetUnit(pLayer);
    if (pUnit == nullptr) {
        return;
    }
    VUnitSetVisitor unitSetter{VUnitData(*pUnit)};
    p_dataType.Accept(unitSetter);
}

void VDataObjectPropConversion::ConvertSelfRefMux(VDopCreateVisitor& p_visitor, NODX220::VDataObjectProp& p_dop,
                                                  ImportTamo::VDataType& p_dataType)
{
    NODX220::VProcessingInstructionCollection const* pInstructions = p_dop.GetProcessingInstructionCollection();
    if (pInstructions == nullptr || pInstructions->Count() < 2) {
        return;
    }
    std::wstring layerText;
    std::wstring muxText;
    for (NODX220::VProcessingInstruction const& instruction : *pInstructions) {
        if (instruction.GetName() == kSelfRefLayerInstruction) {
            layerText = instruction.GetContent();
        } else if (instruction.GetName() == kSelfRefMuxInstruction) {
            muxText = instruction.GetContent();
        }
    }
    if (layerText.empty() || muxText.empty()) {
        return;
    }
    LogRecord(2, L"Identified DataType for Self referencing MUX");

    std::int64_t number = 0;
    if (!ParseInt64(muxText.c_str(), number) || number == 0) {
        return;
    }
    NODX220::VMux* pMux = VSelfRefMuxRecord::GetInstance().Find(number, p_dop);
    if (pMux == nullptr) {
        return;
    }

    // One mux data type per MUX and layer while the generated elements
    // live, however often the MUX is replaced.
    NODX220::VDiagLayer& layer = p_visitor.GetLayerInfo().GetDiagLayer();
    VImportedDopCollector& made = VSelfRefMuxRecord::GetInstance().MuxDataTypes();
    ImportTamo::VDataType* pMuxDataType = nullptr;
    if (!made.IsImported(*pMux, layer, p_visitor.GetImportDoc(), pMuxDataType)) {
        // This pass converts the MUX as it stands; it does not try the
        // rewrite again, so it cannot come back here for the same MUX.
        bool useMuxForTable = false;
        VDopCreateVisitor nested(p_visitor.GetImportDoc(), p_visitor.GetLayerInfo(),
                                 p_visitor.GetImportedDopCollector(), p_visitor.GetBitfieldDataContainer(),
                                 &useMuxForTable, true);
        std::wstring errorText;
        pMuxDataType = nested.CreateDataType(*pMux, errorText);
        if (pMuxDataType == nullptr) {
            // The generated DOP stands for the MUX: without the mux data
            // type the MUX is not imported.
            throw VSkipDopImportException(L"Could not convert the self referencing MUX '" + pMux->GetShortName() +
                                          L"'. " + errorText);
        }
        made.Add(*pMux, layer, *pMuxDataType);
    }
    if (pMuxDataType->GetKind() != ImportTamo::VDataTypeKind::Mux) {
        return;
    }
    p_dataType.AttributeCollection().AddNewAttribute(kSelfRefMuxInstruction, kSelfRefMuxInstruction,
                                                     Int64ToWString(pMuxDataType->GetUniquenessId()));
}

}  // namespace NODX220::SmidgetsImport
