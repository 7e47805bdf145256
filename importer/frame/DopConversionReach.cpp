#include "frame/DopConversionReach.h"

#include "odxaccess/TableManager.h"
#include "odxmodel/ComplexDop.h"
#include "odxmodel/DiagLayer.h"
#include "odxmodel/Dtc.h"
#include "odxmodel/Param.h"
#include "odxmodel/Table.h"

namespace NODX220::SmidgetsImport {

namespace {

// Past the nesting limit nothing converts anyway.
constexpr std::size_t kLevelsFollowed = 256;

}  // namespace

VDopConversionReach::VDopConversionReach(NODX220::VDiagLayer& p_layer) : mpLayer(&p_layer) {}

std::vector<VDopConversionReach::VReach> VDopConversionReach::Of(NODX220::VDopBase& p_dop)
{
    mReached.clear();
    mInPlace.clear();
    if (auto* pStructure = dynamic_cast<NODX220::VStructure*>(&p_dop)) {
        Members(*pStructure, 1);
    } else if (auto* pField = dynamic_cast<NODX220::VField*>(&p_dop)) {
        ItemsOf(*pField);
    } else if (auto* pMux = dynamic_cast<NODX220::VMux*>(&p_dop)) {
        CasesOf(*pMux);
    }
    mInPlace.clear();
    return std::move(mReached);
}

void VDopConversionReach::Members(NODX220::VBasicStructure& p_structure, std::size_t p_levels)
{
    if (p_levels > kLevelsFollowed || !mInPlace.insert(&p_structure).second || !p_structure.HasParamCollection()) {
        return;
    }
    NODXACCESS::VTableManager const tables;
    for (NODX220::VParam& param : *p_structure.GetParamCollection()) {
        if (auto* pValue = dynamic_cast<NODX220::VValue*>(&param)) {
            if (pValue->HasDopBaseLink()) {
                if (NODX220::VDopBase* pDop = pValue->GetDopBaseLink()->GetDopBase(mpLayer)) {
                    mReached.push_back(VReach{pDop, p_levels});
                }
            }
            continue;
        }
        // A TABLE-KEY (or the TABLE-STRUCT of one) becomes a MUX of its own,
        // one level down, whose cases are the rows' STRUCTUREs, converted in
        // place.
        NODX220::VTableKey* pKey = dynamic_cast<NODX220::VTableKey*>(&param);
        if (auto* pStruct = dynamic_cast<NODX220::VTableStruct*>(&param)) {
            if (NODX220::VTableKeyLink* pKeyLink = pStruct->GetTableKeyLink()) {
                pKey = pKeyLink->GetTableKey();
            }
        }
        if (pKey == nullptr) {
            continue;
        }
        NODX220::VTable* pTable = tables.GetTable(*pKey, *mpLayer);
        if (pTable == nullptr) {
            continue;
        }
        for (NODX220::IRowWrapper& wrapper : pTable->RowWrapperCollection()) {
            if (NODX220::VTableRow* pRow = tables.GetTableRow(wrapper)) {
                if (NODX220::VStructure* pRowStructure = tables.GetRowStructure(*pRow, *mpLayer)) {
                    Members(*pRowStructure, p_levels + 1);
                }
            }
        }
    }
}

void VDopConversionReach::ItemsOf(NODX220::VField& p_field)
{
    if (NODX220::VBasicStructureLink* pLink = p_field.GetBasicStructureLink()) {
        if (NODX220::VBasicStructure* pItems = pLink->GetBasicStructure(mpLayer)) {
            Members(*pItems, 1);
        }
    }
}

void VDopConversionReach::CasesOf(NODX220::VMux& p_dop)
{
    if (p_dop.HasCaseCollection()) {
        for (NODX220::VCase& muxCase : p_dop.CaseCollection()) {
            if (muxCase.HasStructureLink()) {
                if (NODX220::VStructure* pStructure = muxCase.GetStructureLink()->GetStructure(mpLayer)) {
                    Members(*pStructure, 1);
                }
            }
        }
    }
    if (p_dop.HasDefaultCase() && p_dop.GetDefaultCase()->HasStructureLink()) {
        if (NODX220::VStructure* pStructure = p_dop.GetDefaultCase()->GetStructureLink()->GetStructure(mpLayer)) {
            Members(*pStructure, 1);
        }
    }
}

}  // namespace NODX220::SmidgetsImport
