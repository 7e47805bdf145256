// What the three parts of the PARAM create visitor share: the look-ups of
// a PARAM's DOP and STRUCTURE, and the release of the ODX elements a view
// generated.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <string>

#include "frame/PointerMap.h"
#include "odxaccess/OpResolveDopBase.h"
#include "odxaccess/OpResolveParam.h"
#include "odxmodel/DiagLayer.h"
#include "odxmodel/DopBase.h"
#include "odxmodel/Link.h"

namespace ImportTamo {
class VDataObject;
}  // namespace ImportTamo

namespace NODXACCESS {
class VParamCollectionView;
}  // namespace NODXACCESS

namespace NODX220::SmidgetsImport::ParamCreate {

inline constexpr std::uint64_t kMax32 = std::numeric_limits<std::uint32_t>::max();

inline std::wstring LongNameOrShortName(NODX220::VOdxElement const& p_element)
{
    return p_element.HasLongName() ? p_element.GetLongName()->GetBaseMember() : p_element.GetShortName();
}

inline NODX220::VDopBase* ResolveDop(NODX220::VValue& p_value, NODX220::VDiagLayer& p_layer)
{
    return p_value.HasDopBaseLink() ? p_value.GetDopBaseLink()->GetDopBase(p_layer) : nullptr;
}

inline NODX220::VStructure* ResolveStructure(NODX220::VParam& p_param, NODX220::VDiagLayer& p_layer)
{
    NODX220::VValue* pValue = NODXACCESS::VOpResolveParam::AsValue(p_param);
    NODX220::VDopBase* pDop = pValue != nullptr ? ResolveDop(*pValue, p_layer) : nullptr;
    return pDop != nullptr ? NODXACCESS::VOpResolveDopBase::AsStructure(*pDop) : nullptr;
}

// Deletes the ODX elements a view generated when it goes out of scope, also
// after a skip. Data objects remembered under PARAMs among them are
// forgotten first: another PARAM may later be made at the same address.
class VGeneratedElementsRelease {
public:
    VGeneratedElementsRelease(NODXACCESS::VParamCollectionView& p_view,
                              VPointerMap<NODX220::VParam, ImportTamo::VDataObject*>& p_createdDataObjects)
        : mpView(&p_view), mpCreatedDataObjects(&p_createdDataObjects)
    {
    }
    VGeneratedElementsRelease(VGeneratedElementsRelease const&) = delete;
    VGeneratedElementsRelease& operator=(VGeneratedElementsRelease const&) = delete;
    ~VGeneratedElementsRelease();

private:
    NODXACCESS::VParamCollectionView* mpView;
    VPointerMap<NODX220::VParam, ImportTamo::VDataObject*>* mpCreatedDataObjects;
};

}  // namespace NODX220::SmidgetsImport::ParamCreate
