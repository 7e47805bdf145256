/*
 * Turns ODX documents, given as files, texts or zip archives, into an object model and gathers
 * errors and warnings on the way. The first bytes of a file decide whether it goes through
 * AddArchive, which unpacks the ODX members one by one, or straight to AddDocumentBuffer, where
 * texts and unpacked members end up too. There the bytes are brought to UTF-8, the raw text is
 * examined, and the tree parsed in place is handed to VOdxReader. VOdxLoad owns the resulting
 * documents and answers lookups by ID from one database. CheckReferences belongs after the last
 * document, since a link may lead into another one; LoadFile, LoadFiles and LoadText keep that
 * order.
 */
#include "odxmodel/OdxLoader.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <iterator>
#include <thread>
#include <cstdio>
#include <cstring>
#include <map>
#include <sys/stat.h>

#include <pugixml.hpp>
#include <zip.h>

#include "OdxDatabase.h"
#include "OdxReader.h"
#include "textcodec/Utf8.h"

namespace NODX220 {

namespace {

void Diagnose(VOdxLoad& p_load, const std::string& p_file, std::uint32_t p_line, VOdxDiagnostic::VSeverity p_severity,
              const std::wstring& p_text)
{
    VOdxDiagnostic diagnostic;
    diagnostic.mFile = p_file;
    diagnostic.mLine = p_line;
    diagnostic.mSeverity = p_severity;
    diagnostic.mText = p_text;
    p_load.AddDiagnostic(std::move(diagnostic));
}

// An error that kept a whole file or archive member from loading.
void NotLoaded(VOdxLoad& p_load, const std::string& p_file, std::uint32_t p_line, const std::wstring& p_text)
{
    VOdxDiagnostic diagnostic;
    diagnostic.mFile = p_file;
    diagnostic.mLine = p_line;
    diagnostic.mSeverity = VOdxDiagnostic::eError;
    diagnostic.mText = p_text;
    diagnostic.mbNotLoaded = true;
    p_load.AddDiagnostic(std::move(diagnostic));
}

// Tells an archive by its first four bytes, so the file name plays no part. "PK" 3 4 starts the
// header of a first member; "PK" 5 6 starts the end record, which comes first when the archive has
// no members. Fewer than four bytes give false.
bool IsZip(std::string_view p_bytes)
{
    return p_bytes.size() >= 4 && p_bytes[0] == 'P' && p_bytes[1] == 'K' &&
           ((p_bytes[2] == 3 && p_bytes[3] == 4) || (p_bytes[2] == 5 && p_bytes[3] == 6));
}

// Accepts the extension "odx" or one that starts with "odx-", in upper or lower case:
// "sub/ECU.ODX-D" gives "odx-d" and passes, "a.odxx" does not.
bool IsOdxMemberName(const std::string& p_name)
{
    const std::size_t slash = p_name.find_last_of("/\\");
    // The folders are cut off first, so that a dot in a folder name is not taken for an extension:
    // "v1.odx/readme" leaves "readme", which has none.
    const std::string base = slash == std::string::npos ? p_name : p_name.substr(slash + 1);
    const std::size_t dot = base.rfind('.');
    if (dot == std::string::npos) {
        return false;
    }
    std::string extension = base.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char p_c) { return static_cast<char>(std::tolower(p_c)); });
    return extension == "odx" || extension.rfind("odx-", 0) == 0;
}

bool HasPdxExtension(const std::string& p_path)
{
    const std::size_t dot = p_path.rfind('.');
    // A slash behind the last dot means that the dot belongs to a folder, as in "set.pdx/data";
    // such a path has no extension.
    if (dot == std::string::npos || p_path.find_first_of("/\\", dot) != std::string::npos) {
        return false;
    }
    std::string extension = p_path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char p_c) { return static_cast<char>(std::tolower(p_c)); });
    return extension == "pdx";
}

// Expects the bytes behind the byte order mark; the caller cuts it off. A single byte left over at
// the end is ignored, because the count of units is rounded down.
std::string Utf16ToUtf8(std::string_view p_bytes, bool p_bigEndian)
{
    std::string out;
    out.reserve(p_bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(p_bytes.data());
    const std::size_t count = p_bytes.size() / 2;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t unit = p_bigEndian ? (p[2 * i] << 8 | p[2 * i + 1]) : (p[2 * i + 1] << 8 | p[2 * i]);
        // A high surrogate needs a low one behind it. D83D DE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600, and the extra ++i consumes the second unit.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count) {
            const std::uint32_t low =
                p_bigEndian ? (p[2 * i + 2] << 8 | p[2 * i + 3]) : (p[2 * i + 3] << 8 | p[2 * i + 2]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            } else {
                // The index stays where it is: the unit behind a lone high surrogate may be a
                // valid character and is decoded in the next round.
                unit = 0xFFFD;
            }
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            unit = 0xFFFD;
        }
        NTextCodec::AppendUtf8(out, unit);
    }
    return out;
}

// In ISO-8859-1 the byte value is the code point, so no table is needed. Bytes from 0x80 up take
// two bytes in UTF-8; the reserve allows for one such byte in eight, and the string grows if there
// are more.
std::string Latin1ToUtf8(std::string_view p_bytes)
{
    std::string out;
    out.reserve(p_bytes.size() + p_bytes.size() / 8);
    for (unsigned char c : p_bytes) {
        NTextCodec::AppendUtf8(out, c);
    }
    return out;
}

// windows-1252: ISO-8859-1 but for 0x80 to 0x9F, which hold printable
// characters (the euro sign, typographic quotes, ...); 0x81, 0x8D, 0x8F, 0x90
// and 0x9D are undefined and read as U+FFFD.
constexpr char32_t kWindows1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

// Where a windows-1252 text holds undefined bytes: the line of the first
// and how many there are.
struct VUndefinedBytes {
    std::uint32_t mFirstLine = 0;
    std::size_t mCount = 0;
};

