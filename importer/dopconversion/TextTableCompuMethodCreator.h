// TEXTTABLE: coded ranges mapped to texts. Makes a text table data type with
// one row per COMPU-SCALE: the text of its COMPU-CONST, its SHORT-LABEL as
// additional information, its COMPU-INVERSE-VALUE, and its range, which the
// COMPU-SCALE keeper fits into the coded value range. The
// COMPU-DEFAULT-VALUE becomes the table's default text, made distinct from
// every row text.
#pragma once

#include "dopconversion/CompuMethodCreator.h"

namespace ImportTamo {
class VRange;
class VTextTableRowCollection;
}  // namespace ImportTamo

namespace NODX220::SmidgetsImport {

class VTextTableCompuMethodCreator : public VCompuMethodCreator {
public:
    VTextTableCompuMethodCreator();
    ~VTextTableCompuMethodCreator() override;

    // A scale whose range lies beyond the coded value range gives a warning
    // and no row; the other scales are converted all the same.
    void Fill(NODX220::VCompuMethod& p_compuMethod) override;
    // Physical type A_UNICODE2STRING; coded type anything but a float. Never
    // false: an unsupported pair raises the skip of checker rule 61 or 62.
    bool IsSupported(NODX220::VDiagCodedType::VCodedDataType const& p_coded,
                     NODX220::VPhysicalType::VPhysicalDataType const& p_physical) override;
    ImportTamo::VDataType* MakeDataType(ImportTamo::VImportDoc& p_doc, NODX220::VCompuMethod& p_compuMethod) override;

    // Whether the range fits the integer value range of the coded atom (the
    // coded properties must have been written). Fields and text codings have
    // no numeric range: always true. A missing start or end never fails.
    bool IsRangeWithinCodedLimits(ImportTamo::VRange const& p_range) const;
    // Grows a non-empty default text by " (COMPU-DEFAULT-VALUE)" for each row
    // whose text equals it, comparing each row with the grown text.
    static void MakeDefaultValueDistinct(ImportTamo::VTextTableRowCollection& p_rows);

private:
    // Strings are compared as texts, not numbers: their limits ("Off",
    // "On") are neither hexadecimal byte fields nor numbers, so the range
    // correction would refuse them or find them all equal.
    bool IsTextCoding() const;
};

}  // namespace NODX220::SmidgetsImport
