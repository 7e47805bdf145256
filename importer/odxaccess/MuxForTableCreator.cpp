/*
 * Walks a PARAM list once, front to back, and swaps TABLE-KEY and TABLE-STRUCT entries in place
 * for generated VALUEs, carrying the current key, its table and its KEY-DOP from entry to entry.
 * For a TABLE-STRUCT, the layout checks run first and leave by an exception; then a shared VALUE
 * is looked up, and when there is none a VALUE and a MUX are built and the MUX is filled from the
 * table's rows. One flag, the first-plain-row rule, is shared by the row walks of a creator and is
 * used up by the first unmarked row. RewriteForImport wraps this walk with the store that owns and
 * shares the results.
 */
#include "odxaccess/MuxForTableCreator.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "frame/Diagnostics.h"
#include "frame/ImportException.h"
#include "frame/OdxHeap.h"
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

// The target is a pointer because it may be null: Create passes on whatever GetKeyDop returned.
// MakeStructureLink takes a reference instead, since its callers have already turned away rows
// without a STRUCTURE.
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

// Gate for rows that become limits: MakeKeyLimit puts the row's KEY into the limit as it stands,
// without running it through the COMPU-METHOD.
bool IsIdenticalOrTextTable(NODX220::VCompuMethod const& p_method)
{
    return p_method.GetCategory() == NODX220::VCompuMethod::IDENTICAL ||
           p_method.GetCategory() == NODX220::VCompuMethod::TEXTTABLE;
}

// Called once for the lower and once for the upper limit of a CASE with the same row. Both are
// CLOSED and equal, so a row with KEY 5 gives the range 5 to 5 and matches that one key value.
NODX220::VLimit* MakeKeyLimit(NODX220::VCase& p_case, NODX220::VOdxTagEnum p_tag, NODX220::VTableRow const& p_row)
{
    NODX220::VLimit* pLimit = VOdxFactory::Instance().MakeLimit(&p_case, p_tag);
    pLimit->SetIntervalType(NODX220::VLimit::CLOSED);
    pLimit->SetBaseMember(p_row.GetKey());
    return pLimit;
}

// A row marked as default case: its STRUCTURE's OID begins with "DC_".
bool IsMarkedDefaultRow(NODX220::VTableRow& p_row, NODX220::VDiagLayer const& p_layer)
{
    NODXACCESS::VTableManager const tableManager;
    NODX220::VStructure const* pStructure = tableManager.GetRowStructure(p_row, p_layer);
    // A row whose STRUCTURE does not resolve or has no OID counts as unmarked, so it can use up
    // the first-plain-row rule. The prefix test is case-sensitive.
    return pStructure != nullptr && pStructure->HasOid() && pStructure->GetOid().starts_with(L"DC_");
}

// Never returns, which the callers rely on: CaseBytePosition subtracts right after its order test
// without an else branch.
[[noreturn]] void Skip(NODX220::VTableStruct const& p_tableStruct, std::wstring const& p_why)
{
    throw NODX220::SmidgetsImport::VSkipDopImportException(
        L"TABLE-STRUCT '" + p_tableStruct.GetShortName() + L"' cannot be imported: " + p_why);
}

// Where the CASE structures of the MUX start, in bytes from the key: where
// the TABLE-STRUCT stands. A TABLE-STRUCT without BYTE-POSITION (or a key
// without) follows the key: behind its last byte when its length is fixed,
// else at byte 1.
std::uint64_t CaseBytePosition(NODX220::VTableStruct const& p_tableStruct, NODX220::VTableKey& p_tableKey,
                               NODX220::VDiagLayer const& p_layer)
{
    if (p_tableStruct.HasBitPosition() && p_tableStruct.GetBitPosition() != 0) {
        Skip(p_tableStruct, L"its BIT-POSITION " + std::to_wstring(p_tableStruct.GetBitPosition()) +
                                L" is not 0, and the rows of a table start at a whole byte.");
    }
    // Needs both positions, as the result is relative to the key: a key at byte 2 and a
    // TABLE-STRUCT at byte 5 give 3.
    if (p_tableStruct.HasBytePosition() && p_tableKey.HasBytePosition()) {
        // Must precede the subtraction, which would not give a usable distance for a TABLE-STRUCT
        // in front of its key.
        if (p_tableStruct.GetBytePosition() < p_tableKey.GetBytePosition()) {
            Skip(p_tableStruct, L"it stands before its TABLE-KEY '" + p_tableKey.GetShortName() + L"'.");
        }
        return p_tableStruct.GetBytePosition() - p_tableKey.GetBytePosition();
    }
    NODXACCESS::VParamBitConsumption consumption(p_layer);
    consumption.Calculate(p_tableKey);
    // Equal minimum and maximum mean a fixed length. It is rounded up to whole bytes, because rows
    // start at a byte boundary: a key of 12 bits gives (12 + 7) / 8 = 2, one of 8 bits gives 1.
    if (consumption.HasMin() && consumption.HasMax() && consumption.GetMin() == consumption.GetMax()) {
        return (std::uint64_t{consumption.GetMax()} + 7) / 8;
    }
    return 1;
}

