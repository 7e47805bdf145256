// One range of the data type being made (the range of a linear conversion, of
// a scale, or an invalid range) while the range keeper fits it into the coded
// value range. The placeholder is itself a range holding a working copy of
// the model range's limits; once the keeper is done it writes them back into
// the model range, or drops the model range.
#pragma once

#include "importmodel/Range.h"

namespace ImportTamo {
class VInvalidRangeCollection;
}

namespace NODX220::SmidgetsImport {

class VRangePlaceHolder : public ImportTamo::VRange {
public:
    // p_pOrg is the model range and must not be null. p_pInvalidRangeCollection
    // is the collection holding it when it is an invalid range that may be
    // dropped, otherwise null.
    VRangePlaceHolder(ImportTamo::VRange* p_pOrg, ImportTamo::VInvalidRangeCollection* p_pInvalidRangeCollection,
                      bool p_lowerOpen, bool p_upperOpen);
    VRangePlaceHolder(VRangePlaceHolder const& p_other);
    VRangePlaceHolder& operator=(VRangePlaceHolder const&) = delete;
    ~VRangePlaceHolder() override;

    // Sets the limits the placeholder has on the model range, as long as the
    // model range has not been dropped; a missing limit stays as it is there.
    void WriteBack();
    // Drops the model range: an invalid range known to its collection is
    // taken out and destroyed; any other range stays in the data type with
    // its uncorrected limits and is only no longer written to. An invalid
    // range whose collection is unknown is kept and written back as usual.
    void RemoveOriginal();

    // The values excluded by the open limits are not to be collected.
    bool mbSkipExclusion = false;
    // The model range; null once an invalid range has been destroyed.
    ImportTamo::VRange* mpOrg = nullptr;
    ImportTamo::VInvalidRangeCollection* mpInvalidRangeCollection = nullptr;
    bool mbLowerOpen = false;
    bool mbUpperOpen = false;
    // The model range is no longer corrected or written back.
    bool mbRemoved = false;
};

}  // namespace NODX220::SmidgetsImport
