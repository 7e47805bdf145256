// The conversion of one ODX DATA-OBJECT-PROP into one atomic data type: the
// DATA-OBJECT-PROP visit of VDopCreateVisitor.
//
// In this order: the creator of the COMPU-METHOD's CATEGORY makes the data
// type and writes the coded and physical settings into it; it is filled from
// the COMPU-METHOD; the invalid values of the INTERNAL-CONSTR and the ranges
// of the COMPU-METHOD are fitted into the coded value range (invalid ranges
// first, then the computation's ranges, whose open limits may add invalid
// values); the INTERNAL-CONSTR has the last word on the conversion range; the
// data type gets its OID, is named and joins the document; then its unit,
// and for a DATA-OBJECT-PROP that stands for a self-referencing MUX, the
// data type of that MUX.
#pragma once

#include "frame/SelfRefMuxRecord.h"

namespace NODX220 {
class VDataObjectProp;
}

namespace ImportTamo {
class VDataType;
}

namespace NODX220::SmidgetsImport {

class VDopCreateVisitor;

class VDataObjectPropConversion {
public:
    // The attribute of an identity data type over a byte field with a
    // one-byte leading length.
    static constexpr wchar_t kLeadingLengthByteFieldAttribute[] = L"IsLeadingLengthInfoTypeByteField";
    // The processing instructions that mark a DATA-OBJECT-PROP standing for
    // a self-referencing MUX, and the attribute naming that MUX's data type.
    static constexpr wchar_t const* kSelfRefMuxInstruction = VSelfRefMuxRecord::kMuxInstruction;
    static constexpr wchar_t const* kSelfRefLayerInstruction = VSelfRefMuxRecord::kLayerInstruction;

    // Makes the data type of the DATA-OBJECT-PROP and finishes it through
    // the visitor (it becomes the visitor's result). A skip while the data
    // type is being filled destroys it and names the DOP's ID; a skip after
    // it joined the document is left to CreateDataType.
    static void Convert(VDopCreateVisitor& p_visitor, NODX220::VDataObjectProp& p_dop);

private:
    static void SetUnit(VDopCreateVisitor& p_visitor, NODX220::VDataObjectProp& p_dop,
                        ImportTamo::VDataType& p_dataType);
    // When the DOP carries the instructions of a MUX the rewrite marked,
    // converts that MUX as well and names its data type in an attribute
    // ("$$~SELFREFMUXFALLBACK_MUXPOINTER": the mux data type's
    // UniquenessId). Anything else ends the fallback silently.
    static void ConvertSelfRefMux(VDopCreateVisitor& p_visitor, NODX220::VDataObjectProp& p_dop,
                                  ImportTamo::VDataType& p_dataType);
};

}  // namespace NODX220::SmidgetsImport
