/*
 * Keeps the quantity of coded properties in step with their field part. The field properties hold
 * a pointer to the mQuantity of the object that contains them, and setting a size info writes
 * QuantityField through it.
 */
#include "importmodel/Properties.h"

namespace ImportTamo {

VProperties::~VProperties() = default;

VFieldProperties::VFieldProperties(VFieldProperties const& p_other)
    : mMinLength(p_other.mMinLength), mMaxLength(p_other.mMaxLength), mSizeInfo(p_other.mSizeInfo)
{
}

VFieldProperties& VFieldProperties::operator=(VFieldProperties const& p_other)
{
    // The link to the owning coded properties stays this object's own.
    mMinLength = p_other.mMinLength;
    mMaxLength = p_other.mMaxLength;
    mSizeInfo = p_other.mSizeInfo;
    return *this;
}

void VFieldProperties::SetSizeInfo(VSizeInfo p_sizeInfo)
{
    mSizeInfo = p_sizeInfo;
    if (mpQuantityOnSizeInfo != nullptr) {
        *mpQuantityOnSizeInfo = VProperties::QuantityField;
    }
}

VCodedProperties::VCodedProperties()
{
    mField.mpQuantityOnSizeInfo = &mQuantity;
}

VCodedProperties::VCodedProperties(VCodedProperties const& p_other)
    : VProperties(p_other), mAtom(p_other.mAtom), mField(p_other.mField), mQuantity(p_other.mQuantity)
{
    // The copy constructor of mField does not take the link over, so it is set here to this
    // object's own mQuantity.
    mField.mpQuantityOnSizeInfo = &mQuantity;
}

VCodedProperties& VCodedProperties::operator=(VCodedProperties const& p_other)
{
    mAtom = p_other.mAtom;
    mField = p_other.mField;
    // Assigning mField writes its size info directly, not through SetSizeInfo, so the quantity has
    // to be copied separately.
    mQuantity = p_other.mQuantity;
    return *this;
}

}  // namespace ImportTamo
