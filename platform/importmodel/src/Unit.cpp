/*
 * Creates the units of an import document, each made through VModelAccess::Make and then appended
 * to the collection.
 */
#include "importmodel/Unit.h"

#include "ModelAccess.h"

namespace ImportTamo {

VUnit::VUnit(VConstructionKey, VImportDoc& p_doc) : VImportDocChild(p_doc) {}

VUnit::~VUnit() = default;

VUnitCollection::VUnitCollection(VImportDoc& p_doc, VImportDocChild* p_owner) : VChildCollection(p_doc, p_owner) {}

VUnit& VUnitCollection::AddNewUnit()
{
    VUnit& made = VModelAccess::Make<VUnit>(ImportDoc());
    AppendChild(made);
    return made;
}

}  // namespace ImportTamo
