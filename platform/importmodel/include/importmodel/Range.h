// A value range whose start and end may each be unset (an unset end stands
// for "no limit"), and can be unset again.
#pragma once

#include <optional>

#include "importmodel/ImportModelExport.h"
#include "importmodel/Value.h"

namespace ImportTamo {

class IMPORTMODEL_EXPORT VRange {
public:
    VRange() = default;
    VRange(VRange const&) = default;
    VRange& operator=(VRange const&) = default;
    virtual ~VRange();

    bool HasStartValue() const { return mStart.has_value(); }
    bool HasEndValue() const { return mEnd.has_value(); }
    // Each throws std::logic_error when that end is unset.
    VValue const& GetStartValue() const;
    VValue const& GetEndValue() const;
    void SetStartValue(VValue const& p_value) { mStart = p_value; }
    void SetEndValue(VValue const& p_value) { mEnd = p_value; }
    void UnsetStartValue() { mStart.reset(); }
    void UnsetEndValue() { mEnd.reset(); }

    // Takes over both ends of the other range, unset ones included.
    void SetRange(VRange const& p_other);

    friend bool operator==(VRange const& p_a, VRange const& p_b)
    {
        return p_a.mStart == p_b.mStart && p_a.mEnd == p_b.mEnd;
    }

private:
    std::optional<VValue> mStart;
    std::optional<VValue> mEnd;
};

}  // namespace ImportTamo
