/*
 * Turns the four ODX field kinds, each of which repeats one BASIC-STRUCTURE, into iteration data
 * types of the import document. A conversion resolves the structure, checks numbers and
 * references, makes the iteration, converts the structure's members into it once as the layout of
 * an item, and ends in FinishDataType. SetCreatedDataType must directly follow the making: from
 * then on CreateDataType destroys the iteration when a skip is raised. Whatever cannot be
 * converted leaves as a VSkipDopImportException, so no function here returns a failure.
 */
#include "dopconversion/FieldConversion.h"

#include <cstdint>
#include <optional>
#include <string>

#include "dopconversion/DiagLayerInfo.h"
#include "dopconversion/DopCreateVisitor.h"
#include "frame/ImportException.h"
#include "importmodel/ImportDoc.h"
#include "importmodel/PacketDataType.h"
#include "odxaccess/DopBaseBitConsumption.h"
#include "odxaccess/FieldManager.h"
#include "odxaccess/OpResolveDopBase.h"
#include "odxmodel/ComplexDop.h"
#include "odxmodel/DiagLayer.h"

namespace NODX220::SmidgetsImport {

namespace {

// Held in 64 bits, so that values are compared at full width before they are narrowed.
constexpr std::uint64_t kMaxUInt32 = 0xFFFFFFFFu;

// Never returns, which is why callers dereference a pointer right after its null check. The
// exception carries the field's ID and element besides the text.
[[noreturn]] void Skip(NODX220::VField& p_field, std::wstring const& p_message)
{
    throw VSkipDopImportException(p_message, p_field.GetId(), &p_field);
}

[[noreturn]] void SkipTooLarge(NODX220::VField& p_field, wchar_t const* p_kind, std::wstring const& p_what)
{
    Skip(p_field, std::wstring(L"Could not import '") + p_kind + L"' '" + p_field.GetShortName() + L"': " + p_what +
                      L" does not fit 32 bits.");
}

// p_value as a 32-bit model value no larger than p_limit.
std::uint32_t Fit32(NODX220::VField& p_field, wchar_t const* p_kind, wchar_t const* p_what, std::uint64_t p_value,
                    std::uint64_t p_limit = kMaxUInt32)
{
    // The limit itself is still accepted: by default 4294967295 passes and 4294967296 is a skip.
    if (p_value > p_limit) {
        // The inner parentheses are needed: p_what and the blank are both plain character
        // pointers, which cannot be added until one side is a std::wstring.
        SkipTooLarge(p_field, p_kind, p_what + (L" " + std::to_wstring(p_value)));
    }
    return static_cast<std::uint32_t>(p_value);
}

// A number of bytes as a number of bits of the model.
std::uint32_t BitsOfBytes(NODX220::VField& p_field, wchar_t const* p_kind, wchar_t const* p_what,
                          std::uint64_t p_bytes)
{
    // Dividing the limit instead of multiplying the value keeps the test itself from overflowing.
    // The largest count accepted is 536870911 bytes, giving 4294967288 bits; one byte more would
    // need 4294967296.
    if (p_bytes > kMaxUInt32 / 8) {
        SkipTooLarge(p_field, p_kind, p_what + (L" " + std::to_wstring(p_bytes) + L" * 8"));
    }
    return static_cast<std::uint32_t>(p_bytes * 8);
}

NODX220::VBasicStructure& BasicStructureOf(NODX220::VField& p_field, wchar_t const* p_kind)
{
    // p_kind only words the error text; the lookup is the same for all four kinds.
    NODX220::VBasicStructure* pStructure = NODXACCESS::VFieldManager().GetBasicStructure(p_field);
    if (pStructure == nullptr) {
        Skip(p_field, std::wstring(L"Could not get 'BASIC-STRUCTURE' out of '") + p_kind + L"'.");
    }
    return *pStructure;
}

}  // namespace

// Both factors must be non-zero, and their product must also fit as a bit count, although that
// count is only checked and not stored. 4 items of 3 bytes give 96 bits and pass; 65536 items of
// 65536 bytes fit singly but are a skip together.
void VFieldConversion::ConvertStaticField(VDopCreateVisitor& p_visitor, NODX220::VStaticField& p_field)
{
    wchar_t const* const kind = L"STATIC-FIELD";
    NODX220::VBasicStructure& structure = BasicStructureOf(p_field, kind);
    std::uint32_t const items = Fit32(p_field, kind, L"FIXED-NUMBER-OF-ITEMS", p_field.GetFixedNumberOfItems());
    if (items == 0) {
        Skip(p_field, L"Could not import 'StaticField' not using any items (FIXED-NUMBERS-OF-ITEMS == 0).");
    }
    // The largest value means "no byte size" to the PARAM conversion.
    std::uint32_t const itemByteSize =
        Fit32(p_field, kind, L"ITEM-BYTE-SIZE", p_field.GetItemByteSize(), VDopCreateVisitor::kNoByteSize - 1);
    if (itemByteSize == 0) {
        Skip(p_field, L"Could not import 'StaticField' with items of no bytes (ITEM-BYTE-SIZE == 0).");
    }
    // The field's whole length in bits; both factors fit 32 bits, so the
    // product fits 64.
    BitsOfBytes(p_field, kind, L"FIXED-NUMBER-OF-ITEMS * ITEM-BYTE-SIZE", std::uint64_t{items} * itemByteSize);

    // Made only after the checks above, so a field refused by them never had a data type to clean
    // up.
    ImportTamo::VStaticIterDataType& iteration = p_visitor.GetImportDoc().MakeStaticIterDataType();
    p_visitor.SetCreatedDataType(&iteration);
    iteration.SetNumOfItems(items);
    // The only kind here that passes on a real byte size, which applies to one item and not to the
    // whole field.
    p_visitor.CreateInterchangeablesFromStructure(structure, iteration.InterchangeableCollection(), itemByteSize);
    p_visitor.FinishDataType(p_field, iteration);
}

void VFieldConversion::ConvertEndOfPduField(VDopCreateVisitor& p_visitor, NODX220::VEndOfPduField& p_field)
{
    wchar_t const* const kind = L"END-OF-PDU-FIELD";
    NODX220::VBasicStructure& structure = BasicStructureOf(p_field, kind);
    std::optional<std::uint32_t> minItems;
    std::optional<std::uint32_t> maxItems;
    // Absence is kept apart from zero: a given 0 is stored in the optional and reaches the model,
    // while a missing limit leaves the model's own setting untouched.
    if (p_field.HasMinNumberOfItems()) {
        minItems = Fit32(p_field, kind, L"MIN-NUMBER-OF-ITEMS", p_field.GetMinNumberOfItems());
    }
    if (p_field.HasMaxNumberOfItems()) {
        maxItems = Fit32(p_field, kind, L"MAX-NUMBER-OF-ITEMS", p_field.GetMaxNumberOfItems());
    }

    ImportTamo::VEndOfServiceIterDataType& iteration = p_visitor.GetImportDoc().MakeEndOfServiceIterDataType();
    p_visitor.SetCreatedDataType(&iteration);
    // Tests whether a limit is present, not its value, so 0 is set as well.
    if (minItems) {
        iteration.SetMinNumberOfItems(*minItems);
    }
    if (maxItems) {
        iteration.SetMaxNumberOfItems(*maxItems);
    }
    // Raises a skip when the structure is already under conversion, which ends a field that leads
    // back to the structure containing it.
    p_visitor.CreateInterchangeablesFromStructure(structure, iteration.InterchangeableCollection(),
                                                  VDopCreateVisitor::kNoByteSize);
    p_visitor.FinishDataType(p_field, iteration);
}

// The end marker needs two things from the reference: the termination value and the
// DATA-OBJECT-PROP that gives its data type. The reference is resolved in the layer of this import
// call.
void VFieldConversion::ConvertDynamicEndmarkerField(VDopCreateVisitor& p_visitor,
                                                    NODX220::VDynamicEndmarkerField& p_field)
{
    NODX220::VBasicStructure& structure = BasicStructureOf(p_field, L"DYNAMIC-ENDMARKER-FIELD");
    NODX220::VDynEndDopRef const* pEndRef = p_field.GetDataObjectPropRef();
    if (pEndRef == nullptr) {
        Skip(p_field, L"Could not get 'DYN-END-DOP-REF' of 'DYNAMIC-ENDMARKER-FIELD'.");
    }
    NODX220::VDopBase* pEndDop = pEndRef->GetDopBase(p_visitor.GetLayerInfo().GetDiagLayer());
    if (pEndDop == nullptr) {
        Skip(p_field, L"Could not get 'DYN-END-DOP' from 'DYN-END-DOP-REF' of 'DYNAMIC-ENDMARKER-FIELD'.");
    }
    // The reference may lead to another kind of DOP, which cannot serve as termination and is a
    // skip.
    NODX220::VDataObjectProp* pTerminationDop = NODXACCESS::VOpResolveDopBase::AsDataObjectProp(*pEndDop);
    if (pTerminationDop == nullptr) {
        Skip(p_field,
             L"Could not get '\u00b4DATA-OBJECT-PROP' from 'DYN-END-DOP-REF' of 'DYNAMIC-ENDMARKER-FIELD'.");
    }

    ImportTamo::VEndMarkerIterDataType& iteration = p_visitor.GetImportDoc().MakeEndMarkerIterDataType();
    p_visitor.SetCreatedDataType(&iteration);
    // The termination value is handed over as the reference holds it, marked as physical.
    iteration.TerminationValue().SetPhysical(true);
    iteration.TerminationValue().Set(pEndRef->GetTerminationValue());

    std::wstring errorText;
    // May return a data type made earlier for the same DOP. It belongs to the document and is
    // registered on its own, so it stays there even if this field is skipped later.
    ImportTamo::VDataType* pTermination = p_visitor.CreateReferencedDataType(*pTerminationDop, errorText);
    if (pTermination == nullptr) {
        // The nested error text is appended, so the field's message also names the DOP that failed
        // and why.
        Skip(p_field,
             L"Could not convert Termination 'DATA-OBJECT-PROP' to DataType within 'DYNAMIC-ENDMARKER-FIELD'." +
                 errorText);
    }
    iteration.SetTerminationDataType(pTermination);
    p_visitor.CreateInterchangeablesFromStructure(structure, iteration.InterchangeableCollection(),
                                                  VDopCreateVisitor::kNoByteSize);
    p_visitor.FinishDataType(p_field, iteration);
}

// The number of items is read through a selector DOP, which must have one fixed length. Selector
// and content positions are given in bytes by ODX and in bits to the model.
void VFieldConversion::ConvertDynamicLengthField(VDopCreateVisitor& p_visitor, NODX220::VDynamicLengthField& p_field)
{
    wchar_t const* const kind = L"DYNAMIC-LENGTH-FIELD";
    NODX220::VBasicStructure& structure = BasicStructureOf(p_field, kind);
    NODX220::VDetermineNumberOfItems const* pDetermine = p_field.GetDetermineNumberOfItems();
    if (pDetermine == nullptr) {
        Skip(p_field, L"Could not get 'DDETERMINE-NUMBER-OF-ITEMS' of 'DYNAMIC-LENGTH-FIELD'.");
    }
    if (!pDetermine->HasDataObjectPropRef()) {
        Skip(p_field, L"Could not get 'DATA-OBJECT-PROP-REF' from 'DETERMINE-NUMBER-OF-VALUES' of "
                      L"'DYNAMIC-LENGTH-FIELD'.");
    }
    NODX220::VDiagLayer& layer = p_visitor.GetLayerInfo().GetDiagLayer();
    NODX220::VDataObjectProp* pSelectorDop = pDetermine->GetDataObjectPropRef()->GetDataObjectProp(layer);
    if (pSelectorDop == nullptr) {
        Skip(p_field, L"Could not get 'DATA-OBJECT-PROP' from 'DETERMINE-NUMBER-OF-VALUES' of "
                      L"'DYNAMIC-LENGTH-FIELD'.");
    }
    NODXACCESS::VDopBaseBitConsumption consumption(layer);
    consumption.Calculate(*pSelectorDop);
    // Both bounds must exist before they are compared below; a selector open at either end has no
    // fixed length.
    if (!consumption.HasMax() || !consumption.HasMin()) {
        Skip(p_field, L"Could not get 'DATA-OBJECT-PROP' from 'DETERMINE-NUMBER-OF-VALUES' of "
                      L"'DYNAMIC-LENGTH-FIELD' has a variable length.");
    }
    // A selector of 8 to 8 bits passes, one of 8 to 16 bits is a skip.
    if (consumption.GetMax() != consumption.GetMin()) {
        Skip(p_field, L"Could not get 'DATA-OBJECT-PROP' from 'DETERMINE-NUMBER-OF-VALUES' of "
                      L"'DYNAMIC-LENGTH-FIELD' has diferrent min and max lengths.");
    }
    // An OFFSET of 2 bytes becomes bit 16; the selector's byte position is scaled in the same way.
    std::uint32_t const contentStartBit = BitsOfBytes(p_field, kind, L"OFFSET", p_field.GetOffset());
    std::uint32_t const selectorStartBit =
        BitsOfBytes(p_field, kind, L"BYTE-POSITION of DETERMINE-NUMBER-OF-ITEMS", pDetermine->GetBytePosition());

    std::wstring errorText;
    // Converted before the iteration is made, unlike the termination of an end marker field, so a
    // skip here leaves no iteration to destroy.
    ImportTamo::VDataType* pSelector = p_visitor.CreateReferencedDataType(*pSelectorDop, errorText);
    if (pSelector == nullptr) {
        Skip(p_field,
             L"Could not convert Selector 'DATA-OBJECT-PROP' to DataType within 'DYNAMIC-LENGTH-FIELD'." + errorText);
    }

    ImportTamo::VNumeratorIterDataType& iteration = p_visitor.GetImportDoc().MakeNumeratorIterDataType();
    p_visitor.SetCreatedDataType(&iteration);
    iteration.SetSelectorDataType(pSelector);
    iteration.SetContentStartBitPosition(contentStartBit);
    iteration.SetSelectorStartBitPosition(selectorStartBit);
    p_visitor.CreateInterchangeablesFromStructure(structure, iteration.InterchangeableCollection(),
                                                  VDopCreateVisitor::kNoByteSize);
    // Appends the iteration to the document only now, after its selector and members are complete.
    p_visitor.FinishDataType(p_field, iteration);
}

}  // namespace NODX220::SmidgetsImport
