// COMPU-METHOD with its two conversion directions, scales, limits, constants,
// rational coefficients, default values and PROG-CODE.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "odxmodel/Link.h"
#include "odxmodel/OdxChoice.h"
#include "odxmodel/OdxElement.h"

namespace NODX220 {

class VCompuInternalToPhys;
class VCompuPhysToInternal;
class VCompuScale;

// LOWER-LIMIT / UPPER-LIMIT: its text content and INTERVAL-TYPE.
class ODXMODEL_API VLimit : public VOdxElement {
    ODXMODEL_ELEMENT(VLimit)
    // INTERVAL-TYPE; CLOSED when absent; a value the model does not know
    // reads eIntervalTypeUnknown.
    enum VIntervalType : std::int32_t {
        OPEN = 0,
        CLOSED = 1,
        INFINITE = 2,
        eIntervalTypeUnknown = 3,
    };

    // The default tag is that of the lower limit. The same class serves as the upper limit, for
    // which the caller has to pass the other tag.
    explicit VLimit(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagLowerLimit);

    // The text content, exactly as written.
    const std::wstring& GetBaseMember() const { return mText; }
    // Nothing is parsed here. Whether the text means a number or a string depends on the data type
    // of the value being compared, which the limit does not know.
    void SetBaseMember(std::wstring p_text) { mText = std::move(p_text); }
    bool HasIntervalType() const { return mIntervalType.has_value(); }
    // Look for INFINITE before using the text, since such a limit does not bound the range and its
    // text carries no value to compare.
    VIntervalType GetIntervalType() const { return mIntervalType.value_or(CLOSED); }
    void SetIntervalType(VIntervalType p_type) { mIntervalType = p_type; }

private:
    std::wstring mText;
    // Empty means that the attribute is absent, which reads CLOSED. eIntervalTypeUnknown is a
    // stored value, so HasIntervalType() is true for it.
    std::optional<VIntervalType> mIntervalType;
};

// V | VT holder shared by COMPU-CONST, COMPU-INVERSE-VALUE and
// COMPU-DEFAULT-VALUE. V is a number; VT a text with TI.
class ODXMODEL_API VCompuValue : public VOdxElement {
    // The number and the text sit in separate members and neither setter clears the other, so a
    // holder can have both, one or none.
    ODXMODEL_ABSTRACT_ELEMENT(VCompuValue)
    VCompuValue(VOdxElement* p_pParent, VOdxTagEnum p_tag);

    bool HasV() const { return mV.has_value(); }
    // The number; 0 when absent (NaN when the text was no number).
    double GetV() const { return mV.value_or(0.0); }
    // A NaN counts as present: HasV() becomes true. Since NaN compares unequal even to itself,
    // test it with std::isnan and not with ==.
    void SetV(double p_value) { mV = p_value; }
    // Needed when a value changes from number to text, because SetVt() leaves the old number in
    // place.
    void ClearV() { mV.reset(); }
    bool HasVt() const { return mpVt != nullptr; }
    VVt* GetVt() const { return mpVt; }
    void SetVt(VVt* p_pVt) { AssignTyped(mpVt, p_pVt); }

private:
    std::optional<double> mV;
    VVt* mpVt = nullptr;
};

// Is both an element of the tree and one alternative of a scale's choice, hence the two bases.
class ODXMODEL_API VCompuConst : public VCompuValue, public ICompuConstCompuRationalCoeffsChoice {
    ODXMODEL_ELEMENT(VCompuConst)
    explicit VCompuConst(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagCompuConst);
    // Leads from the choice interface back to the element, so a caller that holds the interface
    // needs no cast.
    VOdxElement& GetChoiceElement() override { return *this; }
    bool IsCompuConst() const override { return true; }
    // Works as a pair with IsCompuConst(). The queries for the other alternative are not
    // overridden here and keep the answer of the interface.
    VCompuConst* AsCompuConst() override { return this; }
};

// Gives the internal value to use when the physical value cannot be computed back. If the internal
// values 1 to 5 all read as the same text, this says which of them that text becomes.
class ODXMODEL_API VCompuInverseValue : public VCompuValue {
    ODXMODEL_ELEMENT(VCompuInverseValue)
    explicit VCompuInverseValue(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagCompuInverseValue);
};

// The result for a value that no scale covers. Its own inverse value serves the opposite direction
// and is optional.
class ODXMODEL_API VCompuDefaultValue : public VCompuValue {
    ODXMODEL_ELEMENT(VCompuDefaultValue)
    explicit VCompuDefaultValue(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagCompuDefaultValue);
    bool HasCompuInverseValue() const { return mpInverse != nullptr; }
    VCompuInverseValue* GetCompuInverseValue() const { return mpInverse; }
    void SetCompuInverseValue(VCompuInverseValue* p_pValue) { AssignTyped(mpInverse, p_pValue); }

private:
    VCompuInverseValue* mpInverse = nullptr;
};

// COMPU-RATIONAL-COEFFS: COMPU-NUMERATOR and optional COMPU-DENOMINATOR, each
// a list of V in document order.
class ODXMODEL_API VCompuRationalCoeffs : public VOdxElement, public ICompuConstCompuRationalCoeffsChoice {
    ODXMODEL_ELEMENT(VCompuRationalCoeffs)
    explicit VCompuRationalCoeffs(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagCompuRationalCoeffs);
    VOdxElement& GetChoiceElement() override { return *this; }
    bool IsCompuRationalCoeffs() const override { return true; }
    VCompuRationalCoeffs* AsCompuRationalCoeffs() override { return this; }

