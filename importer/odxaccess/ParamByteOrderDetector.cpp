#include "odxaccess/ParamByteOrderDetector.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "frame/Diagnostics.h"
#include "odxmodel/ComplexDop.h"
#include "odxmodel/DiagCodedType.h"
#include "odxmodel/DiagLayer.h"

namespace NODXACCESS {
namespace {

// The STRUCTUREs whose byte order is being detected on this thread,
// outermost first, and the answers already found within the current
// outermost question. A STRUCTURE met again while it is being examined is a
// cycle and answers high-low there; the answers of the STRUCTUREs examined
// in between depend on where the question came from and are not remembered.
// Everything else is remembered until the outermost question ends, so that a
// STRUCTURE referenced from many places is examined once.
class VStructureOrderScope {
public:
    VStructureOrderScope(NODX220::VStructure const& p_structure, NODX220::VDiagLayer const* p_pLayer)
        : mKey(&p_structure, p_pLayer)
    {
        std::vector<VFrame>& frames = Frames();
        for (std::size_t i = 0; i < frames.size(); ++i) {
            if (frames[i].mKey == mKey) {
                for (std::size_t j = i + 1; j < frames.size(); ++j) {
                    frames[j].mbDependsOnOuter = true;
                }
                mbCycle = true;
                return;
            }
        }
        auto const found = Finished().find(mKey);
        if (found != Finished().end()) {
            mRemembered = found->second;
            return;
        }
        frames.push_back(VFrame{mKey, false});
        mbOpen = true;
    }

    ~VStructureOrderScope()
    {
        if (mbOpen) {
            Frames().pop_back();
            if (Frames().empty()) {
                Finished().clear();
            }
        }
    }

    VStructureOrderScope(VStructureOrderScope const&) = delete;
    VStructureOrderScope& operator=(VStructureOrderScope const&) = delete;

    bool IsCycle() const { return mbCycle; }
    std::optional<bool> const& GetRemembered() const { return mRemembered; }

    void Remember(bool p_highLow)
    {
        if (mbOpen && !Frames().back().mbDependsOnOuter) {
            Finished()[mKey] = p_highLow;
        }
    }

private:
    using VKey = std::pair<NODX220::VStructure const*, NODX220::VDiagLayer const*>;
    struct VFrame {
        VKey mKey;
        bool mbDependsOnOuter;
    };

    static std::vector<VFrame>& Frames()
    {
        thread_local std::vector<VFrame> frames;
        return frames;
    }

    static std::map<VKey, bool>& Finished()
    {
        thread_local std::map<VKey, bool> finished;
        return finished;
    }

