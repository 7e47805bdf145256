// Picks the column mapper of the manufacturer case.
#pragma once

#include "odxmodel/OdxAccessEnums.h"

namespace NODXIMPORTTOOLS {

class VSdg2DtcColumnMapper;

class VSdg2DtcColumnMapperFactory {
public:
    VSdg2DtcColumnMapperFactory();
    virtual ~VSdg2DtcColumnMapperFactory();

    // A new mapper; the caller releases it with Destroy. The protocol
    // standard plays no part.
    VSdg2DtcColumnMapper* Create(NODXACCESS::VManufacturer p_sourceManufacturer,
                                 NODXACCESS::VManufacturer p_targetManufacturer,
                                 NODXACCESS::VProtocolStandard p_protocolStandard) const;
};

}  // namespace NODXIMPORTTOOLS
