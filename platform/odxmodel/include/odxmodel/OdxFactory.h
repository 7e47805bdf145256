// VOdxFactory: making, copying and destroying ODX elements.
//
// Every Make operation takes the parent element and the ODX tag of the new
// element (each has the natural tag of its class as default). The new element
// has its parent set but joins no collection and no slot of the parent: the
// caller owns it until it binds it (Append, Set...) into its parent, and
// frees it with DestroyElement otherwise.
#pragma once

#include "odxmodel/OdxModel.h"

// X(class, default tag): every class the factory makes.
#define ODXMODEL_FACTORY_LIST(X)                                   \
    X(Text, eTagLongName)                                          \
    X(Description, eTagDesc)                                       \
    X(Vt, eTagVt)                                                  \
    X(Odxlink, eTagOdxlink)                                        \
    X(Snref, eTagSnref)                                            \
    X(DopBaseLink, eTagDopRef)                                     \
    X(DynEndDopRef, eTagDynEndDopRef)                              \
    X(DataObjectPropLink, eTagDataObjectPropRef)                   \
    X(StructureLink, eTagStructureRef)                             \
    X(BasicStructureLink, eTagBasicStructureRef)                   \
    X(EnvDataDescLink, eTagEnvDataDescRef)                         \
    X(EnvDataLink, eTagEnvDataRef)                                 \
    X(TableLink, eTagTableRef)                                     \
    X(TableRowLink, eTagTableRowRef)                               \
    X(TableKeyLink, eTagTableKeyRef)                               \
    X(DtcDopLink, eTagDtcDopRef)                                   \
    X(DtcLink, eTagDtcRef)                                         \
    X(UnitLink, eTagUnitRef)                                       \
    X(PhysicalDimensionLink, eTagPhysicalDimensionRef)             \
    X(LengthKeyLink, eTagLengthKeyRef)                             \
    X(LibraryLink, eTagLibraryRef)                                 \
    X(SdgCaptionLink, eTagSdgCaptionRef)                           \
    X(ParentRef, eTagParentRef)                                    \
    X(LeadingLengthInfoType, eTagLeadingLengthInfoType)            \
    X(MinMaxLengthType, eTagMinMaxLengthType)                      \
    X(ParamLengthInfoType, eTagParamLengthInfoType)                \
    X(StandardLengthType, eTagStandardLengthType)                  \
    X(PhysicalType, eTagPhysicalType)                              \
    X(Limit, eTagLowerLimit)                                       \
    X(CompuConst, eTagCompuConst)                                  \
    X(CompuInverseValue, eTagCompuInverseValue)                    \
    X(CompuDefaultValue, eTagCompuDefaultValue)                    \
    X(CompuRationalCoeffs, eTagCompuRationalCoeffs)                \
    X(CompuScale, eTagCompuScale)                                  \
    X(CompuScaleCollection, eTagCompuScales)                       \
    X(ProgCode, eTagProgCode)                                      \
    X(CompuInternalToPhys, eTagCompuInternalToPhys)                \
    X(CompuPhysToInternal, eTagCompuPhysToInternal)                \
    X(CompuMethod, eTagCompuMethod)                                \
    X(ScaleConstr, eTagScaleConstr)                                \
    X(ScaleConstrCollection, eTagScaleConstrs)                     \
    X(InternalConstr, eTagInternalConstr)                          \
    X(PhysicalDimension, eTagPhysicalDimension)                    \
    X(Unit, eTagUnit)                                              \
    X(UnitGroup, eTagUnitGroup)                                    \
    X(UnitSpec, eTagUnitSpec)                                      \
    X(CodedConst, eTagCodedConst)                                  \
    X(Dynamic, eTagDynamic)                                        \
    X(LengthKey, eTagLengthKey)                                    \
    X(MatchingRequestParam, eTagMatchingRequestParam)              \
    X(NrcConst, eTagNrcConst)                                      \
    X(PhysConst, eTagPhysConst)                                    \
    X(Reserved, eTagReserved)                                      \
    X(System, eTagSystem)                                          \
    X(TableEntry, eTagTableEntry)                                  \
    X(OdxlinkToTable, eTagOdxlinkToTable)                          \
    X(SnrefToTable, eTagSnrefToTable)                              \
    X(TableKey, eTagTableKey)                                      \
    X(TableStruct, eTagTableStruct)                                \
    X(Value, eTagValue)                                            \
    X(ParamCollection, eTagParams)                                 \
    X(DataObjectProp, eTagDataObjectProp)                          \
    X(Structure, eTagStructure)                                    \
    X(EnvData, eTagEnvData)                                        \
    X(EnvDataDesc, eTagEnvDataDesc)                                \
    X(StaticField, eTagStaticField)                                \
    X(DetermineNumberOfItems, eTagDetermineNumberOfItems)          \
    X(DynamicLengthField, eTagDynamicLengthField)                  \
    X(DynamicEndmarkerField, eTagDynamicEndmarkerField)            \
    X(EndOfPduField, eTagEndOfPduField)                            \
    X(SwitchKey, eTagSwitchKey)                                    \
    X(Case, eTagCase)                                              \
    X(DefaultCase, eTagDefaultCase)                                \
    X(CaseCollection, eTagCases)                                   \
    X(Mux, eTagMux)                                                \
    X(Dtc, eTagDtc)                                                \
    X(LinkedDtcDop, eTagLinkedDtcDop)                              \
    X(DtcDop, eTagDtcDop)                                          \
    X(DtcConnector, eTagDtcConnector)                              \
    X(SubComponent, eTagSubComponent)                              \
    X(TableRow, eTagTableRow)                                      \
    X(Table, eTagTable)                                            \
    X(Sd, eTagSd)                                                  \
    X(SdgCaption, eTagSdgCaption)                                  \
    X(Sdg, eTagSdg)                                                \
    X(SdgCollection, eTagSdgs)                                     \
    X(DiagDataDictionarySpec, eTagDiagDataDictionarySpec)          \
    X(Request, eTagRequest)                                        \
    X(Response, eTagPosResponse)                                   \
    X(Library, eTagLibrary)                                        \
    X(Protocol, eTagProtocol)                                      \
    X(FunctionalGroup, eTagFunctionalGroup)                        \
    X(BaseVariant, eTagBaseVariant)                                \
    X(EcuVariant, eTagEcuVariant)                                  \
    X(EcuSharedData, eTagEcuSharedData)                            \
    X(OdxCategory, eTagComparamSpec)                               \
    X(DiagLayerContainer, eTagDiagLayerContainer)                  \
    X(ComparamSubset, eTagComparamSubset)                          \
    X(Odx, eTagOdx)

