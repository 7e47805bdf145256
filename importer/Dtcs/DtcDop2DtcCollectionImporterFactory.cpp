/*
 * Chooses one of five collection importers from the source and target manufacturers; the first
 * matching case wins. Mapper, layer and DTC-DOP are handed on unchanged to the chosen constructor.
 */
#include "Dtcs/DtcDop2DtcCollectionImporterFactory.h"

#include "Dtcs/BmwDtcDop2DtcCollectionImporter.h"
#include "Dtcs/GenericDtcDop2DtcCollectionImporter.h"
#include "Dtcs/PAG_UDSDtcDop2DtcCollectionImporter.h"
#include "Dtcs/VAG2PAG_UDSDtcDop2DtcCollectionImporter.h"

namespace NODXIMPORTTOOLS {

VDtcDop2DtcCollectionImporterFactory::VDtcDop2DtcCollectionImporterFactory() = default;

VDtcDop2DtcCollectionImporterFactory::~VDtcDop2DtcCollectionImporterFactory() = default;

VDtcDop2DtcCollectionImporter* VDtcDop2DtcCollectionImporterFactory::Create(
    NODXACCESS::VManufacturer p_sourceManufacturer, NODXACCESS::VManufacturer p_targetManufacturer,
    NODXACCESS::VProtocolStandard /*p_protocolStandard*/, VSdg2DtcColumnMapper* p_pMapper,
    NODX220::VDiagLayer* p_pDiagLayer, NODX220::VDtcDop* p_pDtcDop) const
{
    bool const vagSource = p_sourceManufacturer == NODXACCESS::ManufacturerVag8 ||
                           p_sourceManufacturer == NODXACCESS::ManufacturerVag9;
    // The Porsche target has to be tested before the plain VAG case, which takes a VAG source with
    // whatever target is left.
    if (vagSource && p_targetManufacturer == NODXACCESS::ManufacturerPorsche) {
        return new VVAG2PAG_UDSDtcDop2DtcCollectionImporter(p_pDtcDop, p_pDiagLayer, p_pMapper);
    }
    if (vagSource) {
        return new VVAG_UDSDtcDop2DtcCollectionImporter(p_pDtcDop, p_pDiagLayer, p_pMapper);
    }
    // Reached with non-VAG sources only: ManufacturerVag9 to ManufacturerBmw has already got the
    // VAG importer, while a Porsche source with a BMW target gets this one.
    if (p_targetManufacturer == NODXACCESS::ManufacturerBmw) {
        return new VBmwDtcDop2DtcCollectionImporter(p_pDtcDop, p_pDiagLayer, p_pMapper);
    }
    if (p_targetManufacturer == NODXACCESS::ManufacturerPorsche) {
        return new VPAG_UDSDtcDop2DtcCollectionImporter(p_pDtcDop, p_pDiagLayer, p_pMapper);
    }
    return new VGenericDtcDop2DtcCollectionImporter(p_pDtcDop, p_pDiagLayer, p_pMapper);
}

}  // namespace NODXIMPORTTOOLS