// Adds to p_undefined without clearing it, so the caller passes a fresh one. Lines are counted
// here, from 1, because the undefined bytes can no longer be told from real U+FFFD characters once
// the text is converted.
std::string Windows1252ToUtf8(std::string_view p_bytes, VUndefinedBytes& p_undefined)
{
    std::string out;
    out.reserve(p_bytes.size() + p_bytes.size() / 8);
    std::uint32_t line = 1;
    for (unsigned char c : p_bytes) {
        char32_t cp = c;
        if (c == '\n') {
            ++line;
        } else if (c >= 0x80 && c <= 0x9F) {
            // 0x80 takes entry 0, U+20AC, and 0x9F takes entry 31, U+0178. The range check above
            // keeps the index within the 32 entries.
            cp = kWindows1252High[c - 0x80];
            // The count is raised for each undefined byte, but its old value is 0 just once, so
            // the line of the first one is kept.
            if (cp == NTextCodec::kReplacement && p_undefined.mCount++ == 0) {
                p_undefined.mFirstLine = line;
            }
        }
        NTextCodec::AppendUtf8(out, cp);
    }
    return out;
}

// The encoding named in the XML declaration, upper case; empty without.
std::string DeclaredEncoding(std::string_view p_text)
{
    // The declaration counts only at the very start of the text; a blank or an empty line before
    // it gives an empty name.
    if (p_text.substr(0, 5) != "<?xml") {
        return {};
    }
    const std::size_t end = p_text.find("?>");
    // Without a closing "?>" the declaration is taken as empty, so that the search for "encoding"
    // cannot run on into the document.
    const std::string_view declaration = p_text.substr(0, end == std::string_view::npos ? 0 : end);
    const std::size_t key = declaration.find("encoding");
    if (key == std::string_view::npos) {
        return {};
    }
    std::size_t quote = declaration.find_first_of("\"'", key);
    if (quote == std::string_view::npos) {
        return {};
    }
    // The name ends at the same kind of quote that opened it. For encoding='utf-8' the result is
    // "UTF-8", which the caller compares with upper case names.
    const std::size_t close = declaration.find(declaration[quote], quote + 1);
    if (close == std::string_view::npos) {
        return {};
    }
    std::string name(declaration.substr(quote + 1, close - quote - 1));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char p_c) { return static_cast<char>(std::toupper(p_c)); });
    return name;
}

// Where the text is no valid UTF-8: the offset of the first bad byte and how
// many there are. The reader turns each into U+FFFD (see textcodec/Utf8.h).
struct VInvalidUtf8 {
    std::size_t mFirst = 0;
    std::size_t mCount = 0;
};

// Walks the whole text once and changes nothing. Its result serves the warning in DiagnoseText,
// which has to come before the parse, as the offsets refer to the untouched bytes.
VInvalidUtf8 FindInvalidUtf8(std::string_view p_text)
{
    VInvalidUtf8 found;
    const auto* const pBegin = reinterpret_cast<const unsigned char*>(p_text.data());
    const unsigned char* p = pBegin;
    const unsigned char* const pEnd = pBegin + p_text.size();
    const auto bad = [&](const unsigned char* p_at) {
        if (found.mCount++ == 0) {
            found.mFirst = static_cast<std::size_t>(p_at - pBegin);
        }
    };
    while (p < pEnd) {
        // Plain ASCII, eight bytes at a time: nearly all of an ODX file.
        std::uint64_t block = 0;
        // The mask tests the top bit of eight bytes at once. The copy runs only when eight bytes
        // are left, and memcpy is used since p need not be aligned for a 64-bit read.
        if (pEnd - p >= 8 && (std::memcpy(&block, p, 8), (block & 0x8080808080808080ull) == 0)) {
            p += 8;
            continue;
        }
        if (*p < 0x80) {
            ++p;
            continue;
        }
        char32_t cp = 0;
        const std::size_t length = NTextCodec::DecodeUtf8Sequence(p, pEnd, cp);
        if (length == 0) {
            bad(p);
        }
        // A length of 0 marks a bad sequence. Going on by one byte lets a valid character right
        // behind the bad byte be recognised, and it also keeps the loop from standing still.
        p += length == 0 ? 1 : length;
    }
    return found;
}

// The offset of the first <!ENTITY of a DOCTYPE before the root element, or
// npos. The parser skips the DOCTYPE, so its entities are never defined.
std::size_t FindDoctypeEntity(std::string_view p_text)
{
    std::size_t at = 0;
    for (;;) {
        at = p_text.find('<', at);
        if (at == std::string_view::npos) {
            return at;
        }
        const std::string_view rest = p_text.substr(at);
        // Processing instructions and comments may stand before the DOCTYPE. They are skipped to
        // their end mark, so that a "<!ENTITY" inside a comment is not taken for a declaration.
        if (rest.substr(0, 2) == "<?") {
            at = p_text.find("?>", at);
        } else if (rest.substr(0, 4) == "<!--") {
            at = p_text.find("-->", at);
        } else if (rest.substr(0, 9) == "<!DOCTYPE") {
            // The internal subset ends at "]" followed by ">"; without one
            // the DOCTYPE ends at the first ">".
            const std::size_t open = p_text.find_first_of("[>", at);
            if (open == std::string_view::npos || p_text[open] == '>') {
                return std::string_view::npos;
            }
            const std::size_t close = p_text.find(']', open);
            const std::size_t entity = p_text.find("<!ENTITY", open);
            // An entity counts only before the "]". If there is no "]", close is npos and any
            // entity found is smaller; if there is no entity, npos is not smaller than anything
            // and the result is npos.
            return entity < close ? entity : std::string_view::npos;
        } else {
            // Any other markup, normally the root element, ends the search, so the cost does not
            // grow with the size of the document body.
            return std::string_view::npos;
        }
        if (at == std::string_view::npos) {
            return at;
        }
    }
}

// Findings about the text as a whole, before it is parsed in place.
void DiagnoseText(VOdxLoad& p_load, const std::string& p_fileName, std::string_view p_text, const VOdxReader& p_reader,
                  bool p_isUtf8)
{
    const std::size_t entity = FindDoctypeEntity(p_text);
    if (entity != std::string_view::npos) {
        Diagnose(p_load, p_fileName, p_reader.LineOfOffset(static_cast<std::ptrdiff_t>(entity)),
                 VOdxDiagnostic::eWarning,
                 L"the DOCTYPE declares entities; they are dropped, and references to them are not replaced");
    }
    // Text converted from another encoding was written by AppendUtf8 and has had its bad input
    // replaced already, so the scan is left out for it.
    if (!p_isUtf8) {
        return;
    }
    const VInvalidUtf8 invalid = FindInvalidUtf8(p_text);
    if (invalid.mCount != 0) {
        Diagnose(p_load, p_fileName, p_reader.LineOfOffset(static_cast<std::ptrdiff_t>(invalid.mFirst)),
                 VOdxDiagnostic::eWarning,
                 L"the text is no valid UTF-8 here" +
                     (invalid.mCount > 1 ? L" and at " + std::to_wstring(invalid.mCount - 1) + L" more places" : L"") +
                     L"; each invalid byte sequence reads as U+FFFD");
    }
}

