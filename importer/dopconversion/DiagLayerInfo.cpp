/*
 * Keeps two borrowed pointers, fixed at construction, and gives them out as references. Each
 * getter asserts its matching Has query before it dereferences, so code that can meet an unset
 * layer or container has to ask that query first.
 */
#include "dopconversion/DiagLayerInfo.h"

#include "frame/Diagnostics.h"

namespace NODX220::SmidgetsImport {

VDiagLayerInfo::VDiagLayerInfo(NODX220::VDiagLayer* p_layer, NODX220::VDiagLayerContainer* p_container)
    : mpDiagLayer(p_layer), mpDiagLayerContainer(p_container)
{
}

VDiagLayerInfo::~VDiagLayerInfo() = default;

NODX220::VDiagLayer& VDiagLayerInfo::GetDiagLayer() const
{
    LG_ASSERT_TEXT(HasDiagLayer(), "HasDiagLayer()", 60032);
    return *mpDiagLayer;
}

bool VDiagLayerInfo::HasDiagLayer() const
{
    return mpDiagLayer != nullptr;
}

NODX220::VDiagLayerContainer& VDiagLayerInfo::GetDiagLayerContainer() const
{
    LG_ASSERT_TEXT(HasDiagLayerContainer(), "HasDiagLayerContainer()", 60033);
    return *mpDiagLayerContainer;
}

bool VDiagLayerInfo::HasDiagLayerContainer() const
{
    return mpDiagLayerContainer != nullptr;
}

}  // namespace NODX220::SmidgetsImport
