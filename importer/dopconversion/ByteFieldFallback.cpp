// The byte-field fallback of the DOP import: a complex DOP that the caller
// does not want converted by kind becomes one identity data type carrying the
// DOP's bytes as an unstructured field.
#include "dopconversion/ByteField.h"
#include "dopconversion/DiagCodedAndPhysicalTypeSetting.h"
#include "dopconversion/DiagCodedAndPhysicalTypeSettingVisitor.h"
#include "dopconversion/DopCreateVisitor.h"
#include "frame/Diagnostics.h"
#include "frame/QualifiedSetter.h"
#include "importmodel/DataType.h"
#include "importmodel/IdentityDataType.h"
#include "importmodel/ImportDoc.h"

namespace NODX220::SmidgetsImport {

namespace {

// 8-bit unsigned atoms, a field of 0 to 65536 of them without size
// information; nothing else is given.
VDiagCodedAndPhysicalTypeSetting ByteFieldSetting()
{
    VDiagCodedAndPhysicalTypeSetting setting;
    setting.mBitLength = 8;
    setting.mbHasBitLength = true;
    setting.mCodedEncoding = ImportTamo::VProperties::EncodingUnsigned;
    setting.mPhysicalEncoding = ImportTamo::VProperties::EncodingUnsigned;
    setting.mFieldProperties.SetSizeInfo(ImportTamo::VFieldProperties::SizeInfoNone);
    setting.mFieldProperties.SetMinLength(0);
    setting.mFieldProperties.SetMaxLength(kMaxByteFieldLength);
    setting.mDisplayFormat = ImportTamo::VPhysicalDisplayProperties::DisplayFormatHex;
    setting.mbIsField = true;
    setting.mbHighLowByteOrder = false;
    setting.mbLeadingLengthByteField = false;
    return setting;
}

}  // namespace

ImportTamo::VIdentityDataType* VDopCreateVisitor::CreateByteFieldFromEndOfPduField(NODX220::VDopBase& p_dop)
{
    ImportTamo::VIdentityDataType& dataType = mpImportDoc->DataTypeCollection().AddNewIdentityDataType();
    // The data type is in the document from here on; a skip on the way must
    // not leave it there.
    try {
        VQualifiedSetter(dataType).SetFromDop(p_dop);

        VDiagCodedAndPhysicalTypeSetting const setting = ByteFieldSetting();
        VDiagCodedAndPhysicalTypeSettingVisitor settingVisitor(setting);
        dataType.Accept(settingVisitor);

        dataType.SetImported(true);
        dataType.SetOdxId(p_dop.GetId());
        AddOdxLinkAttributes(p_dop, dataType.AttributeCollection());
    } catch (...) {
        dataType.Destroy();
        throw;
    }

    // The text names END-OF-PDU-FIELD whatever the kind of the DOP.
    LogLineUnlessSilent(3, L"Created Byte field from END-OF-PDU-FIELD ID='" + p_dop.GetId() + L"' SHORT-Name='" +
                               p_dop.GetShortName() + L"'");
    return &dataType;
}

}  // namespace NODX220::SmidgetsImport
