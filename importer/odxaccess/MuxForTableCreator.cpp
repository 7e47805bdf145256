/*
 * Rewrites a PARAM list in place so that a table is expressed as a MUX. A TABLE-KEY becomes a
 * VALUE over the table's key DOP, and each TABLE-STRUCT after it becomes a VALUE over a new MUX
 * whose cases come from the table rows. The list order matters, because the key seen last supplies
 * the table, key DOP and position for the TABLE-STRUCTs behind it. New VALUEs and MUXes are
 * reported in p_generated, while links, limits and cases are attached to the elements they belong
 * to.
 */
#include "odxaccess/MuxForTableCreator.h"

#include <cstdint>

#include "frame/Diagnostics.h"
#include "odxaccess/OpResolveParam.h"
#include "odxaccess/ParamBitConsumption.h"
#include "odxaccess/TableManager.h"
#include "odxmodel/ComplexDop.h"
#include "odxmodel/CompuMethod.h"
#include "odxmodel/DopBase.h"
#include "odxmodel/OdxFactory.h"
#include "odxmodel/Param.h"
#include "odxmodel/Table.h"

namespace NODXIMPORTTOOLS {
namespace {

using NODX220::VOdxFactory;

// Every generated link carries an empty ODXLINK and is bound to its target
// directly, so that it does not depend on ID lookup. A null target leaves a
// link that does not resolve.
template <class TLink>
void BindReference(TLink& p_link)
{
    p_link.SetLink(VOdxFactory::Instance().MakeOdxlink(&p_link, NODX220::eTagOdxlink));
}

// The target may be null: a table without a key DOP still gets its VALUE, with a link that does
// not resolve.
NODX220::VDopBaseLink* MakeDopLink(NODX220::VOdxElement& p_parent, NODX220::VDopBase* p_pTarget)
{
    NODX220::VDopBaseLink* pLink = VOdxFactory::Instance().MakeDopBaseLink(&p_parent, NODX220::eTagDopRef);
    BindReference(*pLink);
    pLink->SetDopBase(p_pTarget);
    return pLink;
}

NODX220::VStructureLink* MakeStructureLink(NODX220::VOdxElement& p_parent, NODX220::VStructure& p_target)
{
    NODX220::VStructureLink* pLink = VOdxFactory::Instance().MakeStructureLink(&p_parent, NODX220::eTagStructureRef);
    BindReference(*pLink);
    pLink->SetStructure(&p_target);
    return pLink;
}

// The source's LONG-NAME when it has one, else a new text under the target
// holding the source's SHORT-NAME.
void TakeLongName(NODX220::VOdxElement& p_target, NODX220::VOdxElement const& p_source)
{
    if (p_source.HasLongName()) {
        p_target.SetLongName(p_source.GetLongName());
        return;
    }
    NODX220::VText* pText = VOdxFactory::Instance().MakeText(&p_target, NODX220::eTagLongName);
    pText->SetBaseMember(p_source.GetShortName());
    p_target.SetLongName(pText);
}

bool IsIdenticalOrTextTable(NODX220::VCompuMethod const& p_method)
{
    return p_method.GetCategory() == NODX220::VCompuMethod::IDENTICAL ||
           p_method.GetCategory() == NODX220::VCompuMethod::TEXTTABLE;
}

// Both limits of a CASE are built here from the same row key and are closed, so a row with key 5
// gives the range 5 to 5 and matches that one value.
NODX220::VLimit* MakeKeyLimit(NODX220::VCase& p_case, NODX220::VOdxTagEnum p_tag, NODX220::VTableRow const& p_row)
{
    NODX220::VLimit* pLimit = VOdxFactory::Instance().MakeLimit(&p_case, p_tag);
    pLimit->SetIntervalType(NODX220::VLimit::CLOSED);
    pLimit->SetBaseMember(p_row.GetKey());
    return pLimit;
}

// Where the CASE structures of the MUX start: behind the key's last byte
// when its length is fixed, else at byte 1. A key of 12 bits occupies two
// bytes: rounded down, the CASEs would overlap it.
std::uint64_t CaseBytePosition(NODX220::VParam& p_tableKey, NODX220::VDiagLayer const& p_layer)
{
    NODXACCESS::VParamBitConsumption consumption(p_layer);
    consumption.Calculate(p_tableKey);
    // Equal minimum and maximum mean a fixed length. A key of 8 bits gives 15 / 8 = 1 and one of
    // 16 bits gives 23 / 8 = 2. A key of 8 to 32 bits, or of unknown length, falls through to byte
    // 1.
    if (consumption.HasMin() && consumption.HasMax() && consumption.GetMin() == consumption.GetMax()) {
        return (consumption.GetMax() + 7) / 8;
    }
    return 1;
}

}  // namespace

VMuxForTableCreator::VMuxForTableCreator(bool p_firstPlainRowIsDefault)
    : mbFirstPlainRowIsDefault(p_firstPlainRowIsDefault)
{
}

VMuxForTableCreator::~VMuxForTableCreator() = default;

void VMuxForTableCreator::CopyPositions(NODX220::VParam& p_target, NODX220::VParam& p_source, NODX220::VParam&)
{
    auto* pTarget = dynamic_cast<NODX220::VPositionableParam*>(&p_target);
    auto* pSource = dynamic_cast<NODX220::VPositionableParam*>(&p_source);
    // Copies nothing unless both PARAMs can carry a position. Below, a position missing in the
    // source is left unset in the target instead of being written as 0.
    if (pTarget == nullptr || pSource == nullptr) {
        return;
    }
    if (pSource->HasBytePosition()) {
        pTarget->SetBytePosition(pSource->GetBytePosition());
    }
    if (pSource->HasBitPosition()) {
        pTarget->SetBitPosition(pSource->GetBitPosition());
    }
}

void VMuxForTableCreator::Create(NODXACCESS::VParamPtrList& p_params, NODX220::VDiagLayer& p_layer,
                                 std::vector<NODX220::VOdxElement*>& p_generated)
{
    VOdxFactory& factory = VOdxFactory::Instance();
    NODXACCESS::VTableManager const tableManager;
    // The walk state holds from the TABLE-KEY on for the rest of the list.
    NODX220::VTableKey* pCurrentKey = nullptr;
    NODX220::VTable* pCurrentTable = nullptr;
    NODX220::VDataObjectProp* pCurrentKeyDop = nullptr;

    for (auto entry = p_params.begin(); entry != p_params.end(); ++entry) {
        // Keeps the original PARAM although the list entry may be overwritten below, so the tag
        // tests and names further down still refer to the source.
        NODX220::VParam* const pParam = *entry;
        if (pParam == nullptr) {
            continue;
        }
        if (pParam->GetOdxTag() == NODX220::eTagTableKey) {
            NODX220::VTableKey* pTableKey = NODXACCESS::VOpResolveParam::AsTableKey(*pParam);
            LG_ASSERT(pTableKey, 0);
            // The TABLE-KEY itself is kept, not the VALUE that replaces it in the list, because
            // its position and length are read again for each TABLE-STRUCT.
            pCurrentKey = pTableKey;
            // A table that does not resolve also clears the table of an earlier key. This key and
            // the TABLE-STRUCTs behind it then stay in the list unchanged, instead of being tied
            // to the wrong table.
            pCurrentTable = tableManager.GetTable(*pTableKey, p_layer);
            if (pCurrentTable != nullptr) {
                pCurrentKeyDop = tableManager.GetKeyDop(*pCurrentTable, p_layer);
                NODX220::VValue* pValue = factory.MakeValue(pParam->GetParent(), NODX220::eTagValue);
                p_generated.push_back(pValue);
                pValue->SetShortName(pParam->GetShortName());
                TakeLongName(*pValue, *pParam);
                CopyPositions(*pValue, *pParam, *pParam);
                pValue->SetDopBaseLink(MakeDopLink(*pValue, pCurrentKeyDop));
                *entry = pValue;
            }
        }
        // All three parts of the walk state are needed: a TABLE-STRUCT ahead of its key, or one
        // whose table has no key DOP, is left as it is. Several TABLE-STRUCTs behind one key each
        // get a MUX of their own.
        if (pParam->GetOdxTag() == NODX220::eTagTableStruct && pCurrentKey != nullptr && pCurrentTable != nullptr &&
            pCurrentKeyDop != nullptr) {
            NODX220::VTableStruct* pTableStruct = NODXACCESS::VOpResolveParam::AsTableStruct(*pParam);
            LG_ASSERT(pTableStruct, 0);

            NODX220::VValue* pValue = factory.MakeValue(pParam->GetParent(), NODX220::eTagValue);
            p_generated.push_back(pValue);
            pValue->SetShortName(pParam->GetShortName());
            // The VALUE starts where the key does: the MUX's SWITCH-KEY at
            // byte 0 reads the key again.
            CopyPositions(*pValue, *pCurrentKey, *pParam);

            NODX220::VMux* pMux = factory.MakeMux(pParam->GetParent(), NODX220::eTagMux);
            p_generated.push_back(pMux);
            pMux->SetShortName(pCurrentTable->GetShortName());
            TakeLongName(*pMux, *pCurrentTable);
            // Counted from the start of the MUX, like the SWITCH-KEY. With an 8-bit key at byte 3,
            // the VALUE starts at byte 3, the SWITCH-KEY reads byte 0 of it and the cases start at
            // byte 1, which is byte 4 of the surrounding structure.
            pMux->SetBytePosition(CaseBytePosition(*pCurrentKey, p_layer));

            NODX220::VSwitchKey* pSwitchKey = factory.MakeSwitchKey(pMux, NODX220::eTagSwitchKey);
            pSwitchKey->SetBytePosition(0);
            NODX220::VDataObjectPropLink* pKeyLink =
                factory.MakeDataObjectPropLink(pSwitchKey, NODX220::eTagDataObjectPropRef);
            BindReference(*pKeyLink);
            pKeyLink->SetDataObjectProp(pCurrentKeyDop);
            pSwitchKey->SetDataObjectPropRef(pKeyLink);
            pMux->SetSwitchKey(pSwitchKey);

            pValue->SetDopBaseLink(MakeDopLink(*pValue, pMux));
            // The MUX stays in place even if no row yields a case, for example when the key DOP
            // has no COMPU-METHOD.
            CreateCases(*pMux, *pCurrentTable, *pCurrentKeyDop, p_layer);
            *entry = pValue;
        }
    }
}

void VMuxForTableCreator::CreateCases(NODX220::VMux& p_mux, NODX220::VTable& p_table,
                                      NODX220::VDataObjectProp& p_keyDop, NODX220::VDiagLayer& p_layer)
{
    NODXACCESS::VTableManager const tableManager;
    for (NODX220::IRowWrapper& wrapper : p_table.RowWrapperCollection()) {
        NODX220::VTableRow* pRow = tableManager.GetTableRow(wrapper);
        // Wrappers that lead to no row are skipped and leave no gap in the cases.
        if (pRow == nullptr) {
            continue;
        }
        // Ask this once per row, as the answer can use up the flag for the first plain row. A row
        // judged to be the default never becomes an ordinary CASE, even when no default case can
        // be built from it.
        if (IsDefaultCaseRow(*pRow, p_layer)) {
            if (NODX220::VDefaultCase* pDefault = CreateDefaultCase(*pRow, p_table, p_keyDop, p_mux, p_layer)) {
                // A later default row replaces the earlier one, which the
                // MUX destroys.
                p_mux.SetDefaultCase(pDefault);
            }
        } else if (NODX220::VCase* pCase = CreateCase(*pRow, p_table, p_keyDop, p_mux.CaseCollection(), p_layer)) {
            p_mux.CaseCollection().Append(pCase);
        }
    }
}

bool VMuxForTableCreator::IsDefaultCaseRow(NODX220::VTableRow& p_row, NODX220::VDiagLayer& p_layer)
{
    NODXACCESS::VTableManager const tableManager;
    // The marker is the prefix DC_ in the OID of the row's structure, not of the row. Such a row
    // is recognised first and does not use up the flag below.
    NODX220::VStructure const* pStructure = tableManager.GetRowStructure(p_row, p_layer);
    if (pStructure != nullptr && pStructure->HasOid() && pStructure->GetOid().starts_with(L"DC_")) {
        return true;
    }
    // The flag works once: the first row without the marker takes it, and nothing in these methods
    // sets it again. Later tables handled by the same creator therefore get a default case only
    // from marked rows.
    if (mbFirstPlainRowIsDefault) {
        mbFirstPlainRowIsDefault = false;
        return true;
    }
    return false;
}

NODX220::VCase* VMuxForTableCreator::CreateCase(NODX220::VTableRow& p_row, NODX220::VTable&,
                                                NODX220::VDataObjectProp& p_keyDop, NODX220::VCaseCollection& p_cases,
                                                NODX220::VDiagLayer& p_layer)
{
    // This depends on the key DOP and not on the row, so with any other category the whole table
    // yields no ordinary CASE.
    if (!p_keyDop.HasCompuMethod() || !IsIdenticalOrTextTable(*p_keyDop.GetCompuMethod())) {
        return nullptr;
    }
    NODXACCESS::VTableManager const tableManager;
    NODX220::VStructure* pStructure = tableManager.GetRowStructure(p_row, p_layer);
    // The structure is resolved before the CASE is made, so a row without one leaves no half-built
    // element behind.
    if (pStructure == nullptr) {
        return nullptr;
    }
    // The collection is given as parent, but the CASE is not yet in it; CreateCases appends the
    // returned element.
    NODX220::VCase* pCase = VOdxFactory::Instance().MakeCase(&p_cases, NODX220::eTagCase);
    pCase->SetStructureLink(MakeStructureLink(*pCase, *pStructure));
    pCase->SetLowerLimit(MakeKeyLimit(*pCase, NODX220::eTagLowerLimit, p_row));
    pCase->SetUpperLimit(MakeKeyLimit(*pCase, NODX220::eTagUpperLimit, p_row));
    return pCase;
}

NODX220::VDefaultCase* VMuxForTableCreator::CreateDefaultCase(NODX220::VTableRow& p_row, NODX220::VTable&,
                                                              NODX220::VDataObjectProp& p_keyDop, NODX220::VMux& p_mux,
                                                              NODX220::VDiagLayer& p_layer)
{
    // A default case has no limits, yet a key DOP without a COMPU-METHOD still rules it out, as it
    // does for ordinary cases.
    if (!p_keyDop.HasCompuMethod()) {
        return nullptr;
    }
    if (!mbFirstPlainRowIsDefault && !IsIdenticalOrTextTable(*p_keyDop.GetCompuMethod())) {
        return nullptr;
    }
    NODXACCESS::VTableManager const tableManager;
    NODX220::VStructure* pStructure = tableManager.GetRowStructure(p_row, p_layer);
    if (pStructure == nullptr) {
        return nullptr;
    }
    // The new element gets only a structure link, no key of the row. It takes effect when
    // CreateCases sets it on the MUX.
    NODX220::VDefaultCase* pDefault = VOdxFactory::Instance().MakeDefaultCase(&p_mux, NODX220::eTagDefaultCase);
    pDefault->SetStructureLink(MakeStructureLink(*pDefault, *pStructure));
    return pDefault;
}

}  // namespace NODXIMPORTTOOLS
