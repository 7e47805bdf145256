// Recognises the range-excluding MUXes of the VW convention and builds the
// one ODX element that the conversion imports in their place. In such a MUX
// the SWITCH-KEY and the CASE structures lie on the same bytes: one CASE
// reads them as an ordinary value, the other CASEs read them through a
// TEXTTABLE that names special codes, each CASE selected by a key range. The
// import data model has no such MUX.
//
// - Basic and multiple pattern: a copy of the value DATA-OBJECT-PROP whose
//   INTERNAL-CONSTR marks every special code inside the key ranges of the
//   TEXTTABLE CASEs as NOT-VALID, labelled with the TEXTTABLE text.
// - Fallback pattern: a STRUCTURE of BYTE-SIZE 2 holding copies of the first
//   VALUEs of two 2-byte case STRUCTUREs.
// - Self-referencing MUX (every case STRUCTURE is exactly as long as the
//   key, 1 to 32 bits): an IDENTICAL DATA-OBJECT-PROP of the key's length
//   that carries two processing instructions; converting it also converts
//   the MUX it stands for (see VSelfRefMuxRecord).
//
// VVWRangeExcludingMuxChecker runs the patterns in order and keeps the
// checker that matched; its CreateDop makes the replacement, which the
// caller owns. The replacement is made under the parent of the value DOP or
// of the MUX but joins no collection of the document.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "odxaccess/DopBaseDefaultVisitor.h"

namespace NODX220 {
class VCase;
class VCaseCollection;
class VCompuScale;
class VDefaultCase;
class VDiagLayer;
class VInternalConstr;
class VLimit;
class VMux;
class VStructure;
class VStructureLink;
class VValue;
}  // namespace NODX220

namespace NODXIMPORTTOOLS {

// A key range of a TEXTTABLE CASE: the CASE's DOP and limits.
struct VExcludedRange {
    NODX220::VDataObjectProp* mpDop = nullptr;
    NODX220::VLimit* mpCaseLowerLimit = nullptr;
    NODX220::VLimit* mpCaseUpperLimit = nullptr;
};

// Orders ranges by the DOP's SHORT-NAME and the lower limit's text joined by
// "_"; two ranges with the same key count once.
struct VExcludedRangeLess {
    bool operator()(VExcludedRange const& p_left, VExcludedRange const& p_right) const;
};

using VExcludedRangeSet = std::set<VExcludedRange, VExcludedRangeLess>;

// Only a MUX can match; every other kind is passed over.
class VIsVWRangeExcludingMuxChecker : public NODXACCESS::VDopBaseDefaultVisitor {
public:
    explicit VIsVWRangeExcludingMuxChecker(NODX220::VDiagLayer const& p_layer);
    ~VIsVWRangeExcludingMuxChecker() override;

    void VisitMux(NODX220::VMux& p_dop) override;
    void VisitDefault(NODX220::VDopBase& p_dop) override;

    virtual bool IsVwRangeExcludingMux() const;
    // The replacement element; the caller owns it. Only after a match.
    virtual NODX220::VDopBase* CreateDop();
    // The DOP of the CASE's single PARAM when it is no TEXTTABLE.
    virtual NODX220::VDataObjectProp* GetNonTexttableDop(NODX220::VCase const& p_case) const;
    // The DOP of the CASE's single PARAM (a VALUE or PHYS-CONST), or null.
    virtual NODX220::VDataObjectProp* GetDop(NODX220::VCase const& p_case) const;
    virtual void CheckCases(std::uint32_t p_keyBitLength, NODX220::VCaseCollection& p_cases,
                            NODX220::VDefaultCase* p_pDefaultCase);

    NODX220::VDataObjectProp* GetValueDop() const;
    VExcludedRangeSet const& GetExcludedRanges() const;
    NODX220::VMux* GetMux() const { return mpMux; }

protected:
    // Every STRUCTURE resolves, all have the same size in whole bytes and the
    // key fits into that size.
    bool HaveSameByteSize(std::uint32_t p_keyBitLength,
                          std::vector<NODX220::VStructureLink const*> const& p_structureRefs) const;
    // The DOP of the CASE's single PARAM when it is a TEXTTABLE whose scales
    // all have CLOSED limits.
    NODX220::VDataObjectProp* GetTexttableDop(NODX220::VCase const& p_case) const;
    // Adds the range of the CASE when it has a TEXTTABLE DOP and both limits.
    void AddRangeOfCase(NODX220::VCase const& p_case, VExcludedRangeSet& p_ranges) const;
    // A NOT-VALID SCALE-CONSTR for the part of the scale that lies inside
    // the CASE's limits; nothing when they do not meet.
    void AddScaleConstr(NODX220::VInternalConstr& p_constr, NODX220::VCompuScale const& p_scale,
                        NODX220::VLimit const& p_caseLower, NODX220::VLimit const& p_caseUpper) const;

