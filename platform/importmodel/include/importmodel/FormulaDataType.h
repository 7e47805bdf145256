// The formula data type: the coded-to-physical computation as one formula text.
#pragma once

#include <string>

#include "importmodel/DataType.h"
#include "importmodel/ImportModelExport.h"
#include "importmodel/Properties.h"

namespace ImportTamo {

class IMPORTMODEL_EXPORT VFormulaDataType : public VDataType {
public:
    // VConstructionKey has a private constructor open only to VModelAccess, so a formula data type
    // cannot be made directly; it comes from the document's Make or the collection's AddNew
    // methods.
    VFormulaDataType(VConstructionKey, VImportDoc& p_doc);
    ~VFormulaDataType() override;

    VDataTypeKind GetKind() const override { return VDataTypeKind::Formula; }
    void Accept(VDataTypeVisitor& p_visitor) override;

    VCodedAtomProperties& CodedAtomProperties() { return mCoded; }
    VCodedAtomProperties const& CodedAtomProperties() const { return mCoded; }
    VPhysicalAtomProperties& PhysicalAtomProperties() { return mPhysical; }
    VPhysicalAtomProperties const& PhysicalAtomProperties() const { return mPhysical; }

    std::wstring const& GetCodedToPhysFormula() const { return mFormula; }
    // Stores the text as given, without parsing or checking it; the formula is empty until this is
    // called.
    void SetCodedToPhysFormula(std::wstring const& p_formula) { mFormula = p_formula; }

private:
    VCodedAtomProperties mCoded;
    VPhysicalAtomProperties mPhysical;
    std::wstring mFormula;
};

}  // namespace ImportTamo
