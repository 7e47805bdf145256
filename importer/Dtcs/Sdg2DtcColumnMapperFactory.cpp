#include "Dtcs/Sdg2DtcColumnMapperFactory.h"

#include "Dtcs/BmwSdg2DtcColumnMapper.h"
#include "Dtcs/Sdg2DtcColumnMapper.h"

namespace NODXIMPORTTOOLS {

namespace {

bool IsVagGroup(NODXACCESS::VManufacturer p_manufacturer)
{
    return p_manufacturer == NODXACCESS::ManufacturerVag8 || p_manufacturer == NODXACCESS::ManufacturerVag9;
}

}  // namespace

VSdg2DtcColumnMapperFactory::VSdg2DtcColumnMapperFactory() = default;

VSdg2DtcColumnMapperFactory::~VSdg2DtcColumnMapperFactory() = default;

// Unlike the importer factories, the VAG vocabulary needs a VAG-group target
// as well; a VAG-group source for another target falls through to the BMW or
// generic mapper.
VSdg2DtcColumnMapper* VSdg2DtcColumnMapperFactory::Create(NODXACCESS::VManufacturer p_sourceManufacturer,
                                                          NODXACCESS::VManufacturer p_targetManufacturer,
                                                          NODXACCESS::VProtocolStandard /*p_protocolStandard*/) const
{
    if (IsVagGroup(p_sourceManufacturer) && p_targetManufacturer == NODXACCESS::ManufacturerPorsche) {
        return new VVAG2PAG_UDSSdg2DtcColumnMapper();
    }
    if (IsVagGroup(p_sourceManufacturer) && IsVagGroup(p_targetManufacturer)) {
        return new VVAG_UDSSdg2DtcColumnMapper();
    }
    if (p_targetManufacturer == NODXACCESS::ManufacturerBmw) {
        return new VBmwSdg2DtcColumnMapper();
    }
    if (p_targetManufacturer == NODXACCESS::ManufacturerPorsche) {
        return new VPAG_UDSSdg2DtcColumnMapper();
    }
    return new VGenericSdg2DtcColumnMapper();
}

}  // namespace NODXIMPORTTOOLS
