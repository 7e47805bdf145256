/*
 * Runs one host command from its options to an output object that writes itself as JSON.
 * RunCommand first loads the named files into one VOdxLoad; the load command wraps that load in a
 * VLoadOutput, while any other name is looked up in the table of import commands. An import entry
 * finds its layer and element through the Find functions, which follow PARENT-REFs and throw
 * VUsageError when the layer does not have or inherit the element, then calls the importer to fill
 * the document in a VImportOutput. A VLogCollector holds the process-wide logger while the
 * importer runs. Both outputs own the load, because writing happens after RunCommand has returned
 * and still reads from it.
 */
#include "HostCommands.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <system_error>
#include <unordered_set>
#include <utility>

#include "JsonText.h"
#include "SystemErrorText.h"
#include "importmodel/ImportDoc.h"
#include "importmodel/ImportDocJsonWriter.h"
#include "logging/VLogging.h"
#include "odxmodel/Odx.h"
#include "odxsmidgets/BitfieldDataContainer.h"
#include "odxsmidgets/OdxSmidgetsImporter.h"
#include "odxsmidgets/ParamPtrList.h"
#include "textcodec/Utf8.h"

namespace OdxImportHost {

namespace {

using NODX220::SmidgetsImport::VImportResultInfo;
using NODX220::SmidgetsImport::VOdxSmidgetsImporter;
using NTextCodec::ToUtf8;

// The factory hands back a raw pointer; wrapping it at once means that a throwing import command
// still destroys the importer.
std::unique_ptr<VOdxSmidgetsImporter> CreateImporter(VHostOptions const& p_options)
{
    return std::unique_ptr<VOdxSmidgetsImporter>(NODX220::SmidgetsImport::CreateOdxSmidgetsImporter(
        p_options.maxShortName, p_options.identifyingAttribute.c_str(), p_options.synchronizationId.c_str(),
        static_cast<NODXACCESS::VOdxVersion>(p_options.odxVersion),
        static_cast<NODXACCESS::VProtocolStandard>(p_options.protocol),
        static_cast<NODXACCESS::VManufacturer>(p_options.sourceManufacturer),
        static_cast<NODXACCESS::VManufacturer>(p_options.targetManufacturer), p_options.defaultMaxLength,
        p_options.dtcAttributes, p_options.vwRangeExcludingMux));
}

// JsonString works on narrow text, so wide model text goes through UTF-8 first; the result already
// has its quotes and can go on the stream as it is.
std::string JsonWide(std::wstring const& p_text)
{
    return JsonString(ToUtf8(p_text));
}

// Writes the members of one JSON object straight to the stream, at the
// given nesting level, one member per line.
class VJsonObjectWriter {
public:
    // Nothing is written yet: the opening brace comes with the first Key. Each level is two
    // spaces, so at level 1 the members stand four spaces in and the closing brace two.
    VJsonObjectWriter(std::ostream& p_out, unsigned p_level = 0) : mOut(p_out), mIndent(2 * p_level, ' ') {}

    // Starts the member; its value follows on the stream.
    std::ostream& Key(std::string const& p_key)
    {
        // The separator is written before a member, not after it, so the last member gets no
        // trailing comma. At level 0, Key("a") << 1, Key("b") << 2 and End give an opening brace,
        // two lines indented by two spaces with a comma after the 1, and a closing brace on its
        // own line.
        mOut << (mbFirst ? "{\n" : ",\n") << mIndent << "  " << JsonString(p_key) << ": ";
        mbFirst = false;
        // The caller must put exactly one JSON value on the stream before the next Key or End;
        // nothing here checks it. A nested object or array must be complete by then, as it shares
        // this stream.
        return mOut;
    }

