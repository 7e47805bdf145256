/*
 * Gives the three kinds of interchangeable object their behaviour: creation inside an import
 * document, copying of the shared properties, and visitor dispatch to the concrete type. The
 * collection makes an object through VModelAccess::Make, which first hands it to the document's
 * list of unattached objects, and then appends it to itself. Constant and default values are
 * optional, and reading an absent one throws, so callers have to know that a value is there before
 * they ask for it.
 */
#include "importmodel/Interchangeable.h"

#include <stdexcept>

#include "ModelAccess.h"
#include "importmodel/DataType.h"

namespace ImportTamo {

wchar_t const* InterchangeableKindName(VInterchangeableKind p_kind)
{
    switch (p_kind) {
    case VInterchangeableKind::DataObject:
        return L"DataObject";
    case VInterchangeableKind::BitField:
        return L"BitField";
    case VInterchangeableKind::GapObject:
        return L"GapObject";
    }
    // Reached only by a value outside the listed enumerators, such as one cast from an integer.
    // With no default label, a compiler can warn when a new enumerator lacks a case.
    return L"Unknown";
}

VInterchangeableVisitor::~VInterchangeableVisitor() = default;

VInterchangeable::VInterchangeable(VImportDoc& p_doc) : VImportDocChild(p_doc) {}

VInterchangeable::~VInterchangeable() = default;

// Covers only what the kinds share: data type, constant and default value, selector and bit field
// members of the target are left as they were. A property added to the base class has to be added
// here too, or copies will lack it.
void VInterchangeable::CopyCommonPropertiesFrom(VInterchangeable const& p_source)
{
    if (this == &p_source) {
        return;
    }
    SetShortName(p_source.GetShortName());
    SetName(p_source.Name());
    SetDescription(p_source.Description());
    SetObjectIdentifier(p_source.GetObjectIdentifier());
    SetSystemSemantic(p_source.GetSystemSemantic());
    SetImported(p_source.IsImported());
    mAttributes = p_source.mAttributes;
}

VInterchangeableCollection::VInterchangeableCollection(VImportDoc& p_doc, VImportDocChild* p_owner)
    : VChildCollection(p_doc, p_owner)
{
}

VDataObject& VInterchangeableCollection::AddNewDataObject()
{
    // The reference stays good after Make returns, because moving the unique_ptr into the
    // unattached list does not move the object. Without the AppendChild that follows, the object
    // would stay in that list and not appear in this collection.
    VDataObject& made = VModelAccess::Make<VDataObject>(ImportDoc());
    AppendChild(made);
    return made;
}

VBitField& VInterchangeableCollection::AddNewBitField()
{
    VBitField& made = VModelAccess::Make<VBitField>(ImportDoc());
    AppendChild(made);
    return made;
}

VGapObject& VInterchangeableCollection::AddNewGapObject()
{
    VGapObject& made = VModelAccess::Make<VGapObject>(ImportDoc());
    AppendChild(made);
    return made;
}

void VInterchangeableCollection::Append(VInterchangeable& p_interchangeable)
{
    AppendChild(p_interchangeable);
}

VDataObject::VDataObject(VConstructionKey, VImportDoc& p_doc) : VInterchangeable(p_doc) {}

VDataObject::~VDataObject() = default;

// The static type of *this is the concrete class here, which lets the visitor receive a
// VDataObject without a cast.
void VDataObject::Accept(VInterchangeableVisitor& p_visitor)
{
    p_visitor.VisitDataObject(*this);
}

VDataType* VDataObject::GetDataType() const
{
    return mDataType.Get();
}

void VDataObject::SetDataType(VDataType* p_dataType)
{
    mDataType.Set(p_dataType);
}

VValue const& VDataObject::GetConstValue() const
{
    // The result refers into the optional itself, so it must not be kept past a reset of the value
    // or the end of this object.
    if (!mConstValue.has_value()) {
        throw std::logic_error("ImportTamo::VDataObject: the data object has no constant value");
    }
    return *mConstValue;
}

VValue const& VDataObject::GetDefaultValue() const
{
    if (!mDefaultValue.has_value()) {
        throw std::logic_error("ImportTamo::VDataObject: the data object has no default value");
    }
    return *mDefaultValue;
}

VDataObject* VDataObject::GetSelectorDataObject() const
{
    return mSelector.Get();
}

void VDataObject::SetSelectorDataObject(VDataObject* p_selector)
{
    mSelector.Set(p_selector);
}

// The member collection gets this bit field as its owner while the bit field is still under
// construction.
VBitField::VBitField(VConstructionKey, VImportDoc& p_doc) : VInterchangeable(p_doc), mMembers(p_doc, this) {}

VBitField::~VBitField() = default;

void VBitField::Accept(VInterchangeableVisitor& p_visitor)
{
    p_visitor.VisitBitField(*this);
}

VDataType* VBitField::GetDataType() const
{
    return mDataType.Get();
}

void VBitField::SetDataType(VDataType* p_dataType)
{
    mDataType.Set(p_dataType);
}

VGapObject::VGapObject(VConstructionKey, VImportDoc& p_doc) : VInterchangeable(p_doc) {}

VGapObject::~VGapObject() = default;

void VGapObject::Accept(VInterchangeableVisitor& p_visitor)
{
    p_visitor.VisitGapObject(*this);
}

}  // namespace ImportTamo
