// TAB-INTP: a table of points between which the host interpolates. Makes a
// value table data type with one row per COMPU-SCALE in document order: the
// coded value is the scale's LOWER-LIMIT, the mapped value the V of its
// COMPU-CONST. A scale that is not a single CLOSED point is refused. No
// ranges are registered.
#pragma once

#include "dopconversion/CompuMethodCreator.h"

namespace NODX220::SmidgetsImport {

class VTabInterpolCompuMethodCreator : public VCompuMethodCreator {
public:
    VTabInterpolCompuMethodCreator();
    ~VTabInterpolCompuMethodCreator() override;

    // Rows keep the order of the scales; they are neither sorted nor checked
    // for duplicates.
    void Fill(NODX220::VCompuMethod& p_compuMethod) override;
    // Any pair; the checker refuses non-numeric types before conversion.
    bool IsSupported(NODX220::VDiagCodedType::VCodedDataType const& p_coded,
                     NODX220::VPhysicalType::VPhysicalDataType const& p_physical) override;
    ImportTamo::VDataType* MakeDataType(ImportTamo::VImportDoc& p_doc, NODX220::VCompuMethod& p_compuMethod) override;
};

}  // namespace NODX220::SmidgetsImport
