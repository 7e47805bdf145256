/*
 * Walks a structure, the items of a field or the cases of a MUX without converting them, and lists
 * the DOPs met with their depth. Of picks the path by the dynamic type of the DOP; the paths end
 * in Members, which calls itself for the structures behind TABLE-KEYs. mReached and mInPlace are
 * scratch state for one call of Of, while mFirstReached outlives it and spares FirstMembers a walk
 * already made. Its results hold only for the layer given at construction, through which the links
 * are resolved.
 */
#include "frame/DopConversionReach.h"

#include "odxaccess/TableManager.h"
#include "odxmodel/ComplexDop.h"
#include "odxmodel/DiagLayer.h"
#include "odxmodel/Dtc.h"
#include "odxmodel/Param.h"
#include "odxmodel/Table.h"

#include <algorithm>
#include <limits>

namespace NODX220::SmidgetsImport {

namespace {

// Past the nesting limit nothing converts anyway.
constexpr std::size_t kLevelsFollowed = 256;

// Larger than a real position, so std::min prefers a position that was met over this value.
constexpr std::size_t kNoneMet = std::numeric_limits<std::size_t>::max();

}  // namespace

VDopConversionReach::VDopConversionReach(NODX220::VDiagLayer& p_layer) : mpLayer(&p_layer) {}

std::vector<VDopConversionReach::VReach> VDopConversionReach::Of(NODX220::VDopBase& p_dop)
{
    mReached.clear();
    mInPlace.clear();
    if (auto* pStructure = dynamic_cast<NODX220::VStructure*>(&p_dop)) {
        FirstMembers(*pStructure);
    } else if (auto* pField = dynamic_cast<NODX220::VField*>(&p_dop)) {
        ItemsOf(*pField);
    } else if (auto* pMux = dynamic_cast<NODX220::VMux*>(&p_dop)) {
        CasesOf(*pMux);
    }
    mInPlace.clear();
    // A member is not moved from implicitly: without std::move the list would be copied. The next
    // call clears mReached before using it.
    return std::move(mReached);
}

void VDopConversionReach::FirstMembers(NODX220::VBasicStructure& p_structure)
{
    // Valid only while mInPlace is empty, as on both ways here. A hit does not fill mInPlace,
    // which is harmless because nothing else is followed for this DOP.
    if (std::vector<VReach> const* known = mFirstReached.find(&p_structure)) {
        // With nothing followed before it, the walk would follow the same
        // structures in the same order.
        mReached.insert(mReached.end(), known->begin(), known->end());
        return;
    }
    Members(p_structure, 1);
}

VDopConversionReach::VWalk VDopConversionReach::Members(NODX220::VBasicStructure& p_structure,
                                                        std::size_t p_levels)
{
    // Tested before the structure enters mInPlace, so one cut off here can still be followed when
    // a shorter path meets it later.
    if (p_levels > kLevelsFollowed) {
        return VWalk{kNoneMet, true};
    }
    std::size_t const position = mInPlace.size();
    auto const [followed, isNew] = mInPlace.emplace(&p_structure, position);
    if (!isNew) {
        // Adds nothing to mReached: this ends cycles, and the VALUEs of a shared structure are
        // listed once, at the depth where it was first followed.
        return VWalk{followed->second, false};
    }
    VWalk walk{kNoneMet, false};
    if (!p_structure.HasParamCollection()) {
        return walk;
    }
    // An index rather than an iterator, since the walks below append to mReached and may
    // reallocate it.
    std::size_t const firstReached = mReached.size();
    NODXACCESS::VTableManager const tables;
    auto const follow = [&](NODX220::VBasicStructure& p_row) {
        VWalk const rowWalk = Members(p_row, p_levels + 1);
        walk.miEarliestMet = std::min(walk.miEarliestMet, rowWalk.miEarliestMet);
        walk.mbCut = walk.mbCut || rowWalk.mbCut;
    };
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
                    follow(*pRowStructure);
                }
            }
        }
    }
    // A walk that met only structures it followed itself, and stopped
    // nowhere, is what this structure reaches whenever it is followed first.
    if (!walk.mbCut && (walk.miEarliestMet == kNoneMet || walk.miEarliestMet >= position) &&
        mFirstReached.count(&p_structure) == 0) {
        // Example: at position 2, a walk that met position 0 depends on what came before and is
        // not kept; one that met 2 or 3 only closed loops of its own.
        std::vector<VReach> below(mReached.begin() + static_cast<std::ptrdiff_t>(firstReached), mReached.end());
        for (VReach& reached : below) {
            // Makes the depths relative to this structure: when it was walked at p_levels 3,
            // entries at 3 and 5 are stored as 1 and 3.
            reached.mLevels -= p_levels - 1;
        }
        mFirstReached.try_emplace(&p_structure, std::move(below));
    }
    return walk;
}

void VDopConversionReach::ItemsOf(NODX220::VField& p_field)
{
    if (NODX220::VBasicStructureLink* pLink = p_field.GetBasicStructureLink()) {
        if (NODX220::VBasicStructure* pItems = pLink->GetBasicStructure(mpLayer)) {
            FirstMembers(*pItems);
        }
    }
}

// The cases share mInPlace, so a structure used by two of them is listed for the first only. Hence
// Members and not FirstMembers: a stored result could repeat DOPs an earlier case had reached, and
// would not mark its structures as followed for later cases.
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
