#include "importmodel/ImportDocJsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "importmodel/ImportModel.h"
#include "textcodec/JsonString.h"
#include "textcodec/Utf8.h"

namespace ImportTamo {

namespace {

// A streaming JSON writer that places separators, line breaks and indents.
class VJsonOut {
public:
    // With a stream, the text goes there in pieces as it is made; without,
    // it is kept for Take.
    VJsonOut(VJsonWriteOptions const& p_options, std::ostream* p_pSink) : mOptions(p_options), mpSink(p_pSink) {}

    std::string Take()
    {
        Spill();
        return std::move(mOut);
    }

    // BeforeValue must run before the push: the comma and line break belong to the enclosing
    // container, not to the one being opened.
    void BeginObject()
    {
        BeforeValue();
        mOut.push_back('{');
        mEmpty.push_back(true);
    }
    void EndObject() { End('}'); }
    void BeginArray()
    {
        BeforeValue();
        mOut.push_back('[');
        mEmpty.push_back(true);
    }
    void EndArray() { End(']'); }

    // The key is copied without escaping, so it must be free of quotes, backslashes and control
    // characters. The flag set at the end tells the next value that its separator is already in
    // place.
    void Key(char const* p_key)
    {
        NextItem();
        mOut.push_back('"');
        mOut += p_key;
        mOut += mOptions.indented ? "\": " : "\":";
        mbAfterKey = true;
    }

    void String(std::wstring const& p_text)
    {
        BeforeValue();
        NTextCodec::AppendJsonString(mOut, std::wstring_view(p_text));
    }
    void Bool(bool p_value)
    {
        BeforeValue();
        mOut += p_value ? "true" : "false";
    }
    void Null()
    {
        BeforeValue();
        mOut += "null";
    }
    void Int(std::int64_t p_value)
    {
        BeforeValue();
        mOut += std::to_string(p_value);
    }
    void UInt(std::uint64_t p_value)
    {
        BeforeValue();
        mOut += std::to_string(p_value);
    }
    // JSON has no NaN or infinities: those are written as the strings "NaN",
    // "Infinity" and "-Infinity".
    void Double(double p_value)
    {
        BeforeValue();
        if (std::isnan(p_value)) {
            mOut += "\"NaN\"";
            return;
        }
        if (std::isinf(p_value)) {
            mOut += p_value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
            return;
        }
        char buffer[64];
        auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), p_value);
        if (error != std::errc()) {
            mOut += "null";
            return;
        }
        mOut.append(buffer, end);
    }

    // Shorthands for members.
    void Member(char const* p_key, std::wstring const& p_text)
    {
        Key(p_key);
        String(p_text);
    }
    // A bare wide string literal would choose this overload, because pointer to bool is a standard
    // conversion and beats the conversion to std::wstring. That is why callers wrap literals in
    // std::wstring; without it the member would come out as true.
    void Member(char const* p_key, bool p_value)
    {
        Key(p_key);
        Bool(p_value);
    }
    // Has its own name because an integer passed to Member would convert to bool and be written as
    // true or false.
    void MemberInt(char const* p_key, std::int64_t p_value)
    {
        Key(p_key);
        Int(p_value);
    }
    void MemberDouble(char const* p_key, double p_value)
    {
        Key(p_key);
        Double(p_value);
    }

private:
    void Break(std::size_t p_level)
    {
        if (!mOptions.indented) {
            return;
        }
        mOut.push_back('\n');
        mOut.append(2 * (p_level + mOptions.baseLevel), ' ');
    }
    // Hands what was made so far to the stream, once there is enough of it
    // for one write.
    void Spill()
    {
        if (mpSink != nullptr) {
            mpSink->write(mOut.data(), static_cast<std::streamsize>(mOut.size()));
            mOut.clear();
        }
    }

    // Before a member or an array element: the comma and the line break.
    void NextItem()
    {
        if (mpSink != nullptr && mOut.size() >= kSpillSize) {
            Spill();
        }
        if (mEmpty.empty()) {
            return;
        }
        if (!mEmpty.back()) {
            mOut.push_back(',');
        }
        mEmpty.back() = false;
        Break(mEmpty.size());
    }
    void BeforeValue()
    {
        if (mbAfterKey) {
            mbAfterKey = false;
            return;
        }
        NextItem();
    }
    void End(char p_close)
    {
        bool const empty = mEmpty.back();
        mEmpty.pop_back();
        if (!empty) {
            Break(mEmpty.size());
        }
        mOut.push_back(p_close);
    }

    static constexpr std::size_t kSpillSize = std::size_t(1) << 16;

