/*
 * Reads and copies a range whose start and end are each optional. Reading an absent bound throws
 * std::logic_error, while SetRange copies absence as well, so a bound missing in the source is
 * also cleared in the target.
 */
#include "importmodel/Range.h"

#include <stdexcept>

namespace ImportTamo {

VRange::~VRange() = default;

VValue const& VRange::GetStartValue() const
{
    if (!mStart.has_value()) {
        throw std::logic_error("ImportTamo::VRange: the range has no start value");
    }
    return *mStart;
}

VValue const& VRange::GetEndValue() const
{
    if (!mEnd.has_value()) {
        throw std::logic_error("ImportTamo::VRange: the range has no end value");
    }
    return *mEnd;
}

void VRange::SetRange(VRange const& p_other)
{
    if (this == &p_other) {
        return;
    }
    mStart = p_other.mStart;
    mEnd = p_other.mEnd;
}

}  // namespace ImportTamo
