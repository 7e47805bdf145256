/*
 * Carries out the steps that the computation-method creators share: checking and writing the
 * types, reaching the scales, and turning a scale's limits into invalid ranges. Create stores the
 * data type that the type settings and the invalid ranges are later written to, so it has to run
 * before them, and the invalids keeper must be set before ranges are added. Missing or unsupported
 * input raises VSkipDopImportException, while a data type or keeper that was not set trips an
 * assertion. The data type and keepers are borrowed pointers, which the final reset clears without
 * destroying anything.
 */
#include "dopconversion/CompuMethodCreator.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "dopconversion/DataTypeMinMaxValueDetector.h"
#include "dopconversion/DiagCodedAndPhysicalTypeSetting.h"
#include "dopconversion/DiagCodedAndPhysicalTypeSettingVisitor.h"
#include "dopconversion/DiagCodedTypeCollectVisitor.h"
#include "dopconversion/RangeKeeper.h"
#include "dopconversion/RangePlaceHolder.h"
#include "frame/Diagnostics.h"
#include "frame/ImportException.h"
#include "importmodel/DataType.h"
#include "importmodel/InvalidRange.h"
#include "importmodel/Value.h"
#include "odxmodel/CompuMethod.h"
#include "odxmodel/DopBase.h"

namespace NODX220::SmidgetsImport {

namespace {

using ImportTamo::VPhysicalDisplayProperties;
using ImportTamo::VProperties;

// Reads the precision from p_setting, so that must be filled in beforehand. A given radix wins
// over it: DEC with a precision of 2 is still shown as plain decimal, while the same precision
// without a radix selects the precision format.
VPhysicalDisplayProperties::VDisplayFormat DisplayFormatOf(NODX220::VPhysicalType const& p_physicalType,
                                                           VDiagCodedAndPhysicalTypeSetting const& p_setting)
{
    switch (p_physicalType.GetDisplayRadix()) {
    case NODX220::VPhysicalType::HEX:
        return VPhysicalDisplayProperties::DisplayFormatHex;
    case NODX220::VPhysicalType::DEC:
        return VPhysicalDisplayProperties::DisplayFormatDec;
    case NODX220::VPhysicalType::BIN:
        return VPhysicalDisplayProperties::DisplayFormatBin;
    case NODX220::VPhysicalType::OCT:
        return VPhysicalDisplayProperties::DisplayFormatOct;
    default:
        // No DISPLAY-RADIX: a number with decimals is shown with them.
        return p_setting.mbHasPrecision && p_setting.mPrecision > 0 ? VPhysicalDisplayProperties::DisplayFormatPrecision
                                                                    : VPhysicalDisplayProperties::DisplayFormatDec;
    }
}

// A type not listed here counts as unsigned. That includes A_UNICODE2STRING, whose text nature is
// expressed through the display format instead.
VProperties::VEncoding PhysicalEncodingOf(NODX220::VPhysicalType::VPhysicalDataType p_type)
{
    switch (p_type) {
    case NODX220::VPhysicalType::A_INT32:
        return VProperties::EncodingTwosComplement;
    case NODX220::VPhysicalType::A_FLOAT32:
        return VProperties::EncodingFloat32;
    case NODX220::VPhysicalType::A_FLOAT64:
        return VProperties::EncodingFloat64;
    default:
        return VProperties::EncodingUnsigned;
    }
}

}  // namespace

VCompuMethodCreator::VCompuMethodCreator() = default;

VCompuMethodCreator::~VCompuMethodCreator() = default;

ImportTamo::VDataType* VCompuMethodCreator::Create(ImportTamo::VImportDoc& p_doc, NODX220::VCompuMethod& p_compuMethod)
{
    // Assigned once MakeDataType has returned; if that throws, mpDataType keeps its former value.
    mpDataType = MakeDataType(p_doc, p_compuMethod);
    return mpDataType;
}

void VCompuMethodCreator::Fill(NODX220::VCompuMethod&) {}

void VCompuMethodCreator::SetInternalConstr(NODX220::VInternalConstr* p_pInternalConstr)
{
    mpInternalConstr = p_pInternalConstr;
}

NODX220::VInternalConstr* VCompuMethodCreator::GetInternalConstr() const
{
    return mpInternalConstr;
}

void VCompuMethodCreator::ApplyInternalConstr(NODX220::VCompuMethod&, NODX220::VInternalConstr*) {}

void VCompuMethodCreator::SetCodedAndPhysicalTypes(NODX220::VDataObjectProp& p_dop)
{
    // Both are required by ODX, yet files without them exist.
    NODX220::VDiagCodedType* pCodedType = p_dop.GetDiagCodedType();
    if (pCodedType == nullptr) {
        throw VSkipDopImportException(L"DIAG-CODED-TYPE is missing");
    }
    NODX220::VPhysicalType* pPhysicalType = p_dop.GetPhysicalType();
    if (pPhysicalType == nullptr) {
        throw VSkipDopImportException(L"PHYSICAL-TYPE is missing");
    }
    // Runs before any setting is gathered, so an unsupported pair is refused before the data type
    // is touched.
    CheckTypeCombination(*pCodedType, *pPhysicalType);

    VDiagCodedAndPhysicalTypeSetting setting;
    if (pPhysicalType->HasPrecision()) {
        setting.mPrecision = static_cast<std::uint32_t>(pPhysicalType->GetPrecision());
        setting.mbHasPrecision = true;
    }
    // Must follow the precision block above, because the default case of DisplayFormatOf looks at
    // mbHasPrecision and mPrecision.
    setting.mDisplayFormat = DisplayFormatOf(*pPhysicalType, setting);
    // Text overrides whatever the radix or precision selected.
    if (pPhysicalType->GetBaseDataType() == NODX220::VPhysicalType::A_UNICODE2STRING) {
        setting.mDisplayFormat = VPhysicalDisplayProperties::DisplayFormatText;
    }
    setting.mPhysicalEncoding = PhysicalEncodingOf(pPhysicalType->GetBaseDataType());

    VDiagCodedTypeCollectVisitor::Collect(p_dop, setting, p_dop.GetId());

    LG_ASSERT_TEXT(mpDataType != nullptr, "mpDataType != 0", 0);
    // Nothing is written until all settings are gathered, so a skip raised while collecting does
    // not leave the data type with only some of them.
    VDiagCodedAndPhysicalTypeSettingVisitor writer(setting);
    mpDataType->Accept(writer);
}

// The decision lies with the derived creator's IsSupported; this method turns a refusal into the
// skip and its message.
void VCompuMethodCreator::CheckTypeCombination(NODX220::VDiagCodedType const& p_codedType,
                                               NODX220::VPhysicalType const& p_physicalType)
{
    NODX220::VDiagCodedType::VCodedDataType const coded = p_codedType.GetBaseDataType();
    NODX220::VPhysicalType::VPhysicalDataType const physical = p_physicalType.GetBaseDataType();
    if (IsSupported(coded, physical)) {
        return;
    }
    throw VSkipDopImportException(std::wstring(L"Combination of INTERNAL-/PHYSICAL Type is not supported. ") + L" (" +
                                  CodedDataTypeToString(coded) + L"/" + PhysicalDataTypeToString(physical) + L")");
}

// Callers have to test for null, which stands for an absent COMPU-INTERNAL-TO-PHYS. An element
// that is present but holds no scales ends in an exception instead, so that case needs no test.
NODX220::VCompuScaleCollection* VCompuMethodCreator::GetCompuScales(NODX220::VCompuMethod& p_compuMethod) const
{
    if (!p_compuMethod.HasCompuInternalToPhys()) {
        return nullptr;
    }
    NODX220::ICompuScalesProgCodeChoice* pScalesChoice =
        p_compuMethod.GetCompuInternalToPhys()->GetCompuScalesProgCodeChoice();
    if (pScalesChoice == nullptr) {
        // An empty COMPU-INTERNAL-TO-PHYS: schema-invalid, but found in files.
        throw VSkipDopImportException(L"No <COMPU-SCALES> or <PROG-CODE> found in <COMPU-INTERNAL-TO-PHYS>.");
    }
    if (!pScalesChoice->IsCompuScales()) {
        throw VSkipDopImportException(L"No <COMPU-SCALES> found.");
    }
    return pScalesChoice->AsCompuScales();
}

// The values outside the scale become at most two ranges, one on each side. With a coded type of 0
// to 255 and closed limits 10 and 200, the first range ends open at 10 and the second starts open
// at 200, so 0 to 9 and 201 to 255 are invalid. Closed limits of 0 and 255 add no range, as
// nothing lies outside them.
void VCompuMethodCreator::AddInvalidRangesFromScale(NODX220::VCompuScale const& p_scale)
{
    VRangeKeeper& keeper = GetInvalidsRangeKeeper();
    LG_ASSERT_TEXT(mpDataType != nullptr, "mpDataType != 0", 0);

    // The bounds are read from the data type itself, so its coded settings must have been written
    // by SetCodedAndPhysicalTypes before this.
    VDataTypeMinMaxValueDetector detector;
    mpDataType->Accept(detector);
    double const minimum = detector.GetMin();
    double const maximum = detector.GetMax();

    bool hasLower = false;
    bool lowerClosed = false;
    double lower = 0.0;
    if (NODX220::VLimit const* pLimit = p_scale.GetLowerLimit();
        pLimit != nullptr && pLimit->GetIntervalType() != NODX220::VLimit::INFINITE) {
        double const value = LimitValue(*pLimit);
        // Strictly greater, because a closed limit at the minimum has no coded value below it. A
        // missing or INFINITE limit leaves hasLower false in the same way.
        if (value > minimum) {
            hasLower = true;
            lower = value;
            lowerClosed = pLimit->GetIntervalType() != NODX220::VLimit::OPEN;
        }
    }
    bool hasUpper = false;
    bool upperClosed = false;
    double upper = 0.0;
    if (NODX220::VLimit const* pLimit = p_scale.GetUpperLimit();
        pLimit != nullptr && pLimit->GetIntervalType() != NODX220::VLimit::INFINITE) {
        double const value = LimitValue(*pLimit);
        if (value < maximum) {
            hasUpper = true;
            upper = value;
            upperClosed = pLimit->GetIntervalType() != NODX220::VLimit::OPEN;
        }
    }

    // The values below a closed lower limit end one step below it, so the
    // invalid range ends open there; the keeper fills the missing start with
    // the coded minimum. The limit itself is valid, never an excluded value.
    if (hasLower) {
        ImportTamo::VInvalidRange& range = mpDataType->InvalidRangeCollection().AddNewInvalidRange();
        // The two flags mark an open start and an open end. An OPEN lower limit is itself outside
        // the scale, so the range then ends closed and includes it.
        VRangePlaceHolder placeHolder(&range, nullptr, false, lowerClosed);
        placeHolder.SetEndValue(ImportTamo::VValue(lower));
        placeHolder.mbSkipExclusion = true;
        keeper.AddRange(placeHolder);
    }
    // The mirror case: the limit is now the start of the range, open when the upper limit is
    // closed, and no end value is set.
    if (hasUpper) {
        ImportTamo::VInvalidRange& range = mpDataType->InvalidRangeCollection().AddNewInvalidRange();
        VRangePlaceHolder placeHolder(&range, nullptr, upperClosed, false);
        placeHolder.SetStartValue(ImportTamo::VValue(upper));
        placeHolder.mbSkipExclusion = true;
        keeper.AddRange(placeHolder);
    }
}

VRangeKeeper& VCompuMethodCreator::GetCompuScalesRangeKeeper() const
{
    LG_ASSERT_TEXT(mpCompuScalesRangeKeeper != nullptr, "mpCompuScalesRangeKeeper != 0", 60019);
    return *mpCompuScalesRangeKeeper;
}

VRangeKeeper& VCompuMethodCreator::GetInvalidsRangeKeeper() const
{
    LG_ASSERT_TEXT(mpInvalidsRangeKeeper != nullptr, "mpInvalidsRangeKeeper != 0", 60020);
    return *mpInvalidsRangeKeeper;
}

// The data type stays in its document and the keepers stay with the caller. Afterwards the two
// keeper getters assert until new keepers are handed over.
void VCompuMethodCreator::ResetConversionState()
{
    mpDataType = nullptr;
    mpCompuScalesRangeKeeper = nullptr;
    mpInvalidsRangeKeeper = nullptr;
    mpInternalConstr = nullptr;
}

double LimitValue(NODX220::VLimit const& p_limit)
{
    return LeadingDecimalValue(p_limit.GetBaseMember());
}

std::wstring NumberText(double p_value)
{
    // The shortest form of a double takes at most 24 characters, as in "-2.2250738585072014e-308",
    // so the conversion cannot run out of room and its error code needs no test.
    std::array<char, 64> buffer{};
    std::to_chars_result const result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), p_value);
    // std::to_chars writes no terminating NUL, so the end comes from result.ptr. The characters
    // are plain ASCII, which lets each one be widened on its own.
    return std::wstring(buffer.data(), result.ptr);
}

}  // namespace NODX220::SmidgetsImport
