// The process-wide objects of the importer and the two moments they are freed:
// when an importer is deleted and when the library is unloaded. Each is
// created again, empty, on its next use.
#pragma once

namespace NODX220::SmidgetsImport {

// Frees the compu-method creator factory, the record of self-referencing
// MUXes, the registry of converted DOPs and the silent flag, in that order.
void ReleaseOnImporterDeletion();

// Frees the compu-method creator factory, the record of self-referencing
// MUXes, the silent flag, the registry of converted DOPs and the environment,
// in that order. The store of generated
// ODX elements is left to the operations that use it.
void ReleaseOnUnload();

}  // namespace NODX220::SmidgetsImport
