// One value per ODX element kind. PARAMs and DIAG-CODED-TYPEs are told apart
// by their xsi:type, so their kinds (VALUE, CODED-CONST, STANDARD-LENGTH-TYPE,
// ...) are tags of their own. A few values name groups the object model keeps
// as elements although the XML has no element for them (ROW-WRAPPERS,
// ODXLINK-TO-TABLE, SNREF-TO-TABLE, SNREF, the combined DIAG-LAYERS and
// DOP-BASES views, ...). The numbers are part of the interface: DOP-REF is
// 181, ODXLINK 449 and REQUEST 544.
#pragma once

#include <cstdint>
#include <string_view>

#include "odxmodel/OdxModelExport.h"

// X(identifier, ODX name, number)
#define ODXMODEL_TAG_LIST(X) \
    X(eTagAdminData, "ADMIN-DATA", 1) \
    X(eTagAllValue, "ALL-VALUE", 2) \
    X(eTagBaseVariant, "BASE-VARIANT", 3) \
    X(eTagBaseVariantRef, "BASE-VARIANT-REF", 4) \
    X(eTagBaseVariants, "BASE-VARIANTS", 5) \
    X(eTagBasicStructureRef, "BASIC-STRUCTURE-REF", 6) \
    X(eTagBasicStructureSnref, "BASIC-STRUCTURE-SNREF", 7) \
    X(eTagBitLength, "BIT-LENGTH", 8) \
    X(eTagBitMask, "BIT-MASK", 9) \
    X(eTagBitPosition, "BIT-POSITION", 10) \
    X(eTagByteLength, "BYTE-LENGTH", 11) \
    X(eTagBytePosition, "BYTE-POSITION", 12) \
    X(eTagByteSize, "BYTE-SIZE", 13) \
    X(eTagCase, "CASE", 14) \
    X(eTagCases, "CASES", 15) \
    X(eTagCategories, "CATEGORIES", 16) \
    X(eTagCategory, "CATEGORY", 17) \
    X(eTagCodeFile, "CODE-FILE", 18) \
    X(eTagCodedConst, "CODED-CONST", 19) \
    X(eTagCodedValue, "CODED-VALUE", 20) \
    X(eTagCodedValues, "CODED-VALUES", 21) \
    X(eTagComparamSpec, "COMPARAM-SPEC", 22) \
    X(eTagComparamSubset, "COMPARAM-SUBSET", 23) \
    X(eTagComparamSubsets, "COMPARAM-SUBSETS", 24) \
    X(eTagCompuConst, "COMPU-CONST", 25) \
    X(eTagCompuDefaultValue, "COMPU-DEFAULT-VALUE", 26) \
    X(eTagCompuDenominator, "COMPU-DENOMINATOR", 27) \
    X(eTagCompuInternalToPhys, "COMPU-INTERNAL-TO-PHYS", 28) \
    X(eTagCompuInverseValue, "COMPU-INVERSE-VALUE", 29) \
    X(eTagCompuMethod, "COMPU-METHOD", 30) \
    X(eTagCompuNumerator, "COMPU-NUMERATOR", 31) \
    X(eTagCompuPhysToInternal, "COMPU-PHYS-TO-INTERNAL", 32) \
    X(eTagCompuRationalCoeffs, "COMPU-RATIONAL-COEFFS", 33) \
    X(eTagCompuScale, "COMPU-SCALE", 34) \
    X(eTagCompuScales, "COMPU-SCALES", 35) \
    X(eTagCurrentExp, "CURRENT-EXP", 36) \
    X(eTagDataObjectProp, "DATA-OBJECT-PROP", 37) \
    X(eTagDataObjectPropRef, "DATA-OBJECT-PROP-REF", 38) \
    X(eTagDataObjectPropSnref, "DATA-OBJECT-PROP-SNREF", 39) \
    X(eTagDataObjectProps, "DATA-OBJECT-PROPS", 40) \
    X(eTagDefaultCase, "DEFAULT-CASE", 41) \
    X(eTagDesc, "DESC", 42) \
    X(eTagDetermineNumberOfItems, "DETERMINE-NUMBER-OF-ITEMS", 43) \
    X(eTagDiagCodedType, "DIAG-CODED-TYPE", 44) \
    X(eTagDiagDataDictionarySpec, "DIAG-DATA-DICTIONARY-SPEC", 45) \
    X(eTagDiagLayerContainer, "DIAG-LAYER-CONTAINER", 46) \
    X(eTagDiagLayerContainers, "DIAG-LAYER-CONTAINERS", 47) \
    X(eTagDiagLayers, "DIAG-LAYERS", 48) \
    X(eTagDisplayName, "DISPLAY-NAME", 49) \
    X(eTagDisplayTroubleCode, "DISPLAY-TROUBLE-CODE", 50) \
    X(eTagDopBaseRef, "DOP-BASE-REF", 51) \
    X(eTagDopBaseSnref, "DOP-BASE-SNREF", 52) \
    X(eTagDopBases, "DOP-BASES", 53) \
    X(eTagDopRef, "DOP-REF", 181) \
    X(eTagDopSnref, "DOP-SNREF", 182) \
    X(eTagDtc, "DTC", 183) \
    X(eTagDtcConnector, "DTC-CONNECTOR", 184) \
    X(eTagDtcConnectors, "DTC-CONNECTORS", 185) \
    X(eTagDtcDop, "DTC-DOP", 186) \
    X(eTagDtcDopRef, "DTC-DOP-REF", 187) \
    X(eTagDtcDops, "DTC-DOPS", 188) \
    X(eTagDtcRef, "DTC-REF", 189) \
    X(eTagDtcSnref, "DTC-SNREF", 190) \
    X(eTagDtcValue, "DTC-VALUE", 191) \
    X(eTagDtcValues, "DTC-VALUES", 192) \
    X(eTagDtcs, "DTCS", 193) \
    X(eTagDynEndDopRef, "DYN-END-DOP-REF", 194) \
    X(eTagDynamic, "DYNAMIC", 195) \
    X(eTagDynamicEndmarkerField, "DYNAMIC-ENDMARKER-FIELD", 196) \
    X(eTagDynamicEndmarkerFields, "DYNAMIC-ENDMARKER-FIELDS", 197) \
    X(eTagDynamicLengthField, "DYNAMIC-LENGTH-FIELD", 198) \
    X(eTagDynamicLengthFields, "DYNAMIC-LENGTH-FIELDS", 199) \
    X(eTagEcuConfig, "ECU-CONFIG", 200) \
    X(eTagEcuSharedData, "ECU-SHARED-DATA", 201) \
    X(eTagEcuSharedDataRef, "ECU-SHARED-DATA-REF", 202) \
    X(eTagEcuSharedDatas, "ECU-SHARED-DATAS", 203) \
    X(eTagEcuVariant, "ECU-VARIANT", 204) \
    X(eTagEcuVariants, "ECU-VARIANTS", 205) \
    X(eTagEncryption, "ENCRYPTION", 206) \
    X(eTagEndOfPduField, "END-OF-PDU-FIELD", 207) \
    X(eTagEndOfPduFields, "END-OF-PDU-FIELDS", 208) \
    X(eTagEntrypoint, "ENTRYPOINT", 209) \
    X(eTagEnvData, "ENV-DATA", 210) \
    X(eTagEnvDataDesc, "ENV-DATA-DESC", 211) \
    X(eTagEnvDataDescRef, "ENV-DATA-DESC-REF", 212) \
    X(eTagEnvDataDescSnref, "ENV-DATA-DESC-SNREF", 213) \
    X(eTagEnvDataDescs, "ENV-DATA-DESCS", 214) \
    X(eTagEnvDataRef, "ENV-DATA-REF", 215) \
    X(eTagEnvDataRefs, "ENV-DATA-REFS", 216) \
    X(eTagEnvDatas, "ENV-DATAS", 217) \
    X(eTagFactorSiToUnit, "FACTOR-SI-TO-UNIT", 218) \
    X(eTagFixedNumberOfItems, "FIXED-NUMBER-OF-ITEMS", 219) \
    X(eTagFlash, "FLASH", 220) \
    X(eTagFunctionDictionary, "FUNCTION-DICTIONARY", 221) \
    X(eTagFunctionalGroup, "FUNCTIONAL-GROUP", 222) \
    X(eTagFunctionalGroupRef, "FUNCTIONAL-GROUP-REF", 223) \
    X(eTagFunctionalGroups, "FUNCTIONAL-GROUPS", 224) \
    X(eTagGlobalNegResponse, "GLOBAL-NEG-RESPONSE", 225) \
    X(eTagGlobalNegResponses, "GLOBAL-NEG-RESPONSES", 226) \
    X(eTagInternalConstr, "INTERNAL-CONSTR", 227) \
    X(eTagItemByteSize, "ITEM-BYTE-SIZE", 228) \
    X(eTagKey, "KEY", 229) \
    X(eTagKeyDopRef, "KEY-DOP-REF", 230) \
    X(eTagKeyLabel, "KEY-LABEL", 231) \
    X(eTagLeadingLengthInfoType, "LEADING-LENGTH-INFO-TYPE", 232) \
    X(eTagLengthExp, "LENGTH-EXP", 233) \
    X(eTagLengthKey, "LENGTH-KEY", 234) \
    X(eTagLengthKeyRef, "LENGTH-KEY-REF", 235) \
    X(eTagLevel, "LEVEL", 236) \
    X(eTagLibrary, "LIBRARY", 237) \
    X(eTagLibraryRef, "LIBRARY-REF", 238) \
    X(eTagLibraryRefs, "LIBRARY-REFS", 239) \
    X(eTagLibrarys, "LIBRARYS", 240) \
    X(eTagLinkedDtcDop, "LINKED-DTC-DOP", 241) \
    X(eTagLinkedDtcDops, "LINKED-DTC-DOPS", 242) \
    X(eTagLongName, "LONG-NAME", 243) \
    X(eTagLowerLimit, "LOWER-LIMIT", 244) \
    X(eTagLuminousIntensityExp, "LUMINOUS-INTENSITY-EXP", 245) \
    X(eTagMassExp, "MASS-EXP", 246) \
    X(eTagMatchingRequestParam, "MATCHING-REQUEST-PARAM", 247) \
    X(eTagMaxLength, "MAX-LENGTH", 248) \
    X(eTagMaxNumberOfItems, "MAX-NUMBER-OF-ITEMS", 249) \
    X(eTagMinLength, "MIN-LENGTH", 250) \
    X(eTagMinMaxLengthType, "MIN-MAX-LENGTH-TYPE", 251) \
    X(eTagMinNumberOfItems, "MIN-NUMBER-OF-ITEMS", 252) \
    X(eTagMolarAmountExp, "MOLAR-AMOUNT-EXP", 253) \
    X(eTagMultipleEcuJobSpec, "MULTIPLE-ECU-JOB-SPEC", 254) \
    X(eTagMux, "MUX", 255) \
    X(eTagMuxs, "MUXS", 256) \
    X(eTagNegResponse, "NEG-RESPONSE", 257) \
    X(eTagNegResponses, "NEG-RESPONSES", 258) \
    X(eTagNotInheritedDiagComm, "NOT-INHERITED-DIAG-COMM", 259) \
    X(eTagNotInheritedDiagComms, "NOT-INHERITED-DIAG-COMMS", 260) \
    X(eTagNotInheritedDop, "NOT-INHERITED-DOP", 261) \
    X(eTagNotInheritedDops, "NOT-INHERITED-DOPS", 262) \
    X(eTagNotInheritedDtcSnref, "NOT-INHERITED-DTC-SNREF", 263) \
    X(eTagNotInheritedDtcSnrefs, "NOT-INHERITED-DTC-SNREFS", 264) \
    X(eTagNotInheritedGlobalNegResponse, "NOT-INHERITED-GLOBAL-NEG-RESPONSE", 265) \
    X(eTagNotInheritedGlobalNegResponses, "NOT-INHERITED-GLOBAL-NEG-RESPONSES", 266) \
    X(eTagNotInheritedTable, "NOT-INHERITED-TABLE", 267) \
    X(eTagNotInheritedTables, "NOT-INHERITED-TABLES", 268) \
    X(eTagNotInheritedVariable, "NOT-INHERITED-VARIABLE", 269) \
    X(eTagNotInheritedVariables, "NOT-INHERITED-VARIABLES", 270) \
    X(eTagNrcConst, "NRC-CONST", 271) \
    X(eTagOdx, "ODX", 272) \
    X(eTagOdxlink, "ODXLINK", 449) \
    X(eTagOdxlinkToTable, "ODXLINK-TO-TABLE", 450) \
    X(eTagOffset, "OFFSET", 451) \
    X(eTagOffsetSiToUnit, "OFFSET-SI-TO-UNIT", 452) \
    X(eTagParam, "PARAM", 453) \
    X(eTagParamLengthInfoType, "PARAM-LENGTH-INFO-TYPE", 454) \
    X(eTagParamSnpathref, "PARAM-SNPATHREF", 455) \
    X(eTagParamSnref, "PARAM-SNREF", 456) \
    X(eTagParams, "PARAMS", 457) \
    X(eTagParentRef, "PARENT-REF", 458) \
    X(eTagParentRefs, "PARENT-REFS", 459) \
    X(eTagPhysConst, "PHYS-CONST", 460) \
    X(eTagPhysConstantValue, "PHYS-CONSTANT-VALUE", 461) \
    X(eTagPhysConstr, "PHYS-CONSTR", 462) \
    X(eTagPhysicalDefaultValue, "PHYSICAL-DEFAULT-VALUE", 463) \
    X(eTagPhysicalDimension, "PHYSICAL-DIMENSION", 464) \
    X(eTagPhysicalDimensionRef, "PHYSICAL-DIMENSION-REF", 465) \
    X(eTagPhysicalDimensions, "PHYSICAL-DIMENSIONS", 466) \
    X(eTagPhysicalType, "PHYSICAL-TYPE", 467) \
    X(eTagPosResponse, "POS-RESPONSE", 468) \
    X(eTagPosResponses, "POS-RESPONSES", 469) \
    X(eTagPrecision, "PRECISION", 470) \
    X(eTagProcessingInstruction, "PROCESSING-INSTRUCTION", 471) \
    X(eTagProgCode, "PROG-CODE", 472) \
    X(eTagProtocol, "PROTOCOL", 473) \
    X(eTagProtocolRef, "PROTOCOL-REF", 474) \
    X(eTagProtocols, "PROTOCOLS", 475) \
    X(eTagRequest, "REQUEST", 544) \
    X(eTagRequestBytePos, "REQUEST-BYTE-POS", 545) \
    X(eTagRequests, "REQUESTS", 546) \
    X(eTagReserved, "RESERVED", 547) \
    X(eTagResponses, "RESPONSES", 548) \
    X(eTagRevision, "REVISION", 549) \
    X(eTagRowWrappers, "ROW-WRAPPERS", 550) \
    X(eTagScaleConstr, "SCALE-CONSTR", 551) \
    X(eTagScaleConstrs, "SCALE-CONSTRS", 552) \
    X(eTagSd, "SD", 553) \
    X(eTagSdg, "SDG", 554) \
    X(eTagSdgCaption, "SDG-CAPTION", 555) \
    X(eTagSdgCaptionRef, "SDG-CAPTION-REF", 556) \
    X(eTagSdgEntries, "SDG-ENTRIES", 557) \
    X(eTagSdgs, "SDGS", 558) \
    X(eTagShortLabel, "SHORT-LABEL", 559) \
    X(eTagShortName, "SHORT-NAME", 560) \
    X(eTagSnref, "SNREF", 561) \
    X(eTagSnrefToTable, "SNREF-TO-TABLE", 562) \
    X(eTagStandardLengthType, "STANDARD-LENGTH-TYPE", 563) \
    X(eTagStaticField, "STATIC-FIELD", 564) \
    X(eTagStaticFields, "STATIC-FIELDS", 565) \
    X(eTagStructLabel, "STRUCT-LABEL", 566) \
    X(eTagStructure, "STRUCTURE", 567) \
    X(eTagStructureRef, "STRUCTURE-REF", 568) \
    X(eTagStructureSnref, "STRUCTURE-SNREF", 569) \
    X(eTagStructures, "STRUCTURES", 570) \
    X(eTagSubComponent, "SUB-COMPONENT", 571) \
    X(eTagSubComponents, "SUB-COMPONENTS", 572) \
    X(eTagSwitchKey, "SWITCH-KEY", 573) \
    X(eTagSyntax, "SYNTAX", 574) \
    X(eTagSystem, "SYSTEM", 575) \
    X(eTagTable, "TABLE", 576) \
    X(eTagTableEntry, "TABLE-ENTRY", 577) \
    X(eTagTableKey, "TABLE-KEY", 578) \
    X(eTagTableKeyRef, "TABLE-KEY-REF", 579) \
    X(eTagTableKeySnref, "TABLE-KEY-SNREF", 580) \
    X(eTagTableRef, "TABLE-REF", 581) \
    X(eTagTableRow, "TABLE-ROW", 582) \
    X(eTagTableRowRef, "TABLE-ROW-REF", 583) \
    X(eTagTableRowSnref, "TABLE-ROW-SNREF", 584) \
    X(eTagTableSnref, "TABLE-SNREF", 585) \
    X(eTagTableStruct, "TABLE-STRUCT", 586) \
    X(eTagTables, "TABLES", 587) \
    X(eTagTarget, "TARGET", 588) \
    X(eTagTemperatureExp, "TEMPERATURE-EXP", 589) \
    X(eTagTerminationValue, "TERMINATION-VALUE", 590) \
    X(eTagText, "TEXT", 591) \
    X(eTagTimeExp, "TIME-EXP", 592) \
    X(eTagTroubleCode, "TROUBLE-CODE", 593) \
    X(eTagUnit, "UNIT", 594) \
    X(eTagUnitGroup, "UNIT-GROUP", 595) \
    X(eTagUnitGroups, "UNIT-GROUPS", 596) \
    X(eTagUnitRef, "UNIT-REF", 597) \
    X(eTagUnitRefs, "UNIT-REFS", 598) \
    X(eTagUnitSpec, "UNIT-SPEC", 599) \
    X(eTagUnits, "UNITS", 600) \
    X(eTagUpperLimit, "UPPER-LIMIT", 601) \
    X(eTagV, "V", 602) \
    X(eTagValue, "VALUE", 603) \
    X(eTagVehicleInfoSpec, "VEHICLE-INFO-SPEC", 604) \
    X(eTagVt, "VT", 605)

