// libFuzzer target over the layout of PARAM lists. The byte-level targets
// rarely build a list whose PARAMs share bytes, go up and down in
// BYTE-POSITION or mix the byte orders, so this one builds such a list from
// its input: 1 to 40 PARAMs of the kinds VALUE, RESERVED and CODED-CONST, each
// with or without BYTE-POSITION and BIT-POSITION, of 1 to 40 bits, high-low or
// low-high, and now and then a VALUE over a MUX or over a field. The list
// goes into one REQUEST and into one STRUCTURE of a small ODX document, which
// the stand-in loader reads; then every operation that takes a PARAM list
// runs on it through the exported interface: ImportParamCollection and
// ImportTelegramTableParams on the REQUEST, ImportParam on each of its PARAMs
// and Import on the STRUCTURE.
//
// The oracle, checked after each operation (a violation prints the document
// and traps, so that libFuzzer keeps the input):
// - no exception leaves an operation: the operations handle skips
//   themselves, and an internal error (VLgAssertException) on ODX that the
//   loader accepts is a finding like any other;
// - every PARAM of the list is converted (an interchangeable of its
//   SHORT-NAME in the target, inside bit fields too), or named in a warning
//   or skip message of the operation: the result object's warnings and
//   message, or a log line of level 0 or 1. A list operation that skips
//   reports the whole list in its message and so accounts for every PARAM;
//   ImportParam returns the PARAM's interchangeable with state 1, or null
//   with state 2 and a message that names the PARAM.
// With ODX_PARAM_LIST_FUZZER_ORACLE=exceptions in the environment the second
// check is left out for the list operations and the STRUCTURE, so that a run
// can look past lost PARAMs that are already known.
// ODX_PARAM_LIST_FUZZER_PRINT=1 writes each generated document to stdout, so
// that an input can be read as ODX and run through odx-import.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "importmodel/DataType.h"
#include "importmodel/ImportDoc.h"
#include "importmodel/Interchangeable.h"
#include "importmodel/PacketDataType.h"
#include "logging/VLogging.h"
#include "odxmodel/OdxLoader.h"
#include "odxmodel/OdxModel.h"
#include "odxsmidgets/BitfieldDataContainer.h"
#include "odxsmidgets/LgAssertException.h"
#include "odxsmidgets/OdxSmidgetsImporter.h"
#include "odxsmidgets/ParamPtrList.h"