// The MUX of a TABLE-STRUCT spans the bytes from its key to its rows: no
// other PARAM may stand there. An earlier TABLE-STRUCT of the same key is
// tested for overlap by the caller.
void CheckNothingBetween(NODXACCESS::VParamPtrList& p_params, NODXACCESS::VParamPtrList::iterator p_key,
                         NODXACCESS::VParamPtrList::iterator p_tableStruct, NODX220::VTableStruct const& p_struct,
                         std::vector<NODX220::VParam const*> const& p_keyValues, std::uint64_t p_caseBytePosition)
{
    // By now the key's entry holds the generated VALUE, not the TABLE-KEY. It can stand in for the
    // key here because Create gave it the key's SHORT-NAME and positions.
    auto const* pKey = dynamic_cast<NODX220::VPositionableParam const*>(*p_key);
    // True while the loop is between the two entries in list order. This decides for PARAMs
    // without a BYTE-POSITION, whose place follows from the list alone.
    bool listedBetween = false;
    for (auto entry = p_params.begin(); entry != p_params.end(); ++entry) {
        if (entry == p_key) {
            listedBetween = true;
            continue;
        }
        if (entry == p_tableStruct) {
            listedBetween = false;
            continue;
        }
        NODX220::VParam const* pParam = *entry;
        if (pParam == nullptr) {
            continue;
        }
        // VALUEs made for earlier TABLE-STRUCTs of this key carry the key's own position, so the
        // range test below would take them for intruders.
        if (std::find(p_keyValues.begin(), p_keyValues.end(), pParam) != p_keyValues.end()) {
            continue;
        }
        auto const* pPositioned = dynamic_cast<NODX220::VPositionableParam const*>(pParam);
        bool between = false;
        if (pPositioned != nullptr && pPositioned->HasBytePosition()) {
            std::uint64_t const at = pPositioned->GetBytePosition();
            // Half-open range from the key's first byte up to the first row byte. With the key at
            // byte 2 and an offset of 3, a PARAM starting at byte 2, 3 or 4 is refused and one at
            // byte 5 is not.
            between = pKey != nullptr && pKey->HasBytePosition() && at >= pKey->GetBytePosition() &&
                      at < pKey->GetBytePosition() + p_caseBytePosition;
        } else {
            between = listedBetween;
        }
        if (between) {
            Skip(p_struct, L"PARAM '" + pParam->GetShortName() + L"' stands between it and its TABLE-KEY '" +
                     (*p_key)->GetShortName() + L"'.");
        }
    }
}

}  // namespace

// The rule belongs to the creator, not to one call of Create: once an unmarked row has used it,
// the tables handled afterwards by the same creator get ordinary CASEs for their unmarked rows.
VMuxForTableCreator::VMuxForTableCreator(bool p_firstPlainRowIsDefault)
    : mbFirstPlainRowIsDefault(p_firstPlainRowIsDefault)
{
}

VMuxForTableCreator::~VMuxForTableCreator() = default;

