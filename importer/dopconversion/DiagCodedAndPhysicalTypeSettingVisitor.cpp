/*
 * Copies the values of one collected setting into the data type that accepts the visitor. A visit
 * method reads the setting through mpSetting, fills the coded side and then, where the kind needs
 * it, settles encoding, precision and format on the physical or display side. Steps run from the
 * general to the special, so a later write replaces an earlier one and their order matters. An
 * absent bit mask leaves the one the data type already holds. The helpers at the top carry rules
 * that several kinds share.
 */
#include "dopconversion/DiagCodedAndPhysicalTypeSettingVisitor.h"

#include "dopconversion/DiagCodedAndPhysicalTypeSetting.h"
#include "frame/Diagnostics.h"
#include "frame/SmidgetsImportEnvironment.h"
#include "importmodel/FormulaDataType.h"
#include "importmodel/IdentityDataType.h"
#include "importmodel/LinearDataType.h"
#include "importmodel/MuxDataType.h"
#include "importmodel/PacketDataType.h"
#include "importmodel/ProcedureDataType.h"
#include "importmodel/TextTableDataType.h"
#include "importmodel/ValueTableDataType.h"

namespace NODX220::SmidgetsImport {

namespace {

using ImportTamo::VPhysicalDisplayProperties;
using ImportTamo::VProperties;

VProperties::VByteOrder ByteOrderOf(VDiagCodedAndPhysicalTypeSetting const& p_setting)
{
    return p_setting.mbHighLowByteOrder ? VProperties::ByteOrderHighLow : VProperties::ByteOrderLowHigh;
}

// Any physical encoding but unsigned counts as signed.
bool IsSigned(VDiagCodedAndPhysicalTypeSetting const& p_setting)
{
    return p_setting.mPhysicalEncoding != VProperties::EncodingUnsigned;
}

// The display of a value without PRECISION: a decimal integer, signed when
// the physical type is.
void WriteIntegerDisplay(VDiagCodedAndPhysicalTypeSetting const& p_setting, ImportTamo::VPhysicalAtomProperties& p_atom,
                         VPhysicalDisplayProperties& p_display)
{
    bool const isSigned = IsSigned(p_setting);
    p_display.SetDisplayFormat(VPhysicalDisplayProperties::DisplayFormatDec);
    p_display.SetSigned(isSigned);
    // The atom ends with one of two integer encodings, whatever the setting names: a physical
    // EncodingFloat32 without precision becomes two's complement here.
    p_atom.SetEncoding(isSigned ? VProperties::EncodingTwosComplement : VProperties::EncodingUnsigned);
    p_atom.SetPrecision(0);
}

// The precision handling shared by piecewise-linear and value-table types:
// only the display learns of the precision.
void WriteDisplayPrecision(VDiagCodedAndPhysicalTypeSetting const& p_setting,
                           ImportTamo::VPhysicalAtomProperties& p_atom, VPhysicalDisplayProperties& p_display)
{
    // With a precision the atom is not touched and keeps the encoding it had.
    if (p_setting.mbHasPrecision) {
        p_display.SetDisplayFormat(VPhysicalDisplayProperties::DisplayFormatPrecision);
        p_display.SetPrecision(p_setting.mPrecision);
    } else {
        WriteIntegerDisplay(p_setting, p_atom, p_display);
    }
}

// Coded atom and physical atom of linear and piecewise-linear types.
void WriteLinearAtoms(VDiagCodedAndPhysicalTypeSetting const& p_setting, ImportTamo::VCodedAtomProperties& p_coded,
                      ImportTamo::VPhysicalAtomProperties& p_physical)
{
    // Both atoms start with the same length. For a field mBitLength measures one element and not
    // the whole value, so neither atom takes it.
    if (!p_setting.mbIsField && p_setting.mbHasBitLength) {
        p_coded.SetBitLength(p_setting.mBitLength);
        p_physical.SetBitLength(p_setting.mBitLength);
    }
    p_coded.SetByteOrder(ByteOrderOf(p_setting));
    p_coded.SetEncoding(p_setting.mCodedEncoding);
    if (p_setting.mbHasBitMask) {
        p_coded.SetBitMask(p_setting.mBitMask);
    }
}

// Some host configurations cannot hold a byte field of no length: such a
// field becomes one byte long, and the data type says so.
bool IsEmptyByteFieldMigrationWanted()
{
    VSmidgetsImportEnvironment const& environment = VSmidgetsImportEnvironment::GetInstance();
    int const source = environment.mSourceManufacturer;
    int const target = environment.mTargetManufacturer;
    // All three conditions must hold, and source and target are not interchangeable: source 9 with
    // target 4 passes, source 4 with target 9 does not.
    return environment.mProtocolStandard == 2 && (source == 8 || source == 9) &&
           (target == 4 || target == 8 || target == 9);
}

}  // namespace

// Keeps the address and no copy, so a visit reads the values the setting has at that moment.
VDiagCodedAndPhysicalTypeSettingVisitor::VDiagCodedAndPhysicalTypeSettingVisitor(
    VDiagCodedAndPhysicalTypeSetting const& p_setting)
    : mpSetting(&p_setting)
{
}

VDiagCodedAndPhysicalTypeSettingVisitor::~VDiagCodedAndPhysicalTypeSettingVisitor() = default;

// Works in three passes over the same properties: the values as collected, then the fixed form of
// a leading-length byte field, then the migration of an empty field. Each pass may replace what
// the one before wrote.
void VDiagCodedAndPhysicalTypeSettingVisitor::VisitIdentityDataType(ImportTamo::VIdentityDataType& p_dataType)
{
    VDiagCodedAndPhysicalTypeSetting const& setting = *mpSetting;
    ImportTamo::VCodedProperties& coded = p_dataType.CodedProperties();
    VPhysicalDisplayProperties& display = p_dataType.PhysicalDisplayProperties();

    // A number collected from a STANDARD-LENGTH-TYPE has a count of 1 in both field lengths, so 16
    // bits of A_UINT32 become minimum 1, maximum 1 and an atomic length of 16.
    if (!setting.mbIsField && setting.mbHasBitLength) {
        coded.SetMinLength(setting.mFieldProperties.GetMinLength());
        coded.SetMaxLength(setting.mFieldProperties.GetMaxLength());
        coded.SetAtomicBitLength(setting.mBitLength);
    }
    coded.SetByteOrder(ByteOrderOf(setting));
    coded.SetEncoding(setting.mCodedEncoding);
    if (setting.mbHasBitMask) {
        coded.SetBitMask(setting.mBitMask);
    }
    if (setting.mbIsField) {
        coded.SetMinLength(setting.mFieldProperties.GetMinLength());
        coded.SetMaxLength(setting.mFieldProperties.GetMaxLength());
        coded.SetSizeInfo(setting.mFieldProperties.GetSizeInfo());
        coded.SetAtomicBitLength(setting.GetBitLength());
    } else {
        coded.SetQuantity(VProperties::QuantityAtom);
        coded.CodedFieldProperties().SetMinLength(1);
        coded.CodedFieldProperties().SetMaxLength(1);
    }
    // A precision does not choose the format here, unlike in the linear kinds: the collected
    // format is written either way, so a byte field collected as hexadecimal stays so.
    if (setting.mbHasPrecision) {
        display.SetPrecision(setting.mPrecision);
    }
    display.SetDisplayFormat(setting.mDisplayFormat);

    // A byte field behind a leading length is shown as text of 1 to 255
    // bytes with a one-byte length, whatever its length field says.
    if (setting.mbLeadingLengthByteField) {
        // Has to follow the general writes, which it replaces. With a 16-bit length field the
        // collector gave unsigned, hexadecimal, a two-byte length and 0 to 65534; after these
        // lines it is 8-bit text with a one-byte length and 1 to 255.
        coded.SetEncoding(VProperties::Encoding8BitString);
        display.SetDisplayFormat(VPhysicalDisplayProperties::DisplayFormatText);
        coded.SetSizeInfo(ImportTamo::VFieldProperties::SizeInfoLeadingLength1Byte);
        coded.SetMinLength(1);
        coded.SetMaxLength(255);
    }

    // Tests the lengths now in the data type, not those of the setting, so a leading-length byte
    // field, already at 1 to 255, is passed over. The host configuration is asked last, for empty
    // fields only.
    if (setting.mbIsField && coded.GetMaxLength() == 0 && coded.GetMinLength() == 0 &&
        IsEmptyByteFieldMigrationWanted()) {
        coded.SetMaxLength(1);
        coded.SetMinLength(1);
        // Attribute and description record the change, since the new length of 1 looks like one
        // given by the source. The old description is kept behind the new first line.
        p_dataType.AttributeCollection().AddNewAttribute(L"IsEmptyMinMaxLengthTypeByteField",
                                                         L"DataType is empty MIN-MAX-LENGTH-TYPE BYTEFIELD", L"yes");
        p_dataType.SetDescription(L"Migrated empty MIN-MAX-LENGTH-TYPE BYTEFIELD <" +
                                  p_dataType.GetIdentifyingText() + L">\r\n" + p_dataType.GetDescription());
    }
}

// Writes the coded side alone: precision, display format and physical encoding of the setting have
// no effect on a text table.
void VDiagCodedAndPhysicalTypeSettingVisitor::VisitTextTableDataType(ImportTamo::VTextTableDataType& p_dataType)
{
    VDiagCodedAndPhysicalTypeSetting const& setting = *mpSetting;
    ImportTamo::VCodedProperties& coded = p_dataType.CodedProperties();

    coded.SetAtomicBitLength(setting.GetBitLength());
    coded.SetEncoding(setting.mCodedEncoding);
    if (setting.mbIsField) {
        coded.SetMinLength(setting.mFieldProperties.GetMinLength());
        coded.SetMaxLength(setting.mFieldProperties.GetMaxLength());
        coded.SetSizeInfo(setting.mFieldProperties.GetSizeInfo());
        coded.SetAtomicBitLength(setting.GetBitLength());
    }
    if (setting.mbHasBitMask) {
        coded.SetBitMask(setting.mBitMask);
    }
    coded.SetByteOrder(ByteOrderOf(setting));
}

// WriteLinearAtoms has to run first: the choice below reads the coded length it sets, and with a
// precision the physical length it copied is then replaced by 32 or 64.
void VDiagCodedAndPhysicalTypeSettingVisitor::VisitLinearDataType(ImportTamo::VLinearDataType& p_dataType)
{
    VDiagCodedAndPhysicalTypeSetting const& setting = *mpSetting;
    ImportTamo::VCodedAtomProperties& coded = p_dataType.CodedAtomProperties();
    ImportTamo::VPhysicalAtomProperties& physical = p_dataType.PhysicalAtomProperties();
    VPhysicalDisplayProperties& display = p_dataType.PhysicalDisplayProperties();

    WriteLinearAtoms(setting, coded, physical);
    if (setting.mbHasPrecision) {
        // A value with decimals is a float: single precision where the
        // coded value fits, unless the physical type asks for double.
        if (!setting.mbIsField && coded.GetBitLength() <= 32 &&
            setting.mPhysicalEncoding != VProperties::EncodingFloat64) {
            // For example, 16 coded bits with a precision of 2 give a 32-bit float shown with
            // precision 2.
            physical.SetEncoding(VProperties::EncodingFloat32);
            physical.SetBitLength(32);
        } else {
            // Reached by a coded length above 32 bits, by a physical EncodingFloat64 even over 8
            // coded bits, and by a field, whose element length says nothing of the size of the
            // value.
            physical.SetEncoding(VProperties::EncodingFloat64);
            physical.SetBitLength(64);
        }
        display.SetDisplayFormat(VPhysicalDisplayProperties::DisplayFormatPrecision);
        display.SetPrecision(setting.mPrecision);
    } else {
        WriteIntegerDisplay(setting, physical, display);
    }
}

// Differs from the linear type when a precision is given: the physical atom is not turned into a
// float, but keeps its encoding and the length copied from the coded atom.
void VDiagCodedAndPhysicalTypeSettingVisitor::VisitPiecewiseLinearDataType(
    ImportTamo::VPiecewiseLinearDataType& p_dataType)
{
    VDiagCodedAndPhysicalTypeSetting const& setting = *mpSetting;
    WriteLinearAtoms(setting, p_dataType.CodedAtomProperties(), p_dataType.PhysicalAtomProperties());
    WriteDisplayPrecision(setting, p_dataType.PhysicalAtomProperties(), p_dataType.PhysicalDisplayProperties());
}

// Does not go through WriteLinearAtoms, because here a field hands on its bit length too: text
// collected with 8-bit elements gives both atoms 8 bits.
void VDiagCodedAndPhysicalTypeSettingVisitor::VisitValueTableDataType(ImportTamo::VValueTableDataType& p_dataType)
{
    VDiagCodedAndPhysicalTypeSetting const& setting = *mpSetting;
    ImportTamo::VCodedAtomProperties& coded = p_dataType.CodedAtomProperties();

    if (setting.mbHasBitMask) {
        coded.SetBitMask(setting.mBitMask);
    }
    if (setting.mbHasBitLength) {
        coded.SetBitLength(setting.mBitLength);
        p_dataType.PhysicalAtomProperties().SetBitLength(setting.mBitLength);
    }
    coded.SetEncoding(setting.mCodedEncoding);
    coded.SetByteOrder(ByteOrderOf(setting));
    WriteDisplayPrecision(setting, p_dataType.PhysicalAtomProperties(), p_dataType.PhysicalDisplayProperties());
}

void VDiagCodedAndPhysicalTypeSettingVisitor::VisitFormulaDataType(ImportTamo::VFormulaDataType& p_dataType)
{
    VDiagCodedAndPhysicalTypeSetting const& setting = *mpSetting;
    ImportTamo::VCodedAtomProperties& coded = p_dataType.CodedAtomProperties();
    ImportTamo::VPhysicalAtomProperties& physical = p_dataType.PhysicalAtomProperties();

    if (setting.mbHasBitMask) {
        coded.SetBitMask(setting.mBitMask);
    }
    if (setting.mbHasBitLength) {
        coded.SetBitLength(setting.mBitLength);
    }
    coded.SetEncoding(setting.mCodedEncoding);
    coded.SetByteOrder(ByteOrderOf(setting));
    physical.SetEncoding(setting.mPhysicalEncoding);
    // The physical length follows from the physical encoding, not from the coded length: an 8-bit
    // coded value with an unsigned result still gets 32 bits. Other encodings, such as strings,
    // keep the length the atom already has.
    switch (setting.mPhysicalEncoding) {
    case VProperties::EncodingUnsigned:
    case VProperties::EncodingTwosComplement:
    case VProperties::EncodingFloat32:
        physical.SetBitLength(32);
        break;
    case VProperties::EncodingFloat64:
        physical.SetBitLength(64);
        break;
    default:
        break;
    }
    if (setting.mbHasPrecision) {
        physical.SetDisplayFormat(VPhysicalDisplayProperties::DisplayFormatPrecision);
        physical.SetPrecision(setting.mPrecision);
        physical.SetEncoding(VProperties::EncodingFloat32);
    } else {
        physical.SetDisplayFormat(VPhysicalDisplayProperties::DisplayFormatDec);
    }
}

// Close to the formula type, but the physical side takes the bit length of the coded atom instead
// of one derived from its encoding.
void VDiagCodedAndPhysicalTypeSettingVisitor::VisitProcedureDataType(ImportTamo::VProcedureDataType& p_dataType)
{
    VDiagCodedAndPhysicalTypeSetting const& setting = *mpSetting;
    ImportTamo::VCodedProperties& coded = p_dataType.CodedProperties();
    ImportTamo::VPhysicalProperties& physical = p_dataType.PhysicalProperties();

    if (setting.mbHasBitMask) {
        coded.SetBitMask(setting.mBitMask);
    }
    if (setting.mbHasBitLength) {
        coded.SetAtomicBitLength(setting.mBitLength);
    }
    coded.SetEncoding(setting.mCodedEncoding);
    coded.SetByteOrder(ByteOrderOf(setting));
    // A string or byte field is as long as its lengths say, as for identity
    // data types; its atom alone would measure one character.
    if (setting.mbIsField) {
        coded.SetMinLength(setting.mFieldProperties.GetMinLength());
        coded.SetMaxLength(setting.mFieldProperties.GetMaxLength());
        coded.SetSizeInfo(setting.mFieldProperties.GetSizeInfo());
    }
    physical.SetEncoding(setting.mPhysicalEncoding);
    if (setting.mbHasBitLength) {
        physical.SetAtomicBitLength(setting.mBitLength);
    }
    // Must follow SetEncoding above, or the encoding of the setting would replace EncodingFloat32.
    if (setting.mbHasPrecision) {
        physical.SetDisplayFormat(VPhysicalDisplayProperties::DisplayFormatPrecision);
        physical.SetPrecision(setting.mPrecision);
        physical.SetEncoding(VProperties::EncodingFloat32);
    } else {
        physical.SetDisplayFormat(VPhysicalDisplayProperties::DisplayFormatDec);
    }
}

// A packet is let through unchanged, in contrast to the iterations below.
void VDiagCodedAndPhysicalTypeSettingVisitor::VisitPacketDataType(ImportTamo::VPacketDataType&) {}

void VDiagCodedAndPhysicalTypeSettingVisitor::VisitMuxDataType(ImportTamo::VMuxDataType&) {}

// The condition is constantly false, so the assertion fails whenever an iteration arrives, and the
// data type is not written to. The same holds for the three methods below.
void VDiagCodedAndPhysicalTypeSettingVisitor::VisitStaticIterDataType(ImportTamo::VStaticIterDataType&)
{
    LG_ASSERT_TEXT(false, "false", 60045);
}

void VDiagCodedAndPhysicalTypeSettingVisitor::VisitNumeratorIterDataType(ImportTamo::VNumeratorIterDataType&)
{
    LG_ASSERT_TEXT(false, "false", 600046);
}

void VDiagCodedAndPhysicalTypeSettingVisitor::VisitEndOfServiceIterDataType(ImportTamo::VEndOfServiceIterDataType&)
{
    LG_ASSERT_TEXT(false, "false", 600047);
}

void VDiagCodedAndPhysicalTypeSettingVisitor::VisitEndMarkerIterDataType(ImportTamo::VEndMarkerIterDataType&)
{
    LG_ASSERT_TEXT(false, "false", 600048);
}

}  // namespace NODX220::SmidgetsImport
