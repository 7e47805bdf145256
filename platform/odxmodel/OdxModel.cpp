// The ODX object model arrives here; until then only the shared enumerations exist.
#include "odxmodel/OdxAccessEnums.h"
