// The DOP conversion converts the PARAMs of a STRUCTURE.
#include "paramconversion/ParamCreateVisitor.h"
#include "odxsmidgets/ImportResultInfo.h"
