/*
 * Gives the PARAM pointer list its defaulted construction, memberwise copying and destruction,
 * defined here once.
 */
#include "odxsmidgets/ParamPtrList.h"

namespace NODXACCESS {

VParamPtrList::VParamPtrList() = default;

VParamPtrList::VParamPtrList(VParamPtrList const& p_other) = default;

VParamPtrList& VParamPtrList::operator=(VParamPtrList const& p_other) = default;

VParamPtrList::~VParamPtrList() = default;

}  // namespace NODXACCESS