    VJsonWriteOptions mOptions;
    std::ostream* mpSink;
    std::string mOut;
    std::vector<bool> mEmpty;  // per open container: nothing written in it yet
    // Set by Key and cleared by the next value, so each key must be followed by exactly one value.
    bool mbAfterKey = false;
};

class VDocWriter {
public:
    VDocWriter(VImportDoc const& p_doc, VJsonWriteOptions const& p_options, std::ostream* p_pSink = nullptr)
        : mDoc(p_doc), mOut(p_options, p_pSink)
    {
        for (VImportDocChild const* child : p_doc.GetUnattachedObjects()) {
            if (auto const* dataType = dynamic_cast<VDataType const*>(child)) {
                mLooseDataTypes.push_back(dataType);
            } else if (auto const* member = dynamic_cast<VInterchangeable const*>(child)) {
                mLooseInterchangeables.push_back(member);
            } else if (auto const* unit = dynamic_cast<VUnit const*>(child)) {
                mLooseUnits.push_back(unit);
            } else if (auto const* collection = dynamic_cast<VTroubleCodeCollection const*>(child)) {
                mLooseCollections.push_back(collection);
            } else if (auto const* code = dynamic_cast<VTroubleCode const*>(child)) {
                mLooseCodes.push_back(code);
            }
            // Rows, ranges, conversions, cases and functions of no data type
            // are not written: nothing refers to them.
        }
    }

    // The order of the blocks here and the order in NumberEverything belong together; moving one
    // without the other leaves the ids out of step with the text.
    std::string Write()
    {
        // Has to run before any writing: WriteDataType and WriteInterchangeable fetch ids with
        // at(), which throws for an object without a number.
        NumberEverything();

        mOut.BeginObject();
        mOut.Member("format", std::wstring(L"ImportTamo.VImportDoc"));
        mOut.MemberInt("formatVersion", 1);
        mOut.Key("dataTypes");
        mOut.BeginArray();
        for (VDataType const& dataType : mDoc.DataTypeCollection()) {
            WriteDataType(dataType);
        }
        mOut.EndArray();
        mOut.Key("interchangeables");
        WriteInterchangeables(mDoc.InterchangeableCollection());
        mOut.Key("units");
        mOut.BeginArray();
        for (VUnit const& unit : mDoc.UnitCollection()) {
            WriteUnit(unit);
        }
        mOut.EndArray();
        mOut.Key("troubleCodeCollections");
        mOut.BeginArray();
        for (VTroubleCodeCollection const& collection : mDoc.TroubleCodeCollectionCollection()) {
            WriteTroubleCodeCollection(collection);
        }
        mOut.EndArray();

        // Repeats the layout of the root for loose objects. It has "troubleCodes" in addition,
        // because a code outside a collection has no other place in the text.
        mOut.Key("unattached");
        mOut.BeginObject();
        mOut.Key("dataTypes");
        mOut.BeginArray();
        for (VDataType const* dataType : mLooseDataTypes) {
            WriteDataType(*dataType);
        }
        mOut.EndArray();
        mOut.Key("interchangeables");
        mOut.BeginArray();
        for (VInterchangeable const* member : mLooseInterchangeables) {
            WriteInterchangeable(*member);
        }
        mOut.EndArray();
        mOut.Key("units");
        mOut.BeginArray();
        for (VUnit const* unit : mLooseUnits) {
            WriteUnit(*unit);
        }
        mOut.EndArray();
        mOut.Key("troubleCodeCollections");
        mOut.BeginArray();
        for (VTroubleCodeCollection const* collection : mLooseCollections) {
            WriteTroubleCodeCollection(*collection);
        }
        mOut.EndArray();
        mOut.Key("troubleCodes");
        mOut.BeginArray();
        for (VTroubleCode const* code : mLooseCodes) {
            WriteTroubleCode(*code);
        }
        mOut.EndArray();
        mOut.EndObject();

        mOut.EndObject();
        return mOut.Take();
    }

private:
    // Ids follow the order in which the objects appear in the text.
    void NumberEverything()
    {
        // Data types are numbered before any members, in a sequence shared by attached and loose
        // ones. With two attached and one loose, the loose one becomes T2.
        for (VDataType const& dataType : mDoc.DataTypeCollection()) {
            NumberDataType(dataType);
        }
        for (VDataType const* dataType : mLooseDataTypes) {
            NumberDataType(*dataType);
        }
        for (VDataType const& dataType : mDoc.DataTypeCollection()) {
            NumberMembersOf(dataType);
        }
        // The document's own interchangeables come between the members of attached and of loose
        // data types, as they do in the text.
        NumberInterchangeables(mDoc.InterchangeableCollection());
        for (VDataType const* dataType : mLooseDataTypes) {
            NumberMembersOf(*dataType);
        }
        for (VInterchangeable const* member : mLooseInterchangeables) {
            NumberInterchangeable(*member);
        }
    }

