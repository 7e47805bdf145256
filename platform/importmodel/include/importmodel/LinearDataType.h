// Linear conversions and the linear and piecewise-linear data types.
#pragma once

#include <cstdint>
#include <optional>

#include "importmodel/DataType.h"
#include "importmodel/ImportDocChild.h"
#include "importmodel/ImportModelExport.h"
#include "importmodel/Properties.h"
#include "importmodel/Range.h"
#include "importmodel/Value.h"

namespace ImportTamo {

// physical = (factor numerator / factor denominator) * coded + offset, valid
// within the conversion's range.
class IMPORTMODEL_EXPORT VLinearConversion : public VImportDocChild {
public:
    VLinearConversion(VConstructionKey, VImportDoc& p_doc);
    ~VLinearConversion() override;

    // The numerator is a double while the denominator is an integer, so a fractional factor can be
    // given either way. Example: numerator 5, denominator 10 and offset -40 turn coded 100 into
    // 0.5 * 100 - 40 = 10.
    double GetFactorNumerator() const { return mFactorNumerator; }
    void SetFactorNumerator(double p_value) { mFactorNumerator = p_value; }
    // 1 for a new conversion.
    std::uint32_t GetFactorDenominator() const { return mFactorDenominator; }
    // The formula divides by this value, so it has to be non-zero. The setter stores what it is
    // given.
    void SetFactorDenominator(std::uint32_t p_value) { mFactorDenominator = p_value; }
    double GetOffset() const { return mOffset; }
    void SetOffset(double p_value) { mOffset = p_value; }

    // There is no setter for the range: callers change its ends in place through this reference.
    VRange& GetRange() { return mRange; }
    VRange const& GetRange() const { return mRange; }

    // To be asked before GetInverseValue, which throws when no value is set. The inverse value is
    // stored on its own and does not follow from factor and offset.
    bool HasInverseValue() const { return mInverseValue.has_value(); }
    // Throws std::logic_error when there is none.
    VValue const& GetInverseValue() const;
    void SetInverseValue(VValue const& p_value) { mInverseValue = p_value; }
    void ClearInverseValue() { mInverseValue.reset(); }

private:
    // With these initial values the formula yields 0 for every coded value. Setting the numerator
    // to 1 and leaving the rest gives the identity.
    double mFactorNumerator = 0.0;
    std::uint32_t mFactorDenominator = 1;
    double mOffset = 0.0;
    VRange mRange;
    std::optional<VValue> mInverseValue;
};

class IMPORTMODEL_EXPORT VLinearConversionCollection : public VChildCollection<VLinearConversion> {
public:
    VLinearConversionCollection(VImportDoc& p_doc, VImportDocChild* p_owner);

    // The result is returned by reference for the caller to fill in: factor, offset and range.
    VLinearConversion& AddNewLinearConversion();
};

// The conversion collection is not handed out, so callers reach the single conversion only through
// LinearConversion and GetLinearConversion.
class IMPORTMODEL_EXPORT VLinearDataType : public VDataType {
public:
    VLinearDataType(VConstructionKey, VImportDoc& p_doc);
    ~VLinearDataType() override;

    VDataTypeKind GetKind() const override { return VDataTypeKind::Linear; }
    void Accept(VDataTypeVisitor& p_visitor) override;

    // A linear type codes a single atom, so it has no field lengths, size info or quantity, unlike
    // the coded properties of a procedure data type.
    VCodedAtomProperties& CodedAtomProperties() { return mCoded; }
    VCodedAtomProperties const& CodedAtomProperties() const { return mCoded; }
    VPhysicalAtomProperties& PhysicalAtomProperties() { return mPhysical; }
    VPhysicalAtomProperties const& PhysicalAtomProperties() const { return mPhysical; }
    VPhysicalDisplayProperties& PhysicalDisplayProperties() { return mDisplay; }
    VPhysicalDisplayProperties const& PhysicalDisplayProperties() const { return mDisplay; }

    // The one conversion of the data type. Should it have been destroyed, a
    // new one takes its place.
    VLinearConversion& LinearConversion();
    // Null only after the conversion was destroyed and before the next call
    // of the non-const LinearConversion.
    VLinearConversion const* GetLinearConversion() const;

private:
    VCodedAtomProperties mCoded;
    VPhysicalAtomProperties mPhysical;
    VPhysicalDisplayProperties mDisplay;
    // A collection although one conversion is meant: the conversion is a document child that can
    // be destroyed on its own, which leaves a state without any that a direct member could not
    // express.
    VLinearConversionCollection mConversion;
};

// Unlike the linear type, this one hands out its collection, and callers add the pieces
// themselves. Each piece brings its own range, factor and offset.
class IMPORTMODEL_EXPORT VPiecewiseLinearDataType : public VDataType {
public:
    VPiecewiseLinearDataType(VConstructionKey, VImportDoc& p_doc);
    ~VPiecewiseLinearDataType() override;

    VDataTypeKind GetKind() const override { return VDataTypeKind::PiecewiseLinear; }
    void Accept(VDataTypeVisitor& p_visitor) override;

    VCodedAtomProperties& CodedAtomProperties() { return mCoded; }
    VCodedAtomProperties const& CodedAtomProperties() const { return mCoded; }
    VPhysicalAtomProperties& PhysicalAtomProperties() { return mPhysical; }
    VPhysicalAtomProperties const& PhysicalAtomProperties() const { return mPhysical; }
    VPhysicalDisplayProperties& PhysicalDisplayProperties() { return mDisplay; }
    VPhysicalDisplayProperties const& PhysicalDisplayProperties() const { return mDisplay; }

    // One conversion per piece, in insertion order.
    VLinearConversionCollection& LinearConversionCollection() { return mConversions; }
    VLinearConversionCollection const& LinearConversionCollection() const { return mConversions; }

private:
    VCodedAtomProperties mCoded;
    VPhysicalAtomProperties mPhysical;
    VPhysicalDisplayProperties mDisplay;
    // The properties above exist once per data type, so all pieces share the same coding, physical
    // atom and display.
    VLinearConversionCollection mConversions;
};

}  // namespace ImportTamo
