#include "checker/CheckerRule138.h"

#include <map>
#include <string>

#include "frame/Diagnostics.h"
#include "odxmodel/DopBase.h"

namespace NODX220::SmidgetsImport {

VCheckerRule138::VCheckerRule138() = default;

VCheckerRule138::~VCheckerRule138() = default;

void VCheckerRule138::Check()
{
    NODX220::VDataObjectProp* pDop = GetDataObjectProp();
    LG_ASSERT_TEXT(pDop != nullptr, "GetDataObjectProp() != 0", 60017);
    if (!pDop->HasCompuMethod() || pDop->GetCompuMethod()->GetCategory() != NODX220::VCompuMethod::TEXTTABLE) {
        return;
    }
    NODX220::VCompuScaleCollection const* pScales = FindInternalToPhysScales(*pDop);
    if (pScales == nullptr) {
        return;
    }
    // The first inverse value seen for each physical text.
    std::map<std::wstring, double> inverseValues;
    for (NODX220::VCompuScale const& scale : *pScales) {
        NODX220::VCompuConst const* pConst = scale.GetCompuConst();
        if (pConst == nullptr || !pConst->HasVt() || !scale.HasCompuInverseValue()) {
            continue;
        }
        // An inverse value given as a text (VT) has no number to compare;
        // such a scale counts like one without inverse value.
        NODX220::VCompuInverseValue const& inverse = *scale.GetCompuInverseValue();
        if (!inverse.HasV()) {
            continue;
        }
        auto const [found, inserted] = inverseValues.emplace(pConst->GetVt()->GetBaseMember(), inverse.GetV());
        // A NaN on either side compares unequal.
        if (!inserted && !(found->second == inverse.GetV())) {
            RaiseViolation(L"COMPU-INVERSE-VALUE of all the COMPU-SCALEs with same physical string value  must be "
                           L"identical. (Checker rule 138)",
                           *pDop);
        }
    }
}

}  // namespace NODX220::SmidgetsImport
