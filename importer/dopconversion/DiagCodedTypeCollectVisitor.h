// Reads the DIAG-CODED-TYPE of a DATA-OBJECT-PROP into the coded part of a
// type setting: coded encoding, bit length of one atom, whether the value is
// a field, field lengths and size info, bit mask, byte order, and for byte
// fields the display format. Combinations of BASE-DATA-TYPE and
// BASE-TYPE-ENCODING that the target model cannot hold are refused with a
// VSkipDopImportException; the setting may then be partly filled, but
// nothing has been written into a data type yet.
#pragma once

#include <cstdint>
#include <string>

#include "odxmodel/DiagCodedType.h"

namespace NODX220 {
class VDataObjectProp;
}

namespace NODX220::SmidgetsImport {

class VDiagCodedAndPhysicalTypeSetting;

class VDiagCodedTypeCollectVisitor : public NODX220::VDiagCodedTypeVisitor {
public:
    // p_dopId names the DATA-OBJECT-PROP in warnings (empty for PARAMs).
    VDiagCodedTypeCollectVisitor(VDiagCodedAndPhysicalTypeSetting& p_setting, std::wstring p_dopId);
    ~VDiagCodedTypeCollectVisitor() override;

    // Reads the DIAG-CODED-TYPE of the DATA-OBJECT-PROP. Real files hold
    // DATA-OBJECT-PROPs without one: such a DOP is skipped.
    static void Collect(NODX220::VDataObjectProp const& p_dop, VDiagCodedAndPhysicalTypeSetting& p_setting,
                        std::wstring const& p_dopId);

    void VisitLeadingLengthInfoType(NODX220::VLeadingLengthInfoType& p_type) override;
    void VisitMinMaxLengthType(NODX220::VMinMaxLengthType& p_type) override;
    void VisitParamLengthInfoType(NODX220::VParamLengthInfoType& p_type) override;
    void VisitStandardLengthType(NODX220::VStandardLengthType& p_type) override;

    // Refuses the encodings no kind supports (one's complement, unpacked BCD,
    // sign-magnitude, ISO-8859-2, Windows-1252).
    void CheckEncodingSupported(NODX220::VDiagCodedType const& p_type) const;
    [[noreturn]] void ThrowInvalidBitLength(std::uint64_t p_bitLength, NODX220::VDiagCodedType const& p_type) const;

private:
    VDiagCodedAndPhysicalTypeSetting* mpSetting;
    std::wstring mDopId;
};

}  // namespace NODX220::SmidgetsImport
