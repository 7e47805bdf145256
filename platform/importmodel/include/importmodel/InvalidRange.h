// Invalid ranges of a data type: coded values that are marked invalid, with
// the kind of invalidity and an assigned text.
#pragma once

#include <string>

#include "importmodel/ImportDocChild.h"
#include "importmodel/ImportModelExport.h"
#include "importmodel/Range.h"

namespace ImportTamo {

// An invalid range is itself the range (its start and end values).
class IMPORTMODEL_EXPORT VInvalidRange : public VImportDocChild, public VRange {
public:
    enum VInvalidity : int {
        InvalidityNotValid = 1,
        InvalidityNotAvailable = 3,
        InvalidityNotDefined = 4,
    };

    VInvalidRange(VConstructionKey, VImportDoc& p_doc);
    ~VInvalidRange() override;

    VInvalidity GetInvalidity() const { return mInvalidity; }
    void SetInvalidity(VInvalidity p_invalidity) { mInvalidity = p_invalidity; }
    std::wstring const& GetAssignedText() const { return mAssignedText; }
    void SetAssignedText(std::wstring const& p_text) { mAssignedText = p_text; }

    VRange& Range() { return *this; }
    VRange const& Range() const { return *this; }
    // SetRange (from VRange) takes over both ends of the given range.

private:
    VInvalidity mInvalidity = InvalidityNotValid;
    std::wstring mAssignedText;
};

class IMPORTMODEL_EXPORT VInvalidRangeCollection : public VChildCollection<VInvalidRange> {
public:
    VInvalidRangeCollection(VImportDoc& p_doc, VImportDocChild* p_owner);

    VInvalidRange& AddNewInvalidRange();
};

}  // namespace ImportTamo
