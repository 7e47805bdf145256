// The identity data type: the physical value is the coded value.
#pragma once

#include "importmodel/DataType.h"
#include "importmodel/ImportModelExport.h"
#include "importmodel/Properties.h"

namespace ImportTamo {

// Unlike VFormulaDataType it carries no conversion of its own, only the coded side and the display
// settings.
class IMPORTMODEL_EXPORT VIdentityDataType : public VDataType {
public:
    VIdentityDataType(VConstructionKey, VImportDoc& p_doc);
    ~VIdentityDataType() override;

    VDataTypeKind GetKind() const override { return VDataTypeKind::Identity; }
    void Accept(VDataTypeVisitor& p_visitor) override;

    // Hands out the member itself, so edits take effect in place; the reference must not be used
    // after the data type is destroyed.
    VCodedProperties& CodedProperties() { return mCoded; }
    VCodedProperties const& CodedProperties() const { return mCoded; }
    VPhysicalDisplayProperties& PhysicalDisplayProperties() { return mDisplay; }
    VPhysicalDisplayProperties const& PhysicalDisplayProperties() const { return mDisplay; }

private:
    VCodedProperties mCoded;
    VPhysicalDisplayProperties mDisplay;
};

}  // namespace ImportTamo