    void NumberDataType(VDataType const& p_dataType)
    {
        // The id text is built before the entry is inserted, so size() is the number of earlier
        // entries and the first id is T0.
        mDataTypeIds.emplace(&p_dataType, L"T" + std::to_wstring(mDataTypeIds.size()));
    }

    // Must reach the interchangeables of each kind that WriteKindSpecific writes out. A new kind
    // with members that is missed here makes at() throw in WriteInterchangeable. Data types
    // without members fall through both tests.
    void NumberMembersOf(VDataType const& p_dataType)
    {
        if (auto const* packet = dynamic_cast<VBasePacketDataType const*>(&p_dataType)) {
            NumberInterchangeables(packet->InterchangeableCollection());
        } else if (auto const* mux = dynamic_cast<VMuxDataType const*>(&p_dataType)) {
            // Cases first and the default case last, matching the Mux branch of WriteKindSpecific.
            for (VCase const& muxCase : mux->CaseCollection()) {
                NumberInterchangeables(muxCase.InterchangeableCollection());
            }
            NumberInterchangeables(mux->DefaultCaseInterchangeableCollection());
        }
    }

    void NumberInterchangeables(VInterchangeableCollection const& p_members)
    {
        for (VInterchangeable const& member : p_members) {
            NumberInterchangeable(member);
        }
    }

    // The object takes its number before its members do. A bit field with two plain members, met
    // first, gives I0 for itself and I1 and I2 for them.
    void NumberInterchangeable(VInterchangeable const& p_member)
    {
        mInterchangeableIds.emplace(&p_member, L"I" + std::to_wstring(mInterchangeableIds.size()));
        if (auto const* bitField = dynamic_cast<VBitField const*>(&p_member)) {
            NumberInterchangeables(bitField->InterchangeableCollection());
        }
    }

    // A reference: the id of the target, or null when there is none or the
    // target is not part of this document.
    void Reference(char const* p_key, VDataType const* p_target)
    {
        // The key is written before the lookup, so the member is present even when its value is
        // null.
        mOut.Key(p_key);
        auto found = p_target != nullptr ? mDataTypeIds.find(p_target) : mDataTypeIds.end();
        if (found == mDataTypeIds.end()) {
            mOut.Null();
        } else {
            mOut.String(found->second);
        }
    }

    void Reference(char const* p_key, VInterchangeable const* p_target)
    {
        mOut.Key(p_key);
        auto found = p_target != nullptr ? mInterchangeableIds.find(p_target) : mInterchangeableIds.end();
        if (found == mInterchangeableIds.end()) {
            mOut.Null();
        } else {
            mOut.String(found->second);
        }
    }

    // A missing text id becomes null, which keeps it distinct from an id that is present but
    // empty.
    void WriteText(char const* p_key, VText const& p_text)
    {
        mOut.Key(p_key);
        mOut.BeginObject();
        mOut.Member("text", p_text.GetText());
        mOut.Key("textId");
        if (p_text.HasTextId()) {
            mOut.String(p_text.GetTextId());
        } else {
            mOut.Null();
        }
        mOut.EndObject();
    }

    // Adds its members to the object that is already open, so it must be called between
    // BeginObject and EndObject.
    void WriteNames(VQualified const& p_names)
    {
        mOut.Member("shortName", p_names.GetShortName());
        WriteText("longName", p_names.Name());
        WriteText("description", p_names.Description());
    }

    // The "kind" member tells a reader which members follow. As there is no default case, a kind
    // not listed would give an empty object.
    void WriteValue(VValue const& p_value)
    {
        mOut.BeginObject();
        switch (p_value.GetKind()) {
        case VValue::KindNone:
            mOut.Member("kind", std::wstring(L"none"));
            mOut.Member("physical", p_value.IsPhysical());
            break;
        case VValue::KindNumber:
            mOut.Member("kind", std::wstring(L"number"));
            mOut.Member("physical", p_value.IsPhysical());
            // The number can come out as a string, since Double writes NaN and the infinities that
            // way.
            mOut.MemberDouble("number", p_value.GetAsDouble());
            break;
        case VValue::KindText:
            mOut.Member("kind", std::wstring(L"text"));
            mOut.Member("physical", p_value.IsPhysical());
            mOut.Member("text", p_value.Get());
            break;
        case VValue::KindField:
            mOut.Member("kind", std::wstring(L"field"));
            mOut.Member("physical", p_value.IsPhysical());
            mOut.Member("textField", p_value.IsTextField());
            mOut.Key("elements");
            mOut.BeginArray();
            for (std::wstring const& element : p_value.GetElements()) {
                mOut.String(element);
            }
            mOut.EndArray();
            break;
        }
        mOut.EndObject();
    }

