/*
 * Recognises MUXes whose CASEs start on the bytes of their own switch key and builds a simpler DOP
 * to stand for them: a value DOP with excluded ranges, a STRUCTURE with two VALUEs, or a plain
 * number as long as the key. VVWRangeExcludingMuxChecker::Check sends the DOP to one checker after
 * another and keeps the one that matches. In a checker, VisitMux tests the switch key and hands
 * the CASEs to the virtual CheckCases, which stores its findings in members. CreateDop reads these
 * members, so it needs a successful Check first. The findings are pointers into the ODX model,
 * which has to outlive the checker.
 */
#include "odxaccess/VWRangeExcludingMuxChecker.h"

#include <algorithm>
#include <array>

#include "frame/Diagnostics.h"
#include "frame/SelfRefMuxRecord.h"
#include "frame/TextUtilities.h"
#include "odxaccess/DopBaseBitConsumption.h"
#include "odxaccess/MuxManager.h"
#include "odxaccess/OpResolveDopBase.h"
#include "odxaccess/OpResolveParam.h"
#include "odxaccess/ParamBitConsumption.h"
#include "odxaccess/ParamDefaultVisitor.h"
#include "odxmodel/ComplexDop.h"
#include "odxmodel/DiagLayer.h"
#include "odxmodel/OdxFactory.h"
#include "odxmodel/Param.h"

namespace NODXIMPORTTOOLS {
namespace {

using NODX220::VOdxFactory;

// The key lengths of the convention; 11 bits occur in real files.
constexpr std::array<std::uint32_t, 5> kKeyBitLengths{8, 11, 16, 24, 32};

// The SHORT-NAMEs that mark the value CASE of a multiple MUX.
constexpr std::array<wchar_t const*, 5> kValueCaseNames{L"Case_Formu", L"Case_CaseFormu", L"Case_Defau",
                                                        L"Case_VehicSpeedSenso", L"Case_Volta"};

// The generated IDENTICAL DOP is an A_UINT32: longer keys do not fit it.
constexpr std::uint32_t kMaxSelfReferencingKeyBits = 32;

double LimitValue(NODX220::VLimit const& p_limit)
{
    return NODX220::SmidgetsImport::WideTextToDouble(p_limit.GetBaseMember());
}

// The sort key of a range: the DOP's SHORT-NAME and the text of the lower limit. The limit is
// compared as text, not as a number, so for one DOP "10" sorts before "9".
std::wstring RangeKey(VExcludedRange const& p_range)
{
    return p_range.mpDop->GetShortName() + L"_" + p_range.mpCaseLowerLimit->GetBaseMember();
}

// The DATA-OBJECT-PROP a VALUE or PHYS-CONST refers to.
class VDopBaseGetter : public NODXACCESS::VParamDefaultVisitor {
public:
    explicit VDopBaseGetter(NODX220::VDiagLayer const& p_layer) : mpDiagLayer(&p_layer) {}
    ~VDopBaseGetter() override = default;

    // Null until a visited PARAM has yielded a DATA-OBJECT-PROP. Nothing resets it between visits,
    // so the callers build a new getter for each PARAM.
    NODX220::VDataObjectProp* GetDop() const { return mpDop; }