    VKey mKey;
    bool mbCycle = false;
    bool mbOpen = false;
    std::optional<bool> mRemembered;
};

}  // namespace

// ---------------------------------------------------------------- VParamByteOrderDetector

VParamByteOrderDetector::VParamByteOrderDetector(NODX220::VDiagLayer const* p_pDiagLayer) : mpDiagLayer(p_pDiagLayer) {}

VParamByteOrderDetector::~VParamByteOrderDetector() = default;

NODX220::VParam* VParamByteOrderDetector::GetPositionableParam() const
{
    LG_ASSERT(HasPositionableParam(), 583443);
    return mpPositionableParam;
}

void VParamByteOrderDetector::Record(NODX220::VParam& p_param)
{
    mpPositionableParam = &p_param;
}

bool VParamByteOrderDetector::DetectDopByteOrder(NODX220::VDopBase& p_dop) const
{
    VDopBaseByteOrderDetector detector(mpDiagLayer);
    p_dop.Accept(detector);
    return detector.IsHighLowByteOrder();
}

void VParamByteOrderDetector::DetectByDopOf(NODX220::VParamWithDataObjectProp& p_param)
{
    if (!p_param.HasDataObjectPropLink()) {
        return;
    }
    if (NODX220::VDataObjectProp* pDop = p_param.GetDataObjectPropLink()->GetDataObjectProp(mpDiagLayer)) {
        mbHighLow = DetectDopByteOrder(*pDop);
    }
}

void VParamByteOrderDetector::VisitCodedConst(NODX220::VCodedConst& p_param)
{
    Record(p_param);
    if (p_param.HasDiagCodedType()) {
        mbHighLow = p_param.GetDiagCodedType()->GetIsHighLowByteOrder();
    }
}

void VParamByteOrderDetector::VisitDynamic(NODX220::VDynamic& p_param)
{
    Record(p_param);
    mbHighLow = true;
}

void VParamByteOrderDetector::VisitLengthKey(NODX220::VLengthKey& p_param)
{
    Record(p_param);
    mbHighLow = true;
}

void VParamByteOrderDetector::VisitMatchingRequestParam(NODX220::VMatchingRequestParam& p_param)
{
    Record(p_param);
    mbHighLow = true;
}

void VParamByteOrderDetector::VisitNrcConst(NODX220::VNrcConst& p_param)
{
    Record(p_param);
    mbHighLow = true;
}

void VParamByteOrderDetector::VisitPhysConst(NODX220::VPhysConst& p_param)
{
    Record(p_param);
    DetectByDopOf(p_param);
}

void VParamByteOrderDetector::VisitReserved(NODX220::VReserved& p_param)
{
    Record(p_param);
    mbHighLow = true;
}

void VParamByteOrderDetector::VisitSystem(NODX220::VSystem& p_param)
{
    Record(p_param);
    DetectByDopOf(p_param);
}

void VParamByteOrderDetector::VisitTableEntry(NODX220::VTableEntry& p_param)
{
    Record(p_param);
    mbHighLow = true;
}

// The key's order is not looked at: it keeps the answer it finds.
void VParamByteOrderDetector::VisitTableKey(NODX220::VTableKey& p_param)
{
    Record(p_param);
}

void VParamByteOrderDetector::VisitTableStruct(NODX220::VTableStruct& p_param)
{
    Record(p_param);
    mbHighLow = true;
}

void VParamByteOrderDetector::VisitValue(NODX220::VValue& p_param)
{
    Record(p_param);
    if (!p_param.HasDopBaseLink()) {
        return;
    }
    if (NODX220::VDopBase* pDop = p_param.GetDopBaseLink()->GetDopBase(mpDiagLayer)) {
        mbHighLow = DetectDopByteOrder(*pDop);
    }
}

// ---------------------------------------------------------------- VDopBaseByteOrderDetector

VDopBaseByteOrderDetector::VDopBaseByteOrderDetector(NODX220::VDiagLayer const* p_pDiagLayer)
    : mpDiagLayer(p_pDiagLayer)
{
}

VDopBaseByteOrderDetector::~VDopBaseByteOrderDetector() = default;

void VDopBaseByteOrderDetector::VisitStructure(NODX220::VStructure& p_dop)
{
    mbHighLow = GetStructureByteOrder(p_dop);
}

void VDopBaseByteOrderDetector::VisitMux(NODX220::VMux& p_dop)
{
    mbHighLow = true;
    if (!p_dop.HasSwitchKey() || !p_dop.GetSwitchKey()->HasDataObjectPropRef()) {
        return;
    }
    if (NODX220::VDataObjectProp* pKeyDop =
            p_dop.GetSwitchKey()->GetDataObjectPropRef()->GetDataObjectProp(mpDiagLayer)) {
        VisitDataObjectProp(*pKeyDop);
    }
}

void VDopBaseByteOrderDetector::VisitDataObjectProp(NODX220::VDataObjectProp& p_dop)
{
    if (p_dop.HasDiagCodedType()) {
        mbHighLow = p_dop.GetDiagCodedType()->GetIsHighLowByteOrder();
    }
}

void VDopBaseByteOrderDetector::VisitDefault(NODX220::VDopBase&)
{
    mbHighLow = true;
}

// One PARAM detector visits all PARAMs, so a PARAM whose kind says nothing
// counts with the answer of the PARAM before it.
bool VDopBaseByteOrderDetector::GetStructureByteOrder(NODX220::VStructure& p_structure) const
{
    VStructureOrderScope scope(p_structure, mpDiagLayer);
    if (scope.IsCycle()) {
        return true;
    }
    if (scope.GetRemembered()) {
        return *scope.GetRemembered();
    }

    bool bHighLow = true;
    if (NODX220::VParamCollection* pParams = p_structure.GetParamCollection()) {
        VParamByteOrderDetector detector(mpDiagLayer);
        bool bFirst = true;
        for (NODX220::VParam& param : *pParams) {
            param.Accept(detector);
            if (bFirst) {
                bHighLow = detector.IsHighLowByteOrder();
                bFirst = false;
            } else if (detector.IsHighLowByteOrder() != bHighLow) {
                bHighLow = true;
                break;
            }
        }
    }
    scope.Remember(bHighLow);
    return bHighLow;
}

// ---------------------------------------------------------------- VParamByteFlipDetector

VParamByteFlipDetector::VParamByteFlipDetector(NODX220::VDiagLayer const* p_pDiagLayer) : mpDiagLayer(p_pDiagLayer) {}

VParamByteFlipDetector::~VParamByteFlipDetector() = default;

void VParamByteFlipDetector::VisitCodedConst(NODX220::VCodedConst& p_param)
{
    if (p_param.HasDiagCodedType()) {
        HandleDiagCodedType(*p_param.GetDiagCodedType());
    }
}

void VParamByteFlipDetector::VisitDopOf(NODX220::VParamWithDataObjectProp& p_param)
{
    if (!p_param.HasDataObjectPropLink()) {
        return;
    }
    if (NODX220::VDataObjectProp* pDop = p_param.GetDataObjectPropLink()->GetDataObjectProp(mpDiagLayer)) {
        pDop->Accept(static_cast<NODX220::VDopBaseVisitor&>(*this));
    }
}

void VParamByteFlipDetector::VisitPhysConst(NODX220::VPhysConst& p_param)
{
    VisitDopOf(p_param);
}

void VParamByteFlipDetector::VisitSystem(NODX220::VSystem& p_param)
{
    VisitDopOf(p_param);
}

void VParamByteFlipDetector::VisitValue(NODX220::VValue& p_param)
{
    if (!p_param.HasDopBaseLink()) {
        return;
    }
    if (NODX220::VDopBase* pDop = p_param.GetDopBaseLink()->GetDopBase(mpDiagLayer)) {
        pDop->Accept(static_cast<NODX220::VDopBaseVisitor&>(*this));
    }
}

void VParamByteFlipDetector::VisitDefault(NODX220::VParam&) {}

void VParamByteFlipDetector::VisitDataObjectProp(NODX220::VDataObjectProp& p_dop)
{
    if (p_dop.HasDiagCodedType()) {
        HandleDiagCodedType(*p_dop.GetDiagCodedType());
    }
}

void VParamByteFlipDetector::VisitDefault(NODX220::VDopBase&) {}

void VParamByteFlipDetector::HandleDiagCodedType(NODX220::VDiagCodedType& p_type)
{
    mbLowHigh = !p_type.GetIsHighLowByteOrder();
}

}  // namespace NODXACCESS
