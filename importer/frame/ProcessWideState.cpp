#include "frame/ProcessWideState.h"

#include "frame/OdxSmidgetsSilent.h"
#include "frame/SmidgetsImportEnvironment.h"

namespace NODX220::SmidgetsImport {

void ReleaseOnImporterDeletion()
{
    VOdxSmidgetsSilent::DeleteInstance();
}

void ReleaseOnUnload()
{
    VOdxSmidgetsSilent::DeleteInstance();
    VSmidgetsImportEnvironment::DeleteInstance();
}

}  // namespace NODX220::SmidgetsImport