    // Has to be called once after the last value, since there is no destructor that closes the
    // object. Without any Key the opening brace is still owed, so both braces are written here.
    void End()
    {
        mOut << (mbFirst ? "{}" : "\n" + mIndent + "}");
    }

private:
    std::ostream& mOut;
    std::string mIndent;
    // True until the first Key; it decides between brace and comma in Key, and between an empty
    // and a filled object in End.
    bool mbFirst = true;
};

// A JSON array of items on one line.
template <class TItems, class TWriteItem>
void WriteInlineArray(std::ostream& p_out, TItems const& p_items, TWriteItem p_writeItem)
{
    // The callback gets the item only, so it must write to the same stream that was passed as
    // p_out. Two items give [a, b], none gives [].
    p_out << "[";
    bool first = true;
    for (auto const& item : p_items) {
        p_out << (first ? "" : ", ");
        p_writeItem(item);
        first = false;
    }
    p_out << "]";
}

// A JSON array with one item per line at the given nesting level.
template <class TItems, class TWriteItem>
void WriteArray(std::ostream& p_out, unsigned p_level, TItems const& p_items, TWriteItem p_writeItem)
{
    std::string const indent(2 * p_level, ' ');
    bool first = true;
    for (auto const& item : p_items) {
        // The bracket opens with the first item, which lets an empty collection come out as [] on
        // the same line. At level 1 the items stand four spaces in and the closing bracket two.
        p_out << (first ? "[\n" : ",\n") << indent << "  ";
        p_writeItem(item);
        first = false;
    }
    p_out << (first ? "[]" : "\n" + indent + "]");
}

// Built as a string on one line, since it is the value of a single member of the import output.
// The state goes out as its number, and the warnings keep the order in which the importer reported
// them.
std::string ResultJson(VImportResultInfo const& p_result)
{
    std::string warnings = "[";
    bool first = true;
    for (std::wstring const& warning : p_result.GetWarnings()) {
        warnings += (first ? "" : ", ") + JsonWide(warning);
        first = false;
    }
    warnings += "]";
    return "{\"state\": " + std::to_string(static_cast<int>(p_result.GetState())) +
           ", \"message\": " + JsonWide(p_result.GetMessageW()) + ", \"warnings\": " + warnings +
           ", \"text\": " + JsonWide(p_result.GetMessageW()) + "}";
}

// What the command returned, named as the document's JSON names it.
std::string DataTypeId(ImportTamo::VImportDoc const& p_doc, ImportTamo::VDataType const* p_dataType)
{
    // A null data type becomes the JSON literal null, without quotes, so that a reader can tell it
    // from a data type with that name.
    if (p_dataType == nullptr) {
        return "null";
    }
    std::size_t index = 0;
    for (ImportTamo::VDataType const& dataType : p_doc.DataTypeCollection()) {
        // Compared by address, not by name, so two data types with the same SHORT-NAME still get
        // their own index. The third one in the collection is returned as "T2".
        if (&dataType == p_dataType) {
            return JsonString("T" + std::to_string(index));
        }
        ++index;
    }
    // Reached when the data type does not stand in the document's own collection; it then has no
    // index, and its SHORT-NAME has to identify it.
    return JsonWide(p_dataType->GetShortName());
}

// Why the path cannot be loaded, or nothing; never throws, whatever the
// path is (a loop of links, a name too long for the file system).
std::string PathProblem(std::string const& p_file)
{
    std::error_code error;
    // The overload with an error_code reports failures through error instead of throwing. It
    // follows symbolic links, so a link to a regular file passes the tests below.
    std::filesystem::file_status const status = std::filesystem::status(p_file, error);
    if (error) {
        if (error == std::errc::no_such_file_or_directory) {
            return "no such file";
        }
        return SystemErrorText(error);
    }
    if (std::filesystem::is_directory(status)) {
        return "is a directory";
    }
    if (!std::filesystem::is_regular_file(status)) {
        return "is no regular file";
    }
    // An empty text means that the path can be loaded; LoadFiles tests for exactly that.
    return {};
}

std::string FirstErrorOf(NODX220::VOdxLoad const& p_load, std::string const& p_file)
{
    for (NODX220::VOdxDiagnostic const& diagnostic : p_load.GetDiagnostics()) {
        // A diagnostic belongs to the file if it names the file itself or something inside it,
        // written as the file name, an exclamation mark and more. For a.pdx, both a.pdx and
        // a.pdx!b.odx match, while a.pdx2 does not. Calling rfind with position 0 makes it a test
        // of the beginning only.
        bool const ofFile = diagnostic.mFile == p_file || diagnostic.mFile.rfind(p_file + "!", 0) == 0;
        if (ofFile && diagnostic.mSeverity == NODX220::VOdxDiagnostic::eError) {
            return NODX220::VOdxLoad::FormatDiagnostic(diagnostic);
        }
    }
    // Used when adding the file failed but no diagnostic of error severity names it, so the
    // message to the user still has a reason.
    return "no ODX document in it";
}

// The layer an element stands in, or null.
NODX220::VDiagLayer const* LayerOf(NODX220::VOdxElement const& p_element)
{
    // Starts at the parent, so an element that is itself a layer is not taken as its own layer.
    // The first layer met on the way up wins.
    for (NODX220::VOdxElement const* p = p_element.GetParent(); p != nullptr; p = p->GetParent()) {
        if (auto const* layer = dynamic_cast<NODX220::VDiagLayer const*>(p)) {
            return layer;
        }
    }
    return nullptr;
}

// Which NOT-INHERITED list of a PARENT-REF can exclude an element of this
// kind by its own SHORT-NAME: DOP-BASEs and DTC-DOPs by NOT-INHERITED-DOPS,
// GLOBAL-NEG-RESPONSEs by NOT-INHERITED-GLOBAL-NEG-RESPONSES. REQUESTs and
// the other responses are inherited through the DIAG-SERVICEs that use them
// (MessageExclusion below).
std::vector<std::wstring> const* NotInheritedList(NODX220::VParentRef const& p_ref,
                                                  NODX220::VOdxElement const& p_element)
{
    if (dynamic_cast<NODX220::VDopBase const*>(&p_element) != nullptr) {
        return &p_ref.GetNotInheritedDops();
    }
    if (p_element.GetOdxTag() == NODX220::eTagGlobalNegResponse) {
        return &p_ref.GetNotInheritedGlobalNegResponses();
    }
    // No list can name this kind of element, which Lists treats as not listed; a PARENT-REF is
    // then followed as usual.
    return nullptr;
}

// Exact comparison of the SHORT-NAME. A null list counts as empty, so the callers can pass on the
// result of NotInheritedList untested.
bool Lists(std::vector<std::wstring> const* p_pNames, std::wstring const& p_shortName)
{
    return p_pNames != nullptr && std::find(p_pNames->begin(), p_pNames->end(), p_shortName) != p_pNames->end();
}

// The layer and every layer it inherits from through PARENT-REFs, however
// deep; a cycle of PARENT-REFs ends the walk. A PARENT-REF for which
// p_excludes is true is not followed.
template <class TExcludes>
std::unordered_set<NODX220::VDiagLayer const*> LayerAndAncestors(NODX220::VDiagLayer const& p_layer,
                                                                 TExcludes p_excludes)
{
    // The starting layer is in the result from the outset, whatever p_excludes says, because
    // exclusion lists act on what comes through a PARENT-REF and not on the layer's own elements.
    std::unordered_set<NODX220::VDiagLayer const*> seen{&p_layer};
    std::vector<NODX220::VDiagLayer const*> open{&p_layer};
    while (!open.empty()) {
        NODX220::VDiagLayer const* layer = open.back();
        open.pop_back();
        if (!layer->HasParentRefCollection()) {
            continue;
        }
        // ParentRefCollection is not callable on a const layer, hence the cast; the loop only
        // reads the references.
        for (NODX220::VParentRef const& ref : const_cast<NODX220::VDiagLayer*>(layer)->ParentRefCollection()) {
            // Only this one reference is skipped. If another PARENT-REF that is not excluded leads
            // to the same parent, the parent still lands in the result, and so the element counts
            // as inherited.
            if (p_excludes(ref)) {
                continue;
            }
            NODX220::VDiagLayer const* parent = ref.GetDiagLayer(*layer);
            // A parent is queued only when it is new in seen, which ends cycles and visits shared
            // ancestors once. With A referring to B and B back to A, A queues B, B finds A already
            // seen, and the walk stops with both. A reference without a resolved layer is passed
            // over.
            if (parent != nullptr && seen.insert(parent).second) {
                open.push_back(parent);
            }
        }
    }
    return seen;
}

std::unordered_set<NODX220::VDiagLayer const*> LayerAndAncestors(NODX220::VDiagLayer const& p_layer)
{
    // Excludes nothing, so this gives the full set of layers that an element may come from;
    // whether a certain element is inherited is decided afterwards by Exclusion.
    return LayerAndAncestors(p_layer, [](NODX220::VParentRef const&) { return false; });
}

// Why a REQUEST, POS-RESPONSE or NEG-RESPONSE of one of p_layers (the layer
// and its ancestors) is not inherited by p_layer: the SHORT-NAMEs of the
// DIAG-SERVICEs of p_layers that reference it, when a PARENT-REF on the way
// lists every one of them in NOT-INHERITED-DIAG-COMMS; else empty. It stays
// inherited while one referencing DIAG-SERVICE is, and one no DIAG-SERVICE
// references is inherited as the layer it stands in is. DIAG-SERVICEs
// reference it by ID-REF (DOCREF not looked at).
std::vector<std::wstring> MessageExclusion(NODX220::VDiagLayer const& p_layer, NODX220::VOdxElement const& p_message,
                                           std::unordered_set<NODX220::VDiagLayer const*> const& p_layers)
{
    std::vector<std::wstring> excludedBy;
    // A message that stands in the layer itself is not inherited at all, so no exclusion can apply
    // to it.
    if (LayerOf(p_message) == &p_layer) {
        return excludedBy;
    }
    for (NODX220::VDiagLayer const* owner : p_layers) {
        // The services of every layer in p_layers count, including those of p_layer itself: if one
        // of these references the message, its owner is the start of the walk and the message is
        // available.
        for (NODX220::VDiagServiceRefs const& service : owner->GetDiagServices()) {
            auto const& refs = service.mMessageIdRefs;
            if (std::find(refs.begin(), refs.end(), p_message.GetId()) == refs.end()) {
                continue;
            }
            // The walk is repeated for each service because the lists name services: a PARENT-REF
            // that is closed for one service may be open for another.
            auto const excludes = [&](NODX220::VParentRef const& p_ref) {
                return Lists(&p_ref.GetNotInheritedDiagComms(), service.mShortName);
            };
            // One reachable service is enough, and the names gathered so far are dropped. Say a
            // base layer has services S1 and S2 that both use the request: if the PARENT-REF lists
            // only S1, S2 gives an empty result here; if it lists both, the result is S1 and S2.
            if (LayerAndAncestors(p_layer, excludes).count(owner) != 0) {
                return {};
            }
            if (std::find(excludedBy.begin(), excludedBy.end(), service.mShortName) == excludedBy.end()) {
                excludedBy.push_back(service.mShortName);
            }
        }
    }
    // p_layers is an unordered set, so the names are sorted to keep the error message the same
    // from run to run. The list is empty when no service references the message, which callers
    // read as inherited.
    std::sort(excludedBy.begin(), excludedBy.end());
    return excludedBy;
}

// What a PARENT-REF on the way lists so that p_layer does not inherit the
// element of one of p_layers; empty when it does inherit it.
std::vector<std::wstring> Exclusion(NODX220::VDiagLayer const& p_layer, NODX220::VOdxElement const& p_element,
                                    std::unordered_set<NODX220::VDiagLayer const*> const& p_layers)
{
    NODX220::VOdxTagEnum const tag = p_element.GetOdxTag();
    // These three are excluded through the services that use them; all other elements are excluded
    // by their own SHORT-NAME below.
    if (tag == NODX220::eTagRequest || tag == NODX220::eTagPosResponse || tag == NODX220::eTagNegResponse) {
        return MessageExclusion(p_layer, p_element, p_layers);
    }
    auto const excludes = [&](NODX220::VParentRef const& p_ref) {
        return Lists(NotInheritedList(p_ref, p_element), p_element.GetShortName());
    };
    // Walks again without the PARENT-REFs that list the element. If its layer is still reached, at
    // least one way to it is open.
    if (LayerAndAncestors(p_layer, excludes).count(LayerOf(p_element)) != 0) {
        return {};
    }
    return {p_element.GetShortName()};
}

// Finds the element of type T that p_layer has or inherits, or throws VUsageError with the most
// telling reason. Several elements can share an ID, so the search goes on past unsuitable ones and
// keeps the first excluded and the first foreign candidate just for the message.
template <class T>
T& FindOfLayer(NODX220::VOdxLoad const& p_load, NODX220::VDiagLayer const& p_layer, char const* p_kind,
               std::wstring const& p_id)
{
    std::unordered_set<NODX220::VDiagLayer const*> const layers = LayerAndAncestors(p_layer);
    T* foreign = nullptr;
    T* excluded = nullptr;
    std::vector<std::wstring> excludedBy;
    for (NODX220::VOdxElement* element : p_load.FindElementsById(p_id)) {
        // An element with the right ID but of another kind is ignored, so asking for a REQUEST
        // with the ID of a DOP ends in "no REQUEST with ID ...".
        T* typed = dynamic_cast<T*>(element);
        if (typed == nullptr) {
            continue;
        }
        // An element outside any layer gives null here; null is not in the set, so it ends up as
        // foreign.
        if (layers.count(LayerOf(*typed)) != 0) {
            // An empty list means that p_layer has the element, and the search ends. Otherwise the
            // names are kept to tell the user which entries shut it out.
            std::vector<std::wstring> names = Exclusion(p_layer, *typed, layers);
            if (names.empty()) {
                return *typed;
            }
            if (excluded == nullptr) {
                excluded = typed;
                excludedBy = std::move(names);
            }
        } else if (foreign == nullptr) {
            foreign = typed;
        }
    }
    std::string const what = std::string(p_kind) + " with ID " + ToUtf8(p_id);
    // An excluded element comes before a foreign one: it stands in a layer that p_layer does
    // inherit from, so the exclusion is the closer explanation.
    if (excluded != nullptr) {
        std::string listed;
        for (std::wstring const& name : excludedBy) {
            listed += (listed.empty() ? "" : ", ") + ToUtf8(name);
        }
        throw VUsageError{what + " of DIAG-LAYER " + ToUtf8(LayerOf(*excluded)->GetShortName()) + " is not inherited by " +
                          ToUtf8(p_layer.GetShortName()) + ": a PARENT-REF on the way lists " + listed +
                          " as not inherited"};
    }
    if (foreign == nullptr) {
        throw VUsageError{"no " + what};
    }
    NODX220::VDiagLayer const* owner = LayerOf(*foreign);
    if (owner == nullptr) {
        throw VUsageError{what + " stands in no DIAG-LAYER"};
    }
    throw VUsageError{what + " belongs to DIAG-LAYER " + ToUtf8(owner->GetShortName()) + ", which " +
                      ToUtf8(p_layer.GetShortName()) + " does not inherit from"};
}

// The PARAMs of the REQUEST or RESPONSE the options name.
NODX220::VParamCollection& FindParams(NODX220::VOdxLoad const& p_load, NODX220::VDiagLayer const& p_layer,
                                      VHostOptions const& p_options)
{
    // The request ID takes precedence when both are set; the response ID is used only when no
    // request ID is given. The reference returned points into the load, so the load must outlive
    // it.
    if (!p_options.requestId.empty()) {
        return FindRequest(p_load, p_layer, p_options.requestId).ParamCollection();
    }
    return FindResponse(p_load, p_layer, p_options.responseId).ParamCollection();
}

// ------------------------------------------------------------------ load

void WriteDiagnostics(std::ostream& p_out, unsigned p_level, NODX220::VOdxLoad const& p_load)
{
    WriteArray(p_out, p_level, p_load.GetDiagnostics(), [&](NODX220::VOdxDiagnostic const& p_diagnostic) {
        p_out << JsonString(NODX220::VOdxLoad::FormatDiagnostic(p_diagnostic));
    });
}

std::string ShortNameJson(NODX220::VOdxElement const& p_element)
{
    return JsonWide(p_element.GetShortName());
}

// Shared by requests and responses. A null p_pParams stands for a message without a PARAM
// collection and is written as an empty array. The kind is asked for with responses only, which
// come with different tags, while requests need no such distinction.
void WriteMessage(std::ostream& p_out, unsigned p_level, NODX220::VOdxElement& p_message,
                  NODX220::VParamCollection* p_pParams, bool p_withKind)
{
    VJsonObjectWriter message(p_out, p_level);
    message.Key("id") << JsonWide(p_message.GetId());
    message.Key("shortName") << ShortNameJson(p_message);
    if (p_withKind) {
        message.Key("kind") << JsonString(NODX220::GetOdxTagName(p_message.GetOdxTag()));
    }
    std::vector<NODX220::VParam*> params;
    if (p_pParams != nullptr) {
        for (NODX220::VParam& param : *p_pParams) {
            params.push_back(&param);
        }
    }
    WriteInlineArray(message.Key("params"), params,
                     [&](NODX220::VParam* p_param) { p_out << ShortNameJson(*p_param); });
    message.End();
}

// The level is fixed at 2 because a layer is an item of the "layers" array, itself at level 1 of
// the report. The lists inside are at level 3 and put their items eight spaces in, which is why
// WriteMessage is given level 4: its closing brace lands in the same column.
void WriteLayer(std::ostream& p_out, NODX220::VDiagLayer& p_layer)
{
    VJsonObjectWriter layer(p_out, 2);
    NODX220::VOdx const* document = p_layer.GetOdx();
    layer.Key("document") << JsonString(document == nullptr ? "" : document->GetFileName());
    layer.Key("shortName") << ShortNameJson(p_layer);
    layer.Key("kind") << JsonString(NODX220::GetOdxTagName(p_layer.GetOdxTag()));
    // Absent collections leave the vector empty, so the member is still written, as []; a reader
    // finds the same members in every layer. The lists below work the same way.
    std::vector<NODX220::VParentRef*> parents;
    if (p_layer.HasParentRefCollection()) {
        for (NODX220::VParentRef& ref : p_layer.ParentRefCollection()) {
            parents.push_back(&ref);
        }
    }
    WriteInlineArray(layer.Key("parents"), parents, [&](NODX220::VParentRef* p_ref) {
        // An unresolved reference gives null for "layer", while "idRef" still shows what the
        // document asked for.
        NODX220::VDiagLayer const* parent = p_ref->GetDiagLayer(p_layer);
        std::wstring const idRef = p_ref->GetOdxlink() != nullptr ? p_ref->GetOdxlink()->GetIdRef() : L"";
        p_out << "{\"idRef\": " << JsonWide(idRef)
              << ", \"layer\": " << (parent == nullptr ? "null" : ShortNameJson(*parent)) << "}";
    });
    std::vector<NODX220::VDopBase*> dops;
    if (p_layer.HasDiagDataDictionarySpec()) {
        for (NODX220::VDopBase& dop : p_layer.GetDiagDataDictionarySpec()->DopBaseCollection()) {
            dops.push_back(&dop);
        }
    }
    WriteArray(layer.Key("dops"), 3, dops, [&](NODX220::VDopBase* p_dop) {
        p_out << "{\"id\": " << JsonWide(p_dop->GetId()) << ", \"shortName\": " << ShortNameJson(*p_dop)
              << ", \"kind\": " << JsonString(NODX220::GetOdxTagName(p_dop->GetOdxTag())) << "}";
    });
    std::vector<NODX220::VRequest*> requests;
    if (p_layer.HasRequestCollection()) {
        for (NODX220::VRequest& request : p_layer.RequestCollection()) {
            requests.push_back(&request);
        }
    }
    WriteArray(layer.Key("requests"), 3, requests, [&](NODX220::VRequest* p_request) {
        WriteMessage(p_out, 4, *p_request,
                     p_request->HasParamCollection() ? &p_request->ParamCollection() : nullptr, false);
    });
    std::vector<NODX220::VResponse*> responses;
    if (p_layer.HasResponseCollection()) {
        for (NODX220::VResponse& response : p_layer.ResponseCollection()) {
            responses.push_back(&response);
        }
    }
    WriteArray(layer.Key("responses"), 3, responses, [&](NODX220::VResponse* p_response) {
        WriteMessage(p_out, 4, *p_response,
                     p_response->HasParamCollection() ? &p_response->ParamCollection() : nullptr, true);
    });
    layer.End();
}

// Keeps the load alive until the report is written; everything in the report is read from it at
// that time.
class VLoadOutput : public VCommandOutput {
public:
    explicit VLoadOutput(std::unique_ptr<NODX220::VOdxLoad> p_load) : mpLoad(std::move(p_load)) {}