namespace NODX220 {

// Turns the one table ODXMODEL_TAG_LIST into the tag enum and declares the two lookups between a
// tag and its ODX name. The list calls the macro handed to it once per row with identifier, name
// and number, so a new element kind is added as a row there and not as an enumerator here. The
// numbers lie in four blocks, 1 to 53, 181 to 272, 449 to 475 and 544 to 605, so they are no dense
// index: an array indexed by tag needs 606 places and leaves many unused. Elements pass these tags
// up through their constructors, as the PARAM classes do.
enum VOdxTagEnum : std::int32_t {
    // Stands outside the list, so whatever else is generated from ODXMODEL_TAG_LIST has no row for
    // it and must treat it separately. Its 0 lies below the lowest listed number, 1, so it
    // collides with no element kind, and a zero-initialised tag variable reads as no tag. The
    // fixed 32-bit type of the enum lets a variable also hold numbers without an enumerator, 54
    // for instance, so a test against eTagNone alone does not prove that a number cast to
    // VOdxTagEnum names a tag.
    eTagNone = 0,
// Picks identifier and number from a row and drops the name, which an enumerator has no use for.
// The row X(eTagDopRef, "DOP-REF", 181) thus becomes "eTagDopRef = 181,". The trailing comma is
// part of the macro because the rows of the list are separated by nothing but white space. The
// macro is undefined right after its use, so it does not leak into the files that include this
// header.
#define ODXMODEL_TAG_ENUMERATOR(p_id, p_name, p_value) p_id = p_value,
    // Each enumerator gets its number from its row and not from its place, so rows can be inserted
    // or reordered without shifting the others. If the numbers were left to the compiler,
    // eTagDopRef would follow eTagDopBases (53) as 54 instead of 181, and modules built with the
    // old numbers would disagree. A new row needs an unused number: the compiler rejects a
    // repeated identifier but accepts a repeated number, and the two tags could then no longer be
    // told apart. As the enum is unscoped, the identifiers also share the namespace NODX220 with
    // everything else declared there.
    ODXMODEL_TAG_LIST(ODXMODEL_TAG_ENUMERATOR)
#undef ODXMODEL_TAG_ENUMERATOR
};

// The ODX name of a tag ("DATA-OBJECT-PROP"); an empty text for a value that
// names no tag.
ODXMODEL_API const char* GetOdxTagName(VOdxTagEnum p_tag);

// The tag of an ODX element name, eTagNone for a name the model does not know.
ODXMODEL_API VOdxTagEnum GetOdxTagFromName(std::string_view p_name);

}  // namespace NODX220
