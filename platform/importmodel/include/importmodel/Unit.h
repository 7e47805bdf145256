// Units of the document.
#pragma once

#include <string>

#include "importmodel/ImportDocChild.h"
#include "importmodel/ImportModelExport.h"
#include "importmodel/Qualified.h"

namespace ImportTamo {

// A unit is linked into the document as a child and takes its short name, long name, description
// and UniquenessId from VQualified.
class IMPORTMODEL_EXPORT VUnit : public VImportDocChild, public VQualified {
public:
    VUnit(VConstructionKey, VImportDoc& p_doc);
    ~VUnit() override;

    std::wstring const& GetDisplayName() const { return mDisplayName; }
    void SetDisplayName(std::wstring const& p_name) { mDisplayName = p_name; }

private:
    // Separate from the names of VQualified: it starts empty, and CopyNamesFrom does not carry it
    // over.
    std::wstring mDisplayName;
};

class IMPORTMODEL_EXPORT VUnitCollection : public VChildCollection<VUnit> {
public:
    VUnitCollection(VImportDoc& p_doc, VImportDocChild* p_owner);

    VUnit& AddNewUnit();
    // Clear (destroying every unit) comes from the collection.
};

}  // namespace ImportTamo
