// The PARAM conversion converts the DOP of a PARAM.
#include "dopconversion/DopCreateVisitor.h"
#include "odxaccess/ParamCollectionView.h"