namespace {

using NODX220::SmidgetsImport::VImportResultInfo;
using NODX220::SmidgetsImport::VOdxSmidgetsImporter;
using NQuillonSharedUtil::Logging::VLogging;
using NQuillonSharedUtil::Logging::VLogLine;

constexpr std::size_t kMaxParams = 40;
constexpr unsigned kMaxBitLength = 40;
constexpr unsigned kMaxBytePosition = 23;

enum class VKind { Value, Reserved, CodedConst, MuxValue, FieldValue };

struct VParamPlan {
    VKind mKind = VKind::Value;
    std::string mName;
    bool mbHasBytePosition = false;
    unsigned mBytePosition = 0;
    bool mbHasBitPosition = false;
    unsigned mBitPosition = 0;
    unsigned mBitLength = 8;
    bool mbHighLow = true;
    std::uint64_t mCodedValue = 0;
};

enum class VFieldKind { Static, DynamicLength, EndOfPdu };

struct VListPlan {
    std::vector<VParamPlan> mParams;
    bool mbSilent = false;
    bool mbHexDumpAsField = false;
    // The MUX: where its SWITCH-KEY sits and how long it is.
    unsigned mSwitchKeyBytePosition = 0;
    bool mbSwitchKeyHasBitPosition = false;
    unsigned mSwitchKeyBitPosition = 0;
    bool mbSwitchKeyNibble = false;
    VFieldKind mFieldKind = VFieldKind::Static;
};

// The input: a header of two bytes, then four bytes per PARAM (a shorter
// rest is ignored; an input without a whole record gives one PARAM of zero
// bytes). Missing header bytes read as zero.
//   header 0: bit 0 silent, bit 1 hex dump as field, bit 2 4-bit SWITCH-KEY
//             (else 8 bits), bit 3 SWITCH-KEY with BIT-POSITION, bits 4-6
//             that BIT-POSITION
//   header 1: bits 0-1 the SWITCH-KEY's BYTE-POSITION, bits 2-3 the field
//             kind (static, dynamic length, end of PDU), bit 4 MUX and field
//             VALUEs allowed
//   PARAM 0:  bits 0-3 kind (0-5 VALUE, 6-9 RESERVED, 10-13 CODED-CONST,
//             14 VALUE over the MUX, 15 VALUE over the field; without
//             header bit 1.4 these two are plain VALUEs), bit 4 no
//             BYTE-POSITION, bit 5 BIT-POSITION, bit 6 low-high
//   PARAM 1:  BYTE-POSITION (bits 0-4, modulo 24), BIT-POSITION (bits 5-7)
//   PARAM 2:  BIT-LENGTH 1 + byte modulo 40 (a VALUE's or CODED-CONST's
//             of more than 32 bits is a byte field of 40)
//   PARAM 3:  CODED-VALUE of a CODED-CONST (the byte repeated)
// Every PARAM is a record of its own, so that libFuzzer's byte mutations
// (insert, erase, copy four bytes) add, drop and move whole PARAMs.
VListPlan ReadPlan(std::uint8_t const* p_pData, std::size_t p_size)
{
    auto byteAt = [&](std::size_t p_index) -> unsigned { return p_index < p_size ? p_pData[p_index] : 0u; };
    VListPlan plan;
    unsigned const flags = byteAt(0);
    plan.mbSilent = (flags & 1u) != 0;
    plan.mbHexDumpAsField = (flags & 2u) != 0;
    plan.mbSwitchKeyNibble = (flags & 4u) != 0;
    plan.mbSwitchKeyHasBitPosition = (flags & 8u) != 0;
    plan.mSwitchKeyBitPosition = (flags >> 4) & 7u;
    unsigned const layout = byteAt(1);
    plan.mSwitchKeyBytePosition = layout & 3u;
    bool const bComplex = (layout & 16u) != 0;
    switch ((layout >> 2) & 3u) {
    case 1:
        plan.mFieldKind = VFieldKind::DynamicLength;
        break;
    case 2:
    case 3:
        plan.mFieldKind = VFieldKind::EndOfPdu;
        break;
    default:
        plan.mFieldKind = VFieldKind::Static;
        break;
    }

    constexpr std::size_t kHeader = 2;
    constexpr std::size_t kRecord = 4;
    std::size_t const records = p_size > kHeader ? (p_size - kHeader) / kRecord : 0;
    std::size_t const count = std::clamp<std::size_t>(records, 1, kMaxParams);
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t const at = kHeader + i * kRecord;
        unsigned const shape = byteAt(at);
        unsigned const position = byteAt(at + 1);
        VParamPlan param;
        unsigned const kind = shape & 15u;
        param.mKind = kind < 6    ? VKind::Value
                      : kind < 10 ? VKind::Reserved
                      : kind < 14 ? VKind::CodedConst
                      : !bComplex ? VKind::Value
                      : kind < 15 ? VKind::MuxValue
                                  : VKind::FieldValue;
        param.mbHasBytePosition = (shape & 0x10u) == 0;
        param.mbHasBitPosition = (shape & 0x20u) != 0;
        param.mbHighLow = (shape & 0x40u) == 0;
        param.mBytePosition = (position & 31u) % (kMaxBytePosition + 1);
        param.mBitPosition = position >> 5;
        param.mBitLength = 1 + byteAt(at + 2) % kMaxBitLength;
        if (param.mBitLength > 32 && (param.mKind == VKind::Value || param.mKind == VKind::CodedConst)) {
            // Beyond 32 bits a coded value is a byte field: whole bytes, and
            // no byte order of its own.
            param.mBitLength = kMaxBitLength;
            param.mbHighLow = true;
        }
        param.mCodedValue = 0x0101010101010101ull * byteAt(at + 3);
        // Fixed width and a distinct letter per kind: no name is a part of
        // another, so a name found in a message means that PARAM.
        static char const kLetter[] = {'v', 'r', 'c', 'm', 'f'};
        char name[8];
        std::snprintf(name, sizeof name, "P%c%02u", kLetter[static_cast<int>(param.mKind)], static_cast<unsigned>(i));
        param.mName = name;
        plan.mParams.push_back(param);
    }
    return plan;
}