    void Write(std::ostream& p_out) const override
    {
        NODX220::VOdxLoad const& load = *mpLoad;
        VJsonObjectWriter report(p_out);
        report.Key("command") << JsonString("load");
        report.Key("documents") << load.GetDocumentCount();
        report.Key("errors") << load.GetErrorCount();
        report.Key("warnings") << load.GetWarningCount();
        WriteDiagnostics(report.Key("diagnostics"), 1, load);
        std::ostream& counts = report.Key("counts");
        // This object writes to the same stream as the report, so it has to be ended before the
        // next Key of the report, or the members would interleave.
        VJsonObjectWriter countObject(counts, 1);
        for (auto const& [tag, count] : load.CountElementsByTag()) {
            countObject.Key(NODX220::GetOdxTagName(tag)) << count;
        }
        countObject.End();
        WriteArray(report.Key("layers"), 1, load.GetDiagLayers(),
                   [&](NODX220::VDiagLayer* p_layer) { WriteLayer(p_out, *p_layer); });
        report.End();
    }

private:
    std::unique_ptr<NODX220::VOdxLoad> mpLoad;
};

// ---------------------------------------------------------------- imports

// Collects the importer's log lines for the "log" member while an import
// runs, and echoes them on stderr when the user asked for a log level.
class VLogCollector {
public:
    using VLogging = NQuillonSharedUtil::Logging::VLogging;
    using VLogLine = NQuillonSharedUtil::Logging::VLogLine;