void VMuxForTableCreator::CopyPositions(NODX220::VParam& p_target, NODX220::VParam& p_source, NODX220::VParam&)
{
    auto* pTarget = dynamic_cast<NODX220::VPositionableParam*>(&p_target);
    auto* pSource = dynamic_cast<NODX220::VPositionableParam*>(&p_source);
    // Does nothing when either side is a kind of PARAM that has no position. A position the source
    // lacks is not touched in the target.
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
    // Stays valid during the walk because entries are overwritten, never inserted or removed. It
    // is read only once a key with a table has been met.
    auto keyEntry = p_params.end();
    // The entries made for the current key's TABLE-STRUCTs, and where the
    // rows of the last one end, in bits from the key's byte, when known.
    std::vector<NODX220::VParam const*> keyValues;
    NODX220::VTableStruct const* pLastStruct = nullptr;
    std::uint64_t lastRowsEnd = 0;
    bool lastRowsEndKnown = false;

    for (auto entry = p_params.begin(); entry != p_params.end(); ++entry) {
        NODX220::VParam* const pParam = *entry;
        if (pParam == nullptr) {
            continue;
        }
        if (pParam->GetOdxTag() == NODX220::eTagTableKey) {
            NODX220::VTableKey* pTableKey = NODXACCESS::VOpResolveParam::AsTableKey(*pParam);
            LG_ASSERT(pTableKey, 0);
            // Keeps the original TABLE-KEY although its list entry is overwritten below: the
            // offset, the positions and the sharing key of later TABLE-STRUCTs are taken from it.
            pCurrentKey = pTableKey;
            pCurrentTable = tableManager.GetTable(*pTableKey, p_layer);
            keyEntry = entry;
            // Each key starts afresh: overlap is judged only among TABLE-STRUCTs of the same key.
            keyValues.clear();
            pLastStruct = nullptr;
            lastRowsEndKnown = false;
            // Without a table the TABLE-KEY stays in the list, and so do the TABLE-STRUCTs after
            // it, until a key with a table follows.
            if (pCurrentTable != nullptr) {
                pCurrentKeyDop = tableManager.GetKeyDop(*pCurrentTable, p_layer);
                // Variant 0 marks the VALUE of a key alone. The cast relies on AddShared below
                // storing a VALUE under the same four parts.
                auto* pValue = static_cast<NODX220::VValue*>(FindShared(pParam, nullptr, p_layer, 0));
                if (pValue == nullptr) {
                    pValue = factory.MakeValue(pParam->GetParent(), NODX220::eTagValue);
                    // Recorded right after creation, before anything else is set, so that an
                    // exception further on still leaves the element with the caller.
                    p_generated.push_back(pValue);
                    pValue->SetShortName(pParam->GetShortName());
                    TakeLongName(*pValue, *pParam);
                    CopyPositions(*pValue, *pParam, *pParam);
                    pValue->SetDopBaseLink(MakeDopLink(*pValue, pCurrentKeyDop));
                    AddShared(pParam, nullptr, p_layer, 0, pValue);
                }
                *entry = pValue;
            }
        }
        // Without a KEY-DOP the key has still become a VALUE, but its TABLE-STRUCTs are left as
        // they are.
        if (pParam->GetOdxTag() == NODX220::eTagTableStruct && pCurrentKey != nullptr && pCurrentTable != nullptr &&
            pCurrentKeyDop != nullptr) {
            NODX220::VTableStruct* pTableStruct = NODXACCESS::VOpResolveParam::AsTableStruct(*pParam);
            LG_ASSERT(pTableStruct, 0);

            // The checks come before the lookup, so they also run for a pair whose VALUE is
            // already shared, since they depend on the other PARAMs of this list. A TABLE-STRUCT
            // refused here has generated nothing, but entries replaced earlier in the list stay
            // replaced.
            std::uint64_t const caseBytePosition = CaseBytePosition(*pTableStruct, *pCurrentKey, p_layer);
            CheckNothingBetween(p_params, keyEntry, entry, *pTableStruct, keyValues, caseBytePosition);
            // An unknown end counts as an overlap. Rows may touch: if the previous ones start at
            // byte 1 and take up to 16 bits, they end at bit 24, so an offset of 3 passes and an
            // offset of 2 is refused.
            if (pLastStruct != nullptr && (!lastRowsEndKnown || caseBytePosition * 8 < lastRowsEnd)) {
                Skip(*pTableStruct, L"its rows would overlap those of TABLE-STRUCT '" +
                                        pLastStruct->GetShortName() + L"' of the same TABLE-KEY '" +
                                        pCurrentKey->GetShortName() + L"'.");
            }

            // Read before CreateCases can clear the flag. The same table yields a different MUX
            // with the rule pending (variant 2) than without it (variant 1), so the two must not
            // share a VALUE.
            bool const ruleBefore = mbFirstPlainRowIsDefault;
            int const variant = ruleBefore ? 2 : 1;
            auto* pValue = static_cast<NODX220::VValue*>(FindShared(pTableStruct, pCurrentKey, p_layer, variant));
            if (pValue != nullptr) {
                // The rows are walked as they were the first time.
                if (ruleBefore && ClearsFirstPlainRowRule(*pCurrentTable, p_layer)) {
                    mbFirstPlainRowIsDefault = false;
                }
            } else {
                pValue = factory.MakeValue(pParam->GetParent(), NODX220::eTagValue);
                p_generated.push_back(pValue);
                pValue->SetShortName(pParam->GetShortName());
                // The VALUE starts where the key does: the MUX's SWITCH-KEY
                // at byte 0 reads the key again.
                CopyPositions(*pValue, *pCurrentKey, *pParam);

                NODX220::VMux* pMux = factory.MakeMux(pParam->GetParent(), NODX220::eTagMux);
                p_generated.push_back(pMux);
                pMux->SetShortName(pCurrentTable->GetShortName());
                TakeLongName(*pMux, *pCurrentTable);
                pMux->SetBytePosition(caseBytePosition);

                NODX220::VSwitchKey* pSwitchKey = factory.MakeSwitchKey(pMux, NODX220::eTagSwitchKey);
                pSwitchKey->SetBytePosition(0);
                NODX220::VDataObjectPropLink* pKeyLink =
                    factory.MakeDataObjectPropLink(pSwitchKey, NODX220::eTagDataObjectPropRef);
                BindReference(*pKeyLink);
                pKeyLink->SetDataObjectProp(pCurrentKeyDop);
                pSwitchKey->SetDataObjectPropRef(pKeyLink);
                pMux->SetSwitchKey(pSwitchKey);

                pValue->SetDopBaseLink(MakeDopLink(*pValue, pMux));
                CreateCases(*pMux, *pCurrentTable, *pCurrentKeyDop, p_layer);
                // Registered only after the cases are complete, so an exception in CreateCases
                // cannot leave a half-filled MUX to be found later.
                AddShared(pTableStruct, pCurrentKey, p_layer, variant, pValue);
            }
            *entry = pValue;

            keyValues.push_back(pValue);
            pLastStruct = pTableStruct;
            // Measured for new and shared VALUEs alike, since the next TABLE-STRUCT of this key is
            // compared with this end.
            NODXACCESS::VParamBitConsumption rows(p_layer);
            rows.Calculate(*pValue);
            lastRowsEndKnown = rows.HasMax();
            lastRowsEnd = caseBytePosition * 8 + (rows.HasMax() ? rows.GetMax() : 0);
        }
    }
}

