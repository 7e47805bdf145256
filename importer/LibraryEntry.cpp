// The shared library's process entry. Every other unit comes from the
// importer core that the library wraps.
#include "frame/ProcessWideState.h"

namespace {

// Runs when the library is unloaded or the process ends.
__attribute__((destructor)) void OnLibraryUnload()
{
    NODX220::SmidgetsImport::ReleaseOnUnload();
}

}  // namespace