    bool HasCompuNumerator() const { return mbHasNumerator; }
    // Asking for the list marks the numerator as present, even if nothing is added. On a non-const
    // object a mere read picks this overload too, so read through a const reference or ask
    // HasCompuNumerator() first.
    VDoubleCollection& CompuNumerator()
    {
        mbHasNumerator = true;
        return mNumerator;
    }
    // Does not touch the flag, and gives an empty list when there is no numerator.
    const VDoubleCollection& CompuNumerator() const { return mNumerator; }
    bool HasCompuDenominator() const { return mbHasDenominator; }
    // Marks the denominator as present on access, like the numerator. This matters more here
    // because an absent denominator means division by 1, while a present but empty one offers no
    // divisor.
    VDoubleCollection& CompuDenominator()
    {
        mbHasDenominator = true;
        return mDenominator;
    }
    const VDoubleCollection& CompuDenominator() const { return mDenominator; }

private:
    // Coefficients in rising powers of x. Numerator 10, 2 and denominator 4 stand for (10 + 2x) /
    // 4, so x = 5 gives 5.
    VDoubleCollection mNumerator;
    VDoubleCollection mDenominator;
    // Kept apart from the lists because an empty list alone could not tell an absent element from
    // one written without values.
    bool mbHasNumerator = false;
    bool mbHasDenominator = false;
};

// One section of a conversion: the limits tell which values it covers, the choice tells what they
// become, and the inverse value helps on the way back.
class ODXMODEL_API VCompuScale : public VOdxElement {
    ODXMODEL_ELEMENT(VCompuScale)
    explicit VCompuScale(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagCompuScale);