void VMuxForTableCreator::RewriteForImport(NODXACCESS::VParamPtrList& p_params, NODX220::VDiagLayer& p_layer)
{
    NODX220::SmidgetsImport::VOdxHeap& heap = NODX220::SmidgetsImport::VOdxHeap::GetInstance();
    std::vector<NODX220::VOdxElement*> generated;
    // The store owns what was generated on every path, a skip included.
    auto const handOver = [&heap, &generated] {
        for (NODX220::VOdxElement* pElement : generated) {
            heap.Add(pElement);
        }
        generated.clear();
    };
    // A new creator for each list, so the first-plain-row rule is pending again at its start.
    // Setting mpSharedIn is what turns sharing on; a creator used through Create alone builds new
    // elements each time.
    VMuxForTableCreator creator(true);
    creator.mpSharedIn = &heap;
    try {
        creator.Create(p_params, p_layer, generated);
    } catch (...) {
        // Elements registered as shared before the exception can be found by later calls, so the
        // store must take them over before the exception travels on.
        handOver();
        throw;
    }
    handOver();
}

// The parts are compared by address, so a lookup and its AddShared must pass the same objects.
NODX220::VOdxElement* VMuxForTableCreator::FindShared(void const* p_first, void const* p_second,
                                                      NODX220::VDiagLayer const& p_layer, int p_variant) const
{
    return mpSharedIn != nullptr ? mpSharedIn->FindShared({p_first, p_second, &p_layer, p_variant}) : nullptr;
}