    // p_value is read only if p_present is true, so it may be null otherwise. The callers use the
    // same Has test to choose the pointer, so the getter is not called for an absent value.
    void WriteOptionalValue(char const* p_key, bool p_present, VValue const* p_value)
    {
        mOut.Key(p_key);
        if (p_present) {
            WriteValue(*p_value);
        } else {
            mOut.Null();
        }
    }

    // Both members are written even when an end is missing. A range with only a start has an
    // object under "start" and null under "end".
    void WriteRange(char const* p_key, VRange const& p_range)
    {
        mOut.Key(p_key);
        mOut.BeginObject();
        WriteOptionalValue("start", p_range.HasStartValue(),
                           p_range.HasStartValue() ? &p_range.GetStartValue() : nullptr);
        WriteOptionalValue("end", p_range.HasEndValue(), p_range.HasEndValue() ? &p_range.GetEndValue() : nullptr);
        mOut.EndObject();
    }

    // An array of objects rather than one object with the keys as member names, so the order is
    // kept and a repeated key does no harm.
    void WriteAttributes(VAttributeCollection const& p_attributes)
    {
        mOut.Key("attributes");
        mOut.BeginArray();
        for (VAttribute const& attribute : p_attributes) {
            mOut.BeginObject();
            mOut.Member("key", attribute.GetKey());
            mOut.Member("displayName", attribute.GetDisplayName());
            mOut.Member("value", attribute.GetValue());
            mOut.EndObject();
        }
        mOut.EndArray();
    }

    // Callers fetch the mask whether or not there is one, and p_has alone decides if it is used.
    // Null means no mask, which differs from a mask of 0. The number is decimal: 0xFF is written
    // as 255.
    void WriteBitMask(bool p_has, std::uint32_t p_mask)
    {
        mOut.Key("bitMask");
        if (p_has) {
            mOut.UInt(p_mask);
        } else {
            mOut.Null();
        }
    }

    // Byte order, encoding and size info go out as plain numbers, so a reader needs the model's
    // constants to interpret them.
    void WriteCodedProperties(VCodedProperties const& p_coded)
    {
        mOut.Key("codedProperties");
        mOut.BeginObject();
        mOut.MemberInt("quantity", p_coded.GetQuantity());
        mOut.MemberInt("atomicBitLength", p_coded.GetAtomicBitLength());
        mOut.MemberInt("byteOrder", p_coded.GetByteOrder());
        mOut.MemberInt("encoding", p_coded.GetEncoding());
        WriteBitMask(p_coded.HasBitMask(), p_coded.GetBitMask());
        mOut.MemberInt("minLength", p_coded.GetMinLength());
        mOut.MemberInt("maxLength", p_coded.GetMaxLength());
        mOut.MemberInt("sizeInfo", p_coded.GetSizeInfo());
        mOut.EndObject();
    }

    // The counterpart for kinds that describe a single atom: it has one bit length, and no
    // quantity or length limits.
    void WriteCodedAtomProperties(VCodedAtomProperties const& p_atom)
    {
        mOut.Key("codedAtomProperties");
        mOut.BeginObject();
        mOut.MemberInt("bitLength", p_atom.GetBitLength());
        mOut.MemberInt("byteOrder", p_atom.GetByteOrder());
        mOut.MemberInt("encoding", p_atom.GetEncoding());
        WriteBitMask(p_atom.HasBitMask(), p_atom.GetBitMask());
        mOut.EndObject();
    }

    void WritePhysicalAtomProperties(VPhysicalAtomProperties const& p_atom)
    {
        mOut.Key("physicalAtomProperties");
        mOut.BeginObject();
        mOut.MemberInt("bitLength", p_atom.GetBitLength());
        mOut.MemberInt("encoding", p_atom.GetEncoding());
        mOut.MemberInt("precision", p_atom.GetPrecision());
        mOut.MemberInt("displayFormat", p_atom.GetDisplayFormat());
        mOut.Member("unit", p_atom.GetUnit());
        mOut.EndObject();
    }

    void WriteDisplayProperties(VPhysicalDisplayProperties const& p_display)
    {
        mOut.Key("physicalDisplayProperties");
        mOut.BeginObject();
        mOut.MemberInt("displayFormat", p_display.GetDisplayFormat());
        mOut.MemberInt("precision", p_display.GetPrecision());
        mOut.Member("signed", p_display.IsSigned());
        mOut.Member("unit", p_display.GetUnit());
        mOut.EndObject();
    }

