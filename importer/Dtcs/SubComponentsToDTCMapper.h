// Names, on each trouble code, the SUB-COMPONENTs whose DTC-CONNECTORs refer
// to its code: one attribute "@@@QZX@@@" with their SHORT-NAMEs in ascending
// order, joined by ";".
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace ImportTamo {
class VTroubleCodeCollection;
}

namespace NODX220 {
class VDiagLayer;
class VSubComponentCollection;
}  // namespace NODX220

namespace NODX220::SmidgetsImport {

class VSubComponentsToDTCMapper {
public:
    static constexpr wchar_t kSubComponentAttribute[] = L"@@@QZX@@@";

    VSubComponentsToDTCMapper(NODX220::VDiagLayer& p_diagLayer, ImportTamo::VTroubleCodeCollection& p_collection);
    VSubComponentsToDTCMapper(VSubComponentsToDTCMapper const&) = delete;
    VSubComponentsToDTCMapper& operator=(VSubComponentsToDTCMapper const&) = delete;
    virtual ~VSubComponentsToDTCMapper();

    // A connector counts when its DTC-DOP-REF resolves (to any DTC-DOP) and
    // its DTC-SNREF names a DTC in the layer; the DTC's code says which
    // trouble code gets the SUB-COMPONENT's name. A trouble code that
    // already has the attribute gets the names appended to its value.
    void MapSubComponents(NODX220::VSubComponentCollection& p_subComponents);

private:
    NODX220::VDiagLayer* mpDiagLayer;                             // not owned
    ImportTamo::VTroubleCodeCollection* mpTroubleCodeCollection;  // not owned
    std::map<std::uint32_t, std::set<std::wstring>> mSubComponentNames;
};

}  // namespace NODX220::SmidgetsImport
