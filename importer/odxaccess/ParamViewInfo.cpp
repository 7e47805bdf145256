/*
 * Builds the layout record of one PARAM: the constructor reads the ODX positions, measures the
 * PARAM with VParamBitConsumption and leaves absent values at kUnset. The start bit is not worked
 * out here; it arrives later through SetStartBitPosition, and its getter asserts until then.
 * Positions are range-checked before they are narrowed to 32 bits, and one that does not fit ends
 * in the skip exception.
 */
#include "odxaccess/ParamViewInfo.h"

#include <string>

#include "frame/Diagnostics.h"
#include "frame/ImportException.h"
#include "odxaccess/ParamBitConsumption.h"
#include "odxmodel/DiagLayer.h"
#include "odxmodel/OdxFactory.h"
#include "odxmodel/Param.h"
#include "odxmodel/Sdg.h"

namespace NODXACCESS {
namespace {

// Writing and recognising the marker both use this constant, and the comparison is exact, so an
// SDG with any other text does not count as a marker.
constexpr wchar_t kIntelWrapperMarker[] = L"This VALUE was created by ODX Import just to wrap an INTEL bitfield";

// An ODX position as a 32-bit field; the import skips the PARAM when the
// value cannot be held (it would wrap round to a small, wrong position).
std::uint32_t ToPositionField(std::uint64_t p_value, NODX220::VParam& p_param)
{
    // The test is >= because 4294967295 is kUnset itself and would read as a missing position.
    // 4294967294 still passes; 4294967296 would become 0 in the cast.
    if (p_value >= VParamViewInfo::kUnset) {
        SkipParamBeyondBitRange(p_param);
    }
    return static_cast<std::uint32_t>(p_value);
}

}  // namespace

void SkipParamBeyondBitRange(NODX220::VParam& p_param)
{
    throw NODX220::SmidgetsImport::VSkipDopImportException(
        L"Can't place PARAM '" + p_param.GetShortName() +
            L"': its position lies beyond bit 4294967294 of its PARAM list",
        p_param.GetId(), &p_param);
}

std::uint32_t ToStartBit(std::uint64_t p_bits, NODX220::VParam& p_param)
{
    // Passing ToPositionField is not enough once bytes become bits: BYTE-POSITION 536870911 gives
    // bit 4294967288 and fits, 536870912 gives 4294967296 and is skipped.
    if (p_bits >= VParamViewInfo::kUnset) {
        SkipParamBeyondBitRange(p_param);
    }
    return static_cast<std::uint32_t>(p_bits);
}

VParamViewInfo::VParamViewInfo(NODX220::VDiagLayer* p_pDiagLayer, NODX220::VParam* p_pParam)
    : mpDiagLayer(p_pDiagLayer), mpParam(p_pParam)
{
    LG_ASSERT(p_pDiagLayer != nullptr, 0);
    LG_ASSERT(p_pParam != nullptr, 0);
    // For a PARAM that is not positionable the cast gives null, and both positions stay unset.
    if (auto* pPositionable = dynamic_cast<NODX220::VPositionableParam*>(p_pParam)) {
        if (pPositionable->HasBytePosition()) {
            miOdxBytePos = ToPositionField(pPositionable->GetBytePosition(), *p_pParam);
        }
        if (pPositionable->HasBitPosition()) {
            miOdxBitPos = ToPositionField(pPositionable->GetBitPosition(), *p_pParam);
        }
    }
    VParamBitConsumption consumption(*p_pDiagLayer);
    consumption.Calculate(*p_pParam);
    if (consumption.HasMin()) {
        miMinBits = consumption.GetMin();
    }
    if (consumption.HasMax()) {
        miMaxBits = consumption.GetMax();
    }
    miInnerByteOffset = consumption.GetInnerByteOffset();
}

// The copy shares the PARAM and the layer with its source but has its own start bit, so moving one
// record leaves the other where it is.
VParamViewInfo::VParamViewInfo(VParamViewInfo const& p_other)
    : mpDiagLayer(p_other.mpDiagLayer),
      mpParam(p_other.mpParam),
      miStartBit(p_other.miStartBit),
      miOdxBytePos(p_other.miOdxBytePos),
      miOdxBitPos(p_other.miOdxBitPos),
      miMinBits(p_other.miMinBits),
      miMaxBits(p_other.miMaxBits),
      miInnerByteOffset(0),
      mbIntelBitfieldWrapper(p_other.mbIntelBitfieldWrapper)
{
}

VParamViewInfo::~VParamViewInfo() = default;

std::uint32_t VParamViewInfo::GetStartBitPosition() const
{
    LG_ASSERT_TEXT(HasStartBitPosition(), "HasStartBitPosition()", 40024);
    return miStartBit;
}

std::uint32_t VParamViewInfo::GetODXBytePos() const
{
    LG_ASSERT_TEXT(HasODXBytePos(), "HasODXBytePos() == true", 40025);
    return miOdxBytePos;
}

std::uint64_t VParamViewInfo::GetODXBytePosInBits() const
{
    LG_ASSERT_TEXT(HasODXBytePos(), "HasODXBytePos() == true", 40026);
    return std::uint64_t{miOdxBytePos} * 8u;
}

std::uint32_t VParamViewInfo::GetODXBitPos() const
{
    LG_ASSERT_TEXT(HasODXBitPos(), "HasODXBitPos() == true", 40027);
    return miOdxBitPos;
}

std::uint32_t VParamViewInfo::GetMinBitConsumption() const
{
    LG_ASSERT_TEXT(HasMinBitConsumption(), "HasMinBitConsumption() == true", 40028);
    return miMinBits;
}

std::uint32_t VParamViewInfo::GetMaxBitConsumption() const
{
    LG_ASSERT_TEXT(HasMaxBitConsumption(), "HasMaxBitConsumption() == true", 40029);
    return miMaxBits;
}

bool VParamViewInfo::HasFixBitConsumption() const
{
    // Presence is tested first because two unset fields are equal as well; without it they would
    // pass as a fixed length of 4294967295 bits.
    return HasMinBitConsumption() && HasMaxBitConsumption() && miMinBits == miMaxBits;
}

std::uint32_t VParamViewInfo::GetFixBitConsumption() const
{
    LG_ASSERT_TEXT(HasFixBitConsumption(), "HasFixBitConsumption() == true", 40030);
    return miMinBits;
}

bool VParamViewInfo::IsIntelBitfieldWrapper(NODX220::VParam const& p_param)
{
    if (!p_param.HasSdgCollection()) {
        return false;
    }
    for (NODX220::VSdg& sdg : *p_param.GetSdgCollection()) {
        if (sdg.HasSi() && sdg.GetSi() == kIntelWrapperMarker) {
            return true;
        }
    }
    return false;
}

// Marks only the ODX element; the flag of a record is set separately. Each call appends another
// SDG, and IsIntelBitfieldWrapper stops at the first match.
void VParamViewInfo::MarkAsIntelBitfieldWrapper(NODX220::VParam& p_param)
{
    NODX220::VSdgCollection& sdgs = p_param.SdgCollection();
    NODX220::VSdg* pSdg = NODX220::VOdxFactory::Instance().MakeSdg(&sdgs, NODX220::eTagSdg);
    pSdg->SetSi(kIntelWrapperMarker);
    sdgs.Append(pSdg);
}

}  // namespace NODXACCESS