    // Its length is named "atomicBitLength", whereas WritePhysicalAtomProperties uses "bitLength".
    // Readers have to distinguish the two blocks, which also have different keys.
    void WritePhysicalProperties(VPhysicalProperties const& p_physical)
    {
        mOut.Key("physicalProperties");
        mOut.BeginObject();
        mOut.MemberInt("atomicBitLength", p_physical.GetAtomicBitLength());
        mOut.MemberInt("encoding", p_physical.GetEncoding());
        mOut.MemberInt("precision", p_physical.GetPrecision());
        mOut.MemberInt("displayFormat", p_physical.GetDisplayFormat());
        mOut.Member("unit", p_physical.GetUnit());
        mOut.EndObject();
    }

    // Writes an element without a key, so the caller supplies the key or the array around it.
    void WriteLinearConversion(VLinearConversion const& p_conversion)
    {
        mOut.BeginObject();
        mOut.Member("imported", p_conversion.IsImported());
        // Numerator and denominator are written separately and not divided, so a factor of 1/3
        // stays 1 and 3 instead of a rounded fraction.
        mOut.MemberDouble("factorNumerator", p_conversion.GetFactorNumerator());
        mOut.MemberInt("factorDenominator", p_conversion.GetFactorDenominator());
        mOut.MemberDouble("offset", p_conversion.GetOffset());
        WriteRange("range", p_conversion.GetRange());
        WriteOptionalValue("inverseValue", p_conversion.HasInverseValue(),
                           p_conversion.HasInverseValue() ? &p_conversion.GetInverseValue() : nullptr);
        mOut.EndObject();
    }

    // Serves both conversion directions, with p_key telling them apart. Source and additional
    // files appear by path only; their contents are not part of the text.
    void WriteFunctions(char const* p_key, VFunctionCollection const& p_functions)
    {
        mOut.Key(p_key);
        mOut.BeginArray();
        for (VFunction const& function : p_functions) {
            mOut.BeginObject();
            mOut.Member("imported", function.IsImported());
            mOut.Member("version", function.GetVersion());
            mOut.Member("syntax", function.GetSyntax());
            mOut.Member("encryption", function.GetEncryption());
            mOut.Member("entryPoint", function.GetEntryPoint());
            mOut.Member("sourceFile", function.SourceFile().GetPath());
            mOut.Key("additionalFiles");
            mOut.BeginArray();
            for (VFile const& file : function.AdditionalFileCollection()) {
                mOut.String(file.GetPath());
            }
            mOut.EndArray();
            mOut.EndObject();
        }
        mOut.EndArray();
    }

    // Writes the members common to all kinds and then lets WriteKindSpecific add to the same
    // object before it is closed. Other data types are mentioned by id only, so one that is used
    // in many places is written once.
    void WriteDataType(VDataType const& p_dataType)
    {
        mOut.BeginObject();
        mOut.Member("id", mDataTypeIds.at(&p_dataType));
        mOut.Member("kind", std::wstring(DataTypeKindName(p_dataType.GetKind())));
        WriteNames(p_dataType);
        mOut.Member("imported", p_dataType.IsImported());
        mOut.Member("odxId", p_dataType.GetOdxId());
        mOut.Member("objectIdentifier", p_dataType.GetObjectIdentifier());
        mOut.Member("mayBeModified", p_dataType.GetMayBeModified());
        mOut.Key("sourceLayerInfo");
        // Null stands for no layer info, so the number 0 remains usable as a real value.
        if (p_dataType.HasSourceLayerInfo()) {
            mOut.Int(p_dataType.GetSourceLayerInfo());
        } else {
            mOut.Null();
        }
        WriteAttributes(p_dataType.AttributeCollection());
        mOut.Key("invalidRanges");
        mOut.BeginArray();
        for (VInvalidRange const& invalid : p_dataType.InvalidRangeCollection()) {
            mOut.BeginObject();
            mOut.Member("imported", invalid.IsImported());
            mOut.MemberInt("invalidity", invalid.GetInvalidity());
            mOut.Member("assignedText", invalid.GetAssignedText());
            WriteRange("range", invalid.Range());
            mOut.EndObject();
        }
        mOut.EndArray();
        WriteKindSpecific(p_dataType);
        mOut.EndObject();
    }

