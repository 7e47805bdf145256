#include "checker/InternalCheckerRuleReservedConsistency.h"

#include <cstdint>

#include "frame/Diagnostics.h"
#include "frame/ImportException.h"
#include "odxaccess/ParamBitConsumption.h"
#include "odxmodel/Param.h"

namespace NODX220::SmidgetsImport {
namespace {

// Finds the RESERVED among the PARAM kinds.
class VReservedDetector : public NODX220::VParamVisitor {
public:
    void VisitCodedConst(NODX220::VCodedConst&) override {}
    void VisitDynamic(NODX220::VDynamic&) override {}
    void VisitLengthKey(NODX220::VLengthKey&) override {}
    void VisitMatchingRequestParam(NODX220::VMatchingRequestParam&) override {}
    void VisitNrcConst(NODX220::VNrcConst&) override {}
    void VisitPhysConst(NODX220::VPhysConst&) override {}
    void VisitReserved(NODX220::VReserved& p_param) override { mpReserved = &p_param; }
    void VisitSystem(NODX220::VSystem&) override {}
    void VisitTableEntry(NODX220::VTableEntry&) override {}
    void VisitTableKey(NODX220::VTableKey&) override {}
    void VisitTableStruct(NODX220::VTableStruct&) override {}
    void VisitValue(NODX220::VValue&) override {}

    bool HasReserved() const { return mpReserved != nullptr; }
    NODX220::VReserved& GetReserved() const
    {
        LG_ASSERT(HasReserved(), 0);
        return *mpReserved;
    }

private:
    NODX220::VReserved* mpReserved = nullptr;  // not owned
};

[[noreturn]] void RaiseReservedViolation(std::wstring const& p_message, NODX220::VReserved& p_reserved)
{
    // A PARAM has no ID; the SHORT-NAME names it.
    throw VSkipDopImportException(p_message, p_reserved.GetShortName(), &p_reserved);
}

}  // namespace

VInternalCheckerRuleReservedConsistency::VInternalCheckerRuleReservedConsistency() = default;

VInternalCheckerRuleReservedConsistency::~VInternalCheckerRuleReservedConsistency() = default;

void VInternalCheckerRuleReservedConsistency::Check()
{
    NODX220::VParam* pParam = GetParam();
    LG_ASSERT_TEXT(pParam != nullptr, "GetParam() != 0", 60014);
    VReservedDetector detector;
    pParam->Accept(detector);
    if (!detector.HasReserved() || !HasDiagLayer()) {
        return;
    }
    NODX220::VReserved& reserved = detector.GetReserved();

    NODXACCESS::VParamBitConsumption consumption(*GetDiagLayer());
    consumption.Calculate(reserved);
    // The bit consumption gives a RESERVED no length at all when its
    // BIT-LENGTH does not fit 32 bits; such a size is not one the conversion
    // can take either, and it is reported as the size mismatch it is.
    if (!consumption.HasMin() && !consumption.HasMax()) {
        RaiseReservedViolation(L"RESERVED has DIAG-CODED-TYPE with a different size than RESERVED/BIT-LENGTH",
                               reserved);
    }
    std::uint32_t const iMax = consumption.HasMax() ? consumption.GetMax() : 0xFFFFFFFFu;
    std::uint32_t const iMin = consumption.HasMin() ? consumption.GetMin() : 0u;
    if (iMin != iMax) {
        RaiseReservedViolation(L"RESERVED has DIAG-CODED-TYPE, but min/max length in DIAG-CODED-TYPE differ.",
                               reserved);
    }
    if (static_cast<std::uint64_t>(iMin) != reserved.GetBitLength()) {
        RaiseReservedViolation(L"RESERVED has DIAG-CODED-TYPE with a different size than RESERVED/BIT-LENGTH",
                               reserved);
    }
}

}  // namespace NODX220::SmidgetsImport