    bool HasShortLabel() const { return mpShortLabel != nullptr; }
    VText* GetShortLabel() const { return mpShortLabel; }
    void SetShortLabel(VText* p_pLabel) { AssignTyped(mpShortLabel, p_pLabel); }
    bool HasLowerLimit() const { return mpLower != nullptr; }
    // Null when the scale has no such limit, which leaves that side without a bound of its own.
    // Test it before reading the interval type.
    VLimit* GetLowerLimit() const { return mpLower; }
    void SetLowerLimit(VLimit* p_pLimit) { AssignTyped(mpLower, p_pLimit); }
    bool HasUpperLimit() const { return mpUpper != nullptr; }
    VLimit* GetUpperLimit() const { return mpUpper; }
    void SetUpperLimit(VLimit* p_pLimit) { AssignTyped(mpUpper, p_pLimit); }
    bool HasCompuInverseValue() const { return mpInverse != nullptr; }
    VCompuInverseValue* GetCompuInverseValue() const { return mpInverse; }
    void SetCompuInverseValue(VCompuInverseValue* p_pValue) { AssignTyped(mpInverse, p_pValue); }
    // COMPU-CONST or COMPU-RATIONAL-COEFFS; null when the scale has neither.
    bool HasCompuConstCompuRationalCoeffsChoice() const { return mpChoice != nullptr; }
    ICompuConstCompuRationalCoeffsChoice* GetCompuConstCompuRationalCoeffsChoice() const;
    // Writes the same slot as SetCompuRationalCoeffs, so a scale is either constant or rational
    // and the later call wins.
    void SetCompuConst(VCompuConst* p_pConst) { AssignChild(mpChoice, p_pConst); }
    void SetCompuRationalCoeffs(VCompuRationalCoeffs* p_pCoeffs) { AssignChild(mpChoice, p_pCoeffs); }
    // Shortcuts for the two alternatives; null for the other one.
    VCompuConst* GetCompuConst() const;
    VCompuRationalCoeffs* GetCompuRationalCoeffs() const;

private:
    VText* mpShortLabel = nullptr;
    VLimit* mpLower = nullptr;
    VLimit* mpUpper = nullptr;
    VCompuInverseValue* mpInverse = nullptr;
    // The two alternatives share VOdxElement as a base, so one pointer can hold either. The
    // getters work out which one it is.
    VOdxElement* mpChoice = nullptr;
};

// COMPU-SCALES.
class ODXMODEL_API VCompuScaleCollection : public VTypedCollection<VCompuScale>, public ICompuScalesProgCodeChoice {
public:
    // Written out as a class because, besides being a list of scales, it has to implement the
    // choice interface that VProgCode implements as well.
    explicit VCompuScaleCollection(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagCompuScales);
    ~VCompuScaleCollection() override;
    // Copies through the base type: code holding a VOdxElement gets a collection again, placed
    // under the parent it names.
    VOdxElement* Copy(VOdxElement* p_pNewParent) const override;
    VOdxElement& GetChoiceElement() override { return *this; }
    bool IsCompuScales() const override { return true; }
    VCompuScaleCollection* AsCompuScales() override { return this; }

protected:
    // Protected, so outside code cannot copy the list by value and has to use Copy(), where a new
    // parent must be given.
    VCompuScaleCollection(const VCompuScaleCollection&) = default;
};

// PROG-CODE of a COMPUCODE method.
class ODXMODEL_API VProgCode : public VOdxElement, public ICompuScalesProgCodeChoice {
    // Stands in the place of COMPU-SCALES when the conversion is done by external code and not by
    // a table or formula.
    ODXMODEL_ELEMENT(VProgCode)
    explicit VProgCode(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagProgCode);
    VOdxElement& GetChoiceElement() override { return *this; }
    bool IsProgCode() const override { return true; }
    VProgCode* AsProgCode() override { return this; }

    bool HasCodeFile() const { return mCodeFile.has_value(); }
    // Like the other text getters of this class, returns a reference and gives no sign of absence;
    // the matching Has method does.
    const std::wstring& GetCodeFile() const;
    void SetCodeFile(std::wstring p_text) { mCodeFile = std::move(p_text); }
    bool HasEncryption() const { return mEncryption.has_value(); }
    const std::wstring& GetEncryption() const;
    void SetEncryption(std::wstring p_text) { mEncryption = std::move(p_text); }
    bool HasSyntax() const { return mSyntax.has_value(); }
    const std::wstring& GetSyntax() const;
    void SetSyntax(std::wstring p_text) { mSyntax = std::move(p_text); }
    bool HasRevision() const { return mRevision.has_value(); }
    const std::wstring& GetRevision() const;
    void SetRevision(std::wstring p_text) { mRevision = std::move(p_text); }
    bool HasEntrypoint() const { return mEntrypoint.has_value(); }
    const std::wstring& GetEntrypoint() const;
    void SetEntrypoint(std::wstring p_text) { mEntrypoint = std::move(p_text); }
    // LIBRARY-REFS; LibraryLinkCollection() makes an empty list when there
    // is none.
    bool HasLibraryLinkCollection() const { return mpLibraries != nullptr; }
    // A call made just to look still leaves an empty LIBRARY-REFS behind, so ask
    // HasLibraryLinkCollection() first.
    VLibraryLinkCollection& LibraryLinkCollection();

private:
    std::optional<std::wstring> mCodeFile;
    std::optional<std::wstring> mEncryption;
    std::optional<std::wstring> mSyntax;
    std::optional<std::wstring> mRevision;
    std::optional<std::wstring> mEntrypoint;
    VLibraryLinkCollection* mpLibraries = nullptr;
};

// The common content of COMPU-INTERNAL-TO-PHYS and COMPU-PHYS-TO-INTERNAL.
class ODXMODEL_API VCompuConversion : public VOdxElement {
    ODXMODEL_ABSTRACT_ELEMENT(VCompuConversion)
    VCompuConversion(VOdxElement* p_pParent, VOdxTagEnum p_tag);