    // The static casts rely on GetKind matching the real class of the object; a mismatch would be
    // undefined behavior. A kind without a case here is written with its common members only.
    void WriteKindSpecific(VDataType const& p_dataType)
    {
        switch (p_dataType.GetKind()) {
        case VDataTypeKind::Identity: {
            auto const& type = static_cast<VIdentityDataType const&>(p_dataType);
            WriteCodedProperties(type.CodedProperties());
            WriteDisplayProperties(type.PhysicalDisplayProperties());
            break;
        }
        case VDataTypeKind::TextTable: {
            auto const& type = static_cast<VTextTableDataType const&>(p_dataType);
            WriteCodedProperties(type.CodedProperties());
            mOut.Key("rows");
            mOut.BeginArray();
            for (VTextTableRow const& row : type.TextTableRowCollection()) {
                mOut.BeginObject();
                mOut.Member("imported", row.IsImported());
                WriteText("mappedValue", row.GetMappedValue());
                WriteText("additionalInfo", row.AdditionalInfo());
                WriteRange("range", row.GetRange());
                WriteOptionalValue("inverseValue", row.HasInverseValue(),
                                   row.HasInverseValue() ? &row.GetInverseValue() : nullptr);
                mOut.EndObject();
            }
            mOut.EndArray();
            // The default text belongs to the row collection, not to a row, so it stands beside
            // "rows".
            WriteText("defaultValue", type.TextTableRowCollection().DefaultValue());
            break;
        }
        case VDataTypeKind::Linear: {
            auto const& type = static_cast<VLinearDataType const&>(p_dataType);
            WriteCodedAtomProperties(type.CodedAtomProperties());
            WritePhysicalAtomProperties(type.PhysicalAtomProperties());
            WriteDisplayProperties(type.PhysicalDisplayProperties());
            mOut.Key("linearConversion");
            // A linear data type may have no conversion, and then the member is null. The
            // piecewise kind below always writes an array, which may be empty.
            if (VLinearConversion const* conversion = type.GetLinearConversion()) {
                WriteLinearConversion(*conversion);
            } else {
                mOut.Null();
            }
            break;
        }
        case VDataTypeKind::PiecewiseLinear: {
            auto const& type = static_cast<VPiecewiseLinearDataType const&>(p_dataType);
            WriteCodedAtomProperties(type.CodedAtomProperties());
            WritePhysicalAtomProperties(type.PhysicalAtomProperties());
            WriteDisplayProperties(type.PhysicalDisplayProperties());
            mOut.Key("linearConversions");
            mOut.BeginArray();
            for (VLinearConversion const& conversion : type.LinearConversionCollection()) {
                WriteLinearConversion(conversion);
            }
            mOut.EndArray();
            break;
        }
        case VDataTypeKind::ValueTable: {
            auto const& type = static_cast<VValueTableDataType const&>(p_dataType);
            WriteCodedAtomProperties(type.CodedAtomProperties());
            WritePhysicalAtomProperties(type.PhysicalAtomProperties());
            WriteDisplayProperties(type.PhysicalDisplayProperties());
            mOut.Key("rows");
            mOut.BeginArray();
            // These rows pair two plain numbers, unlike the text table rows with their ranges and
            // texts.
            for (VValueTableRow const& row : type.ValueTableRowCollection()) {
                mOut.BeginObject();
                mOut.Member("imported", row.IsImported());
                mOut.MemberDouble("codedValue", row.GetCodedValue());
                mOut.MemberDouble("mappedValue", row.GetMappedValue());
                mOut.EndObject();
            }
            mOut.EndArray();
            break;
        }
        // Unlike the other kinds with atom properties, this one writes no display properties.
        case VDataTypeKind::Formula: {
            auto const& type = static_cast<VFormulaDataType const&>(p_dataType);
            WriteCodedAtomProperties(type.CodedAtomProperties());
            WritePhysicalAtomProperties(type.PhysicalAtomProperties());
            mOut.Member("codedToPhysFormula", type.GetCodedToPhysFormula());
            break;
        }
        case VDataTypeKind::Procedure: {
            auto const& type = static_cast<VProcedureDataType const&>(p_dataType);
            WriteCodedProperties(type.CodedProperties());
            WritePhysicalProperties(type.PhysicalProperties());
            WriteFunctions("codedToPhysFunctions", type.CodedToPhysFunctionCollection());
            WriteFunctions("physToCodedFunctions", type.PhysToCodedFunctionCollection());
            break;
        }
        case VDataTypeKind::Packet: {
            auto const& type = static_cast<VPacketDataType const&>(p_dataType);
            mOut.Member("showContentsOnlyForTester", type.GetShowContentsOnlyForTester());
            mOut.Key("interchangeables");
            WriteInterchangeables(type.InterchangeableCollection());
            break;
        }
        case VDataTypeKind::Mux: {
            auto const& type = static_cast<VMuxDataType const&>(p_dataType);
            // Written as an id, so following it cannot lead into endless recursion, even if data
            // types refer to each other.
            Reference("switchKeyDataType", type.GetSwitchKeyDataType());
            mOut.MemberInt("selectorStartBitPosition", type.GetSelectorStartBitPosition());
            mOut.MemberInt("muxStartBitPosition", type.GetMuxStartBitPosition());
            mOut.Key("cases");
            mOut.BeginArray();
            for (VCase const& muxCase : type.CaseCollection()) {
                mOut.BeginObject();
                WriteNames(muxCase);
                mOut.Member("imported", muxCase.IsImported());
                WriteRange("range", muxCase.Range());
                mOut.Key("interchangeables");
                WriteInterchangeables(muxCase.InterchangeableCollection());
                mOut.EndObject();
            }
            mOut.EndArray();
            mOut.Key("defaultCase");
            // The default case is a bare array of members, without the name, range and import flag
            // that the listed cases have.
            WriteInterchangeables(type.DefaultCaseInterchangeableCollection());
            break;
        }
        case VDataTypeKind::StaticIter: {
            auto const& type = static_cast<VStaticIterDataType const&>(p_dataType);
            mOut.MemberInt("numOfItems", type.GetNumOfItems());
            mOut.Key("interchangeables");
            WriteInterchangeables(type.InterchangeableCollection());
            break;
        }
        // Both start bit positions are written as stored; nothing is computed from the selector's
        // data type.
        case VDataTypeKind::NumeratorIter: {
            auto const& type = static_cast<VNumeratorIterDataType const&>(p_dataType);
            Reference("selectorDataType", type.GetSelectorDataType());
            mOut.MemberInt("selectorStartBitPosition", type.GetSelectorStartBitPosition());
            mOut.MemberInt("contentStartBitPosition", type.GetContentStartBitPosition());
            mOut.Key("interchangeables");
            WriteInterchangeables(type.InterchangeableCollection());
            break;
        }
        case VDataTypeKind::EndOfServiceIter: {
            auto const& type = static_cast<VEndOfServiceIterDataType const&>(p_dataType);
            mOut.Key("minNumberOfItems");
            // Null means that no bound is set, which a reader must not take for a bound of 0. The
            // maximum below follows the same rule.
            if (type.HasMinNumberOfItems()) {
                mOut.UInt(type.GetMinNumberOfItems());
            } else {
                mOut.Null();
            }
            mOut.Key("maxNumberOfItems");
            if (type.HasMaxNumberOfItems()) {
                mOut.UInt(type.GetMaxNumberOfItems());
            } else {
                mOut.Null();
            }
            mOut.Key("interchangeables");
            WriteInterchangeables(type.InterchangeableCollection());
            break;
        }
        case VDataTypeKind::EndMarkerIter: {
            auto const& type = static_cast<VEndMarkerIterDataType const&>(p_dataType);
            mOut.Key("terminationValue");
            // The termination value is written in full, with its kind, even if it holds nothing;
            // in that case the kind is "none".
            WriteValue(type.TerminationValue());
            Reference("terminationDataType", type.GetTerminationDataType());
            mOut.Key("interchangeables");
            WriteInterchangeables(type.InterchangeableCollection());
            break;
        }
        }
    }