// True for a member name that, unpacked as it stands, would land outside
// the folder it is unpacked in: absolute, with a drive, or climbing by "..".
bool LeavesArchiveFolder(const std::string& p_name)
{
    if (p_name.empty()) {
        return false;
    }
    // The second character catches drive names such as "C:\x" and also "C:x", on whatever platform
    // the load runs.
    if (p_name[0] == '/' || p_name[0] == '\\' || (p_name.size() >= 2 && p_name[1] == ':')) {
        return true;
    }
    std::size_t begin = 0;
    while (begin <= p_name.size()) {
        std::size_t end = p_name.find_first_of("/\\", begin);
        if (end == std::string::npos) {
            end = p_name.size();
        }
        // Compares whole path parts: "a/../b" matches although it ends up inside the folder, while
        // "a/..b" is an ordinary name. Both kinds of slash separate parts.
        if (p_name.compare(begin, end - begin, "..") == 0) {
            return true;
        }
        begin = end + 1;
    }
    return false;
}

// Warns about every FILE that the archive's index.xml names and the archive
// does not hold.
void DiagnoseCatalog(VOdxLoad& p_load, zip_t* p_pArchive, const std::string& p_fileName)
{
    const zip_int64_t index = zip_name_locate(p_pArchive, "index.xml", ZIP_FL_NOCASE);
    if (index < 0) {
        return;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    constexpr zip_uint64_t kMaxCatalogSize = 16u << 20;
    if (zip_stat_index(p_pArchive, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        (stat.valid & ZIP_STAT_SIZE) == 0 || stat.size > kMaxCatalogSize) {
        return;
    }
    zip_file_t* pMember = zip_fopen_index(p_pArchive, static_cast<zip_uint64_t>(index), 0);
    if (pMember == nullptr) {
        return;
    }
    std::string text(static_cast<std::size_t>(stat.size), '\0');
    const zip_int64_t got = text.empty() ? 0 : zip_fread(pMember, text.data(), text.size());
    zip_fclose(pMember);
    if (got < 0) {
        return;
    }
    // zip_fread may deliver less than the stated size; the rest of the buffer is cut off, so that
    // the parser does not meet zero bytes.
    text.resize(static_cast<std::size_t>(got));
    pugi::xml_document catalog;
    // load_buffer parses a copy of its own. That leaves text unchanged, and the offsets of the
    // nodes can be turned into lines by counting newlines in it.
    if (!catalog.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8)) {
        return;
    }
    const std::string catalogName = p_fileName + "!" + (stat.name != nullptr ? stat.name : "index.xml");
    for (pugi::xml_node block : catalog.child("CATALOG").child("ABLOCKS").children("ABLOCK")) {
        for (pugi::xml_node file : block.child("FILES").children("FILE")) {
            const std::string name = file.text().get();
            // Unlike the search for index.xml, this one respects case and compares the full member
            // name, so "A.odx" in the catalog does not match a member "a.odx".
            if (name.empty() || zip_name_locate(p_pArchive, name.c_str(), 0) >= 0) {
                continue;
            }
            const std::ptrdiff_t offset = file.offset_debug();
            const auto line = static_cast<std::uint32_t>(
                offset < 0 ? 0 : 1 + std::count(text.begin(), text.begin() + offset, '\n'));
            Diagnose(p_load, catalogName, line, VOdxDiagnostic::eWarning,
                     L"index.xml names the file '" + NTextCodec::FromUtf8(name) + L"', which the archive does not hold");
        }
    }
}

}  // namespace

// p_reported is the running count of the caller and is kept from call to call; it limits both the
// messages and the work. The search goes over the whole load, but only another element of the same
// document counts: the same ID in two documents gives no warning here.
void DiagnoseRepeatedId(VOdxLoad& p_load, const std::string& p_fileName, const VOdxElement& p_element,
                        std::size_t& p_reported)
{
    // Each check looks at every element of the ID: a document that repeats
    // one ID throughout must not make the load quadratic.
    constexpr std::size_t kMaxReported = 100;
    // The count passes the limit only when the closing message has been given. From then on a call
    // returns before the database is asked.
    if (p_reported > kMaxReported) {
        return;
    }
    const VOdx* pDocument = p_element.GetOdx();
    std::vector<VOdxElement*> same;
    p_load.GetDatabase().Find(p_element.GetId(), same);
    for (const VOdxElement* pOther : same) {
        if (pOther != &p_element && pOther->GetOdx() == pDocument) {
            // Repeats 1 to 100 get a message each; number 101 gives the summary instead and leaves
            // the count at 101, which silences later calls.
            if (++p_reported > kMaxReported) {
                Diagnose(p_load, p_fileName, p_element.GetLine(), VOdxDiagnostic::eWarning,
                         L"more IDs are given a second time in the document; they are not reported one by one");
                return;
            }
            Diagnose(p_load, p_fileName, p_element.GetLine(), VOdxDiagnostic::eWarning,
                     L"the ID '" + p_element.GetId() + L"' is given a second time in the document (first at " +
                         NTextCodec::FromUtf8(p_fileName) + L":" + std::to_wstring(pOther->GetLine()) +
                         L"); a lookup by this ID finds the first");
            // One message per element is enough, even if the ID occurs three times or more.
            return;
        }
    }
}

VOdxLoad::VOdxLoad(const VOdxLoadOptions& p_options) : mOptions(p_options), mpDatabase(new VOdxDatabase()) {}

