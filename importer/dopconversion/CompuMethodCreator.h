// The computation-method creators: one per COMPU-METHOD CATEGORY, each making
// the atomic data type of its category and filling it from the COMPU-METHOD.
//
// A DATA-OBJECT-PROP is converted by driving its creator through a fixed
// sequence: Create (make the empty data type), SetCodedAndPhysicalTypes
// (check the coded/physical base-type pair and write the coded and physical
// settings), SetInternalConstr, hand over the two range keepers, Fill
// (conversions, scales, texts; limits go into the keepers as placeholders),
// let the caller correct the keepers, then ApplyInternalConstr.
//
// There is one creator per category in the process (VCompuMethodFactory);
// every conversion of that category reuses it, so its members describe the
// current conversion only and are set anew each time.
#pragma once

#include <string>

#include "frame/TextUtilities.h"
#include "odxmodel/DiagCodedType.h"
#include "odxmodel/PhysicalType.h"

namespace ImportTamo {
class VDataType;
class VImportDoc;
}  // namespace ImportTamo

namespace NODX220 {
class VCompuMethod;
class VCompuScale;
class VCompuScaleCollection;
class VDataObjectProp;
class VInternalConstr;
class VLimit;
}  // namespace NODX220

namespace NODX220::SmidgetsImport {

class VRangeKeeper;

class VCompuMethodCreator {
public:
    VCompuMethodCreator();
    VCompuMethodCreator(VCompuMethodCreator const&) = delete;
    VCompuMethodCreator& operator=(VCompuMethodCreator const&) = delete;
    virtual ~VCompuMethodCreator();

    // Makes the empty data type of the creator's kind in the document
    // (MakeDataType) and makes it the data type of this conversion. It
    // belongs to the document, which the caller destroys it through on a
    // skip.
    virtual ImportTamo::VDataType* Create(ImportTamo::VImportDoc& p_doc, NODX220::VCompuMethod& p_compuMethod);
    // Fills the data type from the COMPU-METHOD. The base does nothing.
    virtual void Fill(NODX220::VCompuMethod& p_compuMethod);
    // Whether the category can convert this coded/physical base-type pair.
    virtual bool IsSupported(NODX220::VDiagCodedType::VCodedDataType const& p_coded,
                             NODX220::VPhysicalType::VPhysicalDataType const& p_physical) = 0;
    virtual void SetInternalConstr(NODX220::VInternalConstr* p_pInternalConstr);
    virtual NODX220::VInternalConstr* GetInternalConstr() const;
    // The last step, after the keepers were corrected and written back. The
    // base does nothing.
    virtual void ApplyInternalConstr(NODX220::VCompuMethod& p_compuMethod, NODX220::VInternalConstr* p_pInternalConstr);
    virtual ImportTamo::VDataType* MakeDataType(ImportTamo::VImportDoc& p_doc,
                                                NODX220::VCompuMethod& p_compuMethod) = 0;

    // Refuses an unsupported coded/physical pair, then gathers the coded and
    // physical settings from the PHYSICAL-TYPE and the DIAG-CODED-TYPE and
    // writes them into the data type. Raises VSkipDopImportException.
    void SetCodedAndPhysicalTypes(NODX220::VDataObjectProp& p_dop);
    // Raises "Combination of INTERNAL-/PHYSICAL Type is not supported. "
    // naming both types when IsSupported refuses the pair.
    void CheckTypeCombination(NODX220::VDiagCodedType const& p_codedType, NODX220::VPhysicalType const& p_physicalType);
    // The COMPU-SCALES of the COMPU-INTERNAL-TO-PHYS; null when there is no
    // COMPU-INTERNAL-TO-PHYS (each creator has its own message for that).
    // A PROG-CODE in its place, or neither, raises a skip.
    NODX220::VCompuScaleCollection* GetCompuScales(NODX220::VCompuMethod& p_compuMethod) const;
    // Marks the coded values below and above the scale's limits as invalid:
    // two invalid ranges of the data type, fitted by the invalids keeper.
    // A limit at or beyond what the coded type holds gives no range.
    void AddInvalidRangesFromScale(NODX220::VCompuScale const& p_scale);

    // Each asserts that the caller handed the keeper over.
    VRangeKeeper& GetCompuScalesRangeKeeper() const;
    VRangeKeeper& GetInvalidsRangeKeeper() const;

    // Forgets everything of the conversion that ends, so that nothing of it
    // (data type, keepers on the caller's stack, INTERNAL-CONSTR) can be
    // reached from the shared creator afterwards.
    void ResetConversionState();

    // The data type of the current conversion; it belongs to the document.
    ImportTamo::VDataType* mpDataType = nullptr;
    // The caller's two keepers for the current conversion; not owned.
    VRangeKeeper* mpCompuScalesRangeKeeper = nullptr;
    VRangeKeeper* mpInvalidsRangeKeeper = nullptr;
    // The INTERNAL-CONSTR of the current DATA-OBJECT-PROP, or null; not owned.
    NODX220::VInternalConstr* mpInternalConstr = nullptr;
};

// The value of a LOWER-LIMIT or UPPER-LIMIT text (LeadingDecimalValue).
double LimitValue(NODX220::VLimit const& p_limit);

// A number as messages show it: the shortest text that reads back as the
// same double ("2.5", "0", "-1e+300", "inf", "nan").
std::wstring NumberText(double p_value);

}  // namespace NODX220::SmidgetsImport
