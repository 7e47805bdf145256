// Picks the collection importer of the manufacturer case.
#pragma once

#include "odxmodel/OdxAccessEnums.h"

namespace NODX220 {
class VDiagLayer;
class VDtcDop;
}  // namespace NODX220

namespace NODXIMPORTTOOLS {

class VDtcDop2DtcCollectionImporter;
class VSdg2DtcColumnMapper;

class VDtcDop2DtcCollectionImporterFactory {
public:
    VDtcDop2DtcCollectionImporterFactory();
    virtual ~VDtcDop2DtcCollectionImporterFactory();

    // A new importer; the caller releases it with Destroy, before the
    // mapper. The protocol standard plays no part.
    VDtcDop2DtcCollectionImporter* Create(NODXACCESS::VManufacturer p_sourceManufacturer,
                                          NODXACCESS::VManufacturer p_targetManufacturer,
                                          NODXACCESS::VProtocolStandard p_protocolStandard,
                                          VSdg2DtcColumnMapper* p_pMapper, NODX220::VDiagLayer* p_pDiagLayer,
                                          NODX220::VDtcDop* p_pDtcDop) const;
};

}  // namespace NODXIMPORTTOOLS
