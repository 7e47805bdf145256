/*
 * Creates the invalid ranges of an import document: a new one is made through VModelAccess::Make,
 * passes through the document's unattached list and is then appended to the collection.
 */
#include "importmodel/InvalidRange.h"

#include "ModelAccess.h"

namespace ImportTamo {

VInvalidRange::VInvalidRange(VConstructionKey, VImportDoc& p_doc) : VImportDocChild(p_doc) {}

VInvalidRange::~VInvalidRange() = default;

VInvalidRangeCollection::VInvalidRangeCollection(VImportDoc& p_doc, VImportDocChild* p_owner)
    : VChildCollection(p_doc, p_owner)
{
}

VInvalidRange& VInvalidRangeCollection::AddNewInvalidRange()
{
    VInvalidRange& made = VModelAccess::Make<VInvalidRange>(ImportDoc());
    AppendChild(made);
    return made;
}

}  // namespace ImportTamo
