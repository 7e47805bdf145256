// SCALE-LINEAR: one linear function per COMPU-SCALE, each valid between the
// scale's limits. Makes a piecewise linear data type with one linear
// conversion per scale in document order; each conversion's range is handed
// to the COMPU-SCALE keeper.
#pragma once

#include "dopconversion/CompuMethodCreator.h"

namespace NODX220::SmidgetsImport {

class VScaleLinearCompuMethodCreator : public VCompuMethodCreator {
public:
    VScaleLinearCompuMethodCreator();
    ~VScaleLinearCompuMethodCreator() override;

    void Fill(NODX220::VCompuMethod& p_compuMethod) override;
    // Coded type A_INT32, A_UINT32 or A_FLOAT32; physical type A_INT32,
    // A_UINT32, A_FLOAT32 or A_FLOAT64.
    bool IsSupported(NODX220::VDiagCodedType::VCodedDataType const& p_coded,
                     NODX220::VPhysicalType::VPhysicalDataType const& p_physical) override;
    ImportTamo::VDataType* MakeDataType(ImportTamo::VImportDoc& p_doc, NODX220::VCompuMethod& p_compuMethod) override;

private:
    void FillScale(NODX220::VCompuScale& p_scale);
};

}  // namespace NODX220::SmidgetsImport
