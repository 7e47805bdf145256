// Internal: how the model's own code makes document objects and reaches the
// document's list of unattached objects.
#pragma once

#include <memory>

#include "importmodel/ImportDoc.h"
#include "importmodel/ImportDocChild.h"

namespace ImportTamo {

struct VModelAccess {
    // Makes a new object of the document; it starts unattached.
    template <class T>
    static T& Make(VImportDoc& p_doc)
    {
        std::unique_ptr<T> made(new T(VConstructionKey(), p_doc));
        T& result = *made;
        p_doc.mUnattached.Adopt(std::move(made));
        return result;
    }

    static VChildListBase& Unattached(VImportDoc& p_doc) { return p_doc.mUnattached; }
};

}  // namespace ImportTamo
