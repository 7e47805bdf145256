/*
 * Sorts an element into the kinds the checker asks for, running the six dynamic_casts only for the
 * first element of each most-derived class. KindsOf keeps the answers as flags in a table, and the
 * constructor turns each flag into a typed pointer through As. The flags are kept rather than the
 * pointers because a pointer belongs to one element, while a flag holds for its whole class.
 */
#include "checker/ElementKinds.h"

#include <typeinfo>
#include <unordered_map>

#include "odxmodel/ComplexDop.h"
#include "odxmodel/DiagCodedType.h"
#include "odxmodel/DopBase.h"
#include "odxmodel/Dtc.h"
#include "odxmodel/Param.h"

namespace NODX220::SmidgetsImport {

namespace {

// The flags overlap: a VComplexDop is also a VDopBase, so a complex DOP sets both.
struct VKinds {
    bool mbDtcDop;
    bool mbDiagCodedType;
    bool mbComplexDop;
    bool mbDataObjectProp;
    bool mbDopBase;
    bool mbParam;
};

// Keyed by the class's type information. Should one class have two of them
// (one per library), it gets two entries with the same answers.
VKinds const& KindsOf(NODX220::VOdxElement& p_element)
{
    static std::unordered_map<std::type_info const*, VKinds> known;
    std::type_info const* pType = &typeid(p_element);
    auto found = known.find(pType);
    if (found == known.end()) {
        // The casts must stand in the order of the fields of VKinds; all are bool, so a swapped
        // pair would still compile.
        VKinds const kinds{dynamic_cast<NODX220::VDtcDop*>(&p_element) != nullptr,
                           dynamic_cast<NODX220::VDiagCodedType*>(&p_element) != nullptr,
                           dynamic_cast<NODX220::VComplexDop*>(&p_element) != nullptr,
                           dynamic_cast<NODX220::VDataObjectProp*>(&p_element) != nullptr,
                           dynamic_cast<NODX220::VDopBase*>(&p_element) != nullptr,
                           dynamic_cast<NODX220::VParam*>(&p_element) != nullptr};
        found = known.emplace(pType, kinds).first;
    }
    // References into an unordered_map survive later insertions and rehashing, so the caller may
    // hold on to this one.
    return found->second;
}

template <class T>
T* As(NODX220::VOdxElement* p_pElement, bool p_isA)
{
    // The static_cast checks nothing at run time; p_isA must come from the entry for this
    // element's own class.
    return p_isA ? static_cast<T*>(p_pElement) : nullptr;
}

}  // namespace

VElementKinds::VElementKinds(NODX220::VOdxElement* p_pElement)
{
    if (p_pElement == nullptr) {
        return;
    }
    VKinds const& kinds = KindsOf(*p_pElement);
    mpDtcDop = As<NODX220::VDtcDop>(p_pElement, kinds.mbDtcDop);
    mpDiagCodedType = As<NODX220::VDiagCodedType>(p_pElement, kinds.mbDiagCodedType);
    mpComplexDop = As<NODX220::VComplexDop>(p_pElement, kinds.mbComplexDop);
    mpDataObjectProp = As<NODX220::VDataObjectProp>(p_pElement, kinds.mbDataObjectProp);
    mpDopBase = As<NODX220::VDopBase>(p_pElement, kinds.mbDopBase);
    mpParam = As<NODX220::VParam>(p_pElement, kinds.mbParam);
}

}  // namespace NODX220::SmidgetsImport