    // COMPU-SCALES or PROG-CODE; null when there is neither.
    ICompuScalesProgCodeChoice* GetCompuScalesProgCodeChoice() const;
    // True for either alternative. Use HasCompuScales() or HasProgCode() to learn which one is
    // there.
    bool HasCompuScalesProgCodeChoice() const { return mpChoice != nullptr; }
    // Shares mpChoice with SetProgCode, so scales and program code exclude each other.
    void SetCompuScales(VCompuScaleCollection* p_pScales) { AssignChild(mpChoice, p_pScales); }
    void SetProgCode(VProgCode* p_pProgCode) { AssignChild(mpChoice, p_pProgCode); }
    // Shortcuts for the two alternatives.
    bool HasCompuScales() const { return GetCompuScales() != nullptr; }
    // Null also when the conversion has a PROG-CODE, so a null does not mean that the conversion
    // is empty.
    VCompuScaleCollection* GetCompuScales() const;
    bool HasProgCode() const { return GetProgCode() != nullptr; }
    VProgCode* GetProgCode() const;
    bool HasCompuDefaultValue() const { return mpDefault != nullptr; }
    VCompuDefaultValue* GetCompuDefaultValue() const { return mpDefault; }
    // Independent of the choice: replacing scales by program code leaves the default value as it
    // was.
    void SetCompuDefaultValue(VCompuDefaultValue* p_pValue) { AssignTyped(mpDefault, p_pValue); }

private:
    VOdxElement* mpChoice = nullptr;
    VCompuDefaultValue* mpDefault = nullptr;
};

// Differs from VCompuPhysToInternal in type and tag alone. The separate types let the compiler
// reject a conversion handed to the setter of the wrong direction.
class ODXMODEL_API VCompuInternalToPhys : public VCompuConversion {
    ODXMODEL_ELEMENT(VCompuInternalToPhys)
    explicit VCompuInternalToPhys(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagCompuInternalToPhys);
};

class ODXMODEL_API VCompuPhysToInternal : public VCompuConversion {
    ODXMODEL_ELEMENT(VCompuPhysToInternal)
    explicit VCompuPhysToInternal(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagCompuPhysToInternal);
};

// Ties a category to up to two conversions. The category says how the scales are to be read, for
// example as texts for TEXTTABLE or as coefficients for LINEAR.
class ODXMODEL_API VCompuMethod : public VOdxElement {
    ODXMODEL_ELEMENT(VCompuMethod)
    // CATEGORY; a missing or unknown category reads eCategoryUnknown.
    enum VCompuCategory : std::int32_t {
        IDENTICAL = 0,
        LINEAR = 1,
        SCALE_LINEAR = 2,
        TEXTTABLE = 3,
        COMPUCODE = 4,
        TAB_INTP = 5,
        RAT_FUNC = 6,
        SCALE_RAT_FUNC = 7,
        eCategoryUnknown = 8,
    };

    explicit VCompuMethod(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagCompuMethod);

    VCompuCategory GetCategory() const { return mCategory; }
    // Does not check the conversions against the category, so a caller that changes the kind of
    // method has to replace them too.
    void SetCategory(VCompuCategory p_category) { mCategory = p_category; }
    bool HasCompuInternalToPhys() const { return mpToPhys != nullptr; }
    VCompuInternalToPhys* GetCompuInternalToPhys() const { return mpToPhys; }
    void SetCompuInternalToPhys(VCompuInternalToPhys* p_p) { AssignTyped(mpToPhys, p_p); }
    bool HasCompuPhysToInternal() const { return mpToInternal != nullptr; }
    // Null means that this direction is not written in the model. Nothing here derives it from the
    // other one, so inverting a formula is left to the code that converts.
    VCompuPhysToInternal* GetCompuPhysToInternal() const { return mpToInternal; }
    void SetCompuPhysToInternal(VCompuPhysToInternal* p_p) { AssignTyped(mpToInternal, p_p); }

private:
    VCompuCategory mCategory = IDENTICAL;
    VCompuInternalToPhys* mpToPhys = nullptr;
    VCompuPhysToInternal* mpToInternal = nullptr;
};

}  // namespace NODX220
