// Fitting the value ranges of one data type into its coded value range.
//
// A DATA-OBJECT-PROP gives its data type ranges (of a linear conversion, of
// COMPU-SCALEs, invalid ranges of SCALE-CONSTRs) whose limits need not fit
// what the coded type holds: they may be infinite, open, lie outside the
// coded range or collide. The range keeper collects them as placeholders and,
// once the coded type is known, corrects all of them in one pass with the
// range corrector of the coded encoding: infinite limits become the minimum
// or maximum, limits beyond them are cut (a second range reaching beyond an
// already claimed limit is dropped), open limits are closed one step inside
// and the values they leave out are collected, and ranges sharing a start or
// an end are refused.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "dopconversion/RangePlaceHolder.h"
#include "frame/ImportException.h"
#include "importmodel/Value.h"

namespace NODX220 {
class VDataObjectProp;
}

namespace NODX220::SmidgetsImport {

// A limit reaches beyond a minimum or maximum that an earlier range of the
// same pass already reached. Only the keeper's pass catches it.
class VAlreadyFoundLimitException : public VImportException {
public:
    explicit VAlreadyFoundLimitException(std::wstring const& p_message);
    VAlreadyFoundLimitException(VAlreadyFoundLimitException const& p_other);
    ~VAlreadyFoundLimitException() override;
};

// Knows the value range of one coded type and fits one placeholder at a time
// into it. A corrector lives for one correction pass: what it found for one
// placeholder (a minimum or maximum already reached) matters for the next.
class VRangeCorrectorInterface {
public:
    explicit VRangeCorrectorInterface(NODX220::VDataObjectProp const* p_pDop);
    VRangeCorrectorInterface(VRangeCorrectorInterface const&) = delete;
    VRangeCorrectorInterface& operator=(VRangeCorrectorInterface const&) = delete;
    virtual ~VRangeCorrectorInterface();

    // False when the placeholder cannot be handled at all; the pass stops.
    virtual bool CheckRange(VRangePlaceHolder& p_range) = 0;
    // Fill a missing limit.
    virtual void SetLowerToMinimum(VRangePlaceHolder& p_range) = 0;
    virtual void SetUpperToMaximum(VRangePlaceHolder& p_range) = 0;
    // Cut a limit beyond the minimum or maximum; may throw
    // VAlreadyFoundLimitException. The base does nothing.
    virtual void CorrectMinimum(VRangePlaceHolder* p_value);
    virtual void CorrectMaximum(VRangePlaceHolder* p_value);
    // What warnings are introduced with: names the DATA-OBJECT-PROP and ends
    // in a blank.
    virtual std::wstring GetContextText() const;

    // Number of elements of a field coding, 0 for numbers.
    std::uint32_t mFieldSize = 0;
    NODX220::VDataObjectProp const* mpDop;  // not owned
};

// Integers, byte fields and strings.
class VIntRangeCorrector : public VRangeCorrectorInterface {
public:
    explicit VIntRangeCorrector(NODX220::VDataObjectProp const* p_pDop);
    ~VIntRangeCorrector() override;

    // The limits of an unsigned or two's complement integer of p_bits bits.
    void Init(bool p_signed, std::uint32_t p_bits);

    bool CheckRange(VRangePlaceHolder& p_range) override;
    // For a field coding the limits are fields of mFieldSize elements "0" or
    // "255"; a field longer than kMaxByteFieldLength is refused with a skip.
    void SetLowerToMinimum(VRangePlaceHolder& p_range) override;
    void SetUpperToMaximum(VRangePlaceHolder& p_range) override;
    void CorrectMinimum(VRangePlaceHolder* p_value) override;
    void CorrectMaximum(VRangePlaceHolder* p_value) override;

    double mMinimum = 0.0;
    double mMaximum = 0.0;
    bool mbMinimumFound = false;
    bool mbMaximumFound = false;
};

// IEEE 754 codings: no open limits, no missing limits of 8-byte codings, and
// no cutting.
class VDoubleRangeCorrector : public VRangeCorrectorInterface {
public:
    VDoubleRangeCorrector(NODX220::VDataObjectProp const* p_pDop, std::uint32_t p_byteLength);
    ~VDoubleRangeCorrector() override;

    bool CheckRange(VRangePlaceHolder& p_range) override;
    void SetLowerToMinimum(VRangePlaceHolder& p_range) override;
    void SetUpperToMaximum(VRangePlaceHolder& p_range) override;

    std::uint32_t mByteLength;
};

// Packed BCD: 0 .. 10^(bits / 4) - 1, held exactly. A coding with more
// digits than a 64-bit number holds is refused with a skip when the
// corrector is made.
class VBCDRangeCorrector : public VRangeCorrectorInterface {
public:
    VBCDRangeCorrector(NODX220::VDataObjectProp const* p_pDop, std::uint32_t p_bits);
    ~VBCDRangeCorrector() override;

    bool CheckRange(VRangePlaceHolder& p_range) override;
    void SetLowerToMinimum(VRangePlaceHolder& p_range) override;
    void SetUpperToMaximum(VRangePlaceHolder& p_range) override;
    void CorrectMinimum(VRangePlaceHolder* p_value) override;
    void CorrectMaximum(VRangePlaceHolder* p_value) override;

    std::uint64_t mMinimum = 0;
    std::uint64_t mMaximum = 0;
    bool mbMinimumFound = false;
    bool mbMaximumFound = false;
};

class VRangeKeeper {
public:
    VRangeKeeper();
    VRangeKeeper(VRangeKeeper const&) = delete;
    VRangeKeeper& operator=(VRangeKeeper const&) = delete;
    virtual ~VRangeKeeper();

    // Destroys the placeholders; the excluded values stay.
    virtual void Clear();

    // Keeps a copy of the placeholder; nothing is corrected here.
    void AddRange(VRangePlaceHolder const& p_range);

    // The correction pass. True when every range could be handled: the
    // corrected limits are written back and p_excludedValues receives the
    // values that open limits left out and no other range covers. False when
    // the corrector refused a range; nothing is written back then and
    // p_excludedValues stays as it was. Raises VSkipDopImportException for
    // more than one incorrect range, for ranges sharing a start or an end,
    // and for a field limit that is no hexadecimal text.
    bool CorrectRanges(VRangeCorrectorInterface& p_corrector, std::list<ImportTamo::VValue>& p_excludedValues);

    std::list<std::unique_ptr<VRangePlaceHolder>> const& GetRanges() const { return mRanges; }
    bool IsFieldMode() const { return mbFieldMode; }

private:
    struct VClosing;

    void ConvertLimitsToFields();
    // p_fieldSize: a field stepped beyond it has left the coded range.
    void CloseOpenLowerLimits(std::list<VClosing>& p_closings, std::uint32_t p_fieldSize);
    void CloseOpenUpperLimits(std::list<VClosing>& p_closings);
    // A range that closing left empty (running backwards) or moved out of the
    // coded range is counted as incorrect, with a warning, and not written
    // back.
    void DropEmptiedRanges(VRangeCorrectorInterface& p_corrector, std::list<VClosing>& p_closings);
    void CheckDuplicateLimits() const;

    std::list<std::unique_ptr<VRangePlaceHolder>> mRanges;
    std::list<ImportTamo::VValue> mExcludedValues;
    bool mbFieldMode = false;
};

}  // namespace NODX220::SmidgetsImport
