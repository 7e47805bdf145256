// Collection importers for a VAG-group source: SDs matched by their SI, line
// breaks turned into blanks, LEVEL and DISPLAY-TROUBLE-CODE as record items.
#pragma once

#include <string>

#include "Dtcs/GenericDtcDop2DtcCollectionImporter.h"

namespace NODXIMPORTTOOLS {

// For a Porsche target: LEVEL 5 is written as 4, and placeholder display
// codes ("P", "P0000", ...) as an empty text.
class VVAG2PAG_UDSDtcDop2DtcCollectionImporter : public VGenericDtcDop2DtcCollectionImporter {
public:
    using VGenericDtcDop2DtcCollectionImporter::VGenericDtcDop2DtcCollectionImporter;
    ~VVAG2PAG_UDSDtcDop2DtcCollectionImporter() override;

    void CleanText(std::wstring& p_text) override;
    void ImportSdg(NODXIM::VDtc& p_entry, NODX220::VSdg& p_sdg) override;
    void ImportLevel(NODXIM::VDtc& p_entry, std::wstring const& p_level) override;
    void ImportDisplayTroubleCode(NODXIM::VDtc& p_entry, std::wstring const& p_displayTroubleCode) override;
    // "P" followed by nothing but "0"s.
    virtual bool IsDummyDisplayTroubleCode(std::wstring const& p_displayTroubleCode) const;
};

// For a VAG-group (or any other non-Porsche) target: LEVEL and
// DISPLAY-TROUBLE-CODE as they stand.
class VVAG_UDSDtcDop2DtcCollectionImporter : public VVAG2PAG_UDSDtcDop2DtcCollectionImporter {
public:
    using VVAG2PAG_UDSDtcDop2DtcCollectionImporter::VVAG2PAG_UDSDtcDop2DtcCollectionImporter;
    ~VVAG_UDSDtcDop2DtcCollectionImporter() override;

    void ImportLevel(NODXIM::VDtc& p_entry, std::wstring const& p_level) override;
    void ImportDisplayTroubleCode(NODXIM::VDtc& p_entry, std::wstring const& p_displayTroubleCode) override;
};

}  // namespace NODXIMPORTTOOLS
