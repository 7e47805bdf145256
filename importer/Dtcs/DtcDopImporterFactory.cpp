/*
 * Turns a pair of source and target manufacturers into one of five DTC-DOP importers. The tests
 * run from the narrowest case to the widest and the first match wins, so their order is part of
 * the result. No state is kept, and the four arguments go unchanged into whichever importer is
 * made.
 */
#include "Dtcs/DtcDopImporterFactory.h"

#include "Dtcs/DtcDopImporter.h"

namespace NODXIMPORTTOOLS {

VDtcDopImporterFactory::VDtcDopImporterFactory() = default;

VDtcDopImporterFactory::~VDtcDopImporterFactory() = default;

VDtcDopImporter* VDtcDopImporterFactory::Create(NODXACCESS::VManufacturer p_sourceManufacturer,
                                                NODXACCESS::VManufacturer p_targetManufacturer,
                                                NODXACCESS::VProtocolStandard p_protocolStandard,
                                                NODX220::VDiagLayer* p_pDiagLayer) const
{
    bool const vagSource = p_sourceManufacturer == NODXACCESS::ManufacturerVag8 ||
                           p_sourceManufacturer == NODXACCESS::ManufacturerVag9;
    // Must stay ahead of the plain VAG test, which would match too: Vag8 to Porsche ends here,
    // Vag9 to Bmw in the next branch.
    if (vagSource && p_targetManufacturer == NODXACCESS::ManufacturerPorsche) {
        return new VVAG2PAG_UDSDtcDopImporter(p_sourceManufacturer, p_targetManufacturer, p_protocolStandard,
                                              p_pDiagLayer);
    }
    if (vagSource) {
        return new VVAG_UDSDtcDopImporter(p_sourceManufacturer, p_targetManufacturer, p_protocolStandard,
                                          p_pDiagLayer);
    }
    // Reached only when the source is neither Vag8 nor Vag9.
    if (p_targetManufacturer == NODXACCESS::ManufacturerBmw) {
        return new VBmwDtcDopImporter(p_sourceManufacturer, p_targetManufacturer, p_protocolStandard, p_pDiagLayer);
    }
    if (p_targetManufacturer == NODXACCESS::ManufacturerPorsche) {
        return new VPAG_UDSDtcDopImporter(p_sourceManufacturer, p_targetManufacturer, p_protocolStandard,
                                          p_pDiagLayer);
    }
    return new VGenericDtcDopImporter(p_sourceManufacturer, p_targetManufacturer, p_protocolStandard, p_pDiagLayer);
}

}  // namespace NODXIMPORTTOOLS
