/*
 * Stores the host's bit-field records and answers two kinds of lookup on them. Records are found
 * by the BYTE-POSITION of their structure PARAM with a linear search, in which the first match
 * wins; replacement DOPs are found by pointer in a map. Both lookups come as a has-test and a
 * getter, and the getter asserts what the has-test reports, so callers ask first. PARAMs and DOPs
 * are held as bare pointers and must outlive the container and its copies, which share them.
 */
#include "odxsmidgets/BitfieldDataContainer.h"

#include <cstdint>
#include <set>
#include <utility>

#include "frame/Diagnostics.h"
#include "odxmodel/Param.h"

namespace NODXACCESS {

VBitfieldData::VBitfieldData() = default;

VBitfieldData::VBitfieldData(NODX220::VParam* p_pParamOfStructure, std::vector<NODX220::VParam*> p_bitfieldParams)
    : mpParamOfStructure(p_pParamOfStructure), mBitfieldParams(std::move(p_bitfieldParams))
{
}

VBitfieldData::VBitfieldData(VBitfieldData const& p_other) = default;

VBitfieldData& VBitfieldData::operator=(VBitfieldData const& p_other) = default;

VBitfieldData::~VBitfieldData() = default;

bool VBitfieldData::HasParamOfStructure() const
{
    return mpParamOfStructure != nullptr;
}

NODX220::VParam* VBitfieldData::GetParamOfStructure() const
{
    // A record without a structure PARAM is legal, so callers test for one first, as
    // FindAtBytePosition does.
    LG_ASSERT(HasParamOfStructure(), 1020154);
    return mpParamOfStructure;
}

void VBitfieldData::SetParamOfStructure(NODX220::VParam* p_pParam)
{
    mpParamOfStructure = p_pParam;
}

std::vector<NODX220::VParam*> const& VBitfieldData::GetBitfieldParams() const
{
    return mBitfieldParams;
}

void VBitfieldData::AppendBitfieldParam(NODX220::VParam* p_pParam)
{
    mBitfieldParams.push_back(p_pParam);
}

bool VBitfieldData::HasSameParams(std::vector<NODX220::VParam*> const& p_params) const
{
    // Once the sizes agree and no SHORT-NAME occurs twice, looking up the names in one direction
    // is enough. A record with A and B matches the list B, A; against B, C the lookup of A fails.
    // Two empty lists match.
    if (p_params.size() != mBitfieldParams.size()) {
        return false;
    }
    std::set<std::wstring> names;
    for (NODX220::VParam const* pParam : p_params) {
        // A null entry adds no name, though it has already counted towards the size.
        if (pParam != nullptr) {
            names.insert(pParam->GetShortName());
        }
    }
    for (NODX220::VParam const* pParam : mBitfieldParams) {
        if (pParam == nullptr || names.find(pParam->GetShortName()) == names.end()) {
            return false;
        }
    }
    return true;
}

VBitfieldDataContainer::VBitfieldDataContainer() = default;

VBitfieldDataContainer::VBitfieldDataContainer(VBitfieldDataContainer const& p_other) = default;

VBitfieldDataContainer& VBitfieldDataContainer::operator=(VBitfieldDataContainer const& p_other) = default;

VBitfieldDataContainer::~VBitfieldDataContainer() = default;

std::map<std::wstring, std::wstring> const& VBitfieldDataContainer::GetAdditionalAttributes() const
{
    return mAdditionalAttributes;
}

void VBitfieldDataContainer::SetAdditionalAttribute(std::wstring const& p_name, std::wstring const& p_value)
{
    mAdditionalAttributes[p_name] = p_value;
}

// The result points into the vector itself, so appending to the container or changing it otherwise
// may leave it dangling. The same holds for the reference that GetBitfieldDataAtBytePosition
// returns.
VBitfieldData const* VBitfieldDataContainer::FindAtBytePosition(unsigned int p_pos) const
{
    for (VBitfieldData const& record : *this) {
        if (!record.HasParamOfStructure()) {
            continue;
        }
        // A TABLE-ENTRY is the one PARAM kind without a BYTE-POSITION; a
        // positionable PARAM that lacks one places no record either.
        auto const* pPositionable = dynamic_cast<NODX220::VPositionableParam const*>(record.GetParamOfStructure());
        if (pPositionable == nullptr || !pPositionable->HasBytePosition()) {
            continue;
        }
        // p_pos is widened rather than the position narrowed: cut to 32 bits, a position of
        // 4294967296 would match 0.
        if (pPositionable->GetBytePosition() == static_cast<std::uint64_t>(p_pos)) {
            return &record;
        }
    }
    return nullptr;
}

bool VBitfieldDataContainer::HasBitfieldDataAtBytePosition(unsigned int p_pos) const
{
    return FindAtBytePosition(p_pos) != nullptr;
}

VBitfieldData const& VBitfieldDataContainer::GetBitfieldDataAtBytePosition(unsigned int p_pos) const
{
    VBitfieldData const* pRecord = FindAtBytePosition(p_pos);
    LG_ASSERT_TEXT(pRecord != nullptr, "HasBitfieldDataAtBytePosition(p_pos)", 1020155);
    return *pRecord;
}

bool VBitfieldDataContainer::HasDefaultDop(NODX220::VDopBase* p_pDop) const
{
    // Tests for the entry, not its value: a DOP registered with a null replacement counts as
    // present, and GetDefaultDop then returns null.
    return mDefaultDops.find(p_pDop) != mDefaultDops.end();
}

NODX220::VDopBase* VBitfieldDataContainer::GetDefaultDop(NODX220::VDopBase* p_pDop) const
{
    auto const found = mDefaultDops.find(p_pDop);
    LG_ASSERT_TEXT(found != mDefaultDops.end(), "HasDefaultDop(dop)", 0);
    return found->second;
}

void VBitfieldDataContainer::SetDefaultDop(NODX220::VDopBase* p_pDop, NODX220::VDopBase* p_pReplacement)
{
    // Registering the same DOP again replaces its earlier replacement.
    mDefaultDops[p_pDop] = p_pReplacement;
}

}  // namespace NODXACCESS
