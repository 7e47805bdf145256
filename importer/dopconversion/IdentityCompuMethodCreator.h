// IDENTICAL: the physical value is the coded value. Makes an identity data
// type and has nothing to fill; it only decides which coded/physical pairs
// are the same value.
#pragma once

#include "dopconversion/CompuMethodCreator.h"

namespace NODX220::SmidgetsImport {

class VIdentityCompuMethodCreator : public VCompuMethodCreator {
public:
    VIdentityCompuMethodCreator();
    ~VIdentityCompuMethodCreator() override;

    // Equal types, and the three string codings shown as Unicode text.
    bool IsSupported(NODX220::VDiagCodedType::VCodedDataType const& p_coded,
                     NODX220::VPhysicalType::VPhysicalDataType const& p_physical) override;
    ImportTamo::VDataType* MakeDataType(ImportTamo::VImportDoc& p_doc, NODX220::VCompuMethod& p_compuMethod) override;
};

}  // namespace NODX220::SmidgetsImport
