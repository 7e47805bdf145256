// The seven atomic data-type kinds and their rows, conversions and functions.
#include <stdexcept>

#include "ModelAccess.h"
#include "importmodel/FormulaDataType.h"
#include "importmodel/IdentityDataType.h"
#include "importmodel/LinearDataType.h"
#include "importmodel/ProcedureDataType.h"
#include "importmodel/TextTableDataType.h"
#include "importmodel/ValueTableDataType.h"

namespace ImportTamo {

// The key is not read; asking for one limits who can call the constructor. Only the document goes
// on to the base.
VIdentityDataType::VIdentityDataType(VConstructionKey, VImportDoc& p_doc) : VDataType(p_doc) {}

VIdentityDataType::~VIdentityDataType() = default;

// Here *this has the concrete type, so a caller that holds just a VDataType reaches the function
// for its kind without a cast. The other kinds do the same with their own function.
void VIdentityDataType::Accept(VDataTypeVisitor& p_visitor)
{
    p_visitor.VisitIdentityDataType(*this);
}

VTextTableRow::VTextTableRow(VConstructionKey, VImportDoc& p_doc) : VImportDocChild(p_doc) {}

VTextTableRow::~VTextTableRow() = default;

VValue const& VTextTableRow::GetInverseValue() const
{
    // Reading an empty optional would be undefined, so the check comes first. The returned
    // reference points into the row and is no longer valid after ClearInverseValue.
    if (!mInverseValue.has_value()) {
        throw std::logic_error("ImportTamo::VTextTableRow: the row has no inverse value");
    }
    return *mInverseValue;
}

VTextTableRowCollection::VTextTableRowCollection(VImportDoc& p_doc, VImportDocChild* p_owner)
    : VChildCollection(p_doc, p_owner)
{
}

VTextTableRow& VTextTableRowCollection::AddNewTextTableRow()
{
    // The row is made for the document of this collection and only then linked, so the reference
    // handed back is the linked row. It starts with empty texts, no inverse value and a range open
    // at both ends.
    VTextTableRow& made = VModelAccess::Make<VTextTableRow>(ImportDoc());
    AppendChild(made);
    return made;
}

VTextTableDataType::VTextTableDataType(VConstructionKey, VImportDoc& p_doc) : VDataType(p_doc), mRows(p_doc, this)
{
}

VTextTableDataType::~VTextTableDataType() = default;

void VTextTableDataType::Accept(VDataTypeVisitor& p_visitor)
{
    p_visitor.VisitTextTableDataType(*this);
}

VLinearConversion::VLinearConversion(VConstructionKey, VImportDoc& p_doc) : VImportDocChild(p_doc) {}

VLinearConversion::~VLinearConversion() = default;

VValue const& VLinearConversion::GetInverseValue() const
{
    // Same rule as for a text-table row: a missing value throws instead of passing as 0.
    if (!mInverseValue.has_value()) {
        throw std::logic_error("ImportTamo::VLinearConversion: the conversion has no inverse value");
    }
    return *mInverseValue;
}

VLinearConversionCollection::VLinearConversionCollection(VImportDoc& p_doc, VImportDocChild* p_owner)
    : VChildCollection(p_doc, p_owner)
{
}

VLinearConversion& VLinearConversionCollection::AddNewLinearConversion()
{
    VLinearConversion& made = VModelAccess::Make<VLinearConversion>(ImportDoc());
    AppendChild(made);
    return made;
}

VLinearDataType::VLinearDataType(VConstructionKey, VImportDoc& p_doc) : VDataType(p_doc), mConversion(p_doc, this)
{
    // Starts with one conversion, so GetLinearConversion finds one right after construction.
    // mConversion is already built when the body runs.
    mConversion.AddNewLinearConversion();
}

VLinearDataType::~VLinearDataType() = default;

void VLinearDataType::Accept(VDataTypeVisitor& p_visitor)
{
    p_visitor.VisitLinearDataType(*this);
}

VLinearConversion& VLinearDataType::LinearConversion()
{
    // An empty collection gets a fresh conversion, so the caller has one to write to in either
    // case; this call can therefore change the document.
    if (mConversion.IsEmpty()) {
        return mConversion.AddNewLinearConversion();
    }
    return mConversion.Front();
}

VLinearConversion const* VLinearDataType::GetLinearConversion() const
{
    // A const object cannot add the missing conversion, so the caller has to check for null here.
    return mConversion.IsEmpty() ? nullptr : &mConversion.Front();
}

// Unlike the linear kind, this one starts with no conversion; callers add the pieces themselves.
VPiecewiseLinearDataType::VPiecewiseLinearDataType(VConstructionKey, VImportDoc& p_doc)
    : VDataType(p_doc), mConversions(p_doc, this)
{
}

VPiecewiseLinearDataType::~VPiecewiseLinearDataType() = default;

void VPiecewiseLinearDataType::Accept(VDataTypeVisitor& p_visitor)
{
    p_visitor.VisitPiecewiseLinearDataType(*this);
}

VValueTableRow::VValueTableRow(VConstructionKey, VImportDoc& p_doc) : VImportDocChild(p_doc) {}

VValueTableRow::~VValueTableRow() = default;

VValueTableRowCollection::VValueTableRowCollection(VImportDoc& p_doc, VImportDocChild* p_owner)
    : VChildCollection(p_doc, p_owner)
{
}

VValueTableRow& VValueTableRowCollection::AddNewValueTableRow()
{
    VValueTableRow& made = VModelAccess::Make<VValueTableRow>(ImportDoc());
    AppendChild(made);
    return made;
}

VValueTableDataType::VValueTableDataType(VConstructionKey, VImportDoc& p_doc) : VDataType(p_doc), mRows(p_doc, this)
{
}

VValueTableDataType::~VValueTableDataType() = default;

void VValueTableDataType::Accept(VDataTypeVisitor& p_visitor)
{
    p_visitor.VisitValueTableDataType(*this);
}

VFormulaDataType::VFormulaDataType(VConstructionKey, VImportDoc& p_doc) : VDataType(p_doc) {}

VFormulaDataType::~VFormulaDataType() = default;

void VFormulaDataType::Accept(VDataTypeVisitor& p_visitor)
{
    p_visitor.VisitFormulaDataType(*this);
}

VFile& VAdditionalFileCollection::AddNewAdditionalFile()
{
    // Files are plain values in mFiles: this one is neither made through VModelAccess nor linked
    // as a child of the document.
    return mFiles.emplace_back();
}

VFunction::VFunction(VConstructionKey, VImportDoc& p_doc) : VImportDocChild(p_doc) {}

VFunction::~VFunction() = default;

VFunctionCollection::VFunctionCollection(VImportDoc& p_doc, VImportDocChild* p_owner)
    : VChildCollection(p_doc, p_owner)
{
}

VFunction& VFunctionCollection::AddNewFunction()
{
    VFunction& made = VModelAccess::Make<VFunction>(ImportDoc());
    AppendChild(made);
    return made;
}

// Both function lists have this data type as owner but stay separate: a function added to one does
// not show up in the other.
VProcedureDataType::VProcedureDataType(VConstructionKey, VImportDoc& p_doc)
    : VDataType(p_doc), mCodedToPhys(p_doc, this), mPhysToCoded(p_doc, this)
{
}

VProcedureDataType::~VProcedureDataType() = default;

void VProcedureDataType::Accept(VDataTypeVisitor& p_visitor)
{
    p_visitor.VisitProcedureDataType(*this);
}

}  // namespace ImportTamo