    // Switches on the one logger of the process and takes its sink, so only one collector can be
    // active at a time. Lines above p_level are dropped: at level 3 a line of level 3 stays and
    // one of level 4 goes.
    VLogCollector(int p_level, bool p_echo)
    {
        VLogging& logging = VLogging::GetInstance();
        logging.SetEnabled(true);
        logging.SetGlobalLogGroupMask(0xFFFFFFFFu);
        logging.SetGlobalLogLevel(static_cast<NQuillonSharedUtil::Logging::VLogLevel::VSeverityLevel>(p_level));
        // The sink keeps a pointer to this object. That is why the class cannot be copied and why
        // the destructor must take the sink away before mLines is gone.
        logging.SetSink([this, p_level, p_echo](VLogLine const& p_line) {
            // Decorated records are filtered by the logger; plain lines were
            // let through by their writer's own test.
            if (static_cast<int>(p_line.level) > p_level) {
                return;
            }
            // Echoed at once and not at the end, so the user sees the lines even when the import
            // throws afterwards and no output is written.
            if (p_echo) {
                std::fprintf(stderr, "[log %d] %s\n", static_cast<int>(p_line.level), ToUtf8(p_line.text).c_str());
            }
            mLines.push_back(p_line);
        });
    }

    // Also runs when an import command throws, so the logger is not left with a sink that points
    // to a dead collector.
    ~VLogCollector()
    {
        VLogging& logging = VLogging::GetInstance();
        logging.SetSink(nullptr);
        logging.SetEnabled(false);
    }

