// The three enumerations that the host and the ODX object model share with
// the importer. They are plain 32-bit integers set by the host; the named
// values are the ones the importer tests.
#pragma once

#include <cstdint>

namespace NODXACCESS {

enum VOdxVersion : std::int32_t {
    OdxVersionUnknown = 0,
};

enum VProtocolStandard : std::int32_t {
    ProtocolStandardDefault = 2,
};

enum VManufacturer : std::int32_t {
    ManufacturerDaimler = 1,
    ManufacturerPorsche = 4,
    ManufacturerVag8 = 8,
    ManufacturerVag9 = 9,
    ManufacturerBmw = 10,
    ManufacturerVolvo = 14,
    ManufacturerDefault = 36,
};

}  // namespace NODXACCESS
