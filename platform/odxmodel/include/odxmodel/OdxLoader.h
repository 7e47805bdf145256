// Loading ODX files into the object model.
//
// A VOdxLoad owns every document of one load: the files given to it (.odx,
// .odx-d, .odx-c, .odx-cs, ...), the members of PDX archives (every member
// whose name ends in .odx or .odx-...), and XML texts given in memory. All
// documents of a load are resolvable against each other: ODXLINKs are looked
// up in one index over all of them.
//
// Loading never throws for bad input and never stops at the first problem.
// Every finding goes into the list of diagnostics with its file, line and
// severity:
// - error: the file cannot be read or is no XML or no zip archive (nothing
//   is loaded from it), a required child or attribute is missing, an
//   xsi:type, enumeration value or number is not valid or does not fit (the
//   element or value is left out, an enumeration reads its Unknown value);
// - warning: known deviations of real files that load all the same (VERSION
//   instead of MODEL-VERSION, ODX 2.0's DATA-OBJECT-PROP-REF in a
//   DYNAMIC-ENDMARKER-FIELD, lists of a DIAG-DATA-DICTIONARY-SPEC out of
//   order, unexpected elements in lists), and, from CheckReferences, every
//   reference that does not resolve.
// A MODEL-VERSION other than "2.2.0" loads as it is.
//
// Cost: a document is read whole, parsed in place by pugixml, and turned into
// the model; the parsed form of each item of a long list (DOP-BASEs,
// REQUESTs, responses, DTCs) is freed as soon as the item is read, so that
// parse tree and model do not both hold the whole document at the peak.
// CheckReferences shares large documents among a few threads (see
// VOdxLoadOptions::mCheckThreads). bench/ measures both against a bare
// pugixml parse of the same file.
//
// Typical use:
//   auto pLoad = NODX220::VOdxLoad::LoadFile("somersault.pdx");
//   for (const auto& d : pLoad->GetDiagnostics()) ... d.mFile, d.mLine ...
//   NODX220::VDiagLayer* pLayer = pLoad->FindDiagLayer(L"somersault_lazy");
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "odxmodel/OdxModel.h"

namespace NODX220 {

struct ODXMODEL_API VOdxDiagnostic {
    enum VSeverity : int {
        eWarning = 1,
        eError = 2,
    };
    std::string mFile;      // file name as given; "archive.pdx!member" for PDX members
    std::uint32_t mLine = 0; // 1-based; 0 when the finding has no line
    VSeverity mSeverity = eError;
    std::wstring mText;
    // An error that kept the whole file or archive member from loading
    // (it cannot be read or unpacked, is no XML, no zip archive, no ODX).
    bool mbNotLoaded = false;
};

struct ODXMODEL_API VOdxLoadOptions {
    // Files and archive members larger than this are refused.
    std::uint64_t mMaxFileSize = std::uint64_t(2) << 30;
    // At most this many bytes are unpacked from one archive member, and at
    // most this many in total from one archive.
    std::uint64_t mMaxArchiveMemberSize = std::uint64_t(1) << 30;
    std::uint64_t mMaxArchiveTotalSize = std::uint64_t(4) << 30;
    std::size_t mMaxArchiveMembers = 100000;
    // Nesting of SDGs deeper than this is refused.
    unsigned mMaxSdgDepth = 64;
    // Threads CheckReferences may use for large documents: 0 for as many as
    // the machine has (at most 8), 1 for none besides the caller's. The
    // diagnostics come out the same, in document order.
    unsigned mCheckThreads = 0;
};

class VOdxDatabase;

class ODXMODEL_API VOdxLoad {
public:
    explicit VOdxLoad(const VOdxLoadOptions& p_options = VOdxLoadOptions());
    virtual ~VOdxLoad();
    VOdxLoad(const VOdxLoad&) = delete;
    VOdxLoad& operator=(const VOdxLoad&) = delete;

    // One step loads: add the file(s) or the text, then CheckReferences.
    static std::unique_ptr<VOdxLoad> LoadFile(const std::string& p_path,
                                              const VOdxLoadOptions& p_options = VOdxLoadOptions());
    static std::unique_ptr<VOdxLoad> LoadFiles(const std::vector<std::string>& p_paths,
                                               const VOdxLoadOptions& p_options = VOdxLoadOptions());
    static std::unique_ptr<VOdxLoad> LoadText(std::string_view p_xml, const std::string& p_fileName = "memory.odx",
                                              const VOdxLoadOptions& p_options = VOdxLoadOptions());