VOdxLoad::~VOdxLoad()
{
    // The order matters. The whole-load view was built over the containers of the documents and
    // goes first; the database is told that it is closing before the documents are deleted; and
    // the database itself lives on until after this body, so it outlasts the elements.
    mpWholeLoad.reset();
    mpDatabase->SetClosing();
    for (VOdx* pDocument : mDocuments) {
        delete pDocument;
    }
}

std::unique_ptr<VOdxLoad> VOdxLoad::LoadFile(const std::string& p_path, const VOdxLoadOptions& p_options)
{
    return LoadFiles({p_path}, p_options);
}

// Returns a load even if no file could be read; the caller learns of failures from the
// diagnostics. A file that fails does not keep the next ones from loading.
std::unique_ptr<VOdxLoad> VOdxLoad::LoadFiles(const std::vector<std::string>& p_paths, const VOdxLoadOptions& p_options)
{
    auto pLoad = std::make_unique<VOdxLoad>(p_options);
    for (const std::string& path : p_paths) {
        pLoad->AddFile(path);
    }
    // Checked once, after all files are in: a link from the first file to the second would
    // otherwise be reported as unresolved.
    pLoad->CheckReferences();
    return pLoad;
}

std::unique_ptr<VOdxLoad> VOdxLoad::LoadText(std::string_view p_xml, const std::string& p_fileName,
                                             const VOdxLoadOptions& p_options)
{
    auto pLoad = std::make_unique<VOdxLoad>(p_options);
    pLoad->AddText(p_xml, p_fileName);
    pLoad->CheckReferences();
    return pLoad;
}

