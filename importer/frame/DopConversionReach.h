// What the conversion of one DOP-BASE converts through the registry of
// converted DOPs on its way, and how deep below it: the whole-document
// import uses it to keep every conversion within the nesting limit.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "frame/PointerMap.h"

namespace NODX220 {
class VBasicStructure;
class VDiagLayer;
class VDopBase;
class VField;
class VMux;
}  // namespace NODX220

namespace NODX220::SmidgetsImport {

class VDopConversionReach {
public:
    // A DOP-BASE the conversion converts, and the number of conversion
    // levels from the converted DOP down to it: 1 for the DOP of a VALUE of
    // a STRUCTURE, of a MUX case or of a field's items (structures converted
    // in place are no level of their own), one more for each MUX made for a
    // TABLE-KEY on the way.
    struct VReach {
        NODX220::VDopBase* mpDop;
        std::size_t mLevels;
    };

    explicit VDopConversionReach(NODX220::VDiagLayer& p_layer);

    // In the order the conversion meets them; references that do not
    // resolve are left out. Only a STRUCTURE, a field and a MUX convert
    // other DOP-BASEs: an ENV-DATA and an ENV-DATA-DESC make no data type,
    // a DATA-OBJECT-PROP and a DTC-DOP refer to none.
    std::vector<VReach> Of(NODX220::VDopBase& p_dop);

private:
    // How a structure's walk depended on what was followed before it.
    struct VWalk {
        // The first-followed position of a structure followed before this
        // one and met again on the way; none when nothing was.
        std::size_t miEarliestMet;
        bool mbCut;  // the walk stopped at kLevelsFollowed on the way
    };

    // The PARAMs of a structure whose VALUEs' DOPs are p_levels below the DOP.
    VWalk Members(NODX220::VBasicStructure& p_structure, std::size_t p_levels);
    // Members of a structure, the only one followed for this DOP.
    void FirstMembers(NODX220::VBasicStructure& p_structure);
    void ItemsOf(NODX220::VField& p_field);
    // The CASEs in document order, then the DEFAULT-CASE, as the conversion
    // makes them.
    void CasesOf(NODX220::VMux& p_mux);

    NODX220::VDiagLayer* mpLayer;  // not owned
    std::vector<VReach> mReached;
    // Structures converted in place already followed for this DOP, with the
    // position in which they were: a TABLE row that holds a key of its own
    // TABLE is a cycle for the checker.
    std::unordered_map<NODX220::VBasicStructure const*, std::size_t> mInPlace;
    // What a structure reaches when it is the first followed for a DOP, its
    // own VALUEs' DOPs 1 level below. Kept from each walk that met nothing
    // followed before it and stopped nowhere, so that a chain of TABLE rows
    // below many DOP-BASEs is followed once per layer, not once per DOP-BASE
    // above it.
    VPointerMap<NODX220::VBasicStructure, std::vector<VReach>> mFirstReached;
};

}  // namespace NODX220::SmidgetsImport
