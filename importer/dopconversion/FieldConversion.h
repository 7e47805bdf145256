// The conversion of the four ODX field kinds into the iteration data types:
// the field visits of VDopCreateVisitor. The items are the PARAMs of the
// field's BASIC-STRUCTURE (VDopCreateVisitor::CreateInterchangeablesFromParams);
// the termination DOP of a DYNAMIC-ENDMARKER-FIELD and the selector DOP of a
// DYNAMIC-LENGTH-FIELD are converted by visitors of their own.
//
// Counts, sizes and bit positions are 32-bit values in the import model; a
// value of the file that does not fit (bit positions are the byte positions
// times 8) is a skip that names the field, never a wrapped number.
#pragma once

namespace NODX220 {
class VDynamicEndmarkerField;
class VDynamicLengthField;
class VEndOfPduField;
class VStaticField;
}  // namespace NODX220

namespace NODX220::SmidgetsImport {

class VDopCreateVisitor;

// Each makes its iteration data type and makes it the visitor's result at
// once, so that a skip while the items are converted destroys it.
class VFieldConversion {
public:
    static void ConvertStaticField(VDopCreateVisitor& p_visitor, NODX220::VStaticField& p_field);
    static void ConvertEndOfPduField(VDopCreateVisitor& p_visitor, NODX220::VEndOfPduField& p_field);
    static void ConvertDynamicEndmarkerField(VDopCreateVisitor& p_visitor, NODX220::VDynamicEndmarkerField& p_field);
    static void ConvertDynamicLengthField(VDopCreateVisitor& p_visitor, NODX220::VDynamicLengthField& p_field);
};

}  // namespace NODX220::SmidgetsImport