// ----------------------------------------------------------- the document

std::string DopId(unsigned p_bitLength, bool p_highLow)
{
    return "D" + std::to_string(p_bitLength) + (p_highLow ? "H" : "L");
}

// A DIAG-CODED-TYPE of the given length: unsigned up to 32 bits, a byte field
// beyond.
std::string CodedType(unsigned p_bitLength, bool p_highLow)
{
    return std::string("<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"") +
           (p_bitLength <= 32 ? "A_UINT32" : "A_BYTEFIELD") + "\"" +
           (p_highLow ? "" : " IS-HIGHLOW-BYTE-ORDER=\"false\"") + "><BIT-LENGTH>" + std::to_string(p_bitLength) +
           "</BIT-LENGTH></DIAG-CODED-TYPE>";
}

std::string Dop(unsigned p_bitLength, bool p_highLow)
{
    std::string const id = DopId(p_bitLength, p_highLow);
    std::string const type = p_bitLength <= 32 ? "A_UINT32" : "A_BYTEFIELD";
    return "<DATA-OBJECT-PROP ID=\"" + id + "\"><SHORT-NAME>" + id +
           "</SHORT-NAME><COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>" +
           CodedType(p_bitLength, p_highLow) + "<PHYSICAL-TYPE BASE-DATA-TYPE=\"" + type +
           "\"/></DATA-OBJECT-PROP>\n";
}

std::string Position(VParamPlan const& p_param)
{
    std::string text;
    if (p_param.mbHasBytePosition) {
        text += "<BYTE-POSITION>" + std::to_string(p_param.mBytePosition) + "</BYTE-POSITION>";
    }
    if (p_param.mbHasBitPosition) {
        text += "<BIT-POSITION>" + std::to_string(p_param.mBitPosition) + "</BIT-POSITION>";
    }
    return text;
}

std::string CodedValue(VParamPlan const& p_param)
{
    if (p_param.mBitLength <= 32) {
        std::uint64_t const mask = (std::uint64_t{1} << p_param.mBitLength) - 1;
        return std::to_string(p_param.mCodedValue & mask);
    }
    // A byte field: as many bytes as the field holds, in hexadecimal.
    static char const kDigits[] = "0123456789ABCDEF";
    std::string text;
    std::uint64_t value = p_param.mCodedValue;
    for (unsigned i = 0; i < (p_param.mBitLength + 7) / 8; ++i) {
        text += kDigits[(value >> 4) & 15u];
        text += kDigits[value & 15u];
        value >>= 8;
    }
    return text;
}

std::string ParamXml(VParamPlan const& p_param)
{
    std::string const head = "<SHORT-NAME>" + p_param.mName + "</SHORT-NAME>" + Position(p_param);
    switch (p_param.mKind) {
    case VKind::Reserved:
        return "<PARAM xsi:type=\"RESERVED\">" + head + "<BIT-LENGTH>" + std::to_string(p_param.mBitLength) +
               "</BIT-LENGTH></PARAM>";
    case VKind::CodedConst:
        return "<PARAM xsi:type=\"CODED-CONST\">" + head + "<CODED-VALUE>" + CodedValue(p_param) + "</CODED-VALUE>" +
               CodedType(p_param.mBitLength, p_param.mbHighLow) + "</PARAM>";
    case VKind::MuxValue:
        return "<PARAM xsi:type=\"VALUE\">" + head + "<DOP-REF ID-REF=\"MX\"/></PARAM>";
    case VKind::FieldValue:
        return "<PARAM xsi:type=\"VALUE\">" + head + "<DOP-REF ID-REF=\"FLD\"/></PARAM>";
    case VKind::Value:
        break;
    }
    return "<PARAM xsi:type=\"VALUE\">" + head + "<DOP-REF ID-REF=\"" + DopId(p_param.mBitLength, p_param.mbHighLow) +
           "\"/></PARAM>";
}

std::string DocumentXml(VListPlan const& p_plan)
{
    // The DOPs the VALUEs use, each once; D8H and D4H serve the MUX and the
    // field.
    std::set<std::pair<unsigned, bool>> dops{{8, true}, {4, true}};
    std::string params;
    for (VParamPlan const& param : p_plan.mParams) {
        if (param.mKind == VKind::Value) {
            dops.insert({param.mBitLength, param.mbHighLow});
        }
        params += ParamXml(param) + "\n";
    }
    std::string dictionary = "<DATA-OBJECT-PROPS>\n";
    for (auto const& [bitLength, highLow] : dops) {
        dictionary += Dop(bitLength, highLow);
    }
    dictionary += "</DATA-OBJECT-PROPS>\n<STRUCTURES>\n";
    // The list itself, a case of the MUX and an item of the field.
    dictionary += "<STRUCTURE ID=\"ST\"><SHORT-NAME>ST</SHORT-NAME><PARAMS>\n" + params + "</PARAMS></STRUCTURE>\n";
    dictionary += "<STRUCTURE ID=\"CS\"><SHORT-NAME>CS</SHORT-NAME><PARAMS><PARAM xsi:type=\"VALUE\"><SHORT-NAME>"
                  "CaseValue</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION><DOP-REF ID-REF=\"D8H\"/></PARAM></PARAMS>"
                  "</STRUCTURE>\n";
    dictionary += "<STRUCTURE ID=\"IS\"><SHORT-NAME>IS</SHORT-NAME><PARAMS><PARAM xsi:type=\"VALUE\"><SHORT-NAME>"
                  "ItemValue</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION><DOP-REF ID-REF=\"D8H\"/></PARAM></PARAMS>"
                  "</STRUCTURE>\n</STRUCTURES>\n";
    std::string const itemRef = "<BASIC-STRUCTURE-REF ID-REF=\"IS\"/>";
    switch (p_plan.mFieldKind) {
    case VFieldKind::Static:
        dictionary += "<STATIC-FIELDS><STATIC-FIELD ID=\"FLD\"><SHORT-NAME>FLD</SHORT-NAME>" + itemRef +
                      "<FIXED-NUMBER-OF-ITEMS>2</FIXED-NUMBER-OF-ITEMS><ITEM-BYTE-SIZE>1</ITEM-BYTE-SIZE>"
                      "</STATIC-FIELD></STATIC-FIELDS>\n";
        break;
    case VFieldKind::DynamicLength:
        dictionary += "<DYNAMIC-LENGTH-FIELDS><DYNAMIC-LENGTH-FIELD ID=\"FLD\"><SHORT-NAME>FLD</SHORT-NAME>" + itemRef +
                      "<OFFSET>1</OFFSET><DETERMINE-NUMBER-OF-ITEMS><BYTE-POSITION>0</BYTE-POSITION>"
                      "<DATA-OBJECT-PROP-REF ID-REF=\"D8H\"/></DETERMINE-NUMBER-OF-ITEMS></DYNAMIC-LENGTH-FIELD>"
                      "</DYNAMIC-LENGTH-FIELDS>\n";
        break;
    case VFieldKind::EndOfPdu:
        dictionary += "<END-OF-PDU-FIELDS><END-OF-PDU-FIELD ID=\"FLD\"><SHORT-NAME>FLD</SHORT-NAME>" + itemRef +
                      "</END-OF-PDU-FIELD></END-OF-PDU-FIELDS>\n";
        break;
    }
    dictionary += "<MUXS><MUX ID=\"MX\"><SHORT-NAME>MX</SHORT-NAME><BYTE-POSITION>" +
                  std::to_string(p_plan.mSwitchKeyBytePosition + 1) + "</BYTE-POSITION><SWITCH-KEY><BYTE-POSITION>" +
                  std::to_string(p_plan.mSwitchKeyBytePosition) + "</BYTE-POSITION>" +
                  (p_plan.mbSwitchKeyHasBitPosition
                       ? "<BIT-POSITION>" + std::to_string(p_plan.mSwitchKeyBitPosition) + "</BIT-POSITION>"
                       : std::string()) +
                  "<DATA-OBJECT-PROP-REF ID-REF=\"" + (p_plan.mbSwitchKeyNibble ? "D4H" : "D8H") +
                  "\"/></SWITCH-KEY><CASES><CASE><SHORT-NAME>C1</SHORT-NAME><STRUCTURE-REF ID-REF=\"CS\"/>"
                  "<LOWER-LIMIT>1</LOWER-LIMIT><UPPER-LIMIT>1</UPPER-LIMIT></CASE></CASES></MUX></MUXS>\n";

    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<ODX xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" MODEL-VERSION=\"2.2.0\">\n"
           "<DIAG-LAYER-CONTAINER ID=\"DLC\"><SHORT-NAME>DLC</SHORT-NAME><BASE-VARIANTS>\n"
           "<BASE-VARIANT ID=\"BV\"><SHORT-NAME>BV</SHORT-NAME>\n<DIAG-DATA-DICTIONARY-SPEC>\n" +
           dictionary + "</DIAG-DATA-DICTIONARY-SPEC>\n<REQUESTS><REQUEST ID=\"RQ\"><SHORT-NAME>RQ</SHORT-NAME><PARAMS>\n" +
           params + "</PARAMS></REQUEST></REQUESTS>\n</BASE-VARIANT></BASE-VARIANTS></DIAG-LAYER-CONTAINER>\n</ODX>\n";
}

// ------------------------------------------------------------- the oracle

std::string Narrow(std::wstring const& p_text)
{
    std::string text;
    for (wchar_t c : p_text) {
        text += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    }
    return text;
}

// What one operation reported: the result object and the log lines of
// level 0 (skips) and 1 (warnings).
class VReport {
public:
    explicit VReport(std::string const* p_pDocument) : mpDocument(p_pDocument)
    {
        VLogging& logging = VLogging::GetInstance();
        logging.SetEnabled(true);
        logging.SetGlobalLogGroupMask(0xFFFFFFFFu);
        logging.SetGlobalLogLevel(NQuillonSharedUtil::Logging::VLogLevel::Progress);
        logging.SetSink([this](VLogLine const& p_line) {
            if (static_cast<int>(p_line.level) <= 1) {
                mLines.push_back(p_line.text);
            }
        });
    }

    ~VReport()
    {
        VLogging& logging = VLogging::GetInstance();
        logging.SetSink(nullptr);
        logging.SetEnabled(false);
    }

    VReport(VReport const&) = delete;
    VReport& operator=(VReport const&) = delete;

    void Start() { mLines.clear(); }

    // Runs the operation; an exception that leaves it is a finding. A
    // finding prints the result object too.
    void Run(char const* p_operation, VImportResultInfo const& p_result, std::function<void()> const& p_call)
    {
        Start();
        mpResult = &p_result;
        try {
            p_call();
        } catch (VLgAssertException const& e) {
            Fail(p_operation, "internal error " + e.GetExpression() + " (" + std::to_string(e.GetErrorCode()) + ")");
        } catch (std::exception const& e) {
            Fail(p_operation, std::string("exception: ") + e.what());
        } catch (...) {
            Fail(p_operation, "an exception of another type");
        }
    }

    bool Names(VImportResultInfo const& p_result, std::string const& p_name) const
    {
        std::wstring const name(p_name.begin(), p_name.end());
        if (p_result.GetMessageW().find(name) != std::wstring::npos) {
            return true;
        }
        for (std::wstring const& warning : p_result.GetWarnings()) {
            if (warning.find(name) != std::wstring::npos) {
                return true;
            }
        }
        for (std::wstring const& line : mLines) {
            if (line.find(name) != std::wstring::npos) {
                return true;
            }
        }
        return false;
    }

    [[noreturn]] void Fail(char const* p_operation, std::string const& p_what) const
    {
        std::fprintf(stderr, "odx_param_list_fuzzer: %s: %s\n", p_operation, p_what.c_str());
        if (mpResult != nullptr) {
            std::fprintf(stderr, "  result: state %d, message: %s\n", static_cast<int>(mpResult->GetState()),
                         Narrow(mpResult->GetMessageW()).c_str());
            for (std::wstring const& warning : mpResult->GetWarnings()) {
                std::fprintf(stderr, "  warning: %s\n", Narrow(warning).c_str());
            }
        }
        for (std::wstring const& line : mLines) {
            std::fprintf(stderr, "  log: %s\n", Narrow(line).c_str());
        }
        std::fprintf(stderr, "document:\n%s", mpDocument->c_str());
        __builtin_trap();
    }

private:
    std::string const* mpDocument;
    VImportResultInfo const* mpResult = nullptr;
    std::vector<std::wstring> mLines;
};

// The short names of the interchangeables of the collection, of the members
// of its bit fields included.
void CollectNames(ImportTamo::VInterchangeableCollection const& p_collection, std::set<std::wstring>& p_names)
{
    for (ImportTamo::VInterchangeable const& interchangeable : p_collection) {
        p_names.insert(interchangeable.GetShortName());
        if (auto const* pBitField = dynamic_cast<ImportTamo::VBitField const*>(&interchangeable)) {
            CollectNames(pBitField->InterchangeableCollection(), p_names);
        }
    }
}

bool ChecksLostParams()
{
    static bool const bChecks = [] {
        char const* pOracle = std::getenv("ODX_PARAM_LIST_FUZZER_ORACLE");
        return pOracle == nullptr || std::string(pOracle) != "exceptions";
    }();
    return bChecks;
}

// Every PARAM of the list is in the collection or named in the report.
void CheckEveryParam(VReport const& p_report, char const* p_operation, VListPlan const& p_plan,
                     ImportTamo::VInterchangeableCollection const& p_target, VImportResultInfo const& p_result)
{
    if (!ChecksLostParams()) {
        return;
    }
    std::set<std::wstring> names;
    CollectNames(p_target, names);
    for (VParamPlan const& param : p_plan.mParams) {
        if (names.count(std::wstring(param.mName.begin(), param.mName.end())) == 0 &&
            !p_report.Names(p_result, param.mName)) {
            p_report.Fail(p_operation, "PARAM '" + param.mName +
                                           "' is neither converted nor named in a warning or skip message");
        }
    }
}

// A list operation: true, and every PARAM accounted for; or false with a
// skip message.
void CheckList(VReport const& p_report, char const* p_operation, bool p_returned, VListPlan const& p_plan,
               ImportTamo::VInterchangeableCollection const& p_target, VImportResultInfo const& p_result)
{
    if (!p_returned) {
        if (p_result.GetState() != VImportResultInfo::VResultValue::Failed || p_result.GetMessageW().empty()) {
            p_report.Fail(p_operation, "returned false without a skip message");
        }
        return;
    }
    CheckEveryParam(p_report, p_operation, p_plan, p_target, p_result);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* p_pData, std::size_t p_size)
{
    VListPlan const plan = ReadPlan(p_pData, p_size);
    std::string const document = DocumentXml(plan);
    static bool const bPrint = std::getenv("ODX_PARAM_LIST_FUZZER_PRINT") != nullptr;
    if (bPrint) {
        std::fwrite(document.data(), 1, document.size(), stdout);
        std::fflush(stdout);
    }
    VReport report(&document);

    NODX220::VOdxLoad load(odxfuzz::LoadOptions());
    load.AddText(document, "params.odx-d");
    load.CheckReferences();
    NODX220::VDiagLayer* pLayer = load.FindDiagLayer(L"BV");
    NODX220::VRequest* pRequest = load.FindRequest(L"RQ");
    NODX220::VDopBase* pStructure = load.FindDopBase(L"ST");
    if (load.HasErrors() || pLayer == nullptr || pRequest == nullptr || pStructure == nullptr) {
        // The document is this target's own: a load error is a fault here.
        for (NODX220::VOdxDiagnostic const& diagnostic : load.GetDiagnostics()) {
            std::fprintf(stderr, "%s\n", NODX220::VOdxLoad::FormatDiagnostic(diagnostic).c_str());
        }
        report.Fail("load", "the generated document does not load");
    }

    // One document per operation, so that each one's target holds only what
    // that operation made; all of them outlive the importer.
    ImportTamo::VImportDoc collectionDoc;
    ImportTamo::VImportDoc telegramDoc;
    ImportTamo::VImportDoc paramDoc;
    ImportTamo::VImportDoc structureDoc;
    unsigned int const defaultMaxLength = 0xFFFFFFFFu;
    std::unique_ptr<VOdxSmidgetsImporter> importer(NODX220::SmidgetsImport::CreateOdxSmidgetsImporter(
        64, L"", L"", NODXACCESS::VOdxVersion(0), NODXACCESS::VProtocolStandard(2), NODXACCESS::ManufacturerDefault,
        NODXACCESS::ManufacturerDefault, defaultMaxLength, {}, false));
    importer->SetHexDumpAsField(plan.mbHexDumpAsField);
    NODXACCESS::VBitfieldDataContainer const noBitfields;
    NODX220::VParamCollection& params = pRequest->ParamCollection();

    {
        VImportResultInfo result;
        bool returned = false;
        report.Run("ImportParamCollection", result, [&] {
            returned = importer->ImportParamCollection(collectionDoc.InterchangeableCollection(), collectionDoc,
                                                       *pLayer, params, noBitfields, result, plan.mbSilent);
        });
        CheckList(report, "ImportParamCollection", returned, plan, collectionDoc.InterchangeableCollection(), result);
    }
    {
        NODXACCESS::VParamPtrList list;
        for (NODX220::VParam& param : params) {
            list.push_back(&param);
        }
        VImportResultInfo result;
        bool returned = false;
        report.Run("ImportTelegramTableParams", result, [&] {
            returned = importer->ImportTelegramTableParams(telegramDoc.InterchangeableCollection(), telegramDoc,
                                                           *pLayer, list, list.GetBitfieldDataContainer(), result,
                                                           plan.mbSilent);
        });
        CheckList(report, "ImportTelegramTableParams", returned, plan, telegramDoc.InterchangeableCollection(),
                  result);
    }
    for (NODX220::VParam& param : params) {
        VImportResultInfo result;
        ImportTamo::VInterchangeable* pCreated = nullptr;
        report.Run("ImportParam", result, [&] {
            pCreated = importer->ImportParam(paramDoc, *pLayer, param, plan.mbSilent, noBitfields, result, false);
        });
        std::string const name = Narrow(param.GetShortName());
        bool const bOk = result.GetState() == VImportResultInfo::VResultValue::Ok;
        if (pCreated != nullptr ? !bOk : (bOk || !report.Names(result, name))) {
            report.Fail("ImportParam", "PARAM '" + name + "' is neither converted nor named in its skip message");
        }
    }
    {
        VImportResultInfo result;
        ImportTamo::VDataType* pDataType = nullptr;
        report.Run("Import", result, [&] {
            pDataType = importer->Import(structureDoc, *pStructure, *pLayer, plan.mbSilent, noBitfields, result, false);
        });
        if (pDataType == nullptr) {
            if (result.GetState() != VImportResultInfo::VResultValue::Failed || result.GetMessageW().empty()) {
                report.Fail("Import", "no data type and no skip message");
            }
        } else if (auto const* pPacket = dynamic_cast<ImportTamo::VBasePacketDataType const*>(pDataType)) {
            CheckEveryParam(report, "Import", plan, pPacket->InterchangeableCollection(), result);
        } else {
            report.Fail("Import", "the STRUCTURE did not become a packet");
        }
    }
    {
        // ImportParam leaves the ODX elements it generated in the
        // process-wide store when it skips, and so does the DOP import; they
        // hang in this input's document, which goes away now. An operation
        // that releases the store frees them first, as a host's next
        // operation would.
        NODXACCESS::VParamPtrList empty;
        VImportResultInfo result;
        report.Run("ImportTelegramTableParams (empty)", result, [&] {
            importer->ImportTelegramTableParams(telegramDoc.InterchangeableCollection(), telegramDoc, *pLayer, empty,
                                                empty.GetBitfieldDataContainer(), result, true);
        });
    }
    return 0;
}
