// An ODX access unit that reaches up into the DOP conversion.
#include "dopconversion/DopCreateVisitor.h"
#include "frame/Diagnostics.h"
