// Collection importer for a Porsche target from a non-VAG source: the TEXT
// as it stands, SDs matched by their SI or, without SI, by the SDG's caption.
#pragma once

#include <string>

#include "Dtcs/GenericDtcDop2DtcCollectionImporter.h"

namespace NODXIMPORTTOOLS {

class VPAG_UDSDtcDop2DtcCollectionImporter : public VGenericDtcDop2DtcCollectionImporter {
public:
    using VGenericDtcDop2DtcCollectionImporter::VGenericDtcDop2DtcCollectionImporter;
    ~VPAG_UDSDtcDop2DtcCollectionImporter() override;

    void CleanText(std::wstring& p_text) override;
    void ImportSdg(NODXIM::VDtc& p_entry, NODX220::VSdg& p_sdg) override;
    void ImportLevel(NODXIM::VDtc& p_entry, std::wstring const& p_level) override;
    void ImportDisplayTroubleCode(NODXIM::VDtc& p_entry, std::wstring const& p_displayTroubleCode) override;
};

}  // namespace NODXIMPORTTOOLS