void VMuxForTableCreator::AddShared(void const* p_first, void const* p_second, NODX220::VDiagLayer const& p_layer,
                                    int p_variant, NODX220::VOdxElement* p_element)
{
    if (mpSharedIn != nullptr) {
        mpSharedIn->AddShared({p_first, p_second, &p_layer, p_variant}, p_element);
    }
}

// Tells whether a row walk would use up the rule, without changing the flag. It has to agree with
// IsDefaultCaseRow: one unmarked row is enough, while a table with only marked rows leaves the
// rule pending.
bool VMuxForTableCreator::ClearsFirstPlainRowRule(NODX220::VTable& p_table, NODX220::VDiagLayer& p_layer) const
{
    NODXACCESS::VTableManager const tableManager;
    for (NODX220::IRowWrapper& wrapper : p_table.RowWrapperCollection()) {
        if (NODX220::VTableRow* pRow = tableManager.GetTableRow(wrapper)) {
            if (!IsMarkedDefaultRow(*pRow, p_layer)) {
                return true;
            }
        }
    }
    return false;
}

// Takes the rows in table order, which decides which unmarked row the rule picks. A row for which
// no case can be made is left out of the MUX without an error.
void VMuxForTableCreator::CreateCases(NODX220::VMux& p_mux, NODX220::VTable& p_table,
                                      NODX220::VDataObjectProp& p_keyDop, NODX220::VDiagLayer& p_layer)
{
    NODXACCESS::VTableManager const tableManager;
    for (NODX220::IRowWrapper& wrapper : p_table.RowWrapperCollection()) {
        NODX220::VTableRow* pRow = tableManager.GetTableRow(wrapper);
        if (pRow == nullptr) {
            continue;
        }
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
    // Tested first, so a marked row does not use up the rule for unmarked ones.
    if (IsMarkedDefaultRow(p_row, p_layer)) {
        return true;
    }
    if (mbFirstPlainRowIsDefault) {
        // Cleared even if CreateDefaultCase then returns null for this row; the next unmarked row
        // does not inherit the rule.
        mbFirstPlainRowIsDefault = false;
        return true;
    }
    return false;
}

NODX220::VCase* VMuxForTableCreator::CreateCase(NODX220::VTableRow& p_row, NODX220::VTable&,
                                                NODX220::VDataObjectProp& p_keyDop, NODX220::VCaseCollection& p_cases,
                                                NODX220::VDiagLayer& p_layer)
{
    // Checked before anything is made, so a refused row leaves no CASE behind.
    if (!p_keyDop.HasCompuMethod() || !IsIdenticalOrTextTable(*p_keyDop.GetCompuMethod())) {
        return nullptr;
    }
    NODXACCESS::VTableManager const tableManager;
    NODX220::VStructure* pStructure = tableManager.GetRowStructure(p_row, p_layer);
    if (pStructure == nullptr) {
        return nullptr;
    }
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
    if (!p_keyDop.HasCompuMethod()) {
        return nullptr;
    }
    // The flag is read after IsDefaultCaseRow may have cleared it. The category test is therefore
    // left out only for a marked row that comes while the rule is still pending; the unmarked row
    // that used the rule is tested. No limits are set, as a DEFAULT-CASE has no key range.
    if (!mbFirstPlainRowIsDefault && !IsIdenticalOrTextTable(*p_keyDop.GetCompuMethod())) {
        return nullptr;
    }
    NODXACCESS::VTableManager const tableManager;
    NODX220::VStructure* pStructure = tableManager.GetRowStructure(p_row, p_layer);
    if (pStructure == nullptr) {
        return nullptr;
    }
    NODX220::VDefaultCase* pDefault = VOdxFactory::Instance().MakeDefaultCase(&p_mux, NODX220::eTagDefaultCase);
    pDefault->SetStructureLink(MakeStructureLink(*pDefault, *pStructure));
    return pDefault;
}

}  // namespace NODXIMPORTTOOLS