    // Adds a file: a PDX archive (recognised by its content) or one ODX
    // document. False when nothing could be loaded from it.
    bool AddFile(const std::string& p_path);
    // Adds one ODX document given as UTF-8 (or UTF-16 with byte order mark,
    // or ISO-8859-1 or windows-1252 as declared) text.
    bool AddText(std::string_view p_xml, const std::string& p_fileName);
    // Adds a PDX archive given in memory.
    bool AddArchive(std::string_view p_zipBytes, const std::string& p_fileName);
    // Tries every reference of every document and warns about each one that
    // does not resolve (SNREFs in the layer they stand in).
    void CheckReferences();

    // The documents in load order.
    std::size_t GetDocumentCount() const;
    VOdx& GetDocument(std::size_t p_index) const;
    std::vector<VOdx*> GetDocuments() const;
    // The whole load as one document, for operations that take one VOdx: its
    // DIAG-LAYER-CONTAINER list is a view of every container of every
    // document, in load order (see VOdx::ViewDiagLayerContainersOf). The
    // same object on every call, brought up to date with the documents.
    VOdx& GetWholeLoad() const;

    const std::vector<VOdxDiagnostic>& GetDiagnostics() const { return mDiagnostics; }
    std::size_t GetErrorCount() const;
    std::size_t GetWarningCount() const;
    bool HasErrors() const { return GetErrorCount() != 0; }
    // "file:line: error: text" (or "warning"), one diagnostic in the usual
    // compiler form; the line is left out when it is 0.
    static std::string FormatDiagnostic(const VOdxDiagnostic& p_diagnostic);

    // Lookups over all documents, first match in load order.
    VDiagLayer* FindDiagLayer(const std::wstring& p_shortName) const;
    std::vector<VDiagLayer*> GetDiagLayers() const;
    VOdxElement* FindElementById(const std::wstring& p_id) const;
    std::vector<VOdxElement*> FindElementsById(const std::wstring& p_id) const;
    template <class T>
    T* FindById(const std::wstring& p_id) const
    {
        for (VOdxElement* pElement : FindElementsById(p_id)) {
            if (T* pTyped = dynamic_cast<T*>(pElement)) {
                return pTyped;
            }
        }
        return nullptr;
    }
    VDopBase* FindDopBase(const std::wstring& p_id) const { return FindById<VDopBase>(p_id); }
    VDtcDop* FindDtcDop(const std::wstring& p_id) const { return FindById<VDtcDop>(p_id); }
    VRequest* FindRequest(const std::wstring& p_id) const { return FindById<VRequest>(p_id); }
    // POS-RESPONSE, NEG-RESPONSE or GLOBAL-NEG-RESPONSE.
    VResponse* FindResponse(const std::wstring& p_id) const { return FindById<VResponse>(p_id); }
    // The first PARAM with the SHORT-NAME, or null.
    static VParam* FindParam(VParamCollection& p_params, const std::wstring& p_shortName);
    static VParam* FindParam(VRequest& p_request, const std::wstring& p_shortName);
    static VParam* FindParam(VResponse& p_response, const std::wstring& p_shortName);

    // The number of elements of each kind in all documents, by tag, for the
    // kinds that occur (lists and views not counted).
    std::vector<std::pair<VOdxTagEnum, std::size_t>> CountElementsByTag() const;

    const VOdxLoadOptions& GetOptions() const { return mOptions; }
    VOdxDatabase& GetDatabase() const { return *mpDatabase; }

    // Used by the reader.
    void AddDiagnostic(VOdxDiagnostic p_diagnostic) { mDiagnostics.push_back(std::move(p_diagnostic)); }

private:
    // Takes the bytes of one document (p_size of them, in p_pBytes).
    bool AddDocumentBuffer(std::unique_ptr<char[]> p_pBytes, std::size_t p_size, const std::string& p_fileName);

    VOdxLoadOptions mOptions;
    std::unique_ptr<VOdxDatabase> mpDatabase;
    std::vector<VOdx*> mDocuments;
    std::vector<VOdxDiagnostic> mDiagnostics;
    mutable std::unique_ptr<VOdx> mpWholeLoad;
};

}  // namespace NODX220
