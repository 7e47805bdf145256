// A unit of the frame base that reaches the importer built on it.
#include "frame/OdxSmidgetsImporterImplementation.h"