    VLogCollector(VLogCollector const&) = delete;
    VLogCollector& operator=(VLogCollector const&) = delete;

    // Moves the lines out, so it is meant to be called once, after the importer has run.
    std::vector<VLogLine> TakeLines() { return std::move(mLines); }

private:
    std::vector<VLogLine> mLines;
};

// What an import command made: the import document and what the operation
// reported. The load stays alive with it, as long as the process runs the
// command: ODX elements that the importer generated may still hang in it.
class VImportOutput : public VCommandOutput {
public:
    std::string command;
    // Declared before doc, and therefore destroyed after it, as members go in reverse order of
    // declaration.
    std::unique_ptr<NODX220::VOdxLoad> load;
    std::unique_ptr<ImportTamo::VImportDoc> doc = std::make_unique<ImportTamo::VImportDoc>();
    VImportResultInfo result;
    // Set by the commands whose importer call fills result; odx, units and dtc leave it false, and
    // the "result" member is then left out.
    bool hasResult = false;
    // Finished JSON text that Write puts out as it is, so a command must store a literal such as
    // null or true, or a string that is already quoted.
    std::string returned = "null";
    std::vector<NQuillonSharedUtil::Logging::VLogLine> log;
    // The host's own lines for "log", after the importer's.
    std::vector<NQuillonSharedUtil::Logging::VLogLine> pendingLog;

