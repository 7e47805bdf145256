// SCALE-RAT-FUNC: rational functions per COMPU-SCALE. It converts nothing
// itself: from the scales it picks a creator that can (LINEAR for one linear
// scale, RAT-FUNC for one other scale, SCALE-LINEAR for several linear
// scales or none) and hands the work to it. Several scales of which one is
// not linear cannot be imported.
#pragma once

#include <memory>

#include "dopconversion/CompuMethodCreator.h"

namespace NODX220 {
class VCompuRationalCoeffs;
}

namespace NODX220::SmidgetsImport {

class VScaleRatFuncCompuMethodCreator : public VCompuMethodCreator {
public:
    VScaleRatFuncCompuMethodCreator();
    ~VScaleRatFuncCompuMethodCreator() override;

    // The delegate fills its data type with this creator's two keepers. It
    // gets no INTERNAL-CONSTR: a LINEAR delegate takes its range from the
    // scale's limits only.
    void Fill(NODX220::VCompuMethod& p_compuMethod) override;
    // The delegate's answer.
    bool IsSupported(NODX220::VDiagCodedType::VCodedDataType const& p_coded,
                     NODX220::VPhysicalType::VPhysicalDataType const& p_physical) override;
    // Chooses a new delegate (the one of the previous conversion goes) and
    // lets it make the data type.
    ImportTamo::VDataType* MakeDataType(ImportTamo::VImportDoc& p_doc, NODX220::VCompuMethod& p_compuMethod) override;

    // Linear by the count of values alone: fewer than three numerator and
    // fewer than two denominator values.
    static bool IsLinear(NODX220::VCompuRationalCoeffs const& p_coeffs);

    VCompuMethodCreator* GetImplementingCreator() const { return mpImplementingCreator.get(); }

private:
    std::unique_ptr<VCompuMethodCreator> ChooseDelegate(NODX220::VCompuMethod& p_compuMethod) const;

    // The delegate of the last conversion; owned.
    std::unique_ptr<VCompuMethodCreator> mpImplementingCreator;
};

}  // namespace NODX220::SmidgetsImport
