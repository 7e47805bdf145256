#include "frame/OdxSmidgetsImporterImplementation.h"

#include "frame/Diagnostics.h"
#include "frame/OdxSmidgetsSilent.h"
#include "frame/ProcessWideState.h"
#include "frame/SmidgetsImportEnvironment.h"

namespace NODX220::SmidgetsImport {

namespace {

using VResultValue = VImportResultInfo::VResultValue;

void SetSilent(bool p_silent)
{
    VOdxSmidgetsSilent::GetInstance().SetSilent(p_silent);
}

void SetWarningContainer(VWarningContainerInterface* p_container)
{
    VSmidgetsImportEnvironment::GetInstance().SetCurrentWarningContainer(p_container);
}

// The conversions behind an operation are not part of this build yet; the
// caller learns that from the result instead of an empty success.
void ReportNotAvailable(VImportResultInfo& p_result, wchar_t const* p_what)
{
    p_result.SetState(VResultValue::Failed);
    p_result.SetMessage(std::wstring(p_what) + L" is not available in this build.");
}

}  // namespace

VOdxSmidgetsImporter::VOdxSmidgetsImporter() = default;

VOdxSmidgetsImporter::~VOdxSmidgetsImporter() = default;

VOdxSmidgetsImporterImplementation::VOdxSmidgetsImporterImplementation() = default;

VOdxSmidgetsImporterImplementation::~VOdxSmidgetsImporterImplementation()
{
    ReleaseOnImporterDeletion();
}

ImportTamo::VTroubleCodeCollection* VOdxSmidgetsImporterImplementation::ImportDtcDop(ImportTamo::VImportDoc&,
                                                                                     NODX220::VDiagLayer&,
                                                                                     NODX220::VDtcDop&,
                                                                                     bool p_silent)
{
    SetSilent(p_silent);
    return nullptr;
}

ImportTamo::VInterchangeable* VOdxSmidgetsImporterImplementation::ImportParam(
    ImportTamo::VImportDoc&, NODX220::VDiagLayer&, NODX220::VParam&, bool p_silent,
    NODXACCESS::VBitfieldDataContainer const&, VImportResultInfo& p_result, bool)
{
    SetWarningContainer(&p_result);
    SetSilent(p_silent);
    ReportNotAvailable(p_result, L"PARAM import");
    SetWarningContainer(nullptr);
    return nullptr;
}

ImportTamo::VDataType* VOdxSmidgetsImporterImplementation::Import(ImportTamo::VImportDoc&, NODX220::VDopBase&,
                                                                  NODX220::VDiagLayer&, bool p_silent,
                                                                  NODXACCESS::VBitfieldDataContainer const&,
                                                                  VImportResultInfo& p_result, bool)
{
    SetWarningContainer(&p_result);
    p_result.SetState(VResultValue::Ok);
    SetSilent(p_silent);
    ReportNotAvailable(p_result, L"DOP-BASE import");
    SetWarningContainer(nullptr);
    return nullptr;
}

void VOdxSmidgetsImporterImplementation::ImportOdx(ImportTamo::VImportDoc& p_doc, NODX220::VOdx& p_odx, bool,
                                                   bool p_silent)
{
    // The start line follows the silent flag of the previous operation; this
    // call's flag holds from here on.
    LogLineUnlessSilent(3, L"Starting import of smidgets ...");
    SetWarningContainer(nullptr);
    SetSilent(p_silent);
    ImportUnits(p_odx, p_doc);
    SetWarningContainer(nullptr);
    LogLineUnlessSilent(3, L"Starting import of smidgets ... done");
}

bool VOdxSmidgetsImporterImplementation::ImportTelegramTableParams(ImportTamo::VInterchangeableCollection&,
                                                                   ImportTamo::VImportDoc&, NODX220::VDiagLayer&,
                                                                   NODXACCESS::VParamPtrList&,
                                                                   NODXACCESS::VBitfieldDataContainer const&,
                                                                   VImportResultInfo& p_result, bool p_silent)
{
    SetWarningContainer(&p_result);
    SetSilent(p_silent);
    ReportNotAvailable(p_result, L"PARAM list import");
    SetWarningContainer(nullptr);
    return false;
}

bool VOdxSmidgetsImporterImplementation::ImportParamCollection(ImportTamo::VInterchangeableCollection&,
                                                               ImportTamo::VImportDoc&, NODX220::VDiagLayer&,
                                                               NODX220::VParamCollection&,
                                                               NODXACCESS::VBitfieldDataContainer const&,
                                                               VImportResultInfo& p_result, bool p_silent)
{
    SetWarningContainer(&p_result);
    SetSilent(p_silent);
    ReportNotAvailable(p_result, L"PARAM list import");
    SetWarningContainer(nullptr);
    return false;
}

void VOdxSmidgetsImporterImplementation::ClearImportedDops() {}

void VOdxSmidgetsImporterImplementation::ImportUnits(NODX220::VOdx&, ImportTamo::VImportDoc&) {}

void VOdxSmidgetsImporterImplementation::SetHexDumpAsField(bool p_hexDumpAsField)
{
    mbHexDumpAsField = p_hexDumpAsField;
}

VOdxSmidgetsImporter* CreateOdxSmidgetsImporter(unsigned int p_maxShortNameLength,
                                                wchar_t const* p_identifyingAttributeName,
                                                wchar_t const* p_synchronizationIdName,
                                                NODXACCESS::VOdxVersion p_odxVersion,
                                                NODXACCESS::VProtocolStandard p_protocolStandard,
                                                NODXACCESS::VManufacturer p_sourceManufacturer,
                                                NODXACCESS::VManufacturer p_targetManufacturer,
                                                unsigned int const& p_defaultMaxLength,
                                                std::set<std::wstring> const& p_dtcAttributeNames,
                                                bool p_vwRangeExcludingMux)
{
    SetMaxShortNameLength(p_maxShortNameLength);
    VSmidgetsImportEnvironment& environment = VSmidgetsImportEnvironment::GetInstance();
    environment.mProtocolStandard = p_protocolStandard;
    environment.mSourceManufacturer = p_sourceManufacturer;
    environment.mTargetManufacturer = p_targetManufacturer;
    environment.mbSourceTargetProtocolInitialized = true;
    environment.mIdentifyingAttributeName = p_identifyingAttributeName != nullptr ? p_identifyingAttributeName : L"";
    environment.mSynchronizationIdName = p_synchronizationIdName != nullptr ? p_synchronizationIdName : L"";
    environment.mOdxVersion = p_odxVersion;
    environment.mDefaultMaxLength = p_defaultMaxLength;
    environment.mDtcAttributeNames = p_dtcAttributeNames;
    environment.mbVwRangeExcludingMux = p_vwRangeExcludingMux;
    return new VOdxSmidgetsImporterImplementation();
}

}  // namespace NODX220::SmidgetsImport