    void VisitPhysConst(NODX220::VPhysConst& p_param) override
    {
        if (p_param.HasDataObjectPropLink()) {
            mpDop = p_param.GetDataObjectPropLink()->GetDataObjectProp(mpDiagLayer);
        }
    }
    void VisitValue(NODX220::VValue& p_param) override
    {
        if (p_param.HasDopBaseLink()) {
            // A VALUE may refer to other kinds of DOP as well, a STRUCTURE for instance, so the
            // target is narrowed to a DATA-OBJECT-PROP before it counts.
            if (NODX220::VDopBase* pDop = p_param.GetDopBaseLink()->GetDopBase(mpDiagLayer)) {
                mpDop = NODXACCESS::VOpResolveDopBase::AsDataObjectProp(*pDop);
            }
        }
    }
    // Other PARAM kinds leave the result null, which the callers take as "this CASE does not fit".
    void VisitDefault(NODX220::VParam&) override {}

private:
    NODX220::VDiagLayer const* mpDiagLayer;  // not owned
    NODX220::VDataObjectProp* mpDop = nullptr;
};

// A length counts as fixed when minimum and maximum are both known and equal: 8 and 8 give 8,
// while 8 and 16, or an unknown maximum, give no value.
std::optional<std::uint32_t> GetFixedBitLengthOfDop(NODX220::VDopBase& p_dop, NODX220::VDiagLayer const& p_layer)
{
    NODXACCESS::VDopBaseBitConsumption consumption(p_layer);
    consumption.Calculate(p_dop);
    if (consumption.HasMin() && consumption.HasMax() && consumption.GetMin() == consumption.GetMax()) {
        return consumption.GetMax();
    }
    return std::nullopt;
}

// The sum of the PARAMs' lengths when each is fixed; sums beyond 32 bits
// have no length.
std::optional<std::uint32_t> GetFixedBitLengthOfStructure(NODX220::VStructure& p_structure,
                                                          NODX220::VDiagLayer const& p_layer)
{
    // 64-bit sums keep a long list of PARAMs from wrapping round before the range test behind the
    // loop. A STRUCTURE without PARAMs ends with both sums at 0 and so has the fixed length 0, not
    // "no length".
    std::uint64_t minSum = 0;
    std::uint64_t maxSum = 0;
    if (NODX220::VParamCollection* pParams = p_structure.GetParamCollection()) {
        for (NODX220::VParam& param : *pParams) {
            NODXACCESS::VParamBitConsumption consumption(p_layer);
            consumption.Calculate(param);
            if (!consumption.HasMin() || !consumption.HasMax()) {
                return std::nullopt;
            }
            minSum += consumption.GetMin();
            maxSum += consumption.GetMax();
        }
    }
    // As no minimum exceeds its maximum, equal sums mean that each PARAM is fixed. PARAMs of 8..8
    // and 0..8 bits sum up to 8 and 16 and give no length.
    if (minSum != maxSum || maxSum > 0xFFFFFFFFu) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(maxSum);
}

// Accepts a null link, so that callers can pass an optional STRUCTURE link straight on and test
// one result for both "no link" and "not resolved".
NODX220::VStructure* ResolveStructure(NODX220::VStructureLink const* p_pLink, NODX220::VDiagLayer const& p_layer)
{
    return p_pLink != nullptr ? p_pLink->GetStructure(p_layer) : nullptr;
}

// The only PARAM of the STRUCTURE, or null.
NODX220::VParam* SingleParamOf(NODX220::VStructure const& p_structure)
{
    NODX220::VParamCollection const* pParams = p_structure.GetParamCollection();
    if (pParams == nullptr || pParams->Count() != 1) {
        return nullptr;
    }
    return pParams->Get(0);
}

bool IsValueCaseName(std::wstring const& p_name)
{
    // Compares whole names, upper and lower case included: "Case_Volta" matches, "Case_Volta2"
    // does not.
    return std::any_of(kValueCaseNames.begin(), kValueCaseNames.end(),
                       [&p_name](wchar_t const* p_valueName) { return p_name == p_valueName; });
}

// The DOP of a VALUE whatever its COMPU-METHOD, or null.
NODX220::VDataObjectProp* DopOfValue(NODX220::VParam& p_param, NODX220::VDiagLayer const& p_layer)
{
    // Takes VALUEs only. A PHYS-CONST gives null here, although VDopBaseGetter itself could answer
    // for it.
    NODX220::VValue* pValue = NODXACCESS::VOpResolveParam::AsValue(p_param);
    if (pValue == nullptr) {
        return nullptr;
    }
    VDopBaseGetter getter(p_layer);
    pValue->Accept(getter);
    return getter.GetDop();
}

// Starts from a copy of the scale's limit and replaces its tag and number, so that the new limit
// is a separate element under p_parent and the TEXTTABLE's own limit stays as it is.
NODX220::VLimit* CopyLimit(NODX220::VLimit const& p_limit, NODX220::VOdxElement& p_parent, NODX220::VOdxTagEnum p_tag,
                           double p_value)
{
    auto* pCopy = VOdxFactory::Instance().Copy(p_limit, &p_parent);
    pCopy->SetOdxTag(p_tag);
    pCopy->SetBaseMember(NODX220::SmidgetsImport::FormatFixed(p_value, 6));
    return pCopy;
}

}  // namespace

// Two ranges are equivalent when DOP SHORT-NAME and lower-limit text agree; the upper limit plays
// no part. Both pointers must be set, because RangeKey dereferences them.
bool VExcludedRangeLess::operator()(VExcludedRange const& p_left, VExcludedRange const& p_right) const
{
    LG_ASSERT_TEXT(p_left.mpDop != nullptr, "d1.mpDop", 57000);
    LG_ASSERT_TEXT(p_right.mpDop != nullptr, "d2.mpDop", 57000);
    LG_ASSERT_TEXT(p_left.mpCaseLowerLimit != nullptr, "d1.mpCaseLowerLimit", 57000);
    LG_ASSERT_TEXT(p_right.mpCaseLowerLimit != nullptr, "d2.mpCaseLowerLimit", 57000);
    return RangeKey(p_left) < RangeKey(p_right);
}

// ---------------------------------------------------------------- VIsVWRangeExcludingMuxChecker

VIsVWRangeExcludingMuxChecker::VIsVWRangeExcludingMuxChecker(NODX220::VDiagLayer const& p_layer)
    : mpDiagLayer(&p_layer)
{
}

VIsVWRangeExcludingMuxChecker::~VIsVWRangeExcludingMuxChecker() = default;

// A DOP that is no MUX leaves the members untouched, and the checker reports no match.
void VIsVWRangeExcludingMuxChecker::VisitDefault(NODX220::VDopBase&) {}

void VIsVWRangeExcludingMuxChecker::VisitMux(NODX220::VMux& p_dop)
{
    // Set before the tests below, because a MUX that fails them can still be accepted as
    // self-referencing, and CreateDop of the fallback checker then needs it.
    mpMux = &p_dop;
    // The SWITCH-KEY is dereferenced below without a test of its own; a key DOP that was found
    // stands for its presence.
    NODX220::VDataObjectProp* pKeyDop = NODXACCESS::VMuxManager(*mpDiagLayer).GetSwitchKeyDop(p_dop);
    if (pKeyDop == nullptr) {
        return;
    }
    NODX220::VSwitchKey const& switchKey = *p_dop.GetSwitchKey();
    // The CASE content must start at the very byte of the key, and the key at bit 0 of it. With
    // both BYTE-POSITIONs 0 the CASEs read the key's bytes again; with the key at 0 and the
    // content at 1 they read other data, and the MUX is no match.
    if (p_dop.GetBytePosition() != switchKey.GetBytePosition() ||
        (switchKey.HasBitPosition() && switchKey.GetBitPosition() != 0)) {
        return;
    }
    // The key needs a fixed length out of the list: 16 bits pass, while 12 bits or a variable
    // length end the check.
    std::optional<std::uint32_t> const keyBits = GetFixedBitLengthOfDop(*pKeyDop, *mpDiagLayer);
    if (!keyBits || std::find(kKeyBitLengths.begin(), kKeyBitLengths.end(), *keyBits) == kKeyBitLengths.end()) {
        return;
    }
    if (!p_dop.HasCaseCollection()) {
        return;
    }
    // The virtual call is where the checkers differ. An override can rely on the key tests above,
    // but not on the number of CASEs, which may be 0.
    CheckCases(*keyBits, p_dop.CaseCollection(), p_dop.GetDefaultCase());
}

bool VIsVWRangeExcludingMuxChecker::IsVwRangeExcludingMux() const
{
    // Both parts are needed, since CheckCases can leave a value DOP behind without a range, or
    // ranges without a value DOP.
    return mpValueDop != nullptr && !mExcludedRanges.empty();
}

NODX220::VDataObjectProp* VIsVWRangeExcludingMuxChecker::GetValueDop() const
{
    LG_ASSERT(IsVwRangeExcludingMux(), 1);
    return mpValueDop;
}

VExcludedRangeSet const& VIsVWRangeExcludingMuxChecker::GetExcludedRanges() const
{
    LG_ASSERT(IsVwRangeExcludingMux(), 1);
    return mExcludedRanges;
}

NODX220::VDopBase* VIsVWRangeExcludingMuxChecker::CreateDop()
{
    NODX220::VDataObjectProp& valueDop = *GetValueDop();
    VOdxFactory& factory = VOdxFactory::Instance();
    // Works on a copy under the same parent, so that PARAMs which use the value DOP directly do
    // not receive the excluded ranges.
    NODX220::VDataObjectProp* pCopy = factory.Copy(valueDop, valueDop.GetParent());

    // The copy stands for the MUX: its names say what it was taken out of.
    pCopy->SetShortName(valueDop.GetShortName() + L"_OutOf_" + mpMux->GetShortName());
    if (pCopy->HasLongName()) {
        // A MUX without a LONG-NAME lends its SHORT-NAME: "Speed" of the MUX "MUX_Speed" becomes
        // "Speed (from MUX_Speed)".
        std::wstring const muxName =
            mpMux->HasLongName() ? mpMux->GetLongName()->GetBaseMember() : mpMux->GetShortName();
        pCopy->GetLongName()->SetBaseMember(pCopy->GetLongName()->GetBaseMember() + L" (from " + muxName + L")");
    }

    // An INTERNAL-CONSTR that came with the copy stays in place, but its scale constraints are
    // cleared, so that the list ends up with nothing but the ranges taken from the CASEs.
    NODX220::VInternalConstr* pConstr = pCopy->GetInternalConstr();
    if (pConstr == nullptr) {
        pConstr = factory.MakeInternalConstr(pCopy, NODX220::eTagInternalConstr);
        pCopy->SetInternalConstr(pConstr);
    } else if (pConstr->HasScaleConstrCollection()) {
        pConstr->ScaleConstrCollection().Clear();
    }
    for (VExcludedRange const& range : mExcludedRanges) {
        NODX220::VCompuMethod const* pMethod = range.mpDop->GetCompuMethod();
        if (pMethod == nullptr || !pMethod->HasCompuInternalToPhys()) {
            continue;
        }
        NODX220::VCompuScaleCollection const* pScales = pMethod->GetCompuInternalToPhys()->GetCompuScales();
        if (pScales == nullptr) {
            continue;
        }
        // Each text scale is cut to the limits of its CASE on its own, so one CASE can give
        // several constraints, or none when its scales all lie outside.
        for (NODX220::VCompuScale const& scale : *pScales) {
            AddScaleConstr(*pConstr, scale, *range.mpCaseLowerLimit, *range.mpCaseUpperLimit);
        }
    }
    return pCopy;
}

// Turns the part of a text scale that lies inside the CASE into a NOT-VALID range labelled with
// the scale's text. For a CASE of 250..255, a scale 0..252 gives 250..252, a scale with the lower
// limit 254 alone gives 254..254, and a scale 0..10 gives nothing.
void VIsVWRangeExcludingMuxChecker::AddScaleConstr(NODX220::VInternalConstr& p_constr,
                                                   NODX220::VCompuScale const& p_scale,
                                                   NODX220::VLimit const& p_caseLower,
                                                   NODX220::VLimit const& p_caseUpper) const
{
    NODX220::VCompuConst const* pConst = p_scale.GetCompuConst();
    // Without a VT there is no text for the label, and without a lower limit no range to cut; such
    // a scale is left out.
    if (pConst == nullptr || !pConst->HasVt() || !p_scale.HasLowerLimit()) {
        return;
    }
    NODX220::VLimit const& scaleLower = *p_scale.GetLowerLimit();
    // A scale without an upper limit covers a single value, so its lower limit serves as both
    // ends.
    NODX220::VLimit const& scaleUpper = p_scale.HasUpperLimit() ? *p_scale.GetUpperLimit() : scaleLower;
    double const lower =
        std::max(LimitValue(scaleLower), LimitValue(p_caseLower));
    double const upper =
        std::min(LimitValue(scaleUpper), LimitValue(p_caseUpper));
    // An empty intersection ends here: a scale 0..10 in a CASE 250..255 gives lower 250 and upper
    // 10. In this negated form the test also turns away a bound that is not a number.
    if (!(lower <= upper)) {
        return;
    }
    VOdxFactory& factory = VOdxFactory::Instance();
    NODX220::VScaleConstrCollection& constrs = p_constr.ScaleConstrCollection();
    NODX220::VScaleConstr* pScaleConstr = factory.MakeScaleConstr(&constrs, NODX220::eTagScaleConstr);
    pScaleConstr->SetValidity(NODX220::VScaleConstr::NOT_VALID);
    NODX220::VText* pLabel = factory.MakeText(pScaleConstr, NODX220::eTagShortLabel);
    pLabel->SetBaseMember(pConst->GetVt()->GetBaseMember());
    pScaleConstr->SetShortLabel(pLabel);
    // The limits are copied from the scale, not from the CASE. GetTexttableDop has let through
    // closed scale limits only, which suits the inclusive comparison above.
    pScaleConstr->SetLowerLimit(CopyLimit(scaleLower, *pScaleConstr, NODX220::eTagLowerLimit, lower));
    pScaleConstr->SetUpperLimit(CopyLimit(scaleUpper, *pScaleConstr, NODX220::eTagUpperLimit, upper));
    constrs.Append(pScaleConstr);
}

// Looks at CASEs whose STRUCTURE has exactly one PARAM, a VALUE or a PHYS-CONST. A second PARAM,
// even a RESERVED one, makes the result null.
NODX220::VDataObjectProp* VIsVWRangeExcludingMuxChecker::GetDop(NODX220::VCase const& p_case) const
{
    NODX220::VStructure* pStructure = NODXACCESS::VMuxManager(*mpDiagLayer).GetCaseStructure(p_case);
    NODX220::VParam* pParam = pStructure != nullptr ? SingleParamOf(*pStructure) : nullptr;
    if (pParam == nullptr) {
        return nullptr;
    }
    VDopBaseGetter getter(*mpDiagLayer);
    pParam->Accept(getter);
    return getter.GetDop();
}

NODX220::VDataObjectProp* VIsVWRangeExcludingMuxChecker::GetNonTexttableDop(NODX220::VCase const& p_case) const
{
    NODX220::VDataObjectProp* pDop = GetDop(p_case);
    // A DOP without a COMPU-METHOD is neither a value nor a text table here: this method and
    // GetTexttableDop both return null for it.
    if (pDop == nullptr || !pDop->HasCompuMethod() ||
        pDop->GetCompuMethod()->GetCategory() == NODX220::VCompuMethod::TEXTTABLE) {
        return nullptr;
    }
    return pDop;
}

NODX220::VDataObjectProp* VIsVWRangeExcludingMuxChecker::GetTexttableDop(NODX220::VCase const& p_case) const
{
    NODX220::VDataObjectProp* pDop = GetDop(p_case);
    if (pDop == nullptr || !pDop->HasCompuMethod()) {
        return nullptr;
    }
    NODX220::VCompuMethod const& method = *pDop->GetCompuMethod();
    if (method.GetCategory() != NODX220::VCompuMethod::TEXTTABLE || !method.HasCompuInternalToPhys()) {
        return nullptr;
    }
    NODX220::VCompuScaleCollection const* pScales = method.GetCompuInternalToPhys()->GetCompuScales();
    if (pScales == nullptr) {
        return nullptr;
    }
    // One scale with a missing, open or infinite lower limit, or with an upper limit that is not
    // closed, rules out the whole DOP, because AddScaleConstr treats both ends as part of the
    // range. An empty list of scales passes.
    for (NODX220::VCompuScale const& scale : *pScales) {
        if (!scale.HasLowerLimit() || scale.GetLowerLimit()->GetIntervalType() != NODX220::VLimit::CLOSED) {
            return nullptr;
        }
        if (scale.HasUpperLimit() && scale.GetUpperLimit()->GetIntervalType() != NODX220::VLimit::CLOSED) {
            return nullptr;
        }
    }
    return pDop;
}

// A CASE that has no suitable text table, or lacks one of its limits, is passed over without
// spoiling the match. The range keeps pointers to the CASE's own limits and copies nothing.
void VIsVWRangeExcludingMuxChecker::AddRangeOfCase(NODX220::VCase const& p_case, VExcludedRangeSet& p_ranges) const
{
    NODX220::VDataObjectProp* pDop = GetTexttableDop(p_case);
    if (pDop != nullptr && p_case.HasLowerLimit() && p_case.HasUpperLimit()) {
        p_ranges.insert(VExcludedRange{pDop, p_case.GetLowerLimit(), p_case.GetUpperLimit()});
    }
}

// True when the STRUCTUREs all resolve, have one common size in bytes and are large enough for the
// key. A key of 11 bits needs (11 + 7) / 8 = 2 bytes, so STRUCTUREs of 1 byte fail and those of 2
// bytes pass. An empty list gives true.
bool VIsVWRangeExcludingMuxChecker::HaveSameByteSize(
    std::uint32_t p_keyBitLength, std::vector<NODX220::VStructureLink const*> const& p_structureRefs) const
{
    std::optional<std::uint64_t> commonSize;
    for (NODX220::VStructureLink const* pLink : p_structureRefs) {
        NODX220::VStructure* pStructure = ResolveStructure(pLink, *mpDiagLayer);
        if (pStructure == nullptr) {
            return false;
        }
        std::uint64_t size = 0;
        // A stated BYTE-SIZE goes before the computed length. The computed one is divided down to
        // whole bytes, so 20 bits count as 2.
        if (pStructure->HasByteSize()) {
            size = pStructure->GetByteSize();
        } else if (std::optional<std::uint32_t> const bits = GetFixedBitLengthOfDop(*pStructure, *mpDiagLayer)) {
            size = *bits / 8;
        } else {
            return false;
        }
        if (commonSize && *commonSize != size) {
            return false;
        }
        commonSize = size;
    }
    // The key must fit into the bytes; compared in whole bytes, so that a
    // huge BYTE-SIZE cannot wrap a product.
    return !commonSize || (static_cast<std::uint64_t>(p_keyBitLength) + 7) / 8 <= *commonSize;
}

// Expects one CASE with a text table and one with the value, in either order. The first CASE is
// tried as the text table, then the second. The DEFAULT-CASE is not looked at.
void VIsVWRangeExcludingMuxChecker::CheckCases(std::uint32_t p_keyBitLength, NODX220::VCaseCollection& p_cases,
                                               NODX220::VDefaultCase*)
{
    if (p_cases.Count() != 2) {
        return;
    }
    NODX220::VCase const& first = *p_cases.Get(0);
    NODX220::VCase const& second = *p_cases.Get(1);
    NODXACCESS::VMuxManager const muxManager(*mpDiagLayer);
    if (muxManager.GetCaseStructure(first) == nullptr || muxManager.GetCaseStructure(second) == nullptr ||
        !HaveSameByteSize(p_keyBitLength, {first.GetStructureLink(), second.GetStructureLink()})) {
        return;
    }
    NODX220::VDataObjectProp* pFirstTexttable = GetTexttableDop(first);
    // Stored before it is known whether the first CASE is the text table. If it is not, the range
    // set is still empty, so this value alone makes no match.
    mpValueDop = GetNonTexttableDop(second);
    if (mpValueDop != nullptr && pFirstTexttable != nullptr && first.HasLowerLimit() && first.HasUpperLimit()) {
        mExcludedRanges.insert(VExcludedRange{pFirstTexttable, first.GetLowerLimit(), first.GetUpperLimit()});
        return;
    }
    NODX220::VDataObjectProp* pSecondTexttable = GetTexttableDop(second);
    if (pSecondTexttable != nullptr && second.HasLowerLimit() && second.HasUpperLimit()) {
        mExcludedRanges.insert(VExcludedRange{pSecondTexttable, second.GetLowerLimit(), second.GetUpperLimit()});
        // Replaces the DOP stored by the first attempt. With text tables in both CASEs it becomes
        // null, and the MUX does not match in spite of the stored range.
        mpValueDop = GetNonTexttableDop(first);
    }
}

// ---------------------------------------------------------------- VIsVWMultipleRangeExcludingMuxChecker

VIsVWMultipleRangeExcludingMuxChecker::~VIsVWMultipleRangeExcludingMuxChecker() = default;

// In this convention the SHORT-NAME marks the value CASE, so the category of the COMPU-METHOD is
// not tested and a TEXTTABLE DOP is accepted too. The single PARAM has to be a VALUE.
NODX220::VDataObjectProp* VIsVWMultipleRangeExcludingMuxChecker::GetNonTexttableDop(
    NODX220::VCase const& p_case) const
{
    NODX220::VStructure* pStructure = NODXACCESS::VMuxManager(GetDiagLayer()).GetCaseStructure(p_case);
    NODX220::VParam* pParam = pStructure != nullptr ? SingleParamOf(*pStructure) : nullptr;
    return pParam != nullptr ? DopOfValue(*pParam, GetDiagLayer()) : nullptr;
}

NODX220::VDataObjectProp* VIsVWMultipleRangeExcludingMuxChecker::GetDefaultCaseDop(
    NODX220::VDefaultCase const& p_defaultCase) const
{
    NODX220::VStructure* pStructure = NODXACCESS::VMuxManager(GetDiagLayer()).GetDefaultCaseStructure(p_defaultCase);
    NODX220::VParamCollection* pParams = pStructure != nullptr ? pStructure->GetParamCollection() : nullptr;
    // The DEFAULT-CASE may hold the VALUE alone or the VALUE followed by one RESERVED. The order
    // matters, as the DOP is taken from the first PARAM.
    if (pParams == nullptr || pParams->Count() == 0 || pParams->Count() > 2) {
        return nullptr;
    }
    if (pParams->Count() == 2 && NODXACCESS::VOpResolveParam::AsReserved(*pParams->Get(1)) == nullptr) {
        return nullptr;
    }
    return DopOfValue(*pParams->Get(0), GetDiagLayer());
}

// Finds the value CASE by its SHORT-NAME and collects the text tables of the other CASEs as
// excluded ranges. The number of CASEs is free, but each must have a STRUCTURE link, and the sizes
// must agree.
void VIsVWMultipleRangeExcludingMuxChecker::CheckCases(std::uint32_t p_keyBitLength,
                                                       NODX220::VCaseCollection& p_cases,
                                                       NODX220::VDefaultCase* p_pDefaultCase)
{
    if (p_cases.Count() == 0) {
        return;
    }
    std::vector<NODX220::VStructureLink const*> structureRefs;
    for (NODX220::VCase const& oneCase : p_cases) {
        if (!oneCase.HasStructureLink()) {
            return;
        }
        structureRefs.push_back(oneCase.GetStructureLink());
    }
    if (!HaveSameByteSize(p_keyBitLength, structureRefs)) {
        return;
    }

    SetValueDop(nullptr);
    VExcludedRangeSet ranges;
    for (NODX220::VCase const& valueCase : p_cases) {
        // The search ends with the first value CASE that yields a DOP. One that has the right name
        // but no usable VALUE lets it go on.
        if (FindValueDop() != nullptr) {
            break;
        }
        if (!IsValueCaseName(valueCase.GetShortName())) {
            continue;
        }
        SetValueDop(GetNonTexttableDop(valueCase));
        for (NODX220::VCase const& other : p_cases) {
            // Compares addresses, so that just this CASE is left out, even when another one bears
            // the same SHORT-NAME.
            if (&other != &valueCase) {
                AddRangeOfCase(other, ranges);
            }
        }
    }
    // The DEFAULT-CASE gets its turn only when no CASE gave a value DOP. It has no limits of its
    // own, so here every CASE is offered as an excluded range.
    if (FindValueDop() == nullptr && p_pDefaultCase != nullptr && IsValueCaseName(p_pDefaultCase->GetShortName())) {
        SetValueDop(GetDefaultCaseDop(*p_pDefaultCase));
        for (NODX220::VCase const& oneCase : p_cases) {
            AddRangeOfCase(oneCase, ranges);
        }
    }
    if (!ranges.empty()) {
        ExcludedRanges() = std::move(ranges);
    }
}

// ---------------------------------------------------------------- VIsVWRangeExcludingMuxCheckerFallback

VIsVWRangeExcludingMuxCheckerFallback::~VIsVWRangeExcludingMuxCheckerFallback() = default;

// Judges by the two VALUEs and not by value DOP and ranges, which CheckCases of this checker does
// not fill. A self-referencing MUX can therefore be kept in this checker while this returns false.
bool VIsVWRangeExcludingMuxCheckerFallback::IsVwRangeExcludingMux() const
{
    return mpValueA != nullptr && mpValueB != nullptr;
}

namespace {

// The bits a VALUE copy takes in the generated STRUCTURE: from its
// BYTE-POSITION and BIT-POSITION, else behind p_after; as long as its DOP
// (its largest length, else its smallest, else none).
std::pair<std::uint64_t, std::uint64_t> CopyBits(NODX220::VValue& p_value, NODX220::VDiagLayer const& p_layer,
                                                 std::uint64_t p_after)
{
    // BYTE-POSITION 1 with BIT-POSITION 4 starts at bit 1 × 8 + 4 = 12.
    std::uint64_t const start =
        p_value.HasBytePosition() ? p_value.GetBytePosition() * 8 + p_value.GetBitPosition() : p_after;
    NODXACCESS::VParamBitConsumption consumption(p_layer);
    consumption.Calculate(p_value);
    std::uint64_t const length = consumption.HasMax() ? consumption.GetMax()
                                 : consumption.HasMin() ? consumption.GetMin()
                                                        : 0;
    // The end is the first bit behind the copy. A VALUE of unknown length gives an empty span,
    // which starts and ends at the same bit.
    return {start, start + length};
}

bool CopiesOverlap(NODX220::VValue& p_first, NODX220::VValue& p_second, NODX220::VDiagLayer const& p_layer)
{
    auto const first = CopyBits(p_first, p_layer, 0);
    // A second VALUE without a BYTE-POSITION is placed behind the first and so cannot overlap it.
    auto const second = CopyBits(p_second, p_layer, first.second);
    // As the ends are exclusive, neighbours do not overlap: bits 0..8 and 8..16 pass, 0..12 and
    // 8..16 do not.
    return first.first < second.second && second.first < first.second;
}

}  // namespace

NODX220::VValue* VIsVWRangeExcludingMuxCheckerFallback::FindFirstValue(NODX220::VStructure& p_structure)
{
    if (NODX220::VParamCollection* pParams = p_structure.GetParamCollection()) {
        for (NODX220::VParam& param : *pParams) {
            if (NODX220::VValue* pValue = NODXACCESS::VOpResolveParam::AsValue(param)) {
                return pValue;
            }
        }
    }
    return nullptr;
}

void VIsVWRangeExcludingMuxCheckerFallback::CheckCases(std::uint32_t, NODX220::VCaseCollection& p_cases,
                                                       NODX220::VDefaultCase*)
{
    // The distinct STRUCTUREs in CASE order, so that the copies keep the
    // order the file gives them.
    std::vector<NODX220::VStructure*> structures;
    for (NODX220::VCase const& oneCase : p_cases) {
        NODX220::VStructure* pStructure = ResolveStructure(oneCase.GetStructureLink(), GetDiagLayer());
        // STRUCTUREs are told apart by address, so five CASEs that share two of them count as two.
        // A CASE whose STRUCTURE does not resolve is passed over.
        if (pStructure != nullptr && std::find(structures.begin(), structures.end(), pStructure) == structures.end()) {
            structures.push_back(pStructure);
            // A third distinct STRUCTURE already rules the MUX out, and the remaining CASEs need
            // no look.
            if (structures.size() > 2) {
                return;
            }
        }
    }
    if (structures.size() != 2) {
        return;
    }
    NODX220::VStructure& first = *structures[0];
    NODX220::VStructure& second = *structures[1];
    // Both must state a BYTE-SIZE of 2, the size that CreateDop gives to the generated STRUCTURE.
    if (!first.HasByteSize() || !second.HasByteSize() || first.GetByteSize() != 2 || second.GetByteSize() != 2) {
        return;
    }
    NODX220::VValue* pValueA = FindFirstValue(first);
    NODX220::VValue* pValueB = FindFirstValue(second);
    // The copies stand side by side in one STRUCTURE: where they would
    // share bits, one of them would be lost, and the MUX is no match.
    if (pValueA != nullptr && pValueB != nullptr && !CopiesOverlap(*pValueA, *pValueB, GetDiagLayer())) {
        // The two are set together or not at all, so CreateDop never meets a single one.
        mpValueA = pValueA;
        mpValueB = pValueB;
    }
}

// A key length set by Check takes precedence, even when two VALUEs were found as well: the result
// is then the plain number. Without one, the two VALUEs are needed.
NODX220::VDopBase* VIsVWRangeExcludingMuxCheckerFallback::CreateDop()
{
    NODX220::VMux* pMux = GetMux();
    if (miKeyBitLength != kNoKeyBitLength && miKeyBitLength != 0 && pMux != nullptr) {
        return CreateIdenticalDop(miKeyBitLength, *pMux);
    }
    LG_ASSERT(IsVwRangeExcludingMux(), 1);
    VOdxFactory& factory = VOdxFactory::Instance();
    // The MUX is dereferenced without a test: the asserted match means that VisitMux has run and
    // stored it.
    NODX220::VStructure* pStructure = factory.MakeStructure(pMux->GetParent(), NODX220::eTagStructure);
    pStructure->SetShortName(L"GENERATED_FOR_" + pMux->GetShortName());
    pStructure->SetByteSize(2);
    NODX220::VParamCollection& params = pStructure->ParamCollection();
    params.Append(factory.Copy(*mpValueA, &params));
    params.Append(factory.Copy(*mpValueB, &params));
    return pStructure;
}

// Builds a DATA-OBJECT-PROP that reads the key's bits as an unsigned number and shows it unchanged
// in hexadecimal. p_bits comes from IsSelfReferencingMux through Check and so lies between 1 and
// 32.
NODX220::VDataObjectProp* VIsVWRangeExcludingMuxCheckerFallback::CreateIdenticalDop(std::uint32_t p_bits,
                                                                                    NODX220::VMux& p_mux) const
{
    VOdxFactory& factory = VOdxFactory::Instance();
    NODX220::VDataObjectProp* pDop = factory.MakeDataObjectProp(p_mux.GetParent(), NODX220::eTagDataObjectProp);
    pDop->SetShortName(L"GENERATED_FOR_" + p_mux.GetShortName());

    NODX220::VCompuMethod* pMethod = factory.MakeCompuMethod(pDop, NODX220::eTagCompuMethod);
    pMethod->SetCategory(NODX220::VCompuMethod::IDENTICAL);
    pDop->SetCompuMethod(pMethod);

    NODX220::VStandardLengthType* pCodedType = factory.MakeStandardLengthType(pDop, NODX220::eTagStandardLengthType);
    pCodedType->SetBitLength(p_bits);
    pCodedType->SetBaseDataType(NODX220::VDiagCodedType::A_UINT32);
    pCodedType->SetBaseTypeEncoding(NODX220::VDiagCodedType::NONE);
    pDop->SetDiagCodedType(pCodedType);

    NODX220::VPhysicalType* pPhysicalType = factory.MakePhysicalType(pDop, NODX220::eTagPhysicalType);
    pPhysicalType->SetBaseDataType(NODX220::VPhysicalType::A_UINT32);
    pPhysicalType->SetDisplayRadix(NODX220::VPhysicalType::HEX);
    pDop->SetPhysicalType(pPhysicalType);

    // The contents are numbers of the process-wide record, never addresses:
    // any file can carry such instructions, and only a number the record
    // handed out for this very DOP leads back to the MUX.
    using NODX220::SmidgetsImport::VSelfRefMuxRecord;
    std::wstring const token =
        NODX220::SmidgetsImport::Int64ToWString(VSelfRefMuxRecord::GetInstance().Mark(*pDop, p_mux));
    NODX220::VProcessingInstructionCollection& instructions = pDop->ProcessingInstructionCollection();
    // Both instructions carry the same number, so a single Mark call serves the two.
    instructions.AddNew(VSelfRefMuxRecord::kMuxInstruction, token);
    instructions.AddNew(VSelfRefMuxRecord::kLayerInstruction, token);
    return pDop;
}

// ---------------------------------------------------------------- VVWRangeExcludingMuxChecker

VVWRangeExcludingMuxChecker::VVWRangeExcludingMuxChecker(NODX220::VDopBase* p_pDop,
                                                         NODX220::VDiagLayer const* p_pLayer)
    : mpDopBase(p_pDop), mpDiagLayer(p_pLayer)
{
}

VVWRangeExcludingMuxChecker::~VVWRangeExcludingMuxChecker() = default;

// Takes ownership of the checker and keeps it whatever the answer, destroying the one before. The
// DOP must not be null; Check has tested that before its first call.
bool VVWRangeExcludingMuxChecker::Keep(std::unique_ptr<VIsVWRangeExcludingMuxChecker> p_checker)
{
    mpChecker = std::move(p_checker);
    mpDopBase->Accept(*mpChecker);
    return mpChecker->IsVwRangeExcludingMux();
}

bool VVWRangeExcludingMuxChecker::Check(bool p_selfReferencingFirst)
{
    // Dropped first, so that a Check that fails early does not leave the checker of a former call
    // behind.
    mpChecker.reset();
    if (mpDopBase == nullptr || mpDiagLayer == nullptr || NODXACCESS::VOpResolveDopBase::AsMux(*mpDopBase) == nullptr) {
        return false;
    }
    if (p_selfReferencingFirst) {
        if (std::optional<std::uint32_t> const keyBits = IsSelfReferencingMux()) {
            auto fallback = std::make_unique<VIsVWRangeExcludingMuxCheckerFallback>(*mpDiagLayer);
            fallback->SetKeyBitLength(*keyBits);
            // The result is ignored, because the key length alone decides. The visit is still
            // needed: it stores the MUX, without which CreateDop could not build the number.
            Keep(std::move(fallback));
            return true;
        }
    }
    // The order sets the priority: two CASEs first, then the named value CASE. The second checker
    // is built only if the first does not match.
    if (Keep(std::make_unique<VIsVWRangeExcludingMuxChecker>(*mpDiagLayer)) ||
        Keep(std::make_unique<VIsVWMultipleRangeExcludingMuxChecker>(*mpDiagLayer))) {
        return true;
    }
    auto fallback = std::make_unique<VIsVWRangeExcludingMuxCheckerFallback>(*mpDiagLayer);
    // Taken before the pointer is moved away. The object itself stays where it is, owned by
    // mpChecker, so the reference holds until mpChecker is replaced or reset.
    VIsVWRangeExcludingMuxCheckerFallback& kept = *fallback;
    if (Keep(std::move(fallback))) {
        return true;
    }
    // The last resort when the caller did not ask for it first. The fallback checker has already
    // visited the MUX and lacks nothing but the key length.
    if (std::optional<std::uint32_t> const keyBits = IsSelfReferencingMux()) {
        kept.SetKeyBitLength(*keyBits);
        return true;
    }
    mpChecker.reset();
    return false;
}

// Gives the key length if the MUX, its key and its contents all start at 0 and each STRUCTURE is
// exactly as long as the key. With a key of 8 bits, CASEs of 8 bits give 8, while a single CASE of
// 16 bits gives no value. A MUX with neither CASE nor DEFAULT-CASE passes.
std::optional<std::uint32_t> VVWRangeExcludingMuxChecker::IsSelfReferencingMux() const
{
    NODX220::VMux* pMux = mpDopBase != nullptr ? NODXACCESS::VOpResolveDopBase::AsMux(*mpDopBase) : nullptr;
    if (pMux == nullptr || mpDiagLayer == nullptr || !pMux->HasSwitchKey()) {
        return std::nullopt;
    }
    NODX220::VSwitchKey const& switchKey = *pMux->GetSwitchKey();
    if (pMux->GetBytePosition() != 0 || switchKey.GetBytePosition() != 0 || switchKey.GetBitPosition() != 0) {
        return std::nullopt;
    }
    NODX220::VDataObjectProp* pKeyDop = NODXACCESS::VMuxManager(*mpDiagLayer).GetSwitchKeyDop(*pMux);
    std::optional<std::uint32_t> const keyBits =
        pKeyDop != nullptr ? GetFixedBitLengthOfDop(*pKeyDop, *mpDiagLayer) : std::nullopt;
    // A key of no bits re-reads nothing, and the generated DOP holds at most
    // 32 bits.
    if (!keyBits || *keyBits == 0 || *keyBits > kMaxSelfReferencingKeyBits) {
        return std::nullopt;
    }
    if (pMux->HasDefaultCase()) {
        NODX220::VStructure* pStructure = ResolveStructure(pMux->GetDefaultCase()->GetStructureLink(), *mpDiagLayer);
        // Compares two optionals: a STRUCTURE without a fixed length yields an empty one, which
        // differs from the known key length and so fails too.
        if (pStructure == nullptr || GetFixedBitLengthOfStructure(*pStructure, *mpDiagLayer) != keyBits) {
            return std::nullopt;
        }
    }
    if (pMux->HasCaseCollection()) {
        for (NODX220::VCase const& oneCase : pMux->CaseCollection()) {
            NODX220::VStructure* pStructure = ResolveStructure(oneCase.GetStructureLink(), *mpDiagLayer);
            if (pStructure == nullptr || GetFixedBitLengthOfStructure(*pStructure, *mpDiagLayer) != keyBits) {
                return std::nullopt;
            }
        }
    }
    return keyBits;
}

}  // namespace NODXIMPORTTOOLS
