/*
 * Fills a text table from the scales of a COMPU-METHOD, mapping coded ranges to texts. IsSupported
 * admits the type pair, MakeDataType supplies the table, and Fill writes one row after another.
 * Fill reads the encoding, quantity and bit length from the table's coded properties, so these
 * have to be in place before it runs. A missing constant or a scale without limits ends the
 * conversion by exception, while a range outside the coded limits costs just its own row. The
 * default text comes last, because it is compared with the finished rows.
 */
#include "dopconversion/TextTableCompuMethodCreator.h"

#include <string>

#include "dopconversion/DataTypeMinMaxValueDetector.h"
#include "dopconversion/DiagCodedAndPhysicalTypeSetting.h"
#include "dopconversion/RangeKeeper.h"
#include "dopconversion/RangePlaceHolder.h"
#include "frame/Diagnostics.h"
#include "frame/ImportException.h"
#include "importmodel/ImportDoc.h"
#include "importmodel/TextTableDataType.h"
#include "importmodel/Value.h"
#include "odxmodel/CompuMethod.h"
#include "odxmodel/DopBase.h"

namespace NODX220::SmidgetsImport {

namespace {

using ImportTamo::VProperties;
using NODX220::VLimit;

// A missing limit counts as not open, so the result can go straight into the range placeholder.
bool IsOpen(VLimit const* p_pLimit)
{
    return p_pLimit != nullptr && p_pLimit->GetIntervalType() == VLimit::OPEN;
}

void CopyText(NODX220::VText const& p_from, ImportTamo::VText& p_to)
{
    p_to.SetText(p_from.GetBaseMember());
    // Without a TI the target's text id is left untouched.
    if (p_from.HasTi()) {
        p_to.SetTextId(p_from.GetTi());
    }
}

std::wstring LimitTextOrUndefined(VLimit const* p_pLimit)
{
    return p_pLimit != nullptr ? p_pLimit->GetBaseMember() : std::wstring(L"<undef>");
}

// The SHORT-NAME of the DATA-OBJECT-PROP that holds the COMPU-METHOD.
std::wstring DopShortNameOf(NODX220::VCompuMethod const& p_compuMethod)
{
    // With no parent, or a parent of another kind, the name stays empty; the warning that uses it
    // is still given.
    auto const* pDop = dynamic_cast<NODX220::VDataObjectProp const*>(p_compuMethod.GetParent());
    return pDop != nullptr ? pDop->GetShortName() : std::wstring();
}

ImportTamo::VTextTableDataType& TextTableOf(ImportTamo::VDataType* p_pDataType)
{
    auto* pTable = dynamic_cast<ImportTamo::VTextTableDataType*>(p_pDataType);
    LG_ASSERT_TEXT(pTable != nullptr, "pTextTable != 0", 0);
    return *pTable;
}

}  // namespace

VTextTableCompuMethodCreator::VTextTableCompuMethodCreator() = default;

VTextTableCompuMethodCreator::~VTextTableCompuMethodCreator() = default;

bool VTextTableCompuMethodCreator::IsSupported(NODX220::VDiagCodedType::VCodedDataType const& p_coded,
                                               NODX220::VPhysicalType::VPhysicalDataType const& p_physical)
{
    using Coded = NODX220::VDiagCodedType;
    if (p_physical != NODX220::VPhysicalType::A_UNICODE2STRING) {
        throw VSkipDopImportException(std::wstring(L"PHYSICAL-TYPE/BASE-DATA-TYPE=\"") +
                                      PhysicalDataTypeToString(p_physical) +
                                      L"\" is not allowed for TEXTTABLE. (Checker rule 61)");
    }
    // The two comparisons rely on the order of the enumerators: a value outside A_INT32 to
    // A_BYTEFIELD is refused, but a new enumerator placed between them would be accepted unless it
    // is named here.
    if (p_coded == Coded::A_FLOAT32 || p_coded == Coded::A_FLOAT64 || p_coded < Coded::A_INT32 ||
        p_coded > Coded::A_BYTEFIELD) {
        throw VSkipDopImportException(std::wstring(L"DIAG-CODED-TYPE/BASE-DATA-TYPE=\"") +
                                      CodedDataTypeToString(p_coded) +
                                      L"\" is not allowed for TEXTTABLE. (Checker rule 62)");
    }
    return true;
}

ImportTamo::VDataType* VTextTableCompuMethodCreator::MakeDataType(ImportTamo::VImportDoc& p_doc,
                                                                  NODX220::VCompuMethod&)
{
    return &p_doc.MakeTextTableDataType();
}

void VTextTableCompuMethodCreator::Fill(NODX220::VCompuMethod& p_compuMethod)
{
    NODX220::VCompuScaleCollection* pScales = GetCompuScales(p_compuMethod);
    if (pScales == nullptr || pScales->Count() == 0) {
        throw VSkipDopImportException(L"<COMPU-INTERNAL-TO-PHYS> of type 'TEXTTABLE' must contain one or more scales");
    }
    ImportTamo::VTextTableDataType& table = TextTableOf(mpDataType);
    ImportTamo::VTextTableRowCollection& rows = table.TextTableRowCollection();
    VRangeKeeper& keeper = GetCompuScalesRangeKeeper();
    bool const textCoding = IsTextCoding();

    for (NODX220::VCompuScale& scale : *pScales) {
        ImportTamo::VTextTableRow& row = rows.AddNewTextTableRow();
        row.SetImported(true);

        NODX220::VCompuConst const* pConst = scale.GetCompuConst();
        if (pConst == nullptr) {
            throw VSkipDopImportException(
                L"No <COMPU-CONST> found in <COMPU-SCALE> found in datatype of type 'TEXTTABLE'");
        }
        if (!pConst->HasVt()) {
            throw VSkipDopImportException(L"No <VT> found in <COMPU-CONST> found in datatype of type 'TEXTTABLE'");
        }
        CopyText(*pConst->GetVt(), row.MappedValue());
        if (scale.HasShortLabel()) {
            CopyText(*scale.GetShortLabel(), row.AdditionalInfo());
        }

        VLimit const* pLower = scale.GetLowerLimit();
        VLimit const* pUpper = scale.GetUpperLimit();
        // At least one limit exists from here on, which is why the branch without an UPPER-LIMIT
        // can use pLower unchecked.
        if (pLower == nullptr && pUpper == nullptr) {
            throw VSkipDopImportException(L"No Limits found in <COMPU-SCALE> of type 'TEXTTABLE'");
        }
        // A scale with a LOWER-LIMIT only maps exactly that value.
        ImportTamo::VRange& range = row.GetRange();
        // An empty limit text leaves the start unset, and an unset start passes the range check
        // below.
        if (pLower != nullptr && !pLower->GetBaseMember().empty()) {
            range.SetStartValue(ImportTamo::VValue(pLower->GetBaseMember()));
        }
        if (pUpper != nullptr) {
            if (!pUpper->GetBaseMember().empty()) {
                range.SetEndValue(ImportTamo::VValue(pUpper->GetBaseMember()));
            }
        } else {
            range.SetEndValue(ImportTamo::VValue(pLower->GetBaseMember()));
        }

        // This check stands before the keeper call, so no placeholder is registered with the
        // address of a range whose row is then destroyed.
        if (!IsRangeWithinCodedLimits(range)) {
            // Only this scale is lost; the scales after it and the default
            // text do not depend on it.
            std::wstring const vt = pConst->GetVt()->GetBaseMember();
            row.Destroy();
            Diagnostics::ReportWarning(L"DOP '" + DopShortNameOf(p_compuMethod) +
                                       L"' contains incorrect SCALE definition '" + vt + L"' [" +
                                       LimitTextOrUndefined(pLower) + L", " + LimitTextOrUndefined(pUpper) + L"]!");
            // row and range both refer to the destroyed row, so nothing below may touch them for
            // this scale.
            continue;
        }

        if (scale.HasCompuInverseValue()) {
            row.SetInverseValue(ImportTamo::VValue(scale.GetCompuInverseValue()->GetV()));
        }
        if (!textCoding) {
            // The placeholder carries the address of the row's range and not a copy, so the row
            // has to stay alive while the keeper works with it.
            keeper.AddRange(VRangePlaceHolder(&range, nullptr, IsOpen(pLower), IsOpen(pUpper)));
        }
    }

    NODX220::VCompuInternalToPhys const* pToPhys = p_compuMethod.GetCompuInternalToPhys();
    // A COMPU-DEFAULT-VALUE without a VT is passed over without an error, and the default text
    // stays as it was.
    if (pToPhys->HasCompuDefaultValue() && pToPhys->GetCompuDefaultValue()->HasVt()) {
        CopyText(*pToPhys->GetCompuDefaultValue()->GetVt(), rows.DefaultValue());
    }
    MakeDefaultValueDistinct(rows);
}

bool VTextTableCompuMethodCreator::IsTextCoding() const
{
    VProperties::VEncoding const encoding = TextTableOf(mpDataType).CodedProperties().GetEncoding();
    return encoding == VProperties::Encoding8BitString || encoding == VProperties::EncodingUcs2String;
}

bool VTextTableCompuMethodCreator::IsRangeWithinCodedLimits(ImportTamo::VRange const& p_range) const
{
    ImportTamo::VCodedProperties const& coded = TextTableOf(mpDataType).CodedProperties();
    if (coded.GetQuantity() == VProperties::QuantityField || IsTextCoding()) {
        return true;
    }
    double lowest = 0.0;
    double highest = 0.0;
    // IntegerLimits writes both bounds through its last two arguments; signedness and width come
    // from the coded properties.
    IntegerLimits(coded.GetEncoding() == VProperties::EncodingTwosComplement, coded.GetAtomicBitLength(), lowest,
                  highest);
    // The start is tested against the lowest value and the end against the highest. With limits of
    // 0 and 255, a range from 250 to 260 fails at its end and one from -1 to 5 at its start, while
    // 0 to 255 passes.
    if (p_range.HasStartValue() && p_range.GetStartValue().GetAsDouble() < lowest) {
        return false;
    }
    return !(p_range.HasEndValue() && p_range.GetEndValue().GetAsDouble() > highest);
}

void VTextTableCompuMethodCreator::MakeDefaultValueDistinct(ImportTamo::VTextTableRowCollection& p_rows)
{
    ImportTamo::VText& defaultValue = p_rows.DefaultValue();
    // An empty default text is left empty, even if a row's text is empty as well.
    if (defaultValue.GetText().empty()) {
        return;
    }
    for (ImportTamo::VTextTableRow const& row : p_rows) {
        if (row.GetMappedValue().GetText() == defaultValue.GetText()) {
            defaultValue.SetText(defaultValue.GetText() + L" (COMPU-DEFAULT-VALUE)");
        }
    }
}

}  // namespace NODX220::SmidgetsImport
