// INTERNAL-CONSTR (also used for PHYS-CONSTR) and its SCALE-CONSTRs.
#pragma once

#include <cstdint>

#include "odxmodel/CompuMethod.h"
#include "odxmodel/OdxElement.h"

namespace NODX220 {

class ODXMODEL_API VScaleConstr : public VOdxElement {
    ODXMODEL_ELEMENT(VScaleConstr)
    // VALIDITY; a value the model does not know reads eValidityUnknown.
    enum VValidType : std::int32_t {
        VALID = 0,
        NOT_VALID = 1,
        NOT_DEFINED = 2,
        NOT_AVAILABLE = 3,
        eValidityUnknown = 4,
    };

    explicit VScaleConstr(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagScaleConstr);

    bool HasShortLabel() const { return mpShortLabel != nullptr; }
    VText* GetShortLabel() const { return mpShortLabel; }
    void SetShortLabel(VText* p_pLabel) { AssignTyped(mpShortLabel, p_pLabel); }
    // LOWER-LIMIT and UPPER-LIMIT are required by ODX; a SCALE-CONSTR that
    // lacks one (reported by the loader) answers null.
    bool HasLowerLimit() const { return mpLower != nullptr; }
    VLimit* GetLowerLimit() const { return mpLower; }
    void SetLowerLimit(VLimit* p_pLimit) { AssignTyped(mpLower, p_pLimit); }
    bool HasUpperLimit() const { return mpUpper != nullptr; }
    VLimit* GetUpperLimit() const { return mpUpper; }
    void SetUpperLimit(VLimit* p_pLimit) { AssignTyped(mpUpper, p_pLimit); }
    VValidType GetValidity() const { return mValidity; }
    void SetValidity(VValidType p_validity) { mValidity = p_validity; }

private:
    VText* mpShortLabel = nullptr;
    VLimit* mpLower = nullptr;
    VLimit* mpUpper = nullptr;
    VValidType mValidity = VALID;
};

ODXMODEL_COLLECTION(VScaleConstrCollection, VScaleConstr, eTagScaleConstrs)

class ODXMODEL_API VInternalConstr : public VOdxElement {
    ODXMODEL_ELEMENT(VInternalConstr)
    explicit VInternalConstr(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagInternalConstr);

    bool HasLowerLimit() const { return mpLower != nullptr; }
    VLimit* GetLowerLimit() const { return mpLower; }
    void SetLowerLimit(VLimit* p_pLimit) { AssignTyped(mpLower, p_pLimit); }
    bool HasUpperLimit() const { return mpUpper != nullptr; }
    VLimit* GetUpperLimit() const { return mpUpper; }
    void SetUpperLimit(VLimit* p_pLimit) { AssignTyped(mpUpper, p_pLimit); }
    // SCALE-CONSTRS; ScaleConstrCollection() makes an empty list when there
    // is none.
    bool HasScaleConstrCollection() const { return mpScaleConstrs != nullptr; }
    VScaleConstrCollection& ScaleConstrCollection();

private:
    VLimit* mpLower = nullptr;
    VLimit* mpUpper = nullptr;
    VScaleConstrCollection* mpScaleConstrs = nullptr;
};

}  // namespace NODX220
