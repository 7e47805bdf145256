// The whole ODX object model: include this header to get every element
// class, the visitors and the collections.
#pragma once

#include "odxmodel/ComplexDop.h"
#include "odxmodel/CompuMethod.h"
#include "odxmodel/DiagCodedType.h"
#include "odxmodel/DiagLayer.h"
#include "odxmodel/DopBase.h"
#include "odxmodel/Dtc.h"
#include "odxmodel/InternalConstr.h"
#include "odxmodel/Link.h"
#include "odxmodel/Odx.h"
#include "odxmodel/OdxAccessEnums.h"
#include "odxmodel/OdxChoice.h"
#include "odxmodel/OdxElement.h"
#include "odxmodel/OdxTagEnum.h"
#include "odxmodel/Param.h"
#include "odxmodel/PhysicalType.h"
#include "odxmodel/Sdg.h"
#include "odxmodel/Table.h"
#include "odxmodel/UnitSpec.h"