    // Inside an object the key must be written first, because only the array itself is produced
    // here.
    void WriteInterchangeables(VInterchangeableCollection const& p_members)
    {
        mOut.BeginArray();
        for (VInterchangeable const& member : p_members) {
            WriteInterchangeable(member);
        }
        mOut.EndArray();
    }

    // Calls itself through WriteInterchangeables for bit fields, so nesting in the text follows
    // nesting in the model. As with data types, the casts below rely on GetKind.
    void WriteInterchangeable(VInterchangeable const& p_member)
    {
        mOut.BeginObject();
        mOut.Member("id", mInterchangeableIds.at(&p_member));
        mOut.Member("kind", std::wstring(InterchangeableKindName(p_member.GetKind())));
        WriteNames(p_member);
        mOut.Member("imported", p_member.IsImported());
        mOut.Member("objectIdentifier", p_member.GetObjectIdentifier());
        mOut.MemberInt("systemSemantic", p_member.GetSystemSemantic());
        WriteAttributes(p_member.AttributeCollection());
        switch (p_member.GetKind()) {
        case VInterchangeableKind::DataObject: {
            auto const& dataObject = static_cast<VDataObject const&>(p_member);
            Reference("dataType", dataObject.GetDataType());
            WriteOptionalValue("constValue", dataObject.HasConstValue(),
                               dataObject.HasConstValue() ? &dataObject.GetConstValue() : nullptr);
            WriteOptionalValue("defaultValue", dataObject.HasDefaultValue(),
                               dataObject.HasDefaultValue() ? &dataObject.GetDefaultValue() : nullptr);
            // May name an object that comes later in the text, or null if the selector has no
            // number in this document. A reader should therefore resolve ids after loading
            // everything.
            Reference("selectorDataObject", dataObject.GetSelectorDataObject());
            break;
        }
        case VInterchangeableKind::BitField: {
            auto const& bitField = static_cast<VBitField const&>(p_member);
            Reference("dataType", bitField.GetDataType());
            mOut.Key("interchangeables");
            WriteInterchangeables(bitField.InterchangeableCollection());
            break;
        }
        // A gap has no data type and no value; its length is all that is added to the common
        // members.
        case VInterchangeableKind::GapObject:
            mOut.MemberInt("bitLength", static_cast<VGapObject const&>(p_member).GetBitLength());
            break;
        }
        mOut.EndObject();
    }