    void Write(std::ostream& p_out) const override
    {
        VJsonObjectWriter output(p_out);
        output.Key("command") << JsonString(command);
        VJsonObjectWriter loadReport(output.Key("load"), 1);
        loadReport.Key("errors") << load->GetErrorCount();
        loadReport.Key("warnings") << load->GetWarningCount();
        WriteDiagnostics(loadReport.Key("diagnostics"), 2, *load);
        // The nested report is closed before the outer object gets its next member, as both write
        // to one stream.
        loadReport.End();
        if (hasResult) {
            output.Key("result") << ResultJson(result);
        }
        output.Key("returned") << returned;
        WriteArray(output.Key("log"), 1, log, [&](NQuillonSharedUtil::Logging::VLogLine const& p_line) {
            p_out << "{\"level\": " << static_cast<int>(p_line.level) << ", \"text\": " << JsonWide(p_line.text)
                  << "}";
        });
        ImportTamo::VImportDocJsonWriter::Write(*doc, {true, 1}, output.Key("document"));
        output.End();
    }
};

// The unit import reads the UNIT-SPECs of ECU-SHARED-DATA layers only: a
// load without one gets no units, which says why.
void NoteUnitsPassedOver(VImportOutput& p_output)
{
    std::size_t passedOver = 0;
    for (NODX220::VDiagLayer const* layer : p_output.load->GetDiagLayers()) {
        if (layer->GetOdxTag() == NODX220::eTagEcuSharedData) {
            // One ECU-SHARED-DATA layer is enough to drop the note, whether or not it has a
            // UNIT-SPEC.
            return;
        }
        NODX220::VDiagDataDictionarySpec const* dictionary = layer->GetDiagDataDictionarySpec();
        if (dictionary != nullptr && dictionary->HasUnitSpec()) {
            ++passedOver;
        }
    }
    // With one UNIT-SPEC elsewhere the note ends in "1 UNIT-SPEC of other layers was passed over";
    // with none it still appears, with "0 UNIT-SPECs" and "were".
    std::string const note = "units come only from the UNIT-SPECs of ECU-SHARED-DATA layers, and the load has none; " +
                              std::to_string(passedOver) + (passedOver == 1 ? " UNIT-SPEC" : " UNIT-SPECs") +
                              " of other layers " + (passedOver == 1 ? "was" : "were") + " passed over";
    // The note goes two ways: into the notes of the command output, and as a warning into
    // pendingLog, which RunCommand filters by log level and appends to the log.
    p_output.pendingLog.push_back(NQuillonSharedUtil::Logging::VLogLine{
        NQuillonSharedUtil::Logging::VLogLevel::Warning, 0, NTextCodec::FromUtf8(note), false});
    p_output.notes.push_back(note);
}

// One import command: what it needs of the load and how it calls the importer.
using VImportRun = std::function<void(VImportOutput&, VOdxSmidgetsImporter&, VHostOptions const&)>;

// Throws VUsageError through FindLayer when the load has no such layer, so the commands below can
// use the reference without a test.
NODX220::VDiagLayer& Layer(VImportOutput& p_output, VHostOptions const& p_options)
{
    return FindLayer(*p_output.load, p_options.layer);
}

// Maps each command name to its action and is built once, on first use. RunCommand accepts as
// import commands just the names found here; load is missing because it needs no importer.
std::map<std::string, VImportRun> const& ImportCommands()
{
    // An empty container for the importer calls that demand one. Being static, it outlives the
    // call and can be used by the lambdas without a capture.
    static NODXACCESS::VBitfieldDataContainer const noBitfields;
    static std::map<std::string, VImportRun> const commands = {
        {"odx",
         [](VImportOutput& p_output, VOdxSmidgetsImporter& p_importer, VHostOptions const& p_options) {
             // The whole load is one ODX: units and DOP-BASEs of every
             // document land in the one import document.
             p_importer.ImportOdx(*p_output.doc, p_output.load->GetWholeLoad(), p_options.serviceData,
                                  p_options.silent);
         }},
        {"units",
         [](VImportOutput& p_output, VOdxSmidgetsImporter& p_importer, VHostOptions const&) {
             p_importer.ImportUnits(p_output.load->GetWholeLoad(), *p_output.doc);
             NoteUnitsPassedOver(p_output);
         }},
        {"dop",
         [](VImportOutput& p_output, VOdxSmidgetsImporter& p_importer, VHostOptions const& p_options) {
             NODX220::VDiagLayer& layer = Layer(p_output, p_options);
             NODX220::VDopBase& dop = FindDopBase(*p_output.load, layer, p_options.id);
             p_output.hasResult = true;
             // The import runs while the arguments are evaluated, so DataTypeId searches the
             // collection after the new data type had its chance to get in.
             p_output.returned =
                 DataTypeId(*p_output.doc, p_importer.Import(*p_output.doc, dop, layer, p_options.silent, noBitfields,
                                                             p_output.result, p_options.fallback));
         }},
        {"dtc",
         [](VImportOutput& p_output, VOdxSmidgetsImporter& p_importer, VHostOptions const& p_options) {
             NODX220::VDiagLayer& layer = Layer(p_output, p_options);
             NODX220::VDtcDop& dtcDop = FindDtcDop(*p_output.load, layer, p_options.id);
             ImportTamo::VTroubleCodeCollection* collection =
                 p_importer.ImportDtcDop(*p_output.doc, layer, dtcDop, p_options.silent);
             // The document was created empty for this one command, so the collection just made is
             // named by index 0.
             p_output.returned = collection == nullptr ? "null" : JsonString("troubleCodeCollections[0]");
         }},
        {"param",
         [](VImportOutput& p_output, VOdxSmidgetsImporter& p_importer, VHostOptions const& p_options) {
             NODX220::VDiagLayer& layer = Layer(p_output, p_options);
             NODX220::VParamCollection& params = FindParams(*p_output.load, layer, p_options);
             NODX220::VParam* param = NODX220::VOdxLoad::FindParam(params, p_options.paramShortName);
             // The PARAM is looked up by SHORT-NAME within the one message that FindParams chose,
             // not in the whole layer.
             if (param == nullptr) {
                 throw VUsageError{"no PARAM with SHORT-NAME " + ToUtf8(p_options.paramShortName)};
             }
             p_output.hasResult = true;
             ImportTamo::VInterchangeable* made = p_importer.ImportParam(*p_output.doc, layer, *param,
                                                                         p_options.silent, noBitfields,
                                                                         p_output.result, false);
             p_output.returned = made == nullptr ? "null" : JsonWide(made->GetShortName());
         }},
        {"params",
         [](VImportOutput& p_output, VOdxSmidgetsImporter& p_importer, VHostOptions const& p_options) {
             NODX220::VDiagLayer& layer = Layer(p_output, p_options);
             NODX220::VParamCollection& params = FindParams(*p_output.load, layer, p_options);
             p_output.hasResult = true;
             bool const done =
                 p_importer.ImportParamCollection(p_output.doc->InterchangeableCollection(), *p_output.doc, layer,
                                                  params, noBitfields, p_output.result, p_options.silent);
             p_output.returned = done ? "true" : "false";
         }},
        {"telegram",
         [](VImportOutput& p_output, VOdxSmidgetsImporter& p_importer, VHostOptions const& p_options) {
             NODX220::VDiagLayer& layer = Layer(p_output, p_options);
             NODX220::VParamCollection& params = FindParams(*p_output.load, layer, p_options);
             // Holds pointers only: the PARAMs stay in the collection of the message, in its
             // order, and the list must not outlive the load.
             NODXACCESS::VParamPtrList list;
             for (auto param = params.Begin(); param != params.End(); ++param) {
                 list.push_back(&*param);
             }
             p_output.hasResult = true;
             // This is a setting of the importer and no argument of the call, so it has to be made
             // before the import starts.
             p_importer.SetHexDumpAsField(p_options.hexDumpAsField);
             bool const done =
                 p_importer.ImportTelegramTableParams(p_output.doc->InterchangeableCollection(), *p_output.doc, layer,
                                                      list, noBitfields, p_output.result, p_options.silent);
             p_output.returned = done ? "true" : "false";
         }},
    };
    return commands;
}

}  // namespace

// Checks every path before it reads any file, so a misspelt last name is reported without waiting
// for the others to load. Returns one load with all files in it, or throws VUsageError.
std::unique_ptr<NODX220::VOdxLoad> LoadFiles(std::vector<std::string> const& p_files)
{
    for (std::string const& file : p_files) {
        std::string const problem = PathProblem(file);
        if (!problem.empty()) {
            throw VUsageError{"cannot load " + file + ": " + problem};
        }
    }
    auto load = std::make_unique<NODX220::VOdxLoad>();
    std::map<std::pair<dev_t, ino_t>, std::string> seen;
    for (std::string const& file : p_files) {
        // The same file twice would give every ID a second time.
        struct stat info {};
        // Device and inode identify the file however its path is spelt, so ./a.odx and a.odx count
        // as one. If stat fails, the file goes on to AddFile, which has to report the trouble.
        if (::stat(file.c_str(), &info) == 0) {
            // emplace leaves an existing entry alone, so first always refers to the path under
            // which the file was given first, and the warning can name it.
            auto const [first, isNew] = seen.emplace(std::make_pair(info.st_dev, info.st_ino), file);
            if (!isNew) {
                NODX220::VOdxDiagnostic diagnostic;
                diagnostic.mFile = file;
                diagnostic.mSeverity = NODX220::VOdxDiagnostic::eWarning;
                diagnostic.mText = L"the file is given a second time (first as " + NTextCodec::FromUtf8(first->second) +
                                   L"); it is loaded once";
                load->AddDiagnostic(std::move(diagnostic));
                continue;
            }
        }
        if (!load->AddFile(file)) {
            throw VUsageError{"cannot load " + file + ": " + FirstErrorOf(*load, file)};
        }
    }
    // Comes after the last file, because a reference in one file may have its target in a file
    // given later.
    load->CheckReferences();
    return load;
}

// Turns the null of a failed search into a VUsageError. The layer belongs to the load and is valid
// only as long as the load is.
NODX220::VDiagLayer& FindLayer(NODX220::VOdxLoad const& p_load, std::wstring const& p_shortName)
{
    NODX220::VDiagLayer* layer = p_load.FindDiagLayer(p_shortName);
    if (layer == nullptr) {
        throw VUsageError{"no DIAG-LAYER with SHORT-NAME " + ToUtf8(p_shortName)};
    }
    return *layer;
}

// This and the three functions below differ only in the type that FindOfLayer accepts and in the
// kind named in its messages; p_layer is the layer that must have or inherit the element.
NODX220::VDopBase& FindDopBase(NODX220::VOdxLoad const& p_load, NODX220::VDiagLayer const& p_layer,
                               std::wstring const& p_id)
{
    return FindOfLayer<NODX220::VDopBase>(p_load, p_layer, "DOP-BASE", p_id);
}

NODX220::VDtcDop& FindDtcDop(NODX220::VOdxLoad const& p_load, NODX220::VDiagLayer const& p_layer,
                             std::wstring const& p_id)
{
    return FindOfLayer<NODX220::VDtcDop>(p_load, p_layer, "DTC-DOP", p_id);
}

NODX220::VRequest& FindRequest(NODX220::VOdxLoad const& p_load, NODX220::VDiagLayer const& p_layer,
                               std::wstring const& p_id)
{
    return FindOfLayer<NODX220::VRequest>(p_load, p_layer, "REQUEST", p_id);
}

NODX220::VResponse& FindResponse(NODX220::VOdxLoad const& p_load, NODX220::VDiagLayer const& p_layer,
                                 std::wstring const& p_id)
{
    return FindOfLayer<NODX220::VResponse>(p_load, p_layer, "RESPONSE", p_id);
}

// Loads first, so problems with the files are reported before an unknown command is. User mistakes
// leave as VUsageError; what the importer reports ends up in the output returned.
std::unique_ptr<VCommandOutput> RunCommand(VHostOptions const& p_options)
{
    std::unique_ptr<NODX220::VOdxLoad> load = LoadFiles(p_options.files);
    if (p_options.command == "load") {
        return std::make_unique<VLoadOutput>(std::move(load));
    }
    auto found = ImportCommands().find(p_options.command);
    if (found == ImportCommands().end()) {
        throw VUsageError{"unknown command " + p_options.command};
    }
    // An import of what did load would be incomplete without a word.
    std::vector<NODX220::VOdxDiagnostic const*> notLoaded;
    // The pointers lead into the load's own diagnostics, so they are used up before the load is
    // moved into the output further down.
    for (NODX220::VOdxDiagnostic const& diagnostic : load->GetDiagnostics()) {
        if (diagnostic.mbNotLoaded) {
            notLoaded.push_back(&diagnostic);
        }
    }
    if (!notLoaded.empty()) {
        std::string more;
        if (notLoaded.size() > 1) {
            // Only the first diagnostic is spelt out: with three of them the message ends in "(and
            // 2 more; `load` lists them)".
            more = " (and " + std::to_string(notLoaded.size() - 1) + " more; `load` lists them)";
        }
        throw VUsageError{"cannot load " + NODX220::VOdxLoad::FormatDiagnostic(*notLoaded.front()) + more};
    }
    auto output = std::make_unique<VImportOutput>();
    output->command = p_options.command;
    // From here on load is empty, and everything has to go through output->load.
    output->load = std::move(load);
    // Without a log level from the user, lines up to 3 are collected but not echoed. Declared
    // before the importer, so the importer is destroyed first, while the sink is still in place.
    VLogCollector collector(p_options.logLevel.value_or(3), p_options.logLevel.has_value());
    auto importer = CreateImporter(p_options);
    found->second(*output, *importer, p_options);
    // Taken after the command has run; the host's own lines follow below, so the importer's lines
    // keep their place in front.
    output->log = collector.TakeLines();
    int const level = p_options.logLevel.value_or(3);
    for (auto& line : output->pendingLog) {
        // These lines did not pass through the logger, so the level test of the collector is
        // repeated for them.
        if (static_cast<int>(line.level) <= level) {
            output->log.push_back(std::move(line));
        }
    }
    // Errors that did not keep anything from loading do not stop the import, but the user is told
    // of them. The note is put at the front, ahead of what the command noted itself, since it may
    // explain the rest.
    if (output->load->HasErrors()) {
        std::size_t const errors = output->load->GetErrorCount();
        std::size_t const warnings = output->load->GetWarningCount();
        output->notes.insert(output->notes.begin(),
                             "the load reported " + std::to_string(errors) + (errors == 1 ? " error" : " errors") +
                                 " and " + std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings") +
                                 "; \"load\" in the output lists them");
    }
    return output;
}

}  // namespace OdxImportHost
