/*
 * Creates, copies and destroys the elements of the ODX model on the heap. A macro generates one
 * typed Make function for each entry of ODXMODEL_FACTORY_LIST, and MakeElement picks the class at
 * run time from a tag, so that a caller which knows just the tag needs no knowledge of the
 * classes. Both routes pass parent and tag straight to the constructor and hand the raw pointer to
 * the caller. DestroyElement is the counterpart: it unhooks an element from its parent before
 * deleting it. The factory is reached through one shared instance.
 */
#include "odxmodel/OdxFactory.h"

#include "ElementInternals.h"

namespace NODX220 {

VOdxFactory& VOdxFactory::Instance()
{
    // Built on the first call and shared by all later ones; the language makes this construction
    // happen once even when several threads call at the same time.
    static VOdxFactory sFactory;
    return sFactory;
}

VOdxFactory::~VOdxFactory() = default;

// An entry named Unit, for instance, expands to VUnit* VOdxFactory::MakeUnit(VOdxElement*
// p_pParent, VOdxTagEnum p_tag). The entry's default tag takes no part in the definition: the body
// uses the tag the caller passes and does not check that it suits the class.
#define ODXMODEL_FACTORY_DEFINE(p_name, p_defaultTag)                                     \
    V##p_name* VOdxFactory::Make##p_name(VOdxElement* p_pParent, VOdxTagEnum p_tag)      \
    {                                                                                     \
        return new V##p_name(p_pParent, p_tag);                                           \
    }
// A class added to the list gets its Make function here, but MakeElement below does not read the
// list: the tag needs a case of its own there, or the switch ends in nullptr.
ODXMODEL_FACTORY_LIST(ODXMODEL_FACTORY_DEFINE)
#undef ODXMODEL_FACTORY_DEFINE

VOdxElement* VOdxFactory::MakeElement(VOdxElement* p_pParent, VOdxTagEnum p_tag)
{
    // The tag is passed on to the constructor in each case that creates an element, because
    // several tags share a class and the object could not otherwise tell which of them it stands
    // for. The factory keeps no record of the new element.
    switch (p_tag) {
    case eTagLongName:
    case eTagShortLabel:
    case eTagText:
        return new VText(p_pParent, p_tag);
    case eTagDesc:
        return new VDescription(p_pParent, p_tag);
    case eTagVt:
        return new VVt(p_pParent, p_tag);
    case eTagOdxlink:
        return new VOdxlink(p_pParent, p_tag);
    case eTagSnref:
        return new VSnref(p_pParent, p_tag);
    // Many references come in two forms, one tag ending in Ref and one in Snref, and both give the
    // same link class. Four tags meet here because the DopBase pair is handled like the Dop pair.
    case eTagDopRef:
    case eTagDopSnref:
    case eTagDopBaseRef:
    case eTagDopBaseSnref:
        return new VDopBaseLink(p_pParent, p_tag);
    // Has a class of its own although the tag resembles those above; grouping it with them would
    // change the type that callers get.
    case eTagDynEndDopRef:
        return new VDynEndDopRef(p_pParent, p_tag);
    case eTagDataObjectPropRef:
    case eTagDataObjectPropSnref:
    // There is no separate class for this tag: it gives the same link as the two data object
    // property references.
    case eTagKeyDopRef:
        return new VDataObjectPropLink(p_pParent, p_tag);
    case eTagStructureRef:
    case eTagStructureSnref:
        return new VStructureLink(p_pParent, p_tag);
    case eTagBasicStructureRef:
    case eTagBasicStructureSnref:
        return new VBasicStructureLink(p_pParent, p_tag);
    case eTagEnvDataDescRef:
    case eTagEnvDataDescSnref:
        return new VEnvDataDescLink(p_pParent, p_tag);
    case eTagEnvDataRef:
        return new VEnvDataLink(p_pParent, p_tag);
    case eTagTableRef:
    case eTagTableSnref:
        return new VTableLink(p_pParent, p_tag);
    case eTagTableRowRef:
    case eTagTableRowSnref:
        return new VTableRowLink(p_pParent, p_tag);
    case eTagTableKeyRef:
    case eTagTableKeySnref:
        return new VTableKeyLink(p_pParent, p_tag);
    case eTagDtcDopRef:
        return new VDtcDopLink(p_pParent, p_tag);
    case eTagDtcRef:
    case eTagDtcSnref:
    case eTagNotInheritedDtcSnref:
        return new VDtcLink(p_pParent, p_tag);
    case eTagUnitRef:
        return new VUnitLink(p_pParent, p_tag);
    case eTagPhysicalDimensionRef:
        return new VPhysicalDimensionLink(p_pParent, p_tag);
    case eTagLengthKeyRef:
        return new VLengthKeyLink(p_pParent, p_tag);
    case eTagLibraryRef:
        return new VLibraryLink(p_pParent, p_tag);
    case eTagSdgCaptionRef:
        return new VSdgCaptionLink(p_pParent, p_tag);
    case eTagParentRef:
        return new VParentRef(p_pParent, p_tag);
    case eTagLeadingLengthInfoType:
        return new VLeadingLengthInfoType(p_pParent, p_tag);
    case eTagMinMaxLengthType:
        return new VMinMaxLengthType(p_pParent, p_tag);
    case eTagParamLengthInfoType:
        return new VParamLengthInfoType(p_pParent, p_tag);
    case eTagStandardLengthType:
        return new VStandardLengthType(p_pParent, p_tag);
    case eTagPhysicalType:
        return new VPhysicalType(p_pParent, p_tag);
    // Both ends of a range are a VLimit, so the class alone does not tell a lower limit from an
    // upper one.
    case eTagLowerLimit:
    case eTagUpperLimit:
        return new VLimit(p_pParent, p_tag);
    case eTagCompuConst:
        return new VCompuConst(p_pParent, p_tag);
    case eTagCompuInverseValue:
        return new VCompuInverseValue(p_pParent, p_tag);
    case eTagCompuDefaultValue:
        return new VCompuDefaultValue(p_pParent, p_tag);
    case eTagCompuRationalCoeffs:
        return new VCompuRationalCoeffs(p_pParent, p_tag);
    case eTagCompuScale:
        return new VCompuScale(p_pParent, p_tag);
    // The plural tag gives the collection, the singular one above a single element. The tags
    // differ by one letter, and swapping them would put an element where a list is expected.
    case eTagCompuScales:
        return new VCompuScaleCollection(p_pParent, p_tag);
    case eTagProgCode:
        return new VProgCode(p_pParent, p_tag);
    case eTagCompuInternalToPhys:
        return new VCompuInternalToPhys(p_pParent, p_tag);
    case eTagCompuPhysToInternal:
        return new VCompuPhysToInternal(p_pParent, p_tag);
    case eTagCompuMethod:
        return new VCompuMethod(p_pParent, p_tag);
    case eTagScaleConstr:
        return new VScaleConstr(p_pParent, p_tag);
    case eTagScaleConstrs:
        return new VScaleConstrCollection(p_pParent, p_tag);
    case eTagInternalConstr:
    // Constraints on the physical side have no class of their own: they are a VInternalConstr too,
    // told apart by the tag.
    case eTagPhysConstr:
        return new VInternalConstr(p_pParent, p_tag);
    case eTagPhysicalDimension:
        return new VPhysicalDimension(p_pParent, p_tag);
    case eTagUnit:
        return new VUnit(p_pParent, p_tag);
    case eTagUnitGroup:
        return new VUnitGroup(p_pParent, p_tag);
    case eTagUnitSpec:
        return new VUnitSpec(p_pParent, p_tag);
    case eTagCodedConst:
        return new VCodedConst(p_pParent, p_tag);
    case eTagDynamic:
        return new VDynamic(p_pParent, p_tag);
    case eTagLengthKey:
        return new VLengthKey(p_pParent, p_tag);
    case eTagMatchingRequestParam:
        return new VMatchingRequestParam(p_pParent, p_tag);
    case eTagNrcConst:
        return new VNrcConst(p_pParent, p_tag);
    case eTagPhysConst:
        return new VPhysConst(p_pParent, p_tag);
    case eTagReserved:
        return new VReserved(p_pParent, p_tag);
    case eTagSystem:
        return new VSystem(p_pParent, p_tag);
    case eTagTableEntry:
        return new VTableEntry(p_pParent, p_tag);
    // This tag and the next get separate classes, unlike the table link tags further up, where the
    // Ref and the Snref form share one.
    case eTagOdxlinkToTable:
        return new VOdxlinkToTable(p_pParent, p_tag);
    case eTagSnrefToTable:
        return new VSnrefToTable(p_pParent, p_tag);
    case eTagTableKey:
        return new VTableKey(p_pParent, p_tag);
    case eTagTableStruct:
        return new VTableStruct(p_pParent, p_tag);
    case eTagValue:
        return new VValue(p_pParent, p_tag);
    case eTagParams:
        return new VParamCollection(p_pParent, p_tag);
    case eTagDataObjectProp:
        return new VDataObjectProp(p_pParent, p_tag);
    case eTagStructure:
        return new VStructure(p_pParent, p_tag);
    case eTagEnvData:
        return new VEnvData(p_pParent, p_tag);
    case eTagEnvDataDesc:
        return new VEnvDataDesc(p_pParent, p_tag);
    case eTagStaticField:
        return new VStaticField(p_pParent, p_tag);
    case eTagDetermineNumberOfItems:
        return new VDetermineNumberOfItems(p_pParent, p_tag);
    case eTagDynamicLengthField:
        return new VDynamicLengthField(p_pParent, p_tag);
    case eTagDynamicEndmarkerField:
        return new VDynamicEndmarkerField(p_pParent, p_tag);
    case eTagEndOfPduField:
        return new VEndOfPduField(p_pParent, p_tag);
    case eTagSwitchKey:
        return new VSwitchKey(p_pParent, p_tag);
    case eTagCase:
        return new VCase(p_pParent, p_tag);
    case eTagDefaultCase:
        return new VDefaultCase(p_pParent, p_tag);
    case eTagCases:
        return new VCaseCollection(p_pParent, p_tag);
    case eTagMux:
        return new VMux(p_pParent, p_tag);
    case eTagDtc:
        return new VDtc(p_pParent, p_tag);
    case eTagLinkedDtcDop:
        return new VLinkedDtcDop(p_pParent, p_tag);
    case eTagDtcDop:
        return new VDtcDop(p_pParent, p_tag);
    case eTagDtcConnector:
        return new VDtcConnector(p_pParent, p_tag);
    case eTagSubComponent:
        return new VSubComponent(p_pParent, p_tag);
    case eTagTableRow:
        return new VTableRow(p_pParent, p_tag);
    case eTagTable:
        return new VTable(p_pParent, p_tag);
    case eTagSd:
        return new VSd(p_pParent, p_tag);
    case eTagSdgCaption:
        return new VSdgCaption(p_pParent, p_tag);
    case eTagSdg:
        return new VSdg(p_pParent, p_tag);
    case eTagSdgs:
        return new VSdgCollection(p_pParent, p_tag);
    case eTagDiagDataDictionarySpec:
        return new VDiagDataDictionarySpec(p_pParent, p_tag);
    case eTagRequest:
        return new VRequest(p_pParent, p_tag);
    // Positive, negative and global negative responses are one class; code that treats them
    // differently has to go by the tag.
    case eTagPosResponse:
    case eTagNegResponse:
    case eTagGlobalNegResponse:
        return new VResponse(p_pParent, p_tag);
    case eTagLibrary:
        return new VLibrary(p_pParent, p_tag);
    case eTagProtocol:
        return new VProtocol(p_pParent, p_tag);
    case eTagFunctionalGroup:
        return new VFunctionalGroup(p_pParent, p_tag);
    case eTagBaseVariant:
        return new VBaseVariant(p_pParent, p_tag);
    case eTagEcuVariant:
        return new VEcuVariant(p_pParent, p_tag);
    case eTagEcuSharedData:
        return new VEcuSharedData(p_pParent, p_tag);
    // These categories share the general VOdxCategory, while eTagDiagLayerContainer and
    // eTagComparamSubset below have classes of their own. A category that gets its own class has
    // to leave this group.
    case eTagComparamSpec:
    case eTagVehicleInfoSpec:
    case eTagFlash:
    case eTagEcuConfig:
    case eTagMultipleEcuJobSpec:
    case eTagFunctionDictionary:
        return new VOdxCategory(p_pParent, p_tag);
    case eTagDiagLayerContainer:
        return new VDiagLayerContainer(p_pParent, p_tag);
    case eTagComparamSubset:
        return new VComparamSubset(p_pParent, p_tag);
    case eTagOdx:
        return new VOdx(p_pParent, p_tag);
    // A tag without a case raises no error here: the caller gets nullptr and has to test for it
    // before using the result.
    default:
        return nullptr;
    }
}

// Accepts nullptr and then does nothing, like delete. Otherwise the element is gone afterwards,
// and other pointers to it that the caller still holds must not be used. The element must have
// been created with new, as the Make functions do.
void VOdxFactory::DestroyElement(VOdxElement* p_pElement)
{
    if (p_pElement == nullptr) {
        return;
    }
    if (VOdxElement* pParent = p_pElement->GetParent()) {
        // Take the element out of its parent's slots and lists, so that the
        // parent does not keep a dangling pointer.
        pParent->DetachChild(*p_pElement);
    }
    // Deletion comes last, since DetachChild is given the element itself and needs it alive. An
    // element without a parent skips that step.
    delete p_pElement;
}

// Leaves the copying to the element, which is told the parent for the copy; the source is const
// and keeps its own parent. The caller gets a raw pointer, as from the Make functions.
VOdxElement* VOdxFactory::CopyElement(const VOdxElement& p_element, VOdxElement* p_pNewParent)
{
    return p_element.Copy(p_pNewParent);
}

}  // namespace NODX220
