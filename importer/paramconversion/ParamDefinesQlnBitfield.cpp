/*
 * Decides in two steps whether a PARAM stands for a bit field. The SHORT-NAME is split at its
 * suffix first, which needs no link resolution; only then is the VALUE's DOP resolved through the
 * layer and each PARAM of its STRUCTURE shown to a small visitor that accepts or refuses it. The
 * split writes the name outputs itself, so they can be filled although the overall answer is
 * false. The PARAM list is handed out only after the last PARAM has passed.
 */
#include "paramconversion/ParamDefinesQlnBitfield.h"

#include "odxaccess/OpResolveDopBase.h"
#include "odxaccess/OpResolveParam.h"
#include "odxmodel/ComplexDop.h"
#include "odxmodel/DopBase.h"
#include "odxmodel/Param.h"
#include "paramconversion/ParamDefaultVisitor.h"

namespace NODX220::SmidgetsImport {

namespace {

constexpr wchar_t kStructureSuffix[] = L"_STRUCTURE";

// The PARAM kinds a Qln bit field may hold.
class VBitFieldParamDetector : public VParamDefaultVisitor {
public:
    explicit VBitFieldParamDetector(NODX220::VDiagLayer& p_layer) : mpLayer(&p_layer) {}

    void VisitCodedConst(NODX220::VCodedConst&) override { mbAccepted = true; }
    void VisitPhysConst(NODX220::VPhysConst&) override { mbAccepted = true; }
    void VisitReserved(NODX220::VReserved&) override { mbAccepted = true; }
    void VisitSystem(NODX220::VSystem&) override { mbAccepted = true; }
    // A VALUE counts only when its DOP resolves in the layer to a DATA-OBJECT-PROP. Without a
    // link, with a link that resolves to null or over a nested STRUCTURE the flag ends up false.
    void VisitValue(NODX220::VValue& p_value) override
    {
        NODX220::VDopBase* pDop = p_value.HasDopBaseLink() ? p_value.GetDopBaseLink()->GetDopBase(mpLayer) : nullptr;
        mbAccepted = pDop != nullptr && NODXACCESS::VOpResolveDopBase::AsDataObjectProp(*pDop) != nullptr;
    }
    void VisitDefault(NODX220::VParam&) override { mbAccepted = false; }

    bool IsAccepted() const { return mbAccepted; }

private:
    NODX220::VDiagLayer* mpLayer;
    bool mbAccepted = false;
};

}  // namespace

VParamDefinesQlnBitfield::VParamDefinesQlnBitfield(NODX220::VDiagLayer& p_layer) : mpLayer(&p_layer) {}

VParamDefinesQlnBitfield::~VParamDefinesQlnBitfield() = default;

bool VParamDefinesQlnBitfield::IsQlnBitfield(NODX220::VParam& p_param, NODX220::VParamCollection*& p_params,
                                             std::wstring& p_name, std::wstring& p_longName) const
{
    // Cleared here as well, because a failed split returns before CheckQlnBitfieldStructure could
    // clear it.
    p_params = nullptr;
    if (!SplitStructureName(p_param, p_name, p_longName)) {
        return false;
    }
    // A matching name is not enough: a PARAM of another kind is refused here, with p_name and
    // p_longName already written.
    NODX220::VValue* pValue = NODXACCESS::VOpResolveParam::AsValue(p_param);
    return pValue != nullptr && CheckQlnBitfieldStructure(*pValue, p_params);
}

bool VParamDefinesQlnBitfield::SplitStructureName(NODX220::VParam& p_param, std::wstring& p_name,
                                                  std::wstring& p_longName) const
{
    std::wstring const& shortName = p_param.GetShortName();
    std::wstring::size_type const position = shortName.find(kStructureSuffix);
    if (position == std::wstring::npos) {
        return false;
    }
    // "LAMP_STRUCTURE" is split at position 4 into "LAMP", and 4 + 10 equals its length of 14, so
    // the result is true. "LAMP_STRUCTURE_2" writes "LAMP" too, but 14 is not its length of 16 and
    // the result is false. A PARAM without a LONG-NAME takes the shortened name as its long name.
    p_name = shortName.substr(0, position);
    p_longName = p_param.HasLongName() ? p_param.GetLongName()->GetBaseMember() : p_name;
    return position + std::char_traits<wchar_t>::length(kStructureSuffix) == shortName.size();
}

bool VParamDefinesQlnBitfield::CheckQlnBitfieldStructure(NODX220::VValue& p_value,
                                                         NODX220::VParamCollection*& p_params) const
{
    p_params = nullptr;
    NODX220::VDopBase* pDop = p_value.HasDopBaseLink() ? p_value.GetDopBaseLink()->GetDopBase(mpLayer) : nullptr;
    NODX220::VStructure* pStructure = pDop != nullptr ? NODXACCESS::VOpResolveDopBase::AsStructure(*pDop) : nullptr;
    if (pStructure == nullptr) {
        return false;
    }
    // A STRUCTURE without PARAMS holds no bit field.
    NODX220::VParamCollection* pParams = pStructure->GetParamCollection();
    if (pParams == nullptr) {
        return false;
    }
    for (auto it = pParams->Begin(); it != pParams->End(); ++it) {
        // A new detector for each PARAM keeps one PARAM's answer from carrying over to the next.
        // The first refusal ends the check while p_params is still null; an empty list has nothing
        // to refuse and passes.
        VBitFieldParamDetector detector(*mpLayer);
        it->Accept(detector);
        if (!detector.IsAccepted()) {
            return false;
        }
    }
    p_params = pParams;
    return true;
}

}  // namespace NODX220::SmidgetsImport
