// UNIT-SPEC with its UNITs, UNIT-GROUPs and PHYSICAL-DIMENSIONs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "odxmodel/Link.h"
#include "odxmodel/OdxElement.h"

namespace NODX220 {

// Holds units, the physical dimensions they refer to and groups of units, gathered under a
// VUnitSpec with three optional lists. A VUnit reaches its VPhysicalDimension through a link
// element, and a VUnitGroup names its units through a list of links, so the units themselves stay
// in the list of the VUnitSpec. Child pointers start as null, and the Has methods test them
// without creating anything. Plain values such as the exponents, the factor and the offset are
// stored in the objects directly.
class ODXMODEL_API VPhysicalDimension : public VReferencable {
    ODXMODEL_ELEMENT(VPhysicalDimension)
    explicit VPhysicalDimension(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagPhysicalDimension);

    // The seven exponents; 0 when absent.
    std::int32_t GetLengthExp() const { return mExp[0]; }
    std::int32_t GetMassExp() const { return mExp[1]; }
    std::int32_t GetTimeExp() const { return mExp[2]; }
    std::int32_t GetCurrentExp() const { return mExp[3]; }
    std::int32_t GetTemperatureExp() const { return mExp[4]; }
    std::int32_t GetMolarAmountExp() const { return mExp[5]; }
    std::int32_t GetLuminousIntensityExp() const { return mExp[6]; }
    void SetLengthExp(std::int32_t p_value) { mExp[0] = p_value; }
    void SetMassExp(std::int32_t p_value) { mExp[1] = p_value; }
    void SetTimeExp(std::int32_t p_value) { mExp[2] = p_value; }
    void SetCurrentExp(std::int32_t p_value) { mExp[3] = p_value; }
    void SetTemperatureExp(std::int32_t p_value) { mExp[4] = p_value; }
    void SetMolarAmountExp(std::int32_t p_value) { mExp[5] = p_value; }
    void SetLuminousIntensityExp(std::int32_t p_value) { mExp[6] = p_value; }

private:
    // The index order is length, mass, time, current, temperature, molar amount, luminous
    // intensity, and the accessors above rely on it. A speed in m/s is {1, 0, -1, 0, 0, 0, 0}. An
    // exponent set to 0 cannot be told from one that was never set.
    std::int32_t mExp[7] = {0, 0, 0, 0, 0, 0, 0};
};

class ODXMODEL_API VUnit : public VReferencable {
    ODXMODEL_ELEMENT(VUnit)
    explicit VUnit(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagUnit);

    const std::wstring& GetDisplayName() const { return mDisplayName; }
    void SetDisplayName(std::wstring p_name) { mDisplayName = std::move(p_name); }
    bool HasFactorSiToUnit() const { return mFactor.has_value(); }
    // Gives 0.0 when no factor is set, so ask HasFactorSiToUnit before multiplying: a value of 5
    // scaled by the missing factor would become 0.
    double GetFactorSiToUnit() const { return mFactor.value_or(0.0); }
    void SetFactorSiToUnit(double p_value) { mFactor = p_value; }
    bool HasOffsetSiToUnit() const { return mOffset.has_value(); }
    // Here 0.0 stands for a missing offset as well as a written zero; HasOffsetSiToUnit tells them
    // apart.
    double GetOffsetSiToUnit() const { return mOffset.value_or(0.0); }
    void SetOffsetSiToUnit(double p_value) { mOffset = p_value; }
    bool HasPhysicalDimensionRef() const { return mpDimension != nullptr; }
    VPhysicalDimensionLink* GetPhysicalDimensionRef() const { return mpDimension; }
    void SetPhysicalDimensionRef(VPhysicalDimensionLink* p_pLink) { AssignTyped(mpDimension, p_pLink); }

private:
    std::wstring mDisplayName;
    std::optional<double> mFactor;
    std::optional<double> mOffset;
    VPhysicalDimensionLink* mpDimension = nullptr;
};

class ODXMODEL_API VUnitGroup : public VOdxElement {
    ODXMODEL_ELEMENT(VUnitGroup)
    explicit VUnitGroup(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagUnitGroup);

    // CATEGORY text (COUNTRY or EQUIV-UNITS).
    const std::wstring& GetCategory() const { return mCategory; }
    void SetCategory(std::wstring p_category) { mCategory = std::move(p_category); }
    bool HasUnitLinkCollection() const { return mpUnits != nullptr; }
    // Makes the list when there is none, so after this call HasUnitLinkCollection is true even if
    // no link was added.
    VUnitLinkCollection& UnitLinkCollection();

private:
    std::wstring mCategory;
    VUnitLinkCollection* mpUnits = nullptr;
};

ODXMODEL_COLLECTION(VUnitCollection, VUnit, eTagUnits)
ODXMODEL_COLLECTION(VUnitGroupCollection, VUnitGroup, eTagUnitGroups)
ODXMODEL_COLLECTION(VPhysicalDimensionCollection, VPhysicalDimension, eTagPhysicalDimensions)

class ODXMODEL_API VUnitSpec : public VOdxElement {
    ODXMODEL_ELEMENT(VUnitSpec)
    explicit VUnitSpec(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagUnitSpec);

    // The lists make an empty list on first use when there is none.
    bool HasUnitGroupCollection() const { return mpGroups != nullptr; }
    VUnitGroupCollection& UnitGroupCollection();
    bool HasUnitCollection() const { return mpUnits != nullptr; }
    VUnitCollection& UnitCollection();
    bool HasPhysicalDimensionCollection() const { return mpDimensions != nullptr; }
    VPhysicalDimensionCollection& PhysicalDimensionCollection();

private:
    VUnitGroupCollection* mpGroups = nullptr;
    VUnitCollection* mpUnits = nullptr;
    VPhysicalDimensionCollection* mpDimensions = nullptr;
};

}  // namespace NODX220
