/*
 * Works out the smallest and largest bit length of a DOP by dispatching on its kind and copying
 * the answer of a calculator built for that one question. Structures add up their PARAMs, an
 * ENV-DATA-DESC and a MUX combine the lengths of several structures, and simple DOPs ask their
 * coded type. PARAMs can lead back to structures, so the calculators nest; a scope kept per thread
 * stops cycles and remembers finished answers. Minimum and maximum are known or unknown
 * independently, and a length whose flag is false is held at 0.
 */
#include "odxaccess/DopBaseBitConsumption.h"

#include <cstddef>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "odxaccess/DiagCodedTypeBitConsumption.h"
#include "odxaccess/MemoCycleScope.h"
#include "odxaccess/MuxBitConsumption.h"
#include "odxaccess/ParamBitConsumption.h"
#include "odxmodel/ComplexDop.h"
#include "odxmodel/DiagLayer.h"
#include "odxmodel/Dtc.h"

namespace NODXACCESS {
namespace {

constexpr std::uint32_t kMaxUInt32 = std::numeric_limits<std::uint32_t>::max();

// A byte offset of the model as a 32-bit offset; one beyond 32 bits stays
// the largest offset rather than wrapping round to a small one.
std::uint32_t SaturatedOffset(std::uint64_t p_bytes)
{
    return p_bytes > kMaxUInt32 ? kMaxUInt32 : static_cast<std::uint32_t>(p_bytes);
}

// The answer in the form the scope remembers. It must stay default-constructible, because the
// scope stores it through the map's operator[].
struct VMeasuredLength {
    bool mbHasMin = false;
    bool mbHasMax = false;
    std::uint32_t miMin = 0;
    std::uint32_t miMax = 0;
};

// The structures being measured: a structure met again while it is being
// measured has no length, whatever the roads that ignore an unknown part (an
// ENV-DATA-DESC takes its known ENV-DATAs only) made of it.
struct VMeasureQuestion;
using VStructureMeasureScope = VMemoCycleScope<VMeasureQuestion, VMeasuredLength>;

}  // namespace

// ---------------------------------------------------------------- VDopBaseBitConsumption

VDopBaseBitConsumption::VDopBaseBitConsumption(NODX220::VDiagLayer const& p_layer) : mpDiagLayer(&p_layer) {}

VDopBaseBitConsumption::~VDopBaseBitConsumption() = default;

// Several Visit methods write nothing or only the offset, so without this reset the lengths of the
// previous DOP would stand as the answer for the next one.
void VDopBaseBitConsumption::Reset()
{
    mbHasMin = false;
    mbHasMax = false;
    miMin = 0;
    miMax = 0;
    miInnerByteOffset = 0;
}

void VDopBaseBitConsumption::Calculate(NODX220::VDopBase& p_dop)
{
    Reset();
    p_dop.Accept(*this);
}

// The calculator is a new local object, but its cycle scope is shared by the thread, so a
// measurement nested in another one still sees the structures open further out.
void VDopBaseBitConsumption::MeasureBasicStructure(NODX220::VBasicStructure& p_structure)
{
    VBasicStructureBitConsumption consumption(*mpDiagLayer);
    consumption.Calculate(p_structure);
    mbHasMin = consumption.HasMin();
    miMin = consumption.HasMin() ? consumption.GetMin() : 0;
    mbHasMax = consumption.HasMax();
    miMax = consumption.HasMax() ? consumption.GetMax() : 0;
}

void VDopBaseBitConsumption::MeasureCodedType(NODX220::VDiagCodedType* p_pType)
{
    // A DOP without a coded type keeps the unset answer of the reset.
    if (p_pType == nullptr) {
        return;
    }
    VDiagCodedTypeBitConsumption consumption(*mpDiagLayer);
    consumption.Calculate(*p_pType);
    mbHasMin = consumption.HasMin();
    miMin = consumption.HasMin() ? consumption.GetMin() : 0;
    mbHasMax = consumption.HasMax();
    miMax = consumption.HasMax() ? consumption.GetMax() : 0;
}

void VDopBaseBitConsumption::VisitStructure(NODX220::VStructure& p_dop)
{
    MeasureBasicStructure(p_dop);
}

void VDopBaseBitConsumption::VisitEnvData(NODX220::VEnvData& p_dop)
{
    MeasureBasicStructure(p_dop);
}

void VDopBaseBitConsumption::VisitEnvDataDesc(NODX220::VEnvDataDesc& p_dop)
{
    VEnvDataDescBitConsumption consumption(*mpDiagLayer);
    consumption.Calculate(p_dop);
    mbHasMin = consumption.HasMin();
    miMin = consumption.HasMin() ? consumption.GetMin() : 0;
    mbHasMax = consumption.HasMax();
    miMax = consumption.HasMax() ? consumption.GetMax() : 0;
}

void VDopBaseBitConsumption::VisitStaticField(NODX220::VStaticField& p_dop)
{
    // Both lengths are equal because count and item size are fixed: 3 items of 4 bytes give 12
    // bytes, which is 96 bits. The structure of the items is not examined.
    std::uint64_t const items = p_dop.GetFixedNumberOfItems();
    std::uint64_t const itemSize = p_dop.GetItemByteSize();
    // The division tells beforehand whether the 64-bit product would wrap, and the zero test keeps
    // the division defined. A product that is too large leaves both lengths unset.
    if (itemSize != 0 && items > std::numeric_limits<std::uint64_t>::max() / itemSize) {
        return;
    }
    std::optional<std::uint32_t> const bits = BytesToBitLength(items * itemSize);
    if (bits) {
        mbHasMin = true;
        mbHasMax = true;
        miMin = *bits;
        miMax = *bits;
    }
}

void VDopBaseBitConsumption::VisitDynamicLengthField(NODX220::VDynamicLengthField& p_dop)
{
    // Only the offset is noted; the lengths stay unset. An offset beyond 32 bits is held at
    // 4294967295.
    miInnerByteOffset = SaturatedOffset(p_dop.GetOffset());
}

void VDopBaseBitConsumption::VisitDynamicEndmarkerField(NODX220::VDynamicEndmarkerField&) {}

void VDopBaseBitConsumption::VisitEndOfPduField(NODX220::VEndOfPduField&) {}

void VDopBaseBitConsumption::VisitMux(NODX220::VMux& p_dop)
{
    VMuxBitConsumption consumption(*mpDiagLayer);
    consumption.Calculate(p_dop);
    mbHasMin = consumption.HasMin();
    miMin = consumption.HasMin() ? consumption.GetMin() : 0;
    mbHasMax = consumption.HasMax();
    miMax = consumption.HasMax() ? consumption.GetMax() : 0;
    // The lengths above cover the cases alone. Whoever needs the extent of the whole MUX has to
    // add this offset, which is in bytes while the lengths are in bits.
    miInnerByteOffset = SaturatedOffset(p_dop.GetBytePosition());
}

void VDopBaseBitConsumption::VisitDataObjectProp(NODX220::VDataObjectProp& p_dop)
{
    MeasureCodedType(p_dop.GetDiagCodedType());
}

void VDopBaseBitConsumption::VisitDtcDop(NODX220::VDtcDop& p_dop)
{
    MeasureCodedType(p_dop.GetDiagCodedType());
}

// ---------------------------------------------------------------- VBasicStructureBitConsumption

VBasicStructureBitConsumption::VBasicStructureBitConsumption(NODX220::VDiagLayer const& p_layer)
    : mpDiagLayer(&p_layer)
{
}

VBasicStructureBitConsumption::~VBasicStructureBitConsumption() = default;

void VBasicStructureBitConsumption::Calculate(NODX220::VBasicStructure& p_structure)
{
    mbHasMin = false;
    mbHasMax = false;
    miMin = 0;
    miMax = 0;
    // A BYTE-SIZE settles the answer before the scope is opened, so such a structure ends the
    // recursion even if its PARAMs lead back to it. When no bit length can be given for it, the
    // lengths stay unset and the PARAMs are not summed instead.
    if (p_structure.HasByteSize()) {
        std::optional<std::uint32_t> const bits = BytesToBitLength(p_structure.GetByteSize());
        if (bits) {
            mbHasMin = true;
            mbHasMax = true;
            miMin = *bits;
            miMax = *bits;
        }
        return;
    }
    // The scope has to live until the end of this method: nested calculators recognise this
    // structure by the frame it holds, and its destructor removes that frame. The same structure
    // in another layer is a separate question.
    VStructureMeasureScope scope(p_structure, mpDiagLayer);
    if (scope.IsCycle()) {
        return;
    }
    // A remembered answer may itself be unset; it is taken over as it is, flags included, and the
    // PARAMs are not walked again.
    if (scope.GetRemembered()) {
        VMeasuredLength const& remembered = *scope.GetRemembered();
        mbHasMin = remembered.mbHasMin;
        mbHasMax = remembered.mbHasMax;
        miMin = remembered.miMin;
        miMax = remembered.miMax;
        return;
    }
    MeasureParams(p_structure);
    // Take a structure with an ENV-DATA-DESC over two ENV-DATAs, one of 16 bits and one that
    // contains the structure again. The inner meeting is unknown and skipped, so the sum would
    // still come out as known. Clearing it has to happen before Remember, or the wrong length
    // would be stored.
    if (scope.ContainsItself()) {
        mbHasMin = false;
        mbHasMax = false;
        miMin = 0;
        miMax = 0;
    }
    scope.Remember(VMeasuredLength{mbHasMin, mbHasMax, miMin, miMax});
}

void VBasicStructureBitConsumption::MeasureParams(NODX220::VBasicStructure& p_structure)
{
    // The sums are 64 bits wide so that adding 32-bit lengths does not wrap before the narrowing.
    // An unknown PARAM spoils only the side it lacks: 8 to 16 bits plus 8 bits to unknown gives a
    // minimum of 16 and no maximum. Without PARAMs both sums are 0 and count as known.
    std::uint64_t sumMin = 0;
    std::uint64_t sumMax = 0;
    bool allMin = true;
    bool allMax = true;
    if (NODX220::VParamCollection* pParams = p_structure.GetParamCollection()) {
        for (NODX220::VParam& param : *pParams) {
            // A fresh calculator per PARAM: one whose length stays unset must
            // not take over the values of the PARAM before it.
            VParamBitConsumption consumption(*mpDiagLayer);
            consumption.Calculate(param);
            if (consumption.HasMin()) {
                sumMin += consumption.GetMin();
            } else {
                allMin = false;
            }
            if (consumption.HasMax()) {
                sumMax += consumption.GetMax();
            } else {
                allMax = false;
            }
        }
    }
    // Whole bytes: a structure ends on a byte boundary.
    if (allMin) {
        // Adding 7 before dividing rounds up: 13 bits give 20 / 8 = 2 bytes, so 16 bits, while 16
        // stays 16. A sum that cannot be narrowed leaves this side unset.
        std::optional<std::uint32_t> const bits = NarrowBitLength((sumMin + 7) / 8 * 8);
        mbHasMin = bits.has_value();
        miMin = bits.value_or(0);
    }
    if (allMax) {
        std::optional<std::uint32_t> const bits = NarrowBitLength((sumMax + 7) / 8 * 8);
        mbHasMax = bits.has_value();
        miMax = bits.value_or(0);
    }
}

// ---------------------------------------------------------------- VEnvDataDescBitConsumption

VEnvDataDescBitConsumption::VEnvDataDescBitConsumption(NODX220::VDiagLayer const& p_layer) : mpDiagLayer(&p_layer)
{
}

VEnvDataDescBitConsumption::~VEnvDataDescBitConsumption() = default;

void VEnvDataDescBitConsumption::Calculate(NODX220::VEnvDataDesc& p_envDataDesc)
{
    mbHasMin = false;
    mbHasMax = false;
    miMin = 0;
    miMax = 0;
    if (!p_envDataDesc.HasEnvDataLinkCollection()) {
        return;
    }
    // Links that do not resolve and unknown lengths are passed over without spoiling the known
    // ones: 32 bits, unknown and 16 bits give 16 to 32.
    for (NODX220::VEnvDataLink& link : p_envDataDesc.EnvDataLinkCollection()) {
        NODX220::VEnvData* pEnvData = link.GetEnvData(mpDiagLayer);
        if (pEnvData == nullptr) {
            continue;
        }
        VBasicStructureBitConsumption consumption(*mpDiagLayer);
        consumption.Calculate(*pEnvData);
        // The test of mbHasMin lets the first known minimum in; nothing could be smaller than the
        // initial 0.
        if (consumption.HasMin() && (!mbHasMin || consumption.GetMin() < miMin)) {
            mbHasMin = true;
            miMin = consumption.GetMin();
        }
        // An ENV-DATA of no bits gives no maximum.
        if (consumption.HasMax() && consumption.GetMax() > miMax) {
            mbHasMax = true;
            miMax = consumption.GetMax();
        }
    }
}

}  // namespace NODXACCESS
