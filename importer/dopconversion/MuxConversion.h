// The conversion of one ODX MUX into a mux data type: the MUX visit of
// VDopCreateVisitor. A MUX of one of the range-excluding patterns of the VW
// convention is converted through the replacement element those patterns
// build (outside the self-referencing MUX pass); any other MUX gets its
// switch-key data type, start bits, one case per CASE with its value range
// and members, and the members of its DEFAULT-CASE.
//
// Start bits are 32-bit values in the import model; a BYTE-POSITION whose
// bit position does not fit is a skip that names the MUX.
#pragma once

namespace NODX220 {
class VMux;
}

namespace NODX220::SmidgetsImport {

class VDopCreateVisitor;

class VMuxConversion {
public:
    // A skip after the mux data type was made destroys it and names the
    // MUX's ID.
    static void Convert(VDopCreateVisitor& p_visitor, NODX220::VMux& p_mux);

private:
    // Converts the replacement of a range-excluding MUX in its place; false
    // when the MUX is none.
    static bool ConvertRangeExcludingMux(VDopCreateVisitor& p_visitor, NODX220::VMux& p_mux);
    static void ConvertPlainMux(VDopCreateVisitor& p_visitor, NODX220::VMux& p_mux);
};

}  // namespace NODX220::SmidgetsImport