    // Units get no id, because nothing in the text refers to them through Reference. Property
    // blocks carry their own "unit" member instead.
    void WriteUnit(VUnit const& p_unit)
    {
        mOut.BeginObject();
        WriteNames(p_unit);
        mOut.Member("imported", p_unit.IsImported());
        mOut.Member("displayName", p_unit.GetDisplayName());
        mOut.EndObject();
    }

    void WriteTroubleCodeCollection(VTroubleCodeCollection const& p_collection)
    {
        mOut.BeginObject();
        mOut.Member("imported", p_collection.IsImported());
        mOut.Member("sourceName", p_collection.GetSourceName());
        mOut.Member("objectIdentifier", p_collection.GetObjectIdentifier());
        mOut.Key("serviceMapping");
        mOut.BeginObject();
        mOut.Member("variant", p_collection.ServiceMapping().GetVariant());
        mOut.Member("instance", p_collection.ServiceMapping().GetInstance());
        mOut.EndObject();
        mOut.Key("recordTemplate");
        mOut.BeginArray();
        VRecordTemplateMapping const& columns = p_collection.RecordTemplateMapping();
        // The position in the array is the item index, so the order must be kept.
        for (std::uint32_t i = 0; i < columns.GetNumberOfTemplateItem(); ++i) {
            mOut.String(columns.GetItemMapping(i).GetContent());
        }
        mOut.EndArray();
        mOut.Key("troubleCodes");
        mOut.BeginArray();
        for (VTroubleCode const& code : p_collection) {
            WriteTroubleCode(code);
        }
        mOut.EndArray();
        mOut.EndObject();
    }

    // Used both for codes inside a collection and for loose ones, so the two have the same form.
    void WriteTroubleCode(VTroubleCode const& p_code)
    {
        mOut.BeginObject();
        mOut.Member("imported", p_code.IsImported());
        // Written in decimal, so a code of 0x1234 appears as 4660.
        mOut.MemberInt("code", p_code.GetCode());
        mOut.Member("objectIdentifier", p_code.GetObjectIdentifier());
        WriteText("errorText", p_code.ErrorText());
        mOut.Key("items");
        mOut.BeginArray();
        for (std::uint32_t i = 0; i < p_code.GetNumberOfItems(); ++i) {
            VText const& item = p_code.GetItem(i);
            // Has the same form as the output of WriteText, which cannot be used here because it
            // writes a key and array elements have none.
            mOut.BeginObject();
            mOut.Member("text", item.GetText());
            mOut.Key("textId");
            if (item.HasTextId()) {
                mOut.String(item.GetTextId());
            } else {
                mOut.Null();
            }
            mOut.EndObject();
        }
        mOut.EndArray();
        WriteAttributes(p_code.AttributeCollection());
        mOut.EndObject();
    }

    VImportDoc const& mDoc;
    // Starts empty with the caller's options and gives up its text at the end of Write.
    VJsonOut mOut;
    std::vector<VDataType const*> mLooseDataTypes;
    std::vector<VInterchangeable const*> mLooseInterchangeables;
    std::vector<VUnit const*> mLooseUnits;
    std::vector<VTroubleCodeCollection const*> mLooseCollections;
    std::vector<VTroubleCode const*> mLooseCodes;
    std::unordered_map<VDataType const*, std::wstring> mDataTypeIds;
    std::unordered_map<VInterchangeable const*, std::wstring> mInterchangeableIds;
};

}  // namespace

std::string VImportDocJsonWriter::Write(VImportDoc const& p_doc)
{
    return Write(p_doc, VJsonWriteOptions());
}

// Builds a fresh writer for each call, so numbering restarts at T0 and I0. Ids are valid within
// one text only: after the first data type is removed, the next text gives T0 to the one that
// followed it.
std::string VImportDocJsonWriter::Write(VImportDoc const& p_doc, VJsonWriteOptions const& p_options)
{
    return VDocWriter(p_doc, p_options).Write();
}

void VImportDocJsonWriter::Write(VImportDoc const& p_doc, VJsonWriteOptions const& p_options, std::ostream& p_out)
{
    VDocWriter(p_doc, p_options, &p_out).Write();
}

}  // namespace ImportTamo
