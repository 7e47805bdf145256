#include "frame/ProcessWideState.h"

#include "dopconversion/CompuMethodFactory.h"
#include "frame/SelfRefMuxRecord.h"
#include "frame/ImportedDopCollector.h"
#include "frame/OdxSmidgetsSilent.h"
#include "frame/SmidgetsImportEnvironment.h"
#include "odxsmidgets/LgAssertException.h"

namespace NODX220::SmidgetsImport {

namespace {

// Freeing never throws: an assertion raised in a destructor has written its
// report already, and the host must not be taken down by it.
template <class TDelete>
void DeleteQuietly(TDelete p_delete)
{
    try {
        p_delete();
    } catch (VLgAssertException const&) {
    }
}

}  // namespace

void ReleaseOnImporterDeletion()
{
    DeleteQuietly(VCompuMethodFactory::DeleteInstance);
    VSelfRefMuxRecord::DeleteInstance();
    VImportedDopCollector::DeleteInstance();
    VOdxSmidgetsSilent::DeleteInstance();
}

void ReleaseOnUnload()
{
    DeleteQuietly(VCompuMethodFactory::DeleteInstance);
    VSelfRefMuxRecord::DeleteInstance();
    VOdxSmidgetsSilent::DeleteInstance();
    VImportedDopCollector::DeleteInstance();
    VSmidgetsImportEnvironment::DeleteInstance();
}

}  // namespace NODX220::SmidgetsImport