    NODX220::VDiagLayer const& GetDiagLayer() const { return *mpDiagLayer; }
    void SetValueDop(NODX220::VDataObjectProp* p_pDop) { mpValueDop = p_pDop; }
    // The value DOP found so far, without the match test of GetValueDop.
    NODX220::VDataObjectProp* FindValueDop() const { return mpValueDop; }
    VExcludedRangeSet& ExcludedRanges() { return mExcludedRanges; }

private:
    NODX220::VDataObjectProp* mpValueDop = nullptr;  // not owned
    VExcludedRangeSet mExcludedRanges;
    NODX220::VDiagLayer const* mpDiagLayer;  // not owned
    NODX220::VMux* mpMux = nullptr;          // not owned
};

// Several TEXTTABLE CASEs beside one value CASE named by the convention.
class VIsVWMultipleRangeExcludingMuxChecker : public VIsVWRangeExcludingMuxChecker {
public:
    using VIsVWRangeExcludingMuxChecker::VIsVWRangeExcludingMuxChecker;
    ~VIsVWMultipleRangeExcludingMuxChecker() override;

    NODX220::VDataObjectProp* GetNonTexttableDop(NODX220::VCase const& p_case) const override;
    void CheckCases(std::uint32_t p_keyBitLength, NODX220::VCaseCollection& p_cases,
                    NODX220::VDefaultCase* p_pDefaultCase) override;
    virtual NODX220::VDataObjectProp* GetDefaultCaseDop(NODX220::VDefaultCase const& p_defaultCase) const;
};

// Two 2-byte case STRUCTUREs, and the self-referencing MUX.
class VIsVWRangeExcludingMuxCheckerFallback : public VIsVWRangeExcludingMuxChecker {
public:
    static constexpr std::uint32_t kNoKeyBitLength = 0xFFFFFFFFu;

    using VIsVWRangeExcludingMuxChecker::VIsVWRangeExcludingMuxChecker;
    ~VIsVWRangeExcludingMuxCheckerFallback() override;

    bool IsVwRangeExcludingMux() const override;
    NODX220::VDopBase* CreateDop() override;
    void CheckCases(std::uint32_t p_keyBitLength, NODX220::VCaseCollection& p_cases,
                    NODX220::VDefaultCase* p_pDefaultCase) override;

    // Set for a self-referencing MUX: CreateDop then makes the IDENTICAL DOP.
    void SetKeyBitLength(std::uint32_t p_bits) { miKeyBitLength = p_bits; }
    std::uint32_t GetKeyBitLength() const { return miKeyBitLength; }

private:
    static NODX220::VValue* FindFirstValue(NODX220::VStructure& p_structure);
    NODX220::VDataObjectProp* CreateIdenticalDop(std::uint32_t p_bits, NODX220::VMux& p_mux) const;

    NODX220::VValue* mpValueA = nullptr;  // not owned
    NODX220::VValue* mpValueB = nullptr;  // not owned
    std::uint32_t miKeyBitLength = kNoKeyBitLength;
};

class VVWRangeExcludingMuxChecker {
public:
    VVWRangeExcludingMuxChecker(NODX220::VDopBase* p_pDop, NODX220::VDiagLayer const* p_pLayer);
    virtual ~VVWRangeExcludingMuxChecker();

    // Whether the DOP is a MUX of one of the patterns; with
    // p_selfReferencingFirst the self-referencing test comes first, else
    // last.
    virtual bool Check(bool p_selfReferencingFirst);
    // The checker that matched; null without a match.
    VIsVWRangeExcludingMuxChecker* GetChecker() const { return mpChecker.get(); }

    // The key's bit length when every case STRUCTURE re-reads exactly the
    // key; nothing otherwise.
    std::optional<std::uint32_t> IsSelfReferencingMux() const;

private:
    bool Keep(std::unique_ptr<VIsVWRangeExcludingMuxChecker> p_checker);

    NODX220::VDopBase* mpDopBase;              // not owned
    NODX220::VDiagLayer const* mpDiagLayer;    // not owned
    std::unique_ptr<VIsVWRangeExcludingMuxChecker> mpChecker;
};

}  // namespace NODXIMPORTTOOLS
