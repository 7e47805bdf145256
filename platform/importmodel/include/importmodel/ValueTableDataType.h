// The value-table data type: coded values mapped to physical values, with
// interpolation between the rows left to the host.
#pragma once

#include "importmodel/DataType.h"
#include "importmodel/ImportDocChild.h"
#include "importmodel/ImportModelExport.h"
#include "importmodel/Properties.h"

namespace ImportTamo {

// One point of the table. Both values are plain numbers with no unset state, so a row that was
// never filled looks the same as one that maps 0 to 0.
class IMPORTMODEL_EXPORT VValueTableRow : public VImportDocChild {
public:
    VValueTableRow(VConstructionKey, VImportDoc& p_doc);
    ~VValueTableRow() override;

    double GetCodedValue() const { return mCodedValue; }
    void SetCodedValue(double p_value) { mCodedValue = p_value; }
    double GetMappedValue() const { return mMappedValue; }
    void SetMappedValue(double p_value) { mMappedValue = p_value; }

private:
    double mCodedValue = 0.0;
    double mMappedValue = 0.0;
};

class IMPORTMODEL_EXPORT VValueTableRowCollection : public VChildCollection<VValueTableRow> {
public:
    VValueTableRowCollection(VImportDoc& p_doc, VImportDocChild* p_owner);

    // Appends a row that maps 0.0 to 0.0 and returns it to be filled in place. Rows are not sorted
    // by coded value: adding 10 and then 5 leaves the 10 in front.
    VValueTableRow& AddNewValueTableRow();
};

class IMPORTMODEL_EXPORT VValueTableDataType : public VDataType {
public:
    VValueTableDataType(VConstructionKey, VImportDoc& p_doc);
    ~VValueTableDataType() override;

    // Has to name the same kind as the visitor function that Accept calls, since callers may
    // branch on either.
    VDataTypeKind GetKind() const override { return VDataTypeKind::ValueTable; }
    void Accept(VDataTypeVisitor& p_visitor) override;

    VCodedAtomProperties& CodedAtomProperties() { return mCoded; }
    VCodedAtomProperties const& CodedAtomProperties() const { return mCoded; }
    VPhysicalAtomProperties& PhysicalAtomProperties() { return mPhysical; }
    VPhysicalAtomProperties const& PhysicalAtomProperties() const { return mPhysical; }
    VPhysicalDisplayProperties& PhysicalDisplayProperties() { return mDisplay; }
    VPhysicalDisplayProperties const& PhysicalDisplayProperties() const { return mDisplay; }

    VValueTableRowCollection& ValueTableRowCollection() { return mRows; }
    VValueTableRowCollection const& ValueTableRowCollection() const { return mRows; }

private:
    VCodedAtomProperties mCoded;
    VPhysicalAtomProperties mPhysical;
    VPhysicalDisplayProperties mDisplay;
    // Gets this data type as owner in the constructor; the property groups above are plain members
    // built without the document.
    VValueTableRowCollection mRows;
};

}  // namespace ImportTamo