namespace NODX220 {

// Makes, copies and frees ODX elements through a factory object that callers reach by Instance.
// One macro list of class and tag pairs drives the typed Make operations, so the return type and
// default tag of each come from its row there. MakeElement serves callers that know only the tag
// at run time and therefore hands back the base type. Copy is a typed front for CopyElement, which
// does the work. Elements from any of these paths know their parent before the parent knows them,
// so a caller that gives up halfway must still pass them to DestroyElement.
class ODXMODEL_API VOdxFactory {
public:
    // The constructor is private, so outside code starts here instead of declaring a factory of
    // its own. The result is a reference, so there is no null to test for, and the caller does not
    // own the object and must not delete it, although the destructor is public.
    static VOdxFactory& Instance();
    virtual ~VOdxFactory();

// Turns one row of the list into one member declaration, pasting V before the class name and Make
// before the operation name, which is why the rows carry the bare name. X(Limit, eTagLowerLimit)
// becomes VLimit* MakeLimit(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagLowerLimit). The
// default is just one of the tags such a class may stand for: MakeResponse without a tag gives a
// positive response, so a caller wanting another kind must pass its tag.
#define ODXMODEL_FACTORY_MAKE(p_name, p_defaultTag) \
    V##p_name* Make##p_name(VOdxElement* p_pParent, VOdxTagEnum p_tag = p_defaultTag);
    // Each row needs a V class and a tag that are already declared when this expands, and a
    // definition of its Make operation elsewhere, or calls to it will not link. A class may appear
    // in one row only, since a second row would declare the same member twice; further tags of a
    // class go in as the argument instead. A row named Element would likewise clash with
    // MakeElement below, which takes the same parameters.
    ODXMODEL_FACTORY_LIST(ODXMODEL_FACTORY_MAKE)
#undef ODXMODEL_FACTORY_MAKE

    // The element of the class that the loader makes for the tag (for
    // example a VValue for eTagValue, a VDataObjectPropLink for
    // eTagKeyDopRef), or null for a tag without a class of its own.
    VOdxElement* MakeElement(VOdxElement* p_pParent, VOdxTagEnum p_tag);

    // Frees the element and every child it owns. When its parent holds it
    // in a slot or a list, it is taken out of there first.
    void DestroyElement(VOdxElement* p_pElement);

    // A deep copy under the given parent; it joins nothing.
    VOdxElement* CopyElement(const VOdxElement& p_element, VOdxElement* p_pNewParent);
    // T is deduced from the declared type of the argument, not from the object behind it: a
    // VDopBase reference gives back a VDopBase pointer whatever the element really is. The const
    // is dropped in the deduction, so copying a const element still yields one that can be
    // changed. T must derive from VOdxElement, both for the call and for the cast back.
    template <class T>
    T* Copy(const T& p_element, VOdxElement* p_pNewParent)
    {
        // The cast is not checked at run time. It relies on CopyElement returning an element of
        // the same class as its source, so a change there that returned another class would give
        // undefined behaviour here instead of a null pointer. A null result would pass through as
        // null.
        return static_cast<T*>(CopyElement(p_element, p_pNewParent));
    }

private:
    // Private, so that only the class's own members can construct a factory this way. Defaulting
    // it is enough while the class has no data members; a field added later needs its own initial
    // value and would be shared by everyone using the same instance.
    VOdxFactory() = default;
};

}  // namespace NODX220
