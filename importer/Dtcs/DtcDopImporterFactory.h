// Picks the DTC-DOP importer of the manufacturer case.
#pragma once

#include "odxmodel/OdxAccessEnums.h"

namespace NODX220 {
class VDiagLayer;
}

namespace NODXIMPORTTOOLS {

class VDtcDopImporter;

class VDtcDopImporterFactory {
public:
    VDtcDopImporterFactory();
    virtual ~VDtcDopImporterFactory();

    // A new importer holding the four values as given; the caller releases
    // it with Destroy. The protocol standard plays no part in the choice.
    VDtcDopImporter* Create(NODXACCESS::VManufacturer p_sourceManufacturer,
                            NODXACCESS::VManufacturer p_targetManufacturer,
                            NODXACCESS::VProtocolStandard p_protocolStandard,
                            NODX220::VDiagLayer* p_pDiagLayer) const;
};

}  // namespace NODXIMPORTTOOLS
