// The conversion of one ODX DTC-DOP into one trouble-code collection of the
// import document: the DTC-DOP visit of VDopCreateVisitor.
//
// The DTC-DOP importer of the manufacturer case fills the intermediate DTC
// model; from it come one trouble code per DTC (code, error text with its
// text id, OID, link attributes of an ECU-SHARED-DATA, the source code and
// text attributes), the record columns and attributes of the DTCs' record
// items, the service mapping, and the names of the SUB-COMPONENTs that refer
// to each code. The finished collection is appended to the document's
// trouble-code collections; a conversion that fails leaves nothing behind.
#pragma once

namespace ImportTamo {
class VImportDoc;
class VTroubleCodeCollection;
}  // namespace ImportTamo

namespace NODX220 {
class VDtcDop;
}

namespace NODX220::SmidgetsImport {

class VDiagLayerInfo;

class VDtcDopConversion {
public:
    // Raises VSkipDopImportException for a DTC-DOP whose PHYSICAL-TYPE is
    // not A_UINT32 (checker rule 38) and for one whose DTCs carry a
    // TROUBLE-CODE beyond 32 bits, which no trouble code can hold.
    static ImportTamo::VTroubleCodeCollection& Convert(ImportTamo::VImportDoc& p_doc, VDiagLayerInfo& p_layerInfo,
                                                       NODX220::VDtcDop& p_dtcDop);
};

}  // namespace NODX220::SmidgetsImport
