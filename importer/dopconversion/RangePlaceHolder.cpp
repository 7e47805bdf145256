/*
 * Working limits are copied from the model range on construction, changed on the placeholder
 * alone, and reach the model through WriteBack unless RemoveOriginal destroyed the range first.
 */
#include "dopconversion/RangePlaceHolder.h"

#include "frame/Diagnostics.h"
#include "importmodel/InvalidRange.h"

namespace NODX220::SmidgetsImport {

VRangePlaceHolder::VRangePlaceHolder(ImportTamo::VRange* p_pOrg,
                                     ImportTamo::VInvalidRangeCollection* p_pInvalidRangeCollection,
                                     bool p_lowerOpen, bool p_upperOpen)
    : mpOrg(p_pOrg), mpInvalidRangeCollection(p_pInvalidRangeCollection), mbLowerOpen(p_lowerOpen),
      mbUpperOpen(p_upperOpen)
{
    LG_ASSERT_TEXT(mpOrg != nullptr, "mpOrg != 0", 60065);
    // A limit the model range lacks stays unset here, so a corrector can still tell it is missing.
    if (mpOrg->HasStartValue()) {
        SetStartValue(mpOrg->GetStartValue());
    }
    if (mpOrg->HasEndValue()) {
        SetEndValue(mpOrg->GetEndValue());
    }
}

// Both copies point at the same model range; once RemoveOriginal destroys it through one, the
// other's mpOrg dangles.
VRangePlaceHolder::VRangePlaceHolder(VRangePlaceHolder const& p_other) = default;

VRangePlaceHolder::~VRangePlaceHolder() = default;

void VRangePlaceHolder::WriteBack()
{
    if (mpOrg == nullptr) {
        return;
    }
    if (HasStartValue()) {
        mpOrg->SetStartValue(GetStartValue());
    }
    if (HasEndValue()) {
        mpOrg->SetEndValue(GetEndValue());
    }
}

void VRangePlaceHolder::RemoveOriginal()
{
    if (mpOrg == nullptr) {
        return;
    }
    if (auto* pInvalidRange = dynamic_cast<ImportTamo::VInvalidRange*>(mpOrg)) {
        if (mpInvalidRangeCollection == nullptr) {
            return;
        }
        // Taken out before Destroy, while the reference is still valid.
        mpInvalidRangeCollection->Remove(*pInvalidRange);
        pInvalidRange->Destroy();
        // Null makes later WriteBack and RemoveOriginal calls return at once.
        mpOrg = nullptr;
        mbRemoved = true;
        return;
    }
    // mpOrg stays set here, so mbRemoved alone marks the drop.
    mbRemoved = true;
}

}  // namespace NODX220::SmidgetsImport