// Returns true if at least one document was added. Each failure leaves a diagnostic. The size is
// checked before any memory is requested for the content.
bool VOdxLoad::AddFile(const std::string& p_path)
{
    struct stat info {};
    // Folders, pipes and devices are turned away too, since their stated size says nothing about
    // what a read would deliver.
    if (::stat(p_path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        NotLoaded(*this, p_path, 0, L"the file cannot be read");
        return false;
    }
    if (static_cast<std::uint64_t>(info.st_size) > mOptions.mMaxFileSize) {
        NotLoaded(*this, p_path, 0,
                 L"the file is larger than the limit of " + std::to_wstring(mOptions.mMaxFileSize) + L" bytes");
        return false;
    }
    std::FILE* pFile = std::fopen(p_path.c_str(), "rb");
    if (pFile == nullptr) {
        NotLoaded(*this, p_path, 0, L"the file cannot be opened");
        return false;
    }
    // Read into a buffer that is not filled first: the file is large.
    const auto size = static_cast<std::size_t>(info.st_size);
    std::unique_ptr<char[]> pBytes(new char[size + 1]);
    const std::size_t read = size == 0 ? 0 : std::fread(pBytes.get(), 1, size, pFile);
    std::fclose(pFile);
    // A file that became shorter between stat and the read is rejected rather than parsed with a
    // tail of unset bytes.
    if (read != size) {
        NotLoaded(*this, p_path, 0, L"the file cannot be read completely");
        return false;
    }
    // The content decides before the name does, so an archive is opened as one even if it is
    // called "x.odx". The buffer stays here while AddArchive works on it.
    if (IsZip(std::string_view(pBytes.get(), size))) {
        return AddArchive(std::string_view(pBytes.get(), size), p_path);
    }
    // A PDX is a zip archive by definition; read as XML it would only give
    // a misleading parse error.
    if (HasPdxExtension(p_path)) {
        NotLoaded(*this, p_path, 0, L"the file is not a zip archive");
        return false;
    }
    return AddDocumentBuffer(std::move(pBytes), size, p_path);
}

bool VOdxLoad::AddText(std::string_view p_xml, const std::string& p_fileName)
{
    if (p_xml.size() > mOptions.mMaxFileSize) {
        NotLoaded(*this, p_fileName, 0, L"the text is larger than the limit");
        return false;
    }
    // A private copy is needed because the parser writes into its input, while the caller's text
    // is only lent. A text is taken as a document and not tested for being an archive.
    std::unique_ptr<char[]> pBytes(new char[p_xml.size() + 1]);
    std::memcpy(pBytes.get(), p_xml.data(), p_xml.size());
    return AddDocumentBuffer(std::move(pBytes), p_xml.size(), p_fileName);
}

// Reads the members from p_zipBytes in memory, so these bytes have to stay valid until the archive
// is closed. A member that fails gets its own diagnostic and the loop goes on; the result is true
// if at least one document was loaded.
bool VOdxLoad::AddArchive(std::string_view p_zipBytes, const std::string& p_fileName)
{
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the bytes, which belong to the caller.
    zip_source_t* pSource = zip_source_buffer_create(p_zipBytes.data(), p_zipBytes.size(), 0, &error);
    if (pSource == nullptr) {
        NotLoaded(*this, p_fileName, 0,
                 L"the archive cannot be read: " + NTextCodec::FromUtf8(zip_error_strerror(&error)));
        zip_error_fini(&error);
        return false;
    }
    zip_t* pArchive = zip_open_from_source(pSource, ZIP_RDONLY, &error);
    if (pArchive == nullptr) {
        NotLoaded(*this, p_fileName, 0,
                 L"the file is no valid zip archive: " + NTextCodec::FromUtf8(zip_error_strerror(&error)));
        // A source passes to the archive only when the open succeeds; after a failure it still has
        // to be freed here. The message is read from the error before it is released.
        zip_source_free(pSource);
        zip_error_fini(&error);
        return false;
    }
    zip_error_fini(&error);
    bool loadedAny = false;
    std::uint64_t total = 0;
    std::size_t members = 0;
    const zip_int64_t count = zip_get_num_entries(pArchive, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(pArchive, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
            (stat.valid & ZIP_STAT_NAME) == 0) {
            continue;
        }
        const std::string name = stat.name;
        if (LeavesArchiveFolder(name)) {
            Diagnose(*this, p_fileName + "!" + name, 0, VOdxDiagnostic::eWarning,
                     L"the member name is an absolute path or climbs out by '..'; the member is read in place, "
                     L"never unpacked to a file");
        }
        if (!IsOdxMemberName(name)) {
            continue;
        }
        const std::string memberName = p_fileName + "!" + name;
        // Counts members with an ODX name, whether or not they load, so broken members use up the
        // limit as well. The catalog check below still runs after the break.
        if (++members > mOptions.mMaxArchiveMembers) {
            NotLoaded(*this, p_fileName, 0,
                     L"the archive holds more ODX members than the limit; the rest is not loaded");
            break;
        }
        // The smaller of both limits holds, as AddDocumentBuffer does not test mMaxFileSize
        // itself.
        std::uint64_t limit = std::min(mOptions.mMaxArchiveMemberSize, mOptions.mMaxFileSize);
        const bool hasStatedSize = (stat.valid & ZIP_STAT_SIZE) != 0;
        if (hasStatedSize && stat.size > limit) {
            NotLoaded(*this, memberName, 0,
                     L"the member is larger than the limit of " + std::to_wstring(limit) + L" bytes; not loaded");
            continue;
        }
        // A member that inflates to more than its directory entry states is
        // broken or hostile: unpack no further than the stated size and a
        // small margin.
        constexpr std::uint64_t kStatedSizeMargin = 4096;
        if (hasStatedSize) {
            // A member stated as 100 bytes may unpack to 4196 at most, even if the general limit
            // is far higher.
            limit = std::min(limit, stat.size + kStatedSizeMargin);
        }
        zip_file_t* pMember = zip_fopen_index(pArchive, static_cast<zip_uint64_t>(index), 0);
        if (pMember == nullptr) {
            NotLoaded(*this, memberName, 0,
                     L"the member cannot be unpacked: " + NTextCodec::FromUtf8(zip_strerror(pArchive)));
            continue;
        }
        // Unpack straight into the buffer the document is parsed in: the
        // stated size first, more (up to the limit) if the member holds more.
        std::size_t capacity = static_cast<std::size_t>(
            std::min<std::uint64_t>((stat.valid & ZIP_STAT_SIZE) != 0 ? stat.size : 65536, limit));
        // At least one byte, because doubling a capacity of 0 would never let the buffer grow.
        capacity = std::max<std::size_t>(capacity, 1);
        std::unique_ptr<char[]> pBytes(new char[capacity + 1]);
        std::size_t size = 0;
        bool tooLarge = false;
        bool failed = false;
        // Fills the buffer until the member ends. A full buffer leads to the probe: end of data
        // finishes the loop, one more byte makes the buffer grow. Stated as 100 bytes but holding
        // 150, a member fills 100, grows to 200 and ends there at 150.
        for (;;) {
            if (size == capacity) {
                // Probe for more before growing, so that a member of exactly
                // the stated size is not copied.
                char probe = 0;
                const zip_int64_t more = zip_fread(pMember, &probe, 1);
                if (more < 0) {
                    failed = true;
                    break;
                }
                if (more == 0) {
                    break;
                }
                // Tested before the larger buffer is allocated, so neither limit can be passed by
                // the growth itself. total holds the sizes of the members unpacked earlier.
                if (capacity + 1 > limit || total + capacity + 1 > mOptions.mMaxArchiveTotalSize) {
                    tooLarge = true;
                    break;
                }
                // Doubling keeps the number of copies small; the cap makes the last step end
                // exactly at the limit. The check above ensures that this is more than the present
                // capacity.
                const std::size_t grown =
                    static_cast<std::size_t>(std::min<std::uint64_t>(std::uint64_t(capacity) * 2, limit));
                std::unique_ptr<char[]> pGrown(new char[grown + 1]);
                std::memcpy(pGrown.get(), pBytes.get(), size);
                pBytes = std::move(pGrown);
                capacity = grown;
                // The probed byte has already been taken out of the stream and must be put behind
                // the copied ones, or the text would lack a character.
                pBytes[size++] = probe;
                continue;
            }
            const zip_int64_t got = zip_fread(pMember, pBytes.get() + size, capacity - size);
            if (got < 0) {
                failed = true;
                break;
            }
            if (got == 0) {
                break;
            }
            size += static_cast<std::size_t>(got);
            if (total + size > mOptions.mMaxArchiveTotalSize) {
                tooLarge = true;
                break;
            }
        }
        if (failed) {
            // The message comes from pMember and so has to be fetched before the member is closed.
            NotLoaded(*this, memberName, 0,
                     L"the member cannot be unpacked: " + NTextCodec::FromUtf8(zip_file_strerror(pMember)));
            zip_fclose(pMember);
            continue;
        }
        zip_fclose(pMember);
        if (tooLarge) {
            NotLoaded(*this, memberName, 0,
                     hasStatedSize && size > stat.size
                         ? L"the member unpacks to more than the " + std::to_wstring(stat.size) +
                               L" bytes its directory entry states; not loaded"
                         : std::wstring(L"the member unpacks to more than the limit; not loaded"));
            continue;
        }
        // Counted before the parse, so a member that is no valid document still uses up its share
        // of the total.
        total += size;
        if (AddDocumentBuffer(std::move(pBytes), size, memberName)) {
            loadedAny = true;
        }
    }
    DiagnoseCatalog(*this, pArchive, p_fileName);
    // Closes the archive without writing anything, which also frees the source. It comes after the
    // catalog check, which still reads from the archive.
    zip_discard(pArchive);
    // Only for archives with no member of an ODX name. If there were some and all failed, their
    // own errors already say so.
    if (members == 0) {
        NotLoaded(*this, p_fileName, 0, L"the archive holds no ODX document");
    }
    return loadedAny;
}

// Takes over the buffer, which ends with this method just as the parsed tree does; what the reader
// builds therefore must not point into either. A byte order mark outranks the encoding named in
// the declaration, which is looked up only without a mark.
bool VOdxLoad::AddDocumentBuffer(std::unique_ptr<char[]> p_pBytes, std::size_t p_size, const std::string& p_fileName)
{
    // Bring the text to UTF-8, so that it can be parsed in place and its
    // byte offsets give line numbers.
    char* pText = p_pBytes.get();
    std::size_t size = p_size;
    const auto* pBytes = reinterpret_cast<const unsigned char*>(pText);
    std::string converted;
    bool isConverted = false;
    if (size >= 3 && pBytes[0] == 0xEF && pBytes[1] == 0xBB && pBytes[2] == 0xBF) {
        // Offsets count from behind the mark from here on, for the newline table and the parser
        // alike.
        pText += 3;
        size -= 3;
    } else if (size >= 2 && pBytes[0] == 0xFF && pBytes[1] == 0xFE) {
        converted = Utf16ToUtf8(std::string_view(pText + 2, size - 2), false);
        isConverted = true;
    } else if (size >= 2 && pBytes[0] == 0xFE && pBytes[1] == 0xFF) {
        converted = Utf16ToUtf8(std::string_view(pText + 2, size - 2), true);
        isConverted = true;
    } else {
        const std::string encoding = DeclaredEncoding(std::string_view(pText, size));
        if (encoding == "ISO-8859-1" || encoding == "LATIN1" || encoding == "ISO8859-1" || encoding == "LATIN-1") {
            converted = Latin1ToUtf8(std::string_view(pText, size));
            isConverted = true;
        } else if (encoding == "WINDOWS-1252" || encoding == "CP1252") {
            VUndefinedBytes undefined;
            converted = Windows1252ToUtf8(std::string_view(pText, size), undefined);
            isConverted = true;
            if (undefined.mCount != 0) {
                Diagnose(*this, p_fileName, undefined.mFirstLine, VOdxDiagnostic::eWarning,
                         L"the text holds a byte that windows-1252 does not define here" +
                             (undefined.mCount > 1 ? L" and at " + std::to_wstring(undefined.mCount - 1) +
                                                         L" more places"
                                                   : L"") +
                             L"; each reads as U+FFFD");
            }
        } else if (!encoding.empty() && encoding != "UTF-8" && encoding != "UTF8" && encoding != "US-ASCII" &&
                   encoding != "ASCII") {
            Diagnose(*this, p_fileName, 1, VOdxDiagnostic::eWarning,
                     L"the declared encoding " + NTextCodec::FromUtf8(encoding) + L" is read as UTF-8");
        }
    }
    if (isConverted) {
        // The old buffer is freed before the new one is allocated, to keep the peak of memory low
        // for large files. pText dangles until it is set again below.
        p_pBytes.reset();
        p_pBytes.reset(new char[converted.size() + 1]);
        std::memcpy(p_pBytes.get(), converted.data(), converted.size());
        pText = p_pBytes.get();
        size = converted.size();
        converted = std::string();
    }
    // The newline offsets are kept in 32 bits; a larger text would make them wrap around and give
    // wrong lines.
    if (size >= 0xFFFFFFFFu) {
        NotLoaded(*this, p_fileName, 0, L"the document is larger than 4 GiB; not loaded");
        return false;
    }
    const std::string_view text(pText, size);
    std::vector<std::uint32_t> newlines;
    // Only a guess of one newline in 40 bytes, to save regrowth; longer or shorter lines do no
    // harm.
    newlines.reserve(size / 40);
    for (const char* p = pText; (p = static_cast<const char*>(std::memchr(p, '\n', size - static_cast<std::size_t>(
                                                                                      p - pText)))) != nullptr;
         ++p) {
        newlines.push_back(static_cast<std::uint32_t>(p - pText));
    }
    // Like the newline table and DiagnoseText, this needs the text as it was written. All of it
    // has to happen before load_buffer_inplace, which decodes escapes and moves characters within
    // the buffer.
    auto descriptions = VOdxReader::FindRawDescriptions(text);

    VOdxReader reader(*this, p_fileName, pText, std::move(newlines));
    reader.SetRawDescriptions(std::move(descriptions));
    DiagnoseText(*this, p_fileName, text, reader, !isConverted);
    pugi::xml_document document;
    // Beyond the default set, this keeps processing instructions, keeps blank text where it is the
    // sole content of an element, and stores text in the element node itself, which saves nodes.
    // Comments and the DOCTYPE are not among the options and are dropped.
    const unsigned options = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute | pugi::parse_eol |
                             pugi::parse_pi | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;
    const pugi::xml_parse_result result = document.load_buffer_inplace(pText, size, options, pugi::encoding_utf8);
    if (!result) {
        NotLoaded(*this, p_fileName, reader.LineOfOffset(result.offset),
                 L"the document is no well-formed XML (" + NTextCodec::FromUtf8(result.description()) + L"); not loaded");
        return false;
    }
    // The reader reports straight into this load. Remembering the count makes it possible to mark
    // afterwards exactly the errors that kept this document out, and not those of earlier files.
    const std::size_t diagnosticsBefore = mDiagnostics.size();
    VOdx* pDocument = reader.Read(document);
    if (pDocument == nullptr) {
        for (std::size_t i = diagnosticsBefore; i < mDiagnostics.size(); ++i) {
            mDiagnostics[i].mbNotLoaded = mDiagnostics[i].mSeverity == VOdxDiagnostic::eError;
        }
        return false;
    }
    // From here on the load owns the document; the destructor deletes it.
    mDocuments.push_back(pDocument);
    return true;
}

namespace {

// The warning for a link that does not resolve, or nothing.
bool CheckLink(const VLink& p_link, const VOdx& p_document, VOdxDiagnostic& p_out)
{
    if (p_link.ResolveTarget(nullptr) != nullptr) {
        return false;
    }
    std::wstring text = NTextCodec::FromUtf8(p_link.GetOdxTagName());
    if (const VOdxlink* pOdxlink = p_link.GetOdxlink()) {
        text += L" ID-REF='" + pOdxlink->GetIdRef() + L"'";
        if (pOdxlink->HasDocref()) {
            text += L" DOCREF='" + pOdxlink->GetDocref() + L"'";
        }
        text += L" does not resolve";
    } else if (const VSnref* pSnref = p_link.GetSnref()) {
        text += L" '" + pSnref->GetReferencedShortName() + L"' does not resolve";
        if (const VDiagLayer* pLayer = p_link.GetEnclosingDiagLayer()) {
            text += L" in layer '" + pLayer->GetShortName() + L"'";
        }
    } else {
        text += L" has no reference";
    }
    p_out.mFile = p_document.GetFileName();
    p_out.mLine = p_link.GetLine();
    p_out.mSeverity = VOdxDiagnostic::eWarning;
    p_out.mText = std::move(text);
    return true;
}

// One piece of the check: an element alone, or a whole subtree.
struct VCheckUnit {
    const VOdxElement* mpRoot;
    const VOdx* mpDocument;
    bool mbSubtree;
};

// Checks the unit; the warnings are appended in document order.
void CheckUnit(const VCheckUnit& p_unit, std::vector<const VOdxElement*>& p_stack,
               const std::function<void(VOdxDiagnostic&&)>& p_emit)
{
    VOdxDiagnostic diagnostic;
    if (!p_unit.mbSubtree) {
        if (const VLink* pLink = p_unit.mpRoot->AsLink()) {
            if (CheckLink(*pLink, *p_unit.mpDocument, diagnostic)) {
                p_emit(std::move(diagnostic));
            }
        }
        return;
    }
    p_stack.clear();
    p_stack.push_back(p_unit.mpRoot);
    while (!p_stack.empty()) {
        const VOdxElement* pElement = p_stack.back();
        p_stack.pop_back();
        if (const VLink* pLink = pElement->AsLink()) {
            if (CheckLink(*pLink, *p_unit.mpDocument, diagnostic)) {
                p_emit(std::move(diagnostic));
                // The diagnostic was moved from, and CheckLink does not set every field; a fresh
                // one gives the next warning known defaults.
                diagnostic = VOdxDiagnostic();
            }
        }
        const std::size_t mark = p_stack.size();
        pElement->ForEachChild([&p_stack](VOdxElement& p_child) { p_stack.push_back(&p_child); });
        // Keep document order: children were pushed in slot order.
        std::reverse(p_stack.begin() + static_cast<std::ptrdiff_t>(mark), p_stack.end());
    }
}

// Splits the documents into units in document order: the entries of large
// lists become subtrees of their own, everything above them single elements.
void CollectUnits(const VOdx& p_document, std::vector<VCheckUnit>& p_units)
{
    constexpr std::size_t kLargeList = 16;
    std::vector<const VOdxElement*> stack{&p_document};
    while (!stack.empty()) {
        const VOdxElement* pElement = stack.back();
        stack.pop_back();
        const auto* pList = dynamic_cast<const VOdxElementCollection*>(pElement);
        if (pList != nullptr && pList->Count() >= kLargeList) {
            p_units.push_back(VCheckUnit{pElement, &p_document, false});
            pElement->ForEachChild(
                [&](VOdxElement& p_child) { p_units.push_back(VCheckUnit{&p_child, &p_document, true}); });
            continue;
        }
        p_units.push_back(VCheckUnit{pElement, &p_document, false});
        const std::size_t mark = stack.size();
        pElement->ForEachChild([&stack](VOdxElement& p_child) { stack.push_back(&p_child); });
        std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(mark), stack.end());
    }
}

}  // namespace

