/*
 * Decides whether a PARAM repeats one seen earlier by turning it into a text key and trying to
 * insert that key into a map. The generator visits the PARAM and builds the key; the uniqueness
 * object owns the map and asks the generator once per question. An empty key means the PARAM
 * cannot be compared.
 */
#include "frame/DataObjectUniquness.h"

#include <charconv>
#include <cstdint>

#include "odxmodel/DiagLayer.h"
#include "odxmodel/DopBase.h"
#include "odxmodel/Param.h"

namespace NODX220::SmidgetsImport {
namespace {

// Equal for the same referenced object and different for different ones;
// never shown to anybody.
std::wstring IdentityText(void const* p_pObject)
{
    // Two hex digits per byte suffice for any address; to_chars writes no terminator, so the
    // string is built from the range up to result.ptr.
    char digits[2 * sizeof(std::uintptr_t) + 1];
    auto const result =
        std::to_chars(digits, digits + sizeof(digits), reinterpret_cast<std::uintptr_t>(p_pObject), 16);
    return L"0x" + std::wstring(digits, result.ptr);
}

std::wstring DecimalText(std::uint64_t p_value)
{
    // The largest 64-bit value has 20 digits, so the conversion always fits.
    char digits[24];
    auto const result = std::to_chars(digits, digits + sizeof(digits), p_value);
    return std::wstring(digits, result.ptr);
}

}  // namespace

VDataObjectUniquness::VDataObjectUniquness() = default;

VDataObjectUniquness::~VDataObjectUniquness() = default;

bool VDataObjectUniquness::IsAlreadyKnown(NODX220::VParam& p_param, NODX220::VDiagLayer& p_layer)
{
    if (!mbEnabled) {
        return false;
    }
    mpDiagLayer = &p_layer;
    VUniqunessKeyGenerator generator(p_layer);
    p_param.Accept(generator);
    std::wstring const& key = generator.GetKey();
    // Without this check all PARAMs lacking a key would share the empty one, and from the second
    // on they would count as known.
    if (key.empty()) {
        return false;
    }
    // emplace leaves an existing entry alone, so the map keeps the first PARAM; its flag is false
    // exactly when the key was there.
    return !mKnownKeys.emplace(key, &p_param).second;
}

VUniqunessKeyGenerator::VUniqunessKeyGenerator(NODX220::VDiagLayer& p_layer) : mpDiagLayer(&p_layer) {}

VUniqunessKeyGenerator::~VUniqunessKeyGenerator() = default;

void VUniqunessKeyGenerator::VisitCodedConst(NODX220::VCodedConst& p_param)
{
    std::wstring const* pCodedValue = p_param.GetCodedValue();
    // SHORT-NAME "SID" with coded value "34" gives "SID_34"; with no coded value it gives "SID_".
    mKey = p_param.GetShortName() + L"_" + (pCodedValue != nullptr ? *pCodedValue : std::wstring());
}

// The whole BIT-LENGTH: sizes that differ by a multiple of 2^32 are
// different shapes.
void VUniqunessKeyGenerator::VisitReserved(NODX220::VReserved& p_param)
{
    mKey = p_param.GetShortName() + L"_" + DecimalText(p_param.GetBitLength());
}

void VUniqunessKeyGenerator::VisitSystem(NODX220::VSystem& p_param)
{
    // The link is resolved in the current layer, so equal links that lead to different DOPs in two
    // layers give different keys.
    NODX220::VDataObjectProp* pDop =
        p_param.HasDataObjectPropLink() ? p_param.GetDataObjectPropLink()->GetDataObjectProp(mpDiagLayer) : nullptr;
    mKey = pDop != nullptr ? p_param.GetShortName() + L"_" + IdentityText(pDop) : std::wstring();
}

void VUniqunessKeyGenerator::VisitValue(NODX220::VValue& p_param)
{
    NODX220::VDopBase* pDop = p_param.HasDopBaseLink() ? p_param.GetDopBaseLink()->GetDopBase(mpDiagLayer) : nullptr;
    mKey = pDop != nullptr ? p_param.GetShortName() + L"_" + IdentityText(pDop) : std::wstring();
}

void VUniqunessKeyGenerator::VisitDefault(NODX220::VParam&)
{
    mKey.clear();
}

}  // namespace NODX220::SmidgetsImport
