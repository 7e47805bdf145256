// Collection importer for a BMW target: each SD with an SI is matched by
// caption SHORT-NAME, "_" and SI.
#pragma once

#include "Dtcs/GenericDtcDop2DtcCollectionImporter.h"

namespace NODXIMPORTTOOLS {

class VBmwDtcDop2DtcCollectionImporter : public VGenericDtcDop2DtcCollectionImporter {
public:
    using VGenericDtcDop2DtcCollectionImporter::VGenericDtcDop2DtcCollectionImporter;
    ~VBmwDtcDop2DtcCollectionImporter() override;

    void ImportSdg(NODXIM::VDtc& p_entry, NODX220::VSdg& p_sdg) override;
};

}  // namespace NODXIMPORTTOOLS