// Emits the same warnings in the same order for any number of threads. It may resolve links in all
// documents, so none may be added or changed while it runs.
void VOdxLoad::CheckReferences()
{
    // Resolution reads the model only, but the name index of each
    // DIAG-DATA-DICTIONARY-SPEC and of each DTC-DOP's DTCs is built on first
    // use: build them now, before the work is shared out.
    for (VDiagLayer* pLayer : GetDiagLayers()) {
        if (VDiagDataDictionarySpec* pDdds = pLayer->GetDiagDataDictionarySpec()) {
            // The result is dropped; the call is there to have the index built on this thread.
            // Built on first use by several threads at once, it would be a data race.
            pDdds->FindDopBases(std::wstring());
            if (pDdds->HasDtcDopCollection()) {
                for (VDtcDop& dtcDop : pDdds->DtcDopCollection()) {
                    dtcDop.FindDtc(std::wstring());
                }
            }
        }
    }
    std::vector<VCheckUnit> units;
    for (const VOdx* pDocument : mDocuments) {
        CollectUnits(*pDocument, units);
    }

    unsigned threads = mOptions.mCheckThreads;
    // 0 means automatic: one thread per processor, at most 8. hardware_concurrency may return 0
    // when it cannot tell, which is raised to 1.
    if (threads == 0) {
        threads = std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
    }
    constexpr std::size_t kUnitsPerThread = 4096;
    // Small loads are not worth starting threads: below 4096 units the result is 1, and 10000
    // units allow 10000 / 4096 + 1 = 3 threads at most.
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, units.size() / kUnitsPerThread + 1));

    if (threads <= 1) {
        std::vector<const VOdxElement*> stack;
        const std::function<void(VOdxDiagnostic &&)> emit = [this](VOdxDiagnostic&& p_diagnostic) {
            AddDiagnostic(std::move(p_diagnostic));
        };
        for (const VCheckUnit& unit : units) {
            CheckUnit(unit, stack, emit);
        }
        return;
    }

    // Units are taken in blocks by whichever thread is free; each warning
    // keeps its unit's number, and sorting by it restores document order.
    struct VFound {
        std::size_t mUnit;
        VOdxDiagnostic mDiagnostic;
    };
    // Each thread writes to its own list, so no lock is needed; the outer vector is sized before
    // the threads start and does not change until they are joined.
    std::vector<std::vector<VFound>> found(threads);
    std::atomic<std::size_t> next{0};
    constexpr std::size_t kBlock = 256;
    const auto work = [&](unsigned p_thread) {
        std::vector<const VOdxElement*> stack;
        // The emit function captures this by reference and the loop below counts it up, which is
        // how a warning gets the number of the unit being checked.
        std::size_t current = 0;
        const std::function<void(VOdxDiagnostic &&)> emit = [&](VOdxDiagnostic&& p_diagnostic) {
            found[p_thread].push_back(VFound{current, std::move(p_diagnostic)});
        };
        for (;;) {
            // The atomic add gives every block to one thread. The last block may reach past the
            // end and is cut off by the min below; a start past the end means that nothing is
            // left.
            const std::size_t begin = next.fetch_add(kBlock);
            if (begin >= units.size()) {
                break;
            }
            const std::size_t end = std::min(units.size(), begin + kBlock);
            for (current = begin; current < end; ++current) {
                CheckUnit(units[current], stack, emit);
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned i = 1; i < threads; ++i) {
        pool.emplace_back(work, i);
    }
    // The calling thread does its share as number 0, which is why the pool starts at 1.
    work(0);
    for (std::thread& thread : pool) {
        // All threads must have ended before their lists are read, and before the local variables
        // they refer to go out of scope.
        thread.join();
    }
    std::vector<VFound> all;
    for (std::vector<VFound>& part : found) {
        std::move(part.begin(), part.end(), std::back_inserter(all));
    }
    // Stable, because one unit can hold several warnings with the same number. They were found by
    // one thread in document order and must stay in it.
    std::stable_sort(all.begin(), all.end(),
                     [](const VFound& p_a, const VFound& p_b) { return p_a.mUnit < p_b.mUnit; });
    for (VFound& entry : all) {
        AddDiagnostic(std::move(entry.mDiagnostic));
    }
}

std::size_t VOdxLoad::GetDocumentCount() const { return mDocuments.size(); }
// An index out of range throws std::out_of_range.
VOdx& VOdxLoad::GetDocument(std::size_t p_index) const { return *mDocuments.at(p_index); }
std::vector<VOdx*> VOdxLoad::GetDocuments() const { return mDocuments; }

// Creates the joint document on the first call and returns the same object later. The view is
// refreshed in every call, so documents added in between are seen. The load keeps ownership.
VOdx& VOdxLoad::GetWholeLoad() const
{
    if (mpWholeLoad == nullptr) {
        mpWholeLoad = std::make_unique<VOdx>();
        mpWholeLoad->SetDatabase(mpDatabase.get());
    }
    mpWholeLoad->ViewDiagLayerContainersOf(mDocuments);
    return *mpWholeLoad;
}

std::size_t VOdxLoad::GetErrorCount() const
{
    return static_cast<std::size_t>(std::count_if(mDiagnostics.begin(), mDiagnostics.end(), [](const auto& p_d) {
        return p_d.mSeverity == VOdxDiagnostic::eError;
    }));
}

std::size_t VOdxLoad::GetWarningCount() const
{
    return static_cast<std::size_t>(std::count_if(mDiagnostics.begin(), mDiagnostics.end(), [](const auto& p_d) {
        return p_d.mSeverity == VOdxDiagnostic::eWarning;
    }));
}

// Gives "a.odx:12: error: text", or "a.odx: error: text" when the line is 0. Any severity other
// than eError is written as a warning.
std::string VOdxLoad::FormatDiagnostic(const VOdxDiagnostic& p_diagnostic)
{
    std::string text = p_diagnostic.mFile;
    if (p_diagnostic.mLine != 0) {
        text.push_back(':');
        text.append(std::to_string(p_diagnostic.mLine));
    }
    text.append(p_diagnostic.mSeverity == VOdxDiagnostic::eError ? ": error: " : ": warning: ");
    text.append(NTextCodec::ToUtf8(p_diagnostic.mText));
    return text;
}

// Collects the layers in the order of loading, then of containers and layers in the document. The
// list is built anew in each call; its pointers belong to the documents and end with the load.
std::vector<VDiagLayer*> VOdxLoad::GetDiagLayers() const
{
    std::vector<VDiagLayer*> layers;
    for (VOdx* pDocument : mDocuments) {
        for (VDiagLayerContainer& container : pDocument->DiagLayerContainerCollection()) {
            for (VDiagLayer& layer : container.DiagLayerCollection()) {
                layers.push_back(&layer);
            }
        }
    }
    return layers;
}

// Layers of the same short name can come from different files; the one loaded first wins. Null if
// there is none.
VDiagLayer* VOdxLoad::FindDiagLayer(const std::wstring& p_shortName) const
{
    for (VDiagLayer* pLayer : GetDiagLayers()) {
        if (pLayer->GetShortName() == p_shortName) {
            return pLayer;
        }
    }
    return nullptr;
}

// Several elements may share an ID; this takes the first that the database returns. Use
// FindElementsById where the others matter.
VOdxElement* VOdxLoad::FindElementById(const std::wstring& p_id) const
{
    const std::vector<VOdxElement*> found = FindElementsById(p_id);
    return found.empty() ? nullptr : found.front();
}

std::vector<VOdxElement*> VOdxLoad::FindElementsById(const std::wstring& p_id) const
{
    std::vector<VOdxElement*> found;
    mpDatabase->Find(p_id, found);
    return found;
}

VParam* VOdxLoad::FindParam(VParamCollection& p_params, const std::wstring& p_shortName)
{
    for (VParam& param : p_params) {
        if (param.GetShortName() == p_shortName) {
            return &param;
        }
    }
    return nullptr;
}

VParam* VOdxLoad::FindParam(VRequest& p_request, const std::wstring& p_shortName)
{
    // HasParamCollection is asked first, so a request without parameters gives null and
    // ParamCollection is not called for it.
    return p_request.HasParamCollection() ? FindParam(p_request.ParamCollection(), p_shortName) : nullptr;
}

VParam* VOdxLoad::FindParam(VResponse& p_response, const std::wstring& p_shortName)
{
    return p_response.HasParamCollection() ? FindParam(p_response.ParamCollection(), p_shortName) : nullptr;
}

std::vector<std::pair<VOdxTagEnum, std::size_t>> VOdxLoad::CountElementsByTag() const
{
    std::map<VOdxTagEnum, std::size_t> counts;
    std::vector<const VOdxElement*> stack;
    for (const VOdx* pDocument : mDocuments) {
        stack.push_back(pDocument);
        while (!stack.empty()) {
            const VOdxElement* pElement = stack.back();
            stack.pop_back();
            const bool isList = dynamic_cast<const VOdxElementCollection*>(pElement) != nullptr;
            const bool isReference = dynamic_cast<const VReference*>(pElement) != nullptr;
            const VOdxTagEnum tag = pElement->GetOdxTag();
            // Lists, references and the two table link tags are not counted themselves, but their
            // children are still visited below, so elements inside a list do count.
            if (!isList && !isReference && tag != eTagOdxlinkToTable && tag != eTagSnrefToTable) {
                ++counts[tag];
            }
            // The children are not reversed here as in CheckUnit, since the order of the visits
            // makes no difference to a count.
            pElement->ForEachChild([&stack](VOdxElement& p_child) { stack.push_back(&p_child); });
        }
    }
    // The map keeps its keys in order, so the pairs come sorted by tag value; tags that do not
    // occur are absent rather than listed with 0.
    return {counts.begin(), counts.end()};
}

}  // namespace NODX220
