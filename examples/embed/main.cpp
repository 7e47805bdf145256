// A minimal host of the importer library, built against the installed
// OdxSmidgets package. It loads an ODX or PDX file with the ODX loader that
// stands in for the host's own, creates one importer, imports one DOP-BASE
// and one DTC-DOP of a DIAG-LAYER into an import document, then the whole
// file into a second document, and prints what it got. The importer's log
// lines are printed too, each after "log" and its level.
//
//   odx-embed FILE LAYER DOP-BASE-ID DTC-DOP-ID
//
// Exit codes: 0 done, 2 wrong arguments or the file or an element not found,
// 3 an internal error of the importer.
#include <cstdint>
#include <iostream>
#include <memory>
#include <set>
#include <string>

#include "importmodel/ImportDoc.h"
#include "logging/VLogging.h"
#include "odxmodel/OdxLoader.h"
#include "odxsmidgets/BitfieldDataContainer.h"
#include "odxsmidgets/ImportResultInfo.h"
#include "odxsmidgets/LgAssertException.h"
#include "odxsmidgets/OdxSmidgetsImporter.h"

namespace {

using NODX220::SmidgetsImport::VImportResultInfo;
using NODX220::SmidgetsImport::VOdxSmidgetsImporter;
using NQuillonSharedUtil::Logging::VLogging;
using NQuillonSharedUtil::Logging::VLogLevel;
using NQuillonSharedUtil::Logging::VLogLine;

// The model's texts are wide; the terminal takes UTF-8.
std::string Utf8(std::wstring const& p_text)
{
    std::string out;
    for (wchar_t wide : p_text) {
        auto c = static_cast<std::uint32_t>(wide);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Arguments are ASCII names and IDs.
std::wstring Wide(char const* p_text)
{
    std::string const text(p_text);
    return std::wstring(text.begin(), text.end());
}

int Fail(std::string const& p_message)
{
    std::cerr << "odx-embed: " << p_message << "\n";
    return 2;
}

// Logging is off until the host switches it on: the enabled flag, the
// importer's log group in the mask and the highest level wanted (0 skipped
// elements, 1 warnings, 2 information, 3 progress). Without a sink the lines
// go to stderr; this one prints them with the program's own output.
void SwitchLoggingOn()
{
    VLogging& logging = VLogging::GetInstance();
    logging.SetEnabled(true);
    logging.SetGlobalLogGroupMask(logging.GetOrCreateGroupId("GroupTollan"));
    logging.SetGlobalLogLevel(VLogLevel::Progress);
    logging.SetSink([](VLogLine const& p_line) {
        std::cout << "log " << static_cast<int>(p_line.level) << ": " << Utf8(p_line.text) << "\n";
    });
}

int Run(char** p_argv)
{
    // The ODX side: the host parses the file and hands the importer pieces of it.
    std::unique_ptr<NODX220::VOdxLoad> const load = NODX220::VOdxLoad::LoadFile(p_argv[1]);
    if (load->HasErrors()) {
        for (NODX220::VOdxDiagnostic const& diagnostic : load->GetDiagnostics()) {
            std::cerr << NODX220::VOdxLoad::FormatDiagnostic(diagnostic) << "\n";
        }
        return Fail(std::string("cannot load ") + p_argv[1]);
    }
    NODX220::VDiagLayer* const pLayer = load->FindDiagLayer(Wide(p_argv[2]));
    NODX220::VDopBase* const pDop = load->FindDopBase(Wide(p_argv[3]));
    NODX220::VDtcDop* const pDtcDop = load->FindDtcDop(Wide(p_argv[4]));
    if (pLayer == nullptr || pDop == nullptr || pDtcDop == nullptr) {
        return Fail("no such DIAG-LAYER, DOP-BASE or DTC-DOP");
    }
    std::cout << "loaded " << load->GetDocumentCount() << " document(s), " << load->GetWarningCount()
              << " warning(s)\n";

    // The factory writes the process-wide settings and hands over a new
    // importer: SHORT-NAMEs up to 64 characters, no identifying attribute,
    // the default synchronisation-ID name, ODX version 0, protocol standard
    // 2, generic source and target manufacturer, no maximum length for
    // MIN-MAX-LENGTH-TYPEs without MAX-LENGTH, no DTC attributes, the VW MUX
    // check's default order.
    unsigned int const defaultMaxLength = 0xFFFFFFFFu;
    std::set<std::wstring> const dtcAttributeNames;
    std::unique_ptr<VOdxSmidgetsImporter> const importer(NODX220::SmidgetsImport::CreateOdxSmidgetsImporter(
        64, L"", L"", NODXACCESS::OdxVersionUnknown, NODXACCESS::ProtocolStandardDefault,
        NODXACCESS::ManufacturerDefault, NODXACCESS::ManufacturerDefault, defaultMaxLength, dtcAttributeNames,
        false));

    // Everything an operation creates belongs to the document it was given.
    ImportTamo::VImportDoc doc;
    NODXACCESS::VBitfieldDataContainer const noBitfields;
    VImportResultInfo result;
    ImportTamo::VDataType const* const pDataType =
        importer->Import(doc, *pDop, *pLayer, false, noBitfields, result, false);
    std::cout << "Import " << p_argv[3] << ": state " << static_cast<int>(result.GetState());
    if (pDataType != nullptr) {
        std::cout << ", data type " << Utf8(pDataType->GetShortName()) << " ("
                  << Utf8(ImportTamo::DataTypeKindName(pDataType->GetKind())) << ")\n";
    } else {
        std::cout << ", " << Utf8(result.GetMessageW()) << "\n";
    }

    ImportTamo::VTroubleCodeCollection const* const pCodes = importer->ImportDtcDop(doc, *pLayer, *pDtcDop, false);
    std::cout << "ImportDtcDop " << p_argv[4] << ": ";
    if (pCodes != nullptr) {
        std::cout << pCodes->Count() << " trouble code(s)\n";
    } else {
        std::cout << "skipped\n";
    }

    // The whole load as one ODX, into a document of its own.
    ImportTamo::VImportDoc whole;
    importer->ImportOdx(whole, load->GetWholeLoad(), false, false);
    std::cout << "ImportOdx: " << whole.DataTypeCollection().Count() << " data type(s), "
              << whole.UnitCollection().Count() << " unit(s), " << whole.TroubleCodeCollectionCollection().Count()
              << " trouble-code collection(s)\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        return Fail("usage: odx-embed FILE LAYER DOP-BASE-ID DTC-DOP-ID");
    }
    SwitchLoggingOn();
    try {
        return Run(argv);
    } catch (VLgAssertException const& assertion) {
        // A broken invariant inside the importer: the operation is abandoned.
        std::cerr << "odx-embed: internal error of the importer: '" << assertion.GetExpression() << "', code "
                  << assertion.GetErrorCode() << "\n";
        return 3;
    }
}
