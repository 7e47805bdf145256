#include "frame/ProcessWideState.h"

#include "frame/ImportedDopCollector.h"
#include "frame/OdxSmidgetsSilent.h"
#include "frame/SmidgetsImportEnvironment.h"

namespace NODX220::SmidgetsImport {

void ReleaseOnImporterDeletion()
{
    VImportedDopCollector::DeleteInstance();
    VOdxSmidgetsSilent::DeleteInstance();
}

void ReleaseOnUnload()
{
    VOdxSmidgetsSilent::DeleteInstance();
    VImportedDopCollector::DeleteInstance();
    VSmidgetsImportEnvironment::DeleteInstance();
}

}  // namespace NODX220::SmidgetsImport
