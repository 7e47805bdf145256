/*
 * Builds the model objects that describe how values are coded, converted, limited and given units:
 * coded and physical types, computation methods with their scales, constraints, and unit
 * specifications. Each reader creates its object under the given parent, calls Begin on it, and
 * then takes attributes and children, handing nested elements to further readers. Problems are
 * reported against the XML node and reading goes on. An unreadable value is, depending on the
 * field, left unset, stored as an unknown enumerator or stored as NaN, so users of the model must
 * expect all three. Where an element may occur once or two elements exclude each other, the first
 * in document order is kept.
 */
#include "OdxReader.h"

#include <cstring>
#include <limits>

#include "ElementInternals.h"
#include "odxmodel/OdxFactory.h"

namespace NODX220 {

// ---------------------------------------------------------------- types and computation

VDiagCodedType* VOdxReader::ReadDiagCodedType(const Node& p_node, VOdxElement* p_pParent)
{
    const char* pType = XsiType(p_node);
    if (pType == nullptr) {
        Missing(p_node, "@xsi:type");
        return nullptr;
    }
    const VOdxTagEnum kind = GetOdxTagFromName(pType);
    // GetOdxTagFromName may return a tag that belongs to some quite different element. This test
    // keeps the cast below valid and also lets the default branches further down stand for
    // STANDARD-LENGTH-TYPE alone.
    if (kind != eTagLeadingLengthInfoType && kind != eTagMinMaxLengthType && kind != eTagParamLengthInfoType &&
        kind != eTagStandardLengthType) {
        Error(p_node, L"DIAG-CODED-TYPE: unknown xsi:type '" + Widen(pType) + L"'; the type is left out");
        return nullptr;
    }
    auto* pCoded = static_cast<VDiagCodedType*>(VOdxFactory::Instance().MakeElement(p_pParent, kind));
    Begin(*pCoded, p_node, false);
    // Just the names and a fallback are handed to ReadEnumAttr, so the position of a name selects
    // the enumerator: A_UINT32 at index 1 gives the value 1. Keep the order in step with the enum
    // in VDiagCodedType.
    static const char* const sCodedNames[] = {"A_INT32",       "A_UINT32",         "A_FLOAT32",
                                              "A_FLOAT64",     "A_ASCIISTRING",    "A_UTF8STRING",
                                              "A_UNICODE2STRING", "A_BYTEFIELD"};
    if (const pugi::xml_attribute base = p_node.attribute("BASE-DATA-TYPE")) {
        pCoded->SetBaseDataType(ReadEnumAttr(p_node, base, sCodedNames, VDiagCodedType::eCodedDataTypeUnknown,
                                             L"DIAG-CODED-TYPE: unknown BASE-DATA-TYPE '"));
    } else {
        Missing(p_node, "@BASE-DATA-TYPE");
        // Stores the unknown value explicitly, so that a missing attribute and an unrecognised one
        // look the same to users of the model.
        pCoded->SetBaseDataType(VDiagCodedType::eCodedDataTypeUnknown);
    }
    static const char* const sEncodings[] = {"BCD-P", "BCD-UP",     "1C",         "2C",           "SM",  "UTF-8",
                                             "UCS-2", "ISO-8859-1", "ISO-8859-2", "WINDOWS-1252", "NONE"};
    // Optional, unlike the base type: without the attribute nothing is set and nothing is
    // reported. As above, the order of the names has to follow the enum.
    if (const pugi::xml_attribute encoding = p_node.attribute("BASE-TYPE-ENCODING")) {
        pCoded->SetBaseTypeEncoding(ReadEnumAttr(p_node, encoding, sEncodings, VDiagCodedType::eEncodingUnknown,
                                                 L"DIAG-CODED-TYPE: unknown BASE-TYPE-ENCODING '"));
    }
    // The initial value is not a stored default. If ReadBoolAttr returns false the setter is
    // skipped and the object keeps its byte order unset by this reader.
    bool highLow = true;
    if (ReadBoolAttr(p_node, "IS-HIGHLOW-BYTE-ORDER", highLow)) {
        pCoded->SetIsHighLowByteOrder(highLow);
    }
    // Which children are allowed depends on the kind. BIT-LENGTH, for instance, is accepted for
    // the leading-length and standard types but reported as unexpected for MIN-MAX-LENGTH-TYPE.
    for (const auto [child, tag] : Children(p_node, *pCoded)) {
        switch (kind) {
        case eTagLeadingLengthInfoType:
            if (tag == eTagBitLength) {
                ReadUnsigned(child, [&](std::uint64_t p_value) { static_cast<VLeadingLengthInfoType*>(pCoded)->SetBitLength(p_value); });
            } else {
                Unexpected(child, p_node);
            }
            break;
        case eTagMinMaxLengthType:
            if (tag == eTagMinLength) {
                ReadUnsigned(child, [&](std::uint64_t p_value) { static_cast<VMinMaxLengthType*>(pCoded)->SetMinLength(p_value); });
            } else if (tag == eTagMaxLength) {
                ReadUnsigned(child, [&](std::uint64_t p_value) { static_cast<VMinMaxLengthType*>(pCoded)->SetMaxLength(p_value); });
            } else {
                Unexpected(child, p_node);
            }
            break;
        case eTagParamLengthInfoType:
            if (tag == eTagLengthKeyRef) {
                static_cast<VParamLengthInfoType*>(pCoded)->SetLengthKeyRef(
                    ReadLinkAs<VLengthKeyLink>(child, pCoded, tag));
            } else {
                Unexpected(child, p_node);
            }
            break;
        default:
            if (tag == eTagBitLength) {
                ReadUnsigned(child, [&](std::uint64_t p_value) { static_cast<VStandardLengthType*>(pCoded)->SetBitLength(p_value); });
            } else if (tag == eTagBitMask) {
                VByteStream mask;
                const std::wstring text = Text(child);
                // The mask is converted before anything is stored, so text that is not hexadecimal
                // leaves the type without a mask instead of with a partial one.
                if (VByteStream::FromHexText(text, mask)) {
                    static_cast<VStandardLengthType*>(pCoded)->SetBitMask(mask);
                } else {
                    Error(child, L"BIT-MASK: '" + text + L"' is no hexBinary value; left out");
                }
            } else {
                Unexpected(child, p_node);
            }
            break;
        }
    }
    // Runs after the child loop because the Has checks are meaningful just once all children were
    // seen. Attributes that belong to a single kind, TERMINATION and CONDENSED, are read here too.
    switch (kind) {
    case eTagLeadingLengthInfoType:
        if (!static_cast<VLeadingLengthInfoType*>(pCoded)->HasBitLength()) {
            Missing(p_node, "BIT-LENGTH");
        }
        break;
    case eTagMinMaxLengthType: {
        auto* pMinMax = static_cast<VMinMaxLengthType*>(pCoded);
        // MIN-LENGTH is required, whereas a missing MAX-LENGTH is accepted without a report.
        Require(pMinMax->HasMinLength(), p_node, "MIN-LENGTH");
        if (const pugi::xml_attribute termination = p_node.attribute("TERMINATION")) {
            // The attribute is compared exactly as written, with no trimming, so a value with a
            // blank in front of ZERO ends up as unknown.
            const std::string_view text(termination.value());
            if (text == "END-OF-PDU") {
                pMinMax->SetTermination(VMinMaxLengthType::END_OF_PDU);
            } else if (text == "ZERO") {
                pMinMax->SetTermination(VMinMaxLengthType::ZERO);
            } else if (text == "HEX-FF") {
                pMinMax->SetTermination(VMinMaxLengthType::HEX_FF);
            } else {
                pMinMax->SetTermination(VMinMaxLengthType::eTerminationUnknown);
                Error(p_node, L"MIN-MAX-LENGTH-TYPE: unknown TERMINATION '" + AttrText(termination) + L"'");
            }
        } else {
            Missing(p_node, "@TERMINATION");
        }
        break;
    }
    case eTagParamLengthInfoType:
        if (!static_cast<VParamLengthInfoType*>(pCoded)->HasLengthKeyRef()) {
            Missing(p_node, "LENGTH-KEY-REF");
        }
        break;
    default: {
        auto* pStandard = static_cast<VStandardLengthType*>(pCoded);
        Require(pStandard->HasBitLength(), p_node, "BIT-LENGTH");
        bool condensed = false;
        if (ReadBoolAttr(p_node, "CONDENSED", condensed)) {
            pStandard->SetCondensed(condensed);
        }
        break;
    }
    }
    return pCoded;
}

// Returns an object even when the base type is missing or unknown; in both cases the type is
// marked with the unknown enumerator.
VPhysicalType* VOdxReader::ReadPhysicalType(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pType = new VPhysicalType(p_pParent, eTagPhysicalType);
    Begin(*pType, p_node, false);
    // Separate from the names of the coded types because the positions differ: A_UNICODE2STRING
    // has index 4 here but 6 in that list, which also contains the ASCII and UTF-8 strings.
    // Sharing one array would select wrong enumerators.
    static const char* const sNames[] = {"A_INT32",          "A_UINT32",   "A_FLOAT32",
                                         "A_FLOAT64",        "A_UNICODE2STRING", "A_BYTEFIELD"};
    if (const pugi::xml_attribute base = p_node.attribute("BASE-DATA-TYPE")) {
        pType->SetBaseDataType(ReadEnumAttr(p_node, base, sNames, VPhysicalType::ePhysicalDataTypeUnknown,
                                            L"PHYSICAL-TYPE: unknown BASE-DATA-TYPE '"));
    } else {
        Missing(p_node, "@BASE-DATA-TYPE");
        pType->SetBaseDataType(VPhysicalType::ePhysicalDataTypeUnknown);
    }
    if (const pugi::xml_attribute radix = p_node.attribute("DISPLAY-RADIX")) {
        const std::string_view text(radix.value());
        if (text == "HEX") {
            pType->SetDisplayRadix(VPhysicalType::HEX);
        } else if (text == "DEC") {
            pType->SetDisplayRadix(VPhysicalType::DEC);
        } else if (text == "BIN") {
            pType->SetDisplayRadix(VPhysicalType::BIN);
        } else if (text == "OCT") {
            pType->SetDisplayRadix(VPhysicalType::OCT);
        } else {
            // An unknown radix is dropped and the field stays unset, in contrast to the base type,
            // which gets an unknown value.
            Error(p_node, L"PHYSICAL-TYPE: unknown DISPLAY-RADIX '" + AttrText(radix) + L"'; left out");
        }
    }
    for (const auto [child, tag] : Children(p_node, *pType)) {
        if (tag == eTagPrecision) {
            ReadUnsigned(child, [&](std::uint64_t p_value) { pType->SetPrecision(p_value); });
        } else {
            Unexpected(child, p_node);
        }
    }
    return pType;
}

// Reads the category and up to one conversion for each direction. The category is not checked
// against the conversions found, so a method marked LINEAR may come back without any scales.
VCompuMethod* VOdxReader::ReadCompuMethod(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pMethod = new VCompuMethod(p_pParent, eTagCompuMethod);
    Begin(*pMethod, p_node, false);
    bool hasCategory = false;
    for (const auto [child, tag] : Children(p_node, *pMethod)) {
        if (ElementIdChild(*pMethod, child, tag)) {
            continue;
        }
        switch (tag) {
        case eTagCategory: {
            // The index of the name becomes the category, so LINEAR at index 1 must also be 1 in
            // VCompuCategory. New names have to be added at the place the enum gives them.
            static const char* const sCategories[] = {"IDENTICAL", "LINEAR",   "SCALE-LINEAR", "TEXTTABLE",
                                                      "COMPUCODE", "TAB-INTP", "RAT-FUNC",     "SCALE-RAT-FUNC"};
            // Holds the text for the trimmed view that is compared, and supplies the untrimmed
            // text for the message.
            const std::string raw = Utf8Text(child);
            const std::string_view text = Trim(raw);
            const VCompuMethod::VCompuCategory category = EnumOf(text, sCategories, VCompuMethod::eCategoryUnknown);
            if (category == VCompuMethod::eCategoryUnknown) {
                Error(child, L"COMPU-METHOD: unknown CATEGORY '" + Widen(raw.c_str()) + L"'");
            }
            pMethod->SetCategory(category);
            // Set for an unknown category as well. That case has already been reported as an
            // error, and reporting it as missing too would be misleading.
            hasCategory = true;
            break;
        }
        case eTagCompuInternalToPhys:
            if (TakeOnce(pMethod->HasCompuInternalToPhys(), child)) {
                // The conversion is filled completely before it is attached to the method. The
                // same ReadCompuConversion serves both directions, since the two classes share the
                // base VCompuConversion.
                auto* pConversion = new VCompuInternalToPhys(pMethod, tag);
                ReadCompuConversion(child, *pConversion);
                pMethod->SetCompuInternalToPhys(pConversion);
            }
            break;
        case eTagCompuPhysToInternal:
            if (TakeOnce(pMethod->HasCompuPhysToInternal(), child)) {
                auto* pConversion = new VCompuPhysToInternal(pMethod, tag);
                ReadCompuConversion(child, *pConversion);
                pMethod->SetCompuPhysToInternal(pConversion);
            }
            break;
        default:
            Unexpected(child, p_node);
            break;
        }
    }
    if (!hasCategory) {
        Missing(p_node, "CATEGORY");
        pMethod->SetCategory(VCompuMethod::eCategoryUnknown);
    }
    return pMethod;
}

// Fills an object that the caller created, because the caller knows the direction and thus the
// class. None of the children is required here.
void VOdxReader::ReadCompuConversion(const Node& p_node, VCompuConversion& p_conversion)
{
    Begin(p_conversion, p_node, false);
    for (const auto [child, tag] : Children(p_node, p_conversion)) {
        switch (tag) {
        case eTagCompuScales:
        case eTagProgCode:
            // Scales and program code share one choice, so one test covers both tags. If PROG-CODE
            // comes first, a COMPU-SCALES after it is ignored with a warning, and the other way
            // round.
            if (p_conversion.HasCompuScalesProgCodeChoice()) {
                Warn(child, Describe(p_node) + L": COMPU-SCALES and PROG-CODE both given; " + Widen(child.name()) +
                                L" ignored");
            } else if (tag == eTagCompuScales) {
                // The collection is itself an element of the model: it has the conversion as
                // parent and is passed to ReadList as the target for the scales.
                auto* pScales = new VCompuScaleCollection(&p_conversion, eTagCompuScales);
                ReadList(child, *pScales, eTagCompuScale, &VOdxReader::ReadCompuScale);
                p_conversion.SetCompuScales(pScales);
            } else {
                p_conversion.SetProgCode(ReadProgCode(child, &p_conversion));
            }
            break;
        case eTagCompuDefaultValue:
            if (TakeOnce(p_conversion.HasCompuDefaultValue(), child)) {
                auto* pDefault = new VCompuDefaultValue(&p_conversion, tag);
                ReadCompuValue(child, *pDefault);
                p_conversion.SetCompuDefaultValue(pDefault);
            }
            break;
        default:
            Unexpected(child, p_node);
            break;
        }
    }
}

// ScaleChild takes the content that a COMPU-SCALE has in common with a SCALE-CONSTR. What remains
// here is the result side: an inverse value and either a constant or rational coefficients.
VCompuScale* VOdxReader::ReadCompuScale(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pScale = new VCompuScale(p_pParent, eTagCompuScale);
    Begin(*pScale, p_node, false);
    for (const auto [child, tag] : Children(p_node, *pScale)) {
        if (ScaleChild(*pScale, child, tag)) {
            continue;
        }
        switch (tag) {
        case eTagCompuInverseValue:
            if (TakeOnce(pScale->HasCompuInverseValue(), child)) {
                auto* pInverse = new VCompuInverseValue(pScale, tag);
                ReadCompuValue(child, *pInverse);
                pScale->SetCompuInverseValue(pInverse);
            }
            break;
        case eTagCompuConst:
        case eTagCompuRationalCoeffs:
            // The constant and the coefficients exclude each other and occupy the same choice. The
            // check comes before either is created, so no object is made for the one that is
            // ignored.
            if (pScale->HasCompuConstCompuRationalCoeffsChoice()) {
                Warn(child, Describe(p_node) + L": COMPU-CONST and COMPU-RATIONAL-COEFFS both given; " +
                                Widen(child.name()) + L" ignored");
            } else if (tag == eTagCompuConst) {
                auto* pConst = new VCompuConst(pScale, tag);
                ReadCompuValue(child, *pConst);
                pScale->SetCompuConst(pConst);
            } else {
                pScale->SetCompuRationalCoeffs(ReadRationalCoeffs(child, pScale));
            }
            break;
        default:
            Unexpected(child, p_node);
            break;
        }
    }
    return pScale;
}

// Serves elements of different names, so the tag comes from the node and not from a constant; the
// error text for INTERVAL-TYPE uses the node name for the same reason. The limit itself is kept as
// text and not converted to a number.
VLimit* VOdxReader::ReadLimit(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pLimit = new VLimit(p_pParent, TagOf(p_node));
    Begin(*pLimit, p_node, false);
    pLimit->SetBaseMember(Text(p_node));
    if (const pugi::xml_attribute type = p_node.attribute("INTERVAL-TYPE")) {
        const std::string_view text(type.value());
        if (text == "OPEN") {
            pLimit->SetIntervalType(VLimit::OPEN);
        } else if (text == "CLOSED") {
            pLimit->SetIntervalType(VLimit::CLOSED);
        } else if (text == "INFINITE") {
            pLimit->SetIntervalType(VLimit::INFINITE);
        } else {
            pLimit->SetIntervalType(VLimit::eIntervalTypeUnknown);
            Error(p_node, Widen(p_node.name()) + L": unknown INTERVAL-TYPE '" + AttrText(type) + L"'");
        }
    }
    // A limit has text and no child elements to dispatch, so this reader does without the Children
    // loop and picks up processing instructions by itself.
    for (const Node child : p_node.children()) {
        if (child.type() == pugi::node_pi) {
            AddInstruction(*pLimit, child);
        }
    }
    return pLimit;
}

// Shared by the constant, the inverse value and the default value of a computation. V carries a
// number and VT a text; both may be present, and each is taken once.
void VOdxReader::ReadCompuValue(const Node& p_node, VCompuValue& p_value)
{
    Begin(p_value, p_node, false);
    for (const auto [child, tag] : Children(p_node, p_value)) {
        if (tag == eTagV) {
            if (!TakeOnce(p_value.HasV(), child)) {
                continue;
            }
            double value = 0.0;
            if (ReadDouble(child, value)) {
                p_value.SetV(value);
            } else {
                // Keeps a trace of a V that was present but unreadable. NaN compares unequal to
                // everything, itself included, so test for it with std::isnan and not with ==.
                p_value.SetV(std::numeric_limits<double>::quiet_NaN());
            }
        } else if (tag == eTagVt) {
            if (!TakeOnce(p_value.HasVt(), child)) {
                continue;
            }
            // VT is built in place, without Begin: it gets its line, its text and the optional TI
            // attribute.
            auto* pVt = new VVt(&p_value, eTagVt);
            pVt->SetLine(LineOf(child));
            pVt->SetBaseMember(Text(child));
            if (const pugi::xml_attribute ti = child.attribute("TI")) {
                pVt->SetTi(AttrText(ti));
            }
            p_value.SetVt(pVt);
        } else if (tag == eTagCompuInverseValue && p_value.GetOdxTag() == eTagCompuDefaultValue) {
            // The tag test in the condition makes this cast valid, as just a COMPU-DEFAULT-VALUE
            // may hold an inverse value. It also ends the recursion after one step: the nested
            // object has the tag of an inverse value, so a further inverse inside it is reported
            // as unexpected.
            auto& defaultValue = static_cast<VCompuDefaultValue&>(p_value);
            if (!TakeOnce(defaultValue.HasCompuInverseValue(), child)) {
                continue;
            }
            auto* pInverse = new VCompuInverseValue(&p_value, tag);
            ReadCompuValue(child, *pInverse);
            defaultValue.SetCompuInverseValue(pInverse);
        } else {
            Unexpected(child, p_node);
        }
    }
}

// Numerator and denominator are lists of V elements that differ just in where they are stored, so
// one loop body handles both. A missing list is not reported here.
VCompuRationalCoeffs* VOdxReader::ReadRationalCoeffs(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pCoeffs = new VCompuRationalCoeffs(p_pParent, eTagCompuRationalCoeffs);
    Begin(*pCoeffs, p_node, false);
    for (const auto [child, tag] : Children(p_node, *pCoeffs)) {
        if (tag != eTagCompuNumerator && tag != eTagCompuDenominator) {
            Unexpected(child, p_node);
            continue;
        }
        const bool numerator = tag == eTagCompuNumerator;
        // Looks at the list that matches the current tag, so a denominator after a numerator is
        // accepted while a second numerator is refused.
        if (!TakeOnce((numerator && pCoeffs->HasCompuNumerator()) || (!numerator && pCoeffs->HasCompuDenominator()), child)) {
            continue;
        }
        // A reference, not a copy: the values are appended directly to the list inside the object.
        VDoubleCollection& values = numerator ? pCoeffs->CompuNumerator() : pCoeffs->CompuDenominator();
        for (const Node value : child.children()) {
            if (value.type() != pugi::node_element) {
                continue;
            }
            if (std::strcmp(value.name(), "V") != 0) {
                Unexpected(value, child);
                continue;
            }
            double number = 0.0;
            // A coefficient is identified by its position, so an unreadable one must not be
            // skipped. The values 1, x, 3 become 1, NaN, 3; leaving out the second would move the
            // 3 to the place of another coefficient.
            values.Append(ReadDouble(value, number) ? number : std::numeric_limits<double>::quiet_NaN());
        }
    }
    return pCoeffs;
}

// CodeFileChild goes first and takes the children that describe the code file; library references
// are the one addition made here. CODE-FILE and SYNTAX are checked at the end, and a missing one
// does not stop the object from being returned.
VProgCode* VOdxReader::ReadProgCode(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pCode = new VProgCode(p_pParent, eTagProgCode);
    Begin(*pCode, p_node, false);
    for (const auto [child, tag] : Children(p_node, *pCode)) {
        if (CodeFileChild(*pCode, child, tag)) {
            continue;
        }
        if (tag == eTagLibraryRefs) {
            ReadLinkList<VLibraryLink>(child, pCode->LibraryLinkCollection(), eTagLibraryRef);
        } else {
            Unexpected(child, p_node);
        }
    }
    Require(pCode->HasCodeFile(), p_node, "CODE-FILE");
    Require(pCode->HasSyntax(), p_node, "SYNTAX");
    return pCode;
}

// The tag is taken from the node, so the object keeps the name under which the constraint appears
// in the document. Both limits are optional here, in contrast to ReadScaleConstr, which calls
// RequireLimits.
VInternalConstr* VOdxReader::ReadInternalConstr(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pConstr = new VInternalConstr(p_pParent, TagOf(p_node));
    Begin(*pConstr, p_node, false);
    for (const auto [child, tag] : Children(p_node, *pConstr)) {
        switch (tag) {
        case eTagLowerLimit:
        case eTagUpperLimit:
            ReadLimitChild(*pConstr, child, tag);
            break;
        case eTagScaleConstrs:
            ReadList(child, pConstr->ScaleConstrCollection(), eTagScaleConstr, &VOdxReader::ReadScaleConstr);
            break;
        default:
            Unexpected(child, p_node);
            break;
        }
    }
    return pConstr;
}

// Describes how one interval of values is to be regarded. Without an interval the validity would
// apply to nothing, hence the check for limits once the children are read.
VScaleConstr* VOdxReader::ReadScaleConstr(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pConstr = new VScaleConstr(p_pParent, eTagScaleConstr);
    Begin(*pConstr, p_node, false);
    if (const pugi::xml_attribute validity = p_node.attribute("VALIDITY")) {
        const std::string_view text(validity.value());
        if (text == "VALID") {
            pConstr->SetValidity(VScaleConstr::VALID);
        } else if (text == "NOT-VALID") {
            pConstr->SetValidity(VScaleConstr::NOT_VALID);
        } else if (text == "NOT-DEFINED") {
            pConstr->SetValidity(VScaleConstr::NOT_DEFINED);
        } else if (text == "NOT-AVAILABLE") {
            pConstr->SetValidity(VScaleConstr::NOT_AVAILABLE);
        } else {
            // The constraint stays in the model with unknown validity, so code that evaluates it
            // must handle this value besides the four named ones.
            pConstr->SetValidity(VScaleConstr::eValidityUnknown);
            Error(p_node, L"SCALE-CONSTR: unknown VALIDITY '" + AttrText(validity) + L"'");
        }
    } else {
        Missing(p_node, "@VALIDITY");
        pConstr->SetValidity(VScaleConstr::eValidityUnknown);
    }
    for (const auto [child, tag] : Children(p_node, *pConstr)) {
        if (!ScaleChild(*pConstr, child, tag)) {
            Unexpected(child, p_node);
        }
    }
    RequireLimits(*pConstr, p_node);
    return pConstr;
}

// Reads the three containers, each into its own collection. Groups refer to units and units to
// dimensions by link, not by pointer, so the containers can be read in whatever order they appear.
VUnitSpec* VOdxReader::ReadUnitSpec(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pSpec = new VUnitSpec(p_pParent, eTagUnitSpec);
    Begin(*pSpec, p_node, false);
    for (const auto [child, tag] : Children(p_node, *pSpec)) {
        switch (tag) {
        case eTagUnitGroups:
            ReadList(child, pSpec->UnitGroupCollection(), eTagUnitGroup, &VOdxReader::ReadUnitGroup);
            break;
        case eTagUnits:
            ReadList(child, pSpec->UnitCollection(), eTagUnit, &VOdxReader::ReadUnit);
            break;
        case eTagPhysicalDimensions:
            ReadList(child, pSpec->PhysicalDimensionCollection(), eTagPhysicalDimension,
                     &VOdxReader::ReadPhysicalDimension);
            break;
        default:
            // The common identification children are tried last here, after the three container
            // tags, which works because the tags do not overlap.
            if (!ElementIdChild(*pSpec, child, tag)) {
                Unexpected(child, p_node);
            }
            break;
        }
    }
    return pSpec;
}

// Factor, offset and dimension are optional, while short name and display name are reported when
// absent.
VUnit* VOdxReader::ReadUnit(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pUnit = new VUnit(p_pParent, eTagUnit);
    // The flag is true as for PHYSICAL-DIMENSION: units are the targets of UNIT-REF, whereas
    // groups pass false.
    Begin(*pUnit, p_node, true);
    bool hasDisplayName = false;
    for (const auto [child, tag] : Children(p_node, *pUnit)) {
        if (ElementIdChild(*pUnit, child, tag)) {
            continue;
        }
        // Declared inside the loop so that a number from an earlier child cannot reach a later
        // one. An unreadable factor or offset leaves its field unset; there is no NaN here as
        // there is for coefficients.
        double value = 0.0;
        switch (tag) {
        case eTagDisplayName:
            pUnit->SetDisplayName(Text(child));
            hasDisplayName = true;
            break;
        case eTagFactorSiToUnit:
            if (ReadDouble(child, value)) {
                pUnit->SetFactorSiToUnit(value);
            }
            break;
        case eTagOffsetSiToUnit:
            if (ReadDouble(child, value)) {
                pUnit->SetOffsetSiToUnit(value);
            }
            break;
        case eTagPhysicalDimensionRef:
            if (TakeOnce(pUnit->HasPhysicalDimensionRef(), child)) {
                pUnit->SetPhysicalDimensionRef(ReadLinkAs<VPhysicalDimensionLink>(child, pUnit, tag));
            }
            break;
        default:
            Unexpected(child, p_node);
            break;
        }
    }
    RequireShortName(*pUnit, p_node);
    Require(hasDisplayName, p_node, "DISPLAY-NAME");
    return pUnit;
}

// A group does not contain units, it lists links to units defined elsewhere. CATEGORY is stored as
// plain text, so an unusual value is not reported here, unlike the category of a COMPU-METHOD.
VUnitGroup* VOdxReader::ReadUnitGroup(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pGroup = new VUnitGroup(p_pParent, eTagUnitGroup);
    Begin(*pGroup, p_node, false);
    for (const auto [child, tag] : Children(p_node, *pGroup)) {
        if (ElementIdChild(*pGroup, child, tag)) {
            continue;
        }
        if (tag == eTagCategory) {
            pGroup->SetCategory(Text(child));
        } else if (tag == eTagUnitRefs) {
            ReadLinkList<VUnitLink>(child, pGroup->UnitLinkCollection(), eTagUnitRef);
        } else {
            Unexpected(child, p_node);
        }
    }
    RequireShortName(*pGroup, p_node);
    return pGroup;
}

// The seven exponents are handled alike, so the switch just selects a setter and the number is
// read and checked in one place below. An exponent that is absent stays unset and is not reported.
VPhysicalDimension* VOdxReader::ReadPhysicalDimension(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pDimension = new VPhysicalDimension(p_pParent, eTagPhysicalDimension);
    Begin(*pDimension, p_node, true);
    for (const auto [child, tag] : Children(p_node, *pDimension)) {
        if (ElementIdChild(*pDimension, child, tag)) {
            continue;
        }
        void (VPhysicalDimension::*setter)(std::int32_t) = nullptr;
        switch (tag) {
        case eTagLengthExp:
            setter = &VPhysicalDimension::SetLengthExp;
            break;
        case eTagMassExp:
            setter = &VPhysicalDimension::SetMassExp;
            break;
        case eTagTimeExp:
            setter = &VPhysicalDimension::SetTimeExp;
            break;
        case eTagCurrentExp:
            setter = &VPhysicalDimension::SetCurrentExp;
            break;
        case eTagTemperatureExp:
            setter = &VPhysicalDimension::SetTemperatureExp;
            break;
        case eTagMolarAmountExp:
            setter = &VPhysicalDimension::SetMolarAmountExp;
            break;
        case eTagLuminousIntensityExp:
            setter = &VPhysicalDimension::SetLuminousIntensityExp;
            break;
        default:
            Unexpected(child, p_node);
            // Continues the for loop, not the switch. An unknown tag therefore skips the call
            // below, and the setter is not null whenever that call is reached.
            continue;
        }
        std::int64_t value = 0;
        if (ReadSigned(child, value)) {
            // The number is read with 64 bits so that the range can be tested before narrowing.
            // 2147483647 is accepted; 2147483648 is reported and the exponent left unset, where a
            // bare cast would have turned it into a negative number.
            if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
                Error(child, Widen(child.name()) + L": " + std::to_wstring(value) + L" does not fit in 32 bits");
            } else {
                (pDimension->*setter)(static_cast<std::int32_t>(value));
            }
        }
    }
    RequireShortName(*pDimension, p_node);
    return pDimension;
}

}  // namespace NODX220
