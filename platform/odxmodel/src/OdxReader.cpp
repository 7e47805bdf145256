#include "OdxReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "ElementInternals.h"
#include "OdxDatabase.h"
#include "Utf.h"
#include "odxmodel/OdxFactory.h"

namespace NODX220 {

namespace {

const char* const kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";

bool IsXmlBlank(char p_c) { return p_c == ' ' || p_c == '\t' || p_c == '\n' || p_c == '\r'; }

std::string_view Trim(std::string_view p_text)
{
    while (!p_text.empty() && IsXmlBlank(p_text.front())) {
        p_text.remove_prefix(1);
    }
    while (!p_text.empty() && IsXmlBlank(p_text.back())) {
        p_text.remove_suffix(1);
    }
    return p_text;
}

std::wstring Widen(const char* p_text) { return Utf8ToWide(p_text == nullptr ? "" : p_text); }

// The order of the lists of a DIAG-DATA-DICTIONARY-SPEC in ODX.
int DddsListRank(VOdxTagEnum p_tag)
{
    switch (p_tag) {
    case eTagAdminData:
        return 0;
    case eTagDtcDops:
        return 1;
    case eTagEnvDataDescs:
        return 2;
    case eTagDataObjectProps:
        return 3;
    case eTagStructures:
        return 4;
    case eTagStaticFields:
        return 5;
    case eTagDynamicLengthFields:
        return 6;
    case eTagDynamicEndmarkerFields:
        return 7;
    case eTagEndOfPduFields:
        return 8;
    case eTagMuxs:
        return 9;
    case eTagEnvDatas:
        return 10;
    case eTagUnitSpec:
        return 11;
    case eTagTables:
        return 12;
    case eTagSdgs:
        return 13;
    default:
        return -1;
    }
}

// Children of layers and categories that the model does not keep.
bool IsIgnoredLayerChild(VOdxTagEnum p_tag, const char* p_name)
{
    if (p_tag == eTagAdminData) {
        return true;
    }
    static const char* const sNames[] = {
        "COMPANY-DATAS", "FUNCT-CLASSS", "DIAG-COMMS", "IMPORT-REFS", "STATE-CHARTS", "ADDITIONAL-AUDIENCES",
        "COMPARAM-REFS", "DIAG-VARIABLES", "VARIABLE-GROUPS", "BASE-VARIANT-PATTERN", "ECU-VARIANT-PATTERNS",
        "DYN-DEFINED-SPEC", "COMPARAM-SPEC-REF", "PROT-STACK-SNREF", "ECU-PROXY-REFS", "PROT-STACKS",
        "COMPARAMS", "COMPLEX-COMPARAMS", "CATEGORY", "INFO-COMPONENT-REFS", "SDGS"};
    for (const char* pName : sNames) {
        if (std::strcmp(pName, p_name) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

VOdxReader::VOdxReader(VOdxLoad& p_load, const std::string& p_fileName, const char* p_pBuffer,
                       std::vector<std::uint32_t> p_newlines)
    : mLoad(p_load),
      mFileName(p_fileName),
      mpBuffer(p_pBuffer),
      mNewlines(std::move(p_newlines)),
      mMaxSdgDepth(p_load.GetOptions().mMaxSdgDepth)
{
}

// ---------------------------------------------------------------- diagnostics

std::uint32_t VOdxReader::LineOfOffset(std::ptrdiff_t p_offset) const
{
    if (p_offset < 0) {
        return 0;
    }
    // The line is one more than the number of newlines before the offset.
    // Elements are mostly asked for in document order: step on from the
    // previous answer, and search only when the offset lies far away.
    const auto offset = static_cast<std::uint32_t>(p_offset);
    std::size_t count = mLineCursor;
    const std::size_t total = mNewlines.size();
    if (count > 0 && mNewlines[count - 1] > offset) {
        count = static_cast<std::size_t>(
            std::upper_bound(mNewlines.begin(), mNewlines.begin() + static_cast<std::ptrdiff_t>(count), offset) -
            mNewlines.begin());
    } else {
        std::size_t steps = 0;
        while (count < total && mNewlines[count] <= offset && steps < 32) {
            ++count;
            ++steps;
        }
        if (count < total && mNewlines[count] <= offset) {
            count = static_cast<std::size_t>(
                std::upper_bound(mNewlines.begin() + static_cast<std::ptrdiff_t>(count), mNewlines.end(), offset) -
                mNewlines.begin());
        }
    }
    mLineCursor = count;
    return static_cast<std::uint32_t>(count) + 1;
}

std::uint32_t VOdxReader::LineOf(const Node& p_node) const { return LineOfOffset(p_node.offset_debug()); }

void VOdxReader::Report(const Node& p_node, VOdxDiagnostic::VSeverity p_severity, const std::wstring& p_text)
{
    VOdxDiagnostic diagnostic;
    diagnostic.mFile = mFileName;
    diagnostic.mLine = LineOf(p_node);
    diagnostic.mSeverity = p_severity;
    diagnostic.mText = p_text;
    mLoad.AddDiagnostic(std::move(diagnostic));
}

std::wstring VOdxReader::Describe(const Node& p_node) const
{
    std::wstring text = Widen(p_node.name());
    const Node shortName = p_node.child("SHORT-NAME");
    if (shortName) {
        text += L" '";
        text += Widen(shortName.child_value());
        text += L"'";
    }
    return text;
}

void VOdxReader::Missing(const Node& p_node, const char* p_what)
{
    Error(p_node, Describe(p_node) + L": required " + Widen(p_what) + L" is missing");
}

void VOdxReader::Duplicate(const Node& p_child, const Node& p_parent)
{
    Warn(p_child, Describe(p_parent) + L": second " + Widen(p_child.name()) + L" ignored");
}

void VOdxReader::Unexpected(const Node& p_child, const Node& p_parent)
{
    Warn(p_child, Describe(p_parent) + L": unexpected element " + Widen(p_child.name()) + L" ignored");
}

// ---------------------------------------------------------------- values

VOdxTagEnum VOdxReader::TagOf(const Node& p_node) { return GetOdxTagFromCName(p_node.name()); }

std::wstring VOdxReader::Text(const Node& p_node)
{
    std::wstring out;
    const char* pValue = p_node.value();
    if (pValue != nullptr && *pValue != 0) {
        AppendUtf8ToWide(pValue, out);
    }
    Node current = p_node.first_child();
    // Walk all descendants in document order without recursion.
    while (current && current != p_node) {
        const pugi::xml_node_type type = current.type();
        if (type == pugi::node_pcdata || type == pugi::node_cdata ||
            (type == pugi::node_element && current.value()[0] != 0)) {
            AppendUtf8ToWide(current.value(), out);
        }
        if (type == pugi::node_element && current.first_child()) {
            current = current.first_child();
            continue;
        }
        while (current != p_node && !current.next_sibling()) {
            current = current.parent();
        }
        if (current == p_node) {
            break;
        }
        current = current.next_sibling();
    }
    return out;
}

std::string VOdxReader::Utf8Text(const Node& p_node) const
{
    const char* pValue = p_node.value();
    if (!p_node.first_child()) {
        return pValue == nullptr ? std::string() : std::string(pValue);
    }
    std::string out = pValue == nullptr ? std::string() : std::string(pValue);
    Node current = p_node.first_child();
    while (current && current != p_node) {
        const pugi::xml_node_type type = current.type();
        if (type == pugi::node_pcdata || type == pugi::node_cdata || type == pugi::node_element) {
            out += current.value();
        }
        if (type == pugi::node_element && current.first_child()) {
            current = current.first_child();
            continue;
        }
        while (current != p_node && !current.next_sibling()) {
            current = current.parent();
        }
        if (current == p_node) {
            break;
        }
        current = current.next_sibling();
    }
    return out;
}

std::vector<std::pair<std::uint32_t, std::string>> VOdxReader::FindRawDescriptions(std::string_view p_text)
{
    std::vector<std::pair<std::uint32_t, std::string>> found;
    std::size_t position = 0;
    const auto findFrom = [&p_text](std::size_t p_from, const char* p_pNeedle, std::size_t p_length) {
        if (p_from >= p_text.size()) {
            return std::string_view::npos;
        }
        const void* pFound = ::memmem(p_text.data() + p_from, p_text.size() - p_from, p_pNeedle, p_length);
        return pFound == nullptr ? std::string_view::npos
                                 : static_cast<std::size_t>(static_cast<const char*>(pFound) - p_text.data());
    };
    while ((position = findFrom(position, "<DESC", 5)) != std::string_view::npos) {
        const std::size_t nameOffset = position + 1;
        const std::size_t afterName = position + 5;
        position = afterName;
        if (afterName >= p_text.size()) {
            break;
        }
        const char next = p_text[afterName];
        if (next != '>' && next != '/' && !IsXmlBlank(next)) {
            continue;
        }
        const std::size_t tagEnd = p_text.find('>', afterName);
        if (tagEnd == std::string_view::npos) {
            break;
        }
        if (p_text[tagEnd - 1] == '/') {
            continue;
        }
        const std::size_t close = findFrom(tagEnd + 1, "</DESC", 6);
        if (close == std::string_view::npos) {
            break;
        }
        if (nameOffset <= 0xFFFFFFFFu) {
            found.emplace_back(static_cast<std::uint32_t>(nameOffset),
                               std::string(p_text.substr(tagEnd + 1, close - tagEnd - 1)));
        }
        position = close;
    }
    return found;
}

std::wstring VOdxReader::DescText(const Node& p_node)
{
    const std::ptrdiff_t offset = p_node.offset_debug();
    const auto it = std::lower_bound(mRawDescriptions.begin(), mRawDescriptions.end(), offset,
                                     [](const auto& p_entry, std::ptrdiff_t p_offset) {
                                         return static_cast<std::ptrdiff_t>(p_entry.first) < p_offset;
                                     });
    if (it == mRawDescriptions.end() || static_cast<std::ptrdiff_t>(it->first) != offset) {
        return Text(p_node);
    }
    pugi::xml_document fragment;
    const unsigned options = pugi::parse_fragment | pugi::parse_ws_pcdata | pugi::parse_escapes | pugi::parse_eol |
                             pugi::parse_cdata;
    if (!fragment.load_buffer(it->second.data(), it->second.size(), options, pugi::encoding_utf8)) {
        return Text(p_node);
    }
    std::wstring out;
    Node current = fragment.first_child();
    while (current) {
        const pugi::xml_node_type type = current.type();
        if (type == pugi::node_pcdata || type == pugi::node_cdata) {
            AppendUtf8ToWide(current.value(), out);
        }
        if (type == pugi::node_element && current.first_child()) {
            current = current.first_child();
            continue;
        }
        while (current && !current.next_sibling()) {
            current = current.parent();
            if (current == fragment) {
                current = Node();
            }
        }
        if (current) {
            current = current.next_sibling();
        }
    }
    return out;
}

std::wstring VOdxReader::AttrText(const pugi::xml_attribute& p_attribute) const
{
    return Utf8ToWide(p_attribute.value());
}

bool VOdxReader::ReadUnsignedText(const Node& p_where, const char* p_what, const char* p_text, std::uint64_t& p_out)
{
    std::string_view text = Trim(p_text == nullptr ? "" : p_text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    std::uint64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        if (result.ec == std::errc::result_out_of_range) {
            Error(p_where, Widen(p_what) + L": the value '" + Widen(p_text) + L"' does not fit in 64 bits");
        } else {
            Error(p_where, Widen(p_what) + L": '" + Widen(p_text) + L"' is no unsigned number");
        }
        return false;
    }
    p_out = value;
    return true;
}

bool VOdxReader::ReadUnsigned(const Node& p_node, std::uint64_t& p_out)
{
    return ReadUnsignedText(p_node, p_node.name(), Utf8Text(p_node).c_str(), p_out);
}

bool VOdxReader::ReadSigned(const Node& p_node, std::int64_t& p_out)
{
    const std::string raw = Utf8Text(p_node);
    std::string_view text = Trim(raw);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    std::int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        Error(p_node, Widen(p_node.name()) + L": '" + Widen(raw.c_str()) + L"' is no integer that fits in 64 bits");
        return false;
    }
    p_out = value;
    return true;
}

bool VOdxReader::ReadDouble(const Node& p_node, double& p_out)
{
    const std::string raw = Utf8Text(p_node);
    std::string_view text = Trim(raw);
    if (text == "INF" || text == "+INF") {
        p_out = std::numeric_limits<double>::infinity();
        return true;
    }
    if (text == "-INF") {
        p_out = -std::numeric_limits<double>::infinity();
        return true;
    }
    if (text == "NaN") {
        p_out = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        Error(p_node, Widen(p_node.name()) + L": '" + Widen(raw.c_str()) + L"' is no number");
        return false;
    }
    p_out = value;
    return true;
}

bool VOdxReader::ReadBoolAttr(const Node& p_node, const char* p_name, bool& p_out)
{
    const pugi::xml_attribute attribute = p_node.attribute(p_name);
    if (!attribute) {
        return false;
    }
    const std::string_view text = Trim(attribute.value());
    if (text == "true" || text == "1") {
        p_out = true;
        return true;
    }
    if (text == "false" || text == "0") {
        p_out = false;
        return true;
    }
    Error(p_node, Describe(p_node) + L": @" + Widen(p_name) + L" '" + Widen(attribute.value()) + L"' is no boolean");
    return false;
}

namespace {
// The value of the xmlns:<prefix> attribute of the element, or null.
const char* OwnBinding(const pugi::xml_node& p_node, std::string_view p_prefix)
{
    for (pugi::xml_attribute attribute = p_node.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        const char* pName = attribute.name();
        if (std::strncmp(pName, "xmlns:", 6) == 0 && std::string_view(pName + 6) == p_prefix) {
            return attribute.value();
        }
    }
    return nullptr;
}
}  // namespace

const char* VOdxReader::NamespaceOf(const Node& p_node, std::string_view p_prefix, bool& p_declared)
{
    if (const char* pOwn = OwnBinding(p_node, p_prefix)) {
        p_declared = true;
        return pOwn;
    }
    // The bindings seen from the ancestors, remembered per node in a small
    // direct-mapped cache (for one prefix at a time): the PARAMs of one list
    // share their parent, the DIAG-CODED-TYPEs of one DOP list their
    // grandparent. No node is made after the parse, so a remembered node is
    // never another one.
    if (p_prefix != mNamespacePrefix) {
        mNamespacePrefix.assign(p_prefix);
        for (VNamespaceCacheEntry& entry : mNamespaceCache) {
            entry = VNamespaceCacheEntry();
        }
    }
    const auto slotOf = [](const Node& p_scope) {
        return (reinterpret_cast<std::uintptr_t>(p_scope.internal_object()) >> 6) % kNamespaceCacheSize;
    };
    // Walk up to the first declaration or remembered node, then remember the
    // answer for the nodes passed.
    Node passed[16];
    std::size_t passedCount = 0;
    const char* pBinding = nullptr;
    bool declared = false;
    for (Node scope = p_node.parent(); scope; scope = scope.parent()) {
        const VNamespaceCacheEntry& entry = mNamespaceCache[slotOf(scope)];
        if (entry.mScope == scope) {
            pBinding = entry.mpBinding;
            declared = entry.mbDeclared;
            break;
        }
        if (const char* pOwn = OwnBinding(scope, p_prefix)) {
            pBinding = pOwn;
            declared = true;
            if (passedCount < 16) {
                passed[passedCount++] = scope;
            }
            break;
        }
        if (passedCount < 16) {
            passed[passedCount++] = scope;
        }
    }
    for (std::size_t i = 0; i < passedCount; ++i) {
        VNamespaceCacheEntry& entry = mNamespaceCache[slotOf(passed[i])];
        entry.mScope = passed[i];
        entry.mpBinding = pBinding;
        entry.mbDeclared = declared;
    }
    p_declared = declared;
    return pBinding;
}

const char* VOdxReader::XsiType(const Node& p_node)
{
    // The xsi:type attribute is the "type" attribute in the XML-Schema-
    // instance namespace, whatever the prefix bound to it.
    const char* pLenient = nullptr;
    for (pugi::xml_attribute attribute = p_node.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        const char* pName = attribute.name();
        const char* pColon = std::strchr(pName, ':');
        if (pColon == nullptr || std::strcmp(pColon + 1, "type") != 0) {
            continue;
        }
        bool declared = false;
        const char* pBinding = NamespaceOf(p_node, std::string_view(pName, static_cast<std::size_t>(pColon - pName)),
                                           declared);
        if (declared) {
            if (std::strcmp(pBinding, kXsiNamespace) == 0) {
                return attribute.value();
            }
        } else if (std::strcmp(pName, "xsi:type") == 0) {
            pLenient = attribute.value();
        }
    }
    if (pLenient != nullptr) {
        Warn(p_node, Describe(p_node) + L": the prefix xsi of xsi:type is not declared");
    }
    return pLenient;
}

// ---------------------------------------------------------------- common parts

void VOdxReader::Index(VOdxElement& p_element)
{
    if (p_element.HasId() && mLoad.GetDatabase().Register(p_element)) {
        DiagnoseRepeatedId(mLoad, mFileName, p_element, mRepeatedIds);
    }
}

void VOdxReader::Begin(VOdxElement& p_element, const Node& p_node, bool p_idRequired)
{
    p_element.SetLine(LineOf(p_node));
    // One pass over the attributes; the first of equal names counts.
    pugi::xml_attribute id;
    pugi::xml_attribute oid;
    for (pugi::xml_attribute attribute = p_node.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        const char* pName = attribute.name();
        if (pName[0] == 'I' && pName[1] == 'D' && pName[2] == 0) {
            if (!id) {
                id = attribute;
            }
        } else if (pName[0] == 'O' && std::strcmp(pName, "OID") == 0) {
            if (!oid) {
                oid = attribute;
            }
        }
    }
    if (id) {
        p_element.SetId(AttrText(id));
        Index(p_element);
    } else if (p_idRequired) {
        Missing(p_node, "@ID");
    }
    if (oid) {
        p_element.SetOid(AttrText(oid));
    }
}

void VOdxReader::AddInstruction(VOdxElement& p_element, const Node& p_pi)
{
    p_element.ProcessingInstructionCollection().AddNew(Widen(p_pi.name()), Widen(p_pi.value()));
}

bool VOdxReader::ElementIdChild(VOdxElement& p_element, const Node& p_child, VOdxTagEnum p_tag)
{
    switch (p_tag) {
    case eTagShortName:
        p_element.SetShortName(Text(p_child));
        return true;
    case eTagLongName:
        if (p_element.HasLongName()) {
            Duplicate(p_child, p_child.parent());
        } else {
            p_element.SetLongName(ReadText(p_child, &p_element, eTagLongName));
        }
        return true;
    case eTagDesc:
        if (p_element.HasDesc()) {
            Duplicate(p_child, p_child.parent());
        } else {
            auto* pDesc = new VDescription(&p_element, eTagDesc);
            pDesc->SetLine(LineOf(p_child));
            pDesc->SetBaseMember(DescText(p_child));
            if (const pugi::xml_attribute ti = p_child.attribute("TI")) {
                pDesc->SetTi(AttrText(ti));
            }
            p_element.SetDesc(pDesc);
        }
        return true;
    case eTagSdgs:
        if (p_element.HasSdgCollection()) {
            Duplicate(p_child, p_child.parent());
        } else {
            p_element.SetSdgCollection(ReadSdgs(p_child, &p_element));
        }
        return true;
    case eTagAdminData:
        return true;
    default:
        return false;
    }
}

void VOdxReader::RequireShortName(const VOdxElement& p_element, const Node& p_node)
{
    if (!p_element.HasShortName()) {
        Missing(p_node, "SHORT-NAME");
    }
}

// Every element's children pass through these two steps: processing
// instructions go to the element, text and comments are passed over.
#define ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, p_element, p_child, p_tag)  \
    for (const Node p_child : (p_node).children())                          \
        if (p_child.type() == pugi::node_pi) {                              \
            AddInstruction((p_element), p_child);                           \
        } else if (p_child.type() != pugi::node_element) {                  \
        } else if (const VOdxTagEnum p_tag = TagOf(p_child); false) {       \
        } else

// The same for the items of a long list: each item's part of the DOM is
// freed once it is read (the next sibling is taken first), so that the DOM
// and the model do not both hold the whole document at the peak.
#define ODXMODEL_FOR_EACH_ITEM(p_node, p_element, p_child, p_tag)                                            \
    for (Node p_child = (p_node).first_child(), p_child##Next; p_child; FreeItem(p_child), p_child = p_child##Next) \
        if ((p_child##Next = p_child.next_sibling()), false) {                                               \
        } else if (p_child.type() == pugi::node_pi) {                                                        \
            AddInstruction((p_element), p_child);                                                            \
        } else if (p_child.type() != pugi::node_element) {                                                   \
        } else if (const VOdxTagEnum p_tag = TagOf(p_child); false) {                                        \
        } else

std::size_t VOdxReader::CountElements(const Node& p_node)
{
    std::size_t count = 0;
    for (Node child = p_node.first_child(); child; child = child.next_sibling()) {
        count += child.type() == pugi::node_element ? 1 : 0;
    }
    return count;
}

void VOdxReader::FreeItem(const Node& p_item)
{
    // Leaf first and without recursion: pugixml's own removal recurses into
    // the subtree, whose depth the input decides.
    Node parent = p_item.parent();
    if (!parent) {
        return;
    }
    Node current = p_item;
    for (;;) {
        while (const Node child = current.first_child()) {
            current = child;
        }
        if (current == p_item) {
            break;
        }
        Node above = current.parent();
        above.remove_child(current);
        current = above;
    }
    parent.remove_child(p_item);
}

// ---------------------------------------------------------------- texts, links, SDGs

VText* VOdxReader::ReadText(const Node& p_node, VOdxElement* p_pParent, VOdxTagEnum p_tag)
{
    auto* pText = new VText(p_pParent, p_tag);
    pText->SetLine(LineOf(p_node));
    pText->SetBaseMember(Text(p_node));
    if (const pugi::xml_attribute ti = p_node.attribute("TI")) {
        pText->SetTi(AttrText(ti));
    }
    return pText;
}

VLink* VOdxReader::ReadLink(const Node& p_node, VOdxElement* p_pParent, VOdxTagEnum p_tag)
{
    auto* pLink = static_cast<VLink*>(VOdxFactory::Instance().MakeElement(p_pParent, p_tag));
    FillLink(p_node, *pLink);
    return pLink;
}

void VOdxReader::FillLink(const Node& p_node, VLink& p_link)
{
    VLink* pLink = &p_link;
    pLink->SetLine(LineOf(p_node));
    const std::string_view name(p_node.name());
    const bool isSnref = name.size() >= 5 && name.substr(name.size() - 5) == "SNREF";
    if (isSnref) {
        auto* pSnref = new VSnref(pLink, eTagSnref);
        pSnref->SetLine(pLink->GetLine());
        if (const pugi::xml_attribute shortName = p_node.attribute("SHORT-NAME")) {
            pSnref->SetReferencedShortName(AttrText(shortName));
        } else {
            Missing(p_node, "@SHORT-NAME");
        }
        pLink->SetLink(pSnref);
    } else {
        auto* pOdxlink = new VOdxlink(pLink, eTagOdxlink);
        pOdxlink->SetLine(pLink->GetLine());
        if (const pugi::xml_attribute idRef = p_node.attribute("ID-REF")) {
            pOdxlink->SetIdRef(AttrText(idRef));
        } else {
            Missing(p_node, "@ID-REF");
        }
        const pugi::xml_attribute docref = p_node.attribute("DOCREF");
        const pugi::xml_attribute doctype = p_node.attribute("DOCTYPE");
        if (docref) {
            pOdxlink->SetDocref(AttrText(docref));
        }
        if (doctype) {
            pOdxlink->SetDoctype(AttrText(doctype));
        }
        if (docref && !doctype) {
            Warn(p_node, Widen(p_node.name()) + L": DOCREF without DOCTYPE");
        }
        if (const pugi::xml_attribute revision = p_node.attribute("REVISION")) {
            pOdxlink->SetRevision(AttrText(revision));
        }
        pLink->SetLink(pOdxlink);
    }
    for (const Node child : p_node.children()) {
        if (child.type() == pugi::node_pi) {
            AddInstruction(*pLink, child);
        }
    }
}

VSdgCollection* VOdxReader::ReadSdgs(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pSdgs = new VSdgCollection(p_pParent, eTagSdgs);
    pSdgs->SetLine(LineOf(p_node));
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pSdgs, child, tag)
    {
        if (tag == eTagSdg) {
            if (VSdg* pSdg = ReadSdg(child, pSdgs, 1)) {
                pSdgs->Append(pSdg);
            }
        } else {
            Unexpected(child, p_node);
        }
    }
    return pSdgs;
}

VSdg* VOdxReader::ReadSdg(const Node& p_node, VOdxElement* p_pParent, unsigned p_depth)
{
    if (p_depth > mMaxSdgDepth) {
        Error(p_node, L"SDG nested deeper than " + std::to_wstring(mMaxSdgDepth) + L" levels ignored");
        return nullptr;
    }
    auto* pSdg = new VSdg(p_pParent, eTagSdg);
    pSdg->SetLine(LineOf(p_node));
    if (const pugi::xml_attribute si = p_node.attribute("SI")) {
        pSdg->SetSi(AttrText(si));
    }
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pSdg, child, tag)
    {
        switch (tag) {
        case eTagSdgCaption:
        case eTagSdgCaptionRef:
            if (pSdg->HasSdgCaptionLinkSdgCaptionChoice()) {
                Duplicate(child, p_node);
            } else if (tag == eTagSdgCaption) {
                auto* pCaption = new VSdgCaption(pSdg, eTagSdgCaption);
                Begin(*pCaption, child, true);
                ODXMODEL_FOR_EACH_CHILD_ELEMENT(child, *pCaption, grandChild, grandTag)
                {
                    if (!ElementIdChild(*pCaption, grandChild, grandTag)) {
                        Unexpected(grandChild, child);
                    }
                }
                RequireShortName(*pCaption, child);
                pSdg->SetSdgCaption(pCaption);
            } else {
                pSdg->SetSdgCaptionLink(ReadLinkAs<VSdgCaptionLink>(child, pSdg, tag));
            }
            break;
        case eTagSd: {
            auto* pSd = new VSd(pSdg, eTagSd);
            pSd->SetLine(LineOf(child));
            pSd->SetBaseMember(Text(child));
            if (const pugi::xml_attribute si = child.attribute("SI")) {
                pSd->SetSi(AttrText(si));
            }
            if (const pugi::xml_attribute ti = child.attribute("TI")) {
                pSd->SetTi(AttrText(ti));
            }
            pSdg->SdgSdChoiceCollection().Append(pSd);
            break;
        }
        case eTagSdg:
            if (VSdg* pNested = ReadSdg(child, pSdg, p_depth + 1)) {
                pSdg->SdgSdChoiceCollection().Append(pNested);
            }
            break;
        default:
            Unexpected(child, p_node);
            break;
        }
    }
    return pSdg;
}

// ---------------------------------------------------------------- root and categories

VOdx* VOdxReader::Read(const pugi::xml_document& p_document)
{
    const Node root = p_document.document_element();
    if (!root) {
        VOdxDiagnostic diagnostic{mFileName, 0, VOdxDiagnostic::eError, L"the document has no root element"};
        mLoad.AddDiagnostic(std::move(diagnostic));
        return nullptr;
    }
    if (std::strcmp(root.name(), "ODX") != 0) {
        Error(root, L"the root element is " + Widen(root.name()) + L", not ODX; nothing loaded");
        return nullptr;
    }
    VOdx* pOdx = ReadOdx(root);
    // Processing instructions outside the root belong to the document.
    for (const Node child : p_document.children()) {
        if (child.type() == pugi::node_pi) {
            AddInstruction(*pOdx, child);
        }
    }
    return pOdx;
}

VOdx* VOdxReader::ReadOdx(const Node& p_node)
{
    auto* pOdx = new VOdx(nullptr, eTagOdx);
    mpOdx = pOdx;
    pOdx->SetFileName(mFileName);
    pOdx->SetDatabase(&mLoad.GetDatabase());
    pOdx->SetLine(LineOf(p_node));
    if (const pugi::xml_attribute version = p_node.attribute("MODEL-VERSION")) {
        pOdx->SetModelVersion(AttrText(version));
    } else if (const pugi::xml_attribute oldVersion = p_node.attribute("VERSION")) {
        pOdx->SetModelVersion(AttrText(oldVersion));
        Warn(p_node, L"ODX: VERSION instead of MODEL-VERSION; its value '" + AttrText(oldVersion) +
                         L"' is taken as the model version");
    } else {
        Missing(p_node, "@MODEL-VERSION");
    }
    bool hasCategory = false;
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pOdx, child, tag)
    {
        switch (tag) {
        case eTagDiagLayerContainer:
        case eTagComparamSubset:
        case eTagComparamSpec:
        case eTagVehicleInfoSpec:
        case eTagFlash:
        case eTagEcuConfig:
        case eTagMultipleEcuJobSpec:
        case eTagFunctionDictionary:
            if (hasCategory) {
                Warn(child, L"ODX: more than one category; " + Widen(child.name()) + L" loaded as well");
            }
            hasCategory = true;
            ReadCategoryChild(*pOdx, child, tag);
            break;
        default:
            Unexpected(child, p_node);
            break;
        }
    }
    if (!hasCategory) {
        Missing(p_node, "category (DIAG-LAYER-CONTAINER, COMPARAM-SUBSET, ...)");
    }
    return pOdx;
}

void VOdxReader::ReadCategoryChild(VOdx& p_odx, const Node& p_child, VOdxTagEnum p_tag)
{
    if (p_tag == eTagDiagLayerContainer) {
        p_odx.DiagLayerContainerCollection().Append(ReadContainer(p_child, &p_odx));
    } else if (p_tag == eTagComparamSubset) {
        p_odx.ComparamSubsetCollection().Append(ReadComparamSubset(p_child, &p_odx));
    } else {
        p_odx.OtherCategoryCollection().Append(ReadOtherCategory(p_child, &p_odx, p_tag));
    }
}

VOdxCategory* VOdxReader::ReadOtherCategory(const Node& p_node, VOdxElement* p_pParent, VOdxTagEnum p_tag)
{
    auto* pCategory = new VOdxCategory(p_pParent, p_tag);
    Begin(*pCategory, p_node, true);
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pCategory, child, tag)
    {
        ElementIdChild(*pCategory, child, tag);
    }
    RequireShortName(*pCategory, p_node);
    return pCategory;
}

VComparamSubset* VOdxReader::ReadComparamSubset(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pSubset = new VComparamSubset(p_pParent, eTagComparamSubset);
    Begin(*pSubset, p_node, true);
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pSubset, child, tag)
    {
        if (ElementIdChild(*pSubset, child, tag)) {
            continue;
        }
        if (tag == eTagDataObjectProps) {
            ReadList(child, pSubset->DataObjectPropCollection(), eTagDataObjectProp,
                     &VOdxReader::ReadDataObjectProp);
        } else if (tag == eTagUnitSpec) {
            if (pSubset->HasUnitSpec()) {
                Duplicate(child, p_node);
            } else {
                pSubset->SetUnitSpec(ReadUnitSpec(child, pSubset));
            }
        }
    }
    RequireShortName(*pSubset, p_node);
    return pSubset;
}

VDiagLayerContainer* VOdxReader::ReadContainer(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pContainer = new VDiagLayerContainer(p_pParent, eTagDiagLayerContainer);
    Begin(*pContainer, p_node, true);
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pContainer, child, tag)
    {
        if (ElementIdChild(*pContainer, child, tag)) {
            continue;
        }
        switch (tag) {
        case eTagProtocols:
            ReadLayerList(child, pContainer->ProtocolCollection(), eTagProtocol);
            break;
        case eTagFunctionalGroups:
            ReadLayerList(child, pContainer->FunctionalGroupCollection(), eTagFunctionalGroup);
            break;
        case eTagEcuSharedDatas:
            ReadLayerList(child, pContainer->EcuSharedDataCollection(), eTagEcuSharedData);
            break;
        case eTagBaseVariants:
            ReadLayerList(child, pContainer->BaseVariantCollection(), eTagBaseVariant);
            break;
        case eTagEcuVariants:
            ReadLayerList(child, pContainer->EcuVariantCollection(), eTagEcuVariant);
            break;
        default:
            if (!IsIgnoredLayerChild(tag, child.name())) {
                Unexpected(child, p_node);
            }
            break;
        }
    }
    RequireShortName(*pContainer, p_node);
    return pContainer;
}

void VOdxReader::ReadLayerList(const Node& p_node, VDiagLayerCollection& p_list, VOdxTagEnum p_itemTag)
{
    p_list.SetLine(LineOf(p_node));
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, p_list, child, tag)
    {
        if (tag == p_itemTag) {
            p_list.Append(ReadLayer(child, &p_list, tag));
        } else {
            Unexpected(child, p_node);
        }
    }
}

VDiagLayer* VOdxReader::ReadLayer(const Node& p_node, VOdxElement* p_pParent, VOdxTagEnum p_tag)
{
    auto* pLayer = static_cast<VDiagLayer*>(VOdxFactory::Instance().MakeElement(p_pParent, p_tag));
    Begin(*pLayer, p_node, true);
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pLayer, child, tag)
    {
        if (ElementIdChild(*pLayer, child, tag)) {
            continue;
        }
        switch (tag) {
        case eTagDiagDataDictionarySpec:
            if (pLayer->HasDiagDataDictionarySpec()) {
                Duplicate(child, p_node);
            } else {
                pLayer->SetDiagDataDictionarySpec(ReadDdds(child, pLayer));
            }
            break;
        case eTagRequests:
            ReadRequests(child, pLayer->RequestCollection());
            break;
        case eTagPosResponses:
            ReadResponses(child, pLayer->PosResponseCollection(), eTagPosResponse);
            break;
        case eTagNegResponses:
            ReadResponses(child, pLayer->NegResponseCollection(), eTagNegResponse);
            break;
        case eTagGlobalNegResponses:
            ReadResponses(child, pLayer->GlobalNegResponseCollection(), eTagGlobalNegResponse);
            break;
        case eTagSubComponents:
            ReadSubComponents(child, pLayer->SubComponentCollection());
            break;
        case eTagLibrarys:
            ReadLibraries(child, pLayer->LibraryCollection());
            break;
        case eTagParentRefs:
            if (p_tag == eTagEcuSharedData) {
                Warn(child, Describe(p_node) + L": an ECU-SHARED-DATA has no PARENT-REFS; they are read all the same");
            }
            ReadParentRefs(child, pLayer->ParentRefCollection());
            break;
        default:
            if (!IsIgnoredLayerChild(tag, child.name())) {
                Unexpected(child, p_node);
            }
            break;
        }
    }
    RequireShortName(*pLayer, p_node);
    return pLayer;
}

void VOdxReader::ReadRequests(const Node& p_node, VRequestCollection& p_list)
{
    p_list.SetLine(LineOf(p_node));
    p_list.Reserve(p_list.Count() + CountElements(p_node));
    ODXMODEL_FOR_EACH_ITEM(p_node, p_list, child, tag)
    {
        if (tag == eTagRequest) {
            auto* pRequest = new VRequest(&p_list, eTagRequest);
            ReadMessage(child, *pRequest,
                        [](VReferencable& p_message) { return &static_cast<VRequest&>(p_message).ParamCollection(); });
            p_list.Append(pRequest);
        } else {
            Unexpected(child, p_node);
        }
    }
}

void VOdxReader::ReadResponses(const Node& p_node, VResponseCollection& p_list, VOdxTagEnum p_itemTag)
{
    p_list.SetLine(LineOf(p_node));
    p_list.Reserve(p_list.Count() + CountElements(p_node));
    ODXMODEL_FOR_EACH_ITEM(p_node, p_list, child, tag)
    {
        if (tag == p_itemTag) {
            auto* pResponse = new VResponse(&p_list, tag);
            ReadMessage(child, *pResponse, [](VReferencable& p_message) {
                return &static_cast<VResponse&>(p_message).ParamCollection();
            });
            p_list.Append(pResponse);
        } else {
            Unexpected(child, p_node);
        }
    }
}

void VOdxReader::ReadMessage(const Node& p_node, VReferencable& p_message,
                             VParamCollection* (*p_params)(VReferencable&))
{
    Begin(p_message, p_node, true);
    bool hasParams = false;
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, p_message, child, tag)
    {
        if (ElementIdChild(p_message, child, tag)) {
            continue;
        }
        if (tag == eTagParams) {
            if (hasParams) {
                Duplicate(child, p_node);
            } else {
                hasParams = true;
                ReadParams(child, *p_params(p_message));
            }
        } else {
            Unexpected(child, p_node);
        }
    }
    RequireShortName(p_message, p_node);
}

void VOdxReader::ReadNotInherited(const Node& p_node, const char* p_itemName, const char* p_refName,
                                  std::vector<std::wstring>& p_out)
{
    for (const Node item : p_node.children(p_itemName)) {
        const Node ref = item.child(p_refName);
        if (!ref) {
            Missing(item, p_refName);
            continue;
        }
        if (const pugi::xml_attribute shortName = ref.attribute("SHORT-NAME")) {
            p_out.push_back(AttrText(shortName));
        } else {
            Missing(ref, "@SHORT-NAME");
        }
    }
}

void VOdxReader::ReadParentRefs(const Node& p_node, VParentRefCollection& p_list)
{
    p_list.SetLine(LineOf(p_node));
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, p_list, child, tag)
    {
        if (tag != eTagParentRef) {
            Unexpected(child, p_node);
            continue;
        }
        auto* pRef = ReadLinkAs<VParentRef>(child, &p_list, eTagParentRef);
        if (const char* pType = XsiType(child)) {
            const VOdxTagEnum kind = GetOdxTagFromName(pType);
            if (kind == eTagProtocolRef || kind == eTagFunctionalGroupRef || kind == eTagBaseVariantRef ||
                kind == eTagEcuSharedDataRef) {
                pRef->SetParentRefKind(kind);
            } else {
                Error(child, L"PARENT-REF: unknown xsi:type '" + Widen(pType) + L"'");
            }
        } else {
            Missing(child, "@xsi:type");
        }
        for (const Node list : child.children()) {
            if (list.type() != pugi::node_element) {
                continue;
            }
            const std::string_view name(list.name());
            if (name == "NOT-INHERITED-DOPS") {
                ReadNotInherited(list, "NOT-INHERITED-DOP", "DOP-BASE-SNREF", pRef->NotInheritedDops());
            } else if (name == "NOT-INHERITED-TABLES") {
                ReadNotInherited(list, "NOT-INHERITED-TABLE", "TABLE-SNREF", pRef->NotInheritedTables());
            } else if (name == "NOT-INHERITED-DIAG-COMMS") {
                ReadNotInherited(list, "NOT-INHERITED-DIAG-COMM", "DIAG-COMM-SNREF", pRef->NotInheritedDiagComms());
            } else if (name == "NOT-INHERITED-VARIABLES") {
                ReadNotInherited(list, "NOT-INHERITED-VARIABLE", "DIAG-VARIABLE-SNREF",
                                 pRef->NotInheritedVariables());
            } else if (name == "NOT-INHERITED-GLOBAL-NEG-RESPONSES") {
                ReadNotInherited(list, "NOT-INHERITED-GLOBAL-NEG-RESPONSE", "GLOBAL-NEG-RESPONSE-SNREF",
                                 pRef->NotInheritedGlobalNegResponses());
            } else {
                Unexpected(list, child);
            }
        }
        p_list.Append(pRef);
    }
}

void VOdxReader::ReadSubComponents(const Node& p_node, VSubComponentCollection& p_list)
{
    p_list.SetLine(LineOf(p_node));
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, p_list, child, tag)
    {
        if (tag != eTagSubComponent) {
            Unexpected(child, p_node);
            continue;
        }
        auto* pComponent = new VSubComponent(&p_list, eTagSubComponent);
        Begin(*pComponent, child, false);
        ODXMODEL_FOR_EACH_CHILD_ELEMENT(child, *pComponent, part, partTag)
        {
            if (ElementIdChild(*pComponent, part, partTag)) {
                continue;
            }
            if (partTag != eTagDtcConnectors) {
                continue;
            }
            VDtcConnectorCollection& connectors = pComponent->DtcConnectorCollection();
            connectors.SetLine(LineOf(part));
            ODXMODEL_FOR_EACH_CHILD_ELEMENT(part, connectors, item, itemTag)
            {
                if (itemTag != eTagDtcConnector) {
                    Unexpected(item, part);
                    continue;
                }
                auto* pConnector = new VDtcConnector(&connectors, eTagDtcConnector);
                Begin(*pConnector, item, false);
                ODXMODEL_FOR_EACH_CHILD_ELEMENT(item, *pConnector, field, fieldTag)
                {
                    if (ElementIdChild(*pConnector, field, fieldTag)) {
                        continue;
                    }
                    if (fieldTag == eTagDtcDopRef) {
                        pConnector->SetDtcDopRef(ReadLinkAs<VDtcDopLink>(field, pConnector, fieldTag));
                    } else if (fieldTag == eTagDtcSnref) {
                        pConnector->SetDtcSnref(ReadLinkAs<VDtcLink>(field, pConnector, fieldTag));
                    } else {
                        Unexpected(field, item);
                    }
                }
                connectors.Append(pConnector);
            }
        }
        RequireShortName(*pComponent, child);
        p_list.Append(pComponent);
    }
}

void VOdxReader::ReadLibraries(const Node& p_node, VLibraryCollection& p_list)
{
    p_list.SetLine(LineOf(p_node));
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, p_list, child, tag)
    {
        if (tag != eTagLibrary) {
            Unexpected(child, p_node);
            continue;
        }
        auto* pLibrary = new VLibrary(&p_list, eTagLibrary);
        Begin(*pLibrary, child, true);
        ODXMODEL_FOR_EACH_CHILD_ELEMENT(child, *pLibrary, field, fieldTag)
        {
            if (ElementIdChild(*pLibrary, field, fieldTag)) {
                continue;
            }
            switch (fieldTag) {
            case eTagCodeFile:
                pLibrary->SetCodeFile(Text(field));
                break;
            case eTagEncryption:
                pLibrary->SetEncryption(Text(field));
                break;
            case eTagSyntax:
                pLibrary->SetSyntax(Text(field));
                break;
            case eTagRevision:
                pLibrary->SetRevision(Text(field));
                break;
            case eTagEntrypoint:
                pLibrary->SetEntrypoint(Text(field));
                break;
            default:
                Unexpected(field, child);
                break;
            }
        }
        RequireShortName(*pLibrary, child);
        if (!pLibrary->HasCodeFile()) {
            Missing(child, "CODE-FILE");
        }
        p_list.Append(pLibrary);
    }
}

// ---------------------------------------------------------------- DIAG-DATA-DICTIONARY-SPEC

template <class TList, class TReadFn>
void VOdxReader::ReadList(const Node& p_node, TList& p_list, VOdxTagEnum p_itemTag, TReadFn p_read)
{
    if (p_list.GetLine() == 0) {
        p_list.SetLine(LineOf(p_node));
    }
    p_list.Reserve(p_list.Count() + CountElements(p_node));
    ODXMODEL_FOR_EACH_ITEM(p_node, p_list, child, tag)
    {
        if (tag == p_itemTag) {
            if (auto* pItem = (this->*p_read)(child, &p_list)) {
                p_list.Append(pItem);
            }
        } else {
            Unexpected(child, p_node);
        }
    }
}

VDiagDataDictionarySpec* VOdxReader::ReadDdds(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pDdds = new VDiagDataDictionarySpec(p_pParent, eTagDiagDataDictionarySpec);
    Begin(*pDdds, p_node, false);
    int lastRank = -1;
    bool warnedOrder = false;
    std::vector<VOdxTagEnum> seen;
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pDdds, child, tag)
    {
        const int rank = DddsListRank(tag);
        if (rank < 0) {
            Unexpected(child, p_node);
            continue;
        }
        if (rank < lastRank && !warnedOrder) {
            Warn(child, L"DIAG-DATA-DICTIONARY-SPEC: the lists are out of order (" + Widen(child.name()) +
                            L" after a later list); loaded as written");
            warnedOrder = true;
        }
        lastRank = std::max(lastRank, rank);
        if (tag != eTagAdminData && tag != eTagSdgs) {
            if (std::find(seen.begin(), seen.end(), tag) != seen.end()) {
                Warn(child, L"DIAG-DATA-DICTIONARY-SPEC: second " + Widen(child.name()) +
                                L"; its entries join the first one");
            }
            seen.push_back(tag);
        }
        switch (tag) {
        case eTagDtcDops:
            ReadList(child, pDdds->DtcDopCollection(), eTagDtcDop, &VOdxReader::ReadDtcDop);
            break;
        case eTagEnvDataDescs:
            ReadList(child, pDdds->EnvDataDescCollection(), eTagEnvDataDesc, &VOdxReader::ReadEnvDataDesc);
            break;
        case eTagDataObjectProps:
            ReadList(child, pDdds->DataObjectPropCollection(), eTagDataObjectProp, &VOdxReader::ReadDataObjectProp);
            break;
        case eTagStructures:
            ReadList(child, pDdds->StructureCollection(), eTagStructure, &VOdxReader::ReadStructure);
            break;
        case eTagStaticFields:
            ReadList(child, pDdds->StaticFieldCollection(), eTagStaticField, &VOdxReader::ReadStaticField);
            break;
        case eTagDynamicLengthFields:
            ReadList(child, pDdds->DynamicLengthFieldCollection(), eTagDynamicLengthField,
                     &VOdxReader::ReadDynamicLengthField);
            break;
        case eTagDynamicEndmarkerFields:
            ReadList(child, pDdds->DynamicEndmarkerFieldCollection(), eTagDynamicEndmarkerField,
                     &VOdxReader::ReadDynamicEndmarkerField);
            break;
        case eTagEndOfPduFields:
            ReadList(child, pDdds->EndOfPduFieldCollection(), eTagEndOfPduField, &VOdxReader::ReadEndOfPduField);
            break;
        case eTagMuxs:
            ReadList(child, pDdds->MuxCollection(), eTagMux, &VOdxReader::ReadMux);
            break;
        case eTagEnvDatas:
            ReadList(child, pDdds->EnvDataCollection(), eTagEnvData, &VOdxReader::ReadEnvData);
            break;
        case eTagUnitSpec:
            if (pDdds->HasUnitSpec()) {
                Duplicate(child, p_node);
            } else {
                pDdds->SetUnitSpec(ReadUnitSpec(child, pDdds));
            }
            break;
        case eTagTables:
            ReadList(child, pDdds->TableCollection(), eTagTable, &VOdxReader::ReadTable);
            break;
        default:
            ElementIdChild(*pDdds, child, tag);
            break;
        }
    }
    return pDdds;
}

// ---------------------------------------------------------------- DOP-BASEs

void VOdxReader::BeginDopBase(VDopBase& p_dop, const Node& p_node) { Begin(p_dop, p_node, true); }

bool VOdxReader::DopBaseChild(VDopBase& p_dop, const Node& p_child, VOdxTagEnum p_tag)
{
    return ElementIdChild(p_dop, p_child, p_tag);
}

VDataObjectProp* VOdxReader::ReadDataObjectProp(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pDop = new VDataObjectProp(p_pParent, eTagDataObjectProp);
    BeginDopBase(*pDop, p_node);
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pDop, child, tag)
    {
        if (DopBaseChild(*pDop, child, tag)) {
            continue;
        }
        switch (tag) {
        case eTagCompuMethod:
            if (pDop->HasCompuMethod()) {
                Duplicate(child, p_node);
            } else {
                pDop->SetCompuMethod(ReadCompuMethod(child, pDop));
            }
            break;
        case eTagDiagCodedType:
            if (pDop->HasDiagCodedType()) {
                Duplicate(child, p_node);
            } else {
                pDop->SetDiagCodedType(ReadDiagCodedType(child, pDop));
            }
            break;
        case eTagPhysicalType:
            if (pDop->HasPhysicalType()) {
                Duplicate(child, p_node);
            } else {
                pDop->SetPhysicalType(ReadPhysicalType(child, pDop));
            }
            break;
        case eTagInternalConstr:
            if (pDop->HasInternalConstr()) {
                Duplicate(child, p_node);
            } else {
                pDop->SetInternalConstr(ReadInternalConstr(child, pDop));
            }
            break;
        case eTagPhysConstr:
            if (pDop->HasPhysConstr()) {
                Duplicate(child, p_node);
            } else {
                pDop->SetPhysConstr(ReadInternalConstr(child, pDop));
            }
            break;
        case eTagUnitRef:
            if (pDop->HasUnitRef()) {
                Duplicate(child, p_node);
            } else {
                pDop->SetUnitRef(ReadLinkAs<VUnitLink>(child, pDop, tag));
            }
            break;
        default:
            Unexpected(child, p_node);
            break;
        }
    }
    RequireShortName(*pDop, p_node);
    if (!pDop->HasCompuMethod()) {
        Missing(p_node, "COMPU-METHOD");
    }
    if (!pDop->HasDiagCodedType()) {
        Missing(p_node, "DIAG-CODED-TYPE");
    }
    if (!pDop->HasPhysicalType()) {
        Missing(p_node, "PHYSICAL-TYPE");
    }
    return pDop;
}

VDtcDop* VOdxReader::ReadDtcDop(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pDop = new VDtcDop(p_pParent, eTagDtcDop);
    BeginDopBase(*pDop, p_node);
    bool visible = false;
    if (ReadBoolAttr(p_node, "IS-VISIBLE", visible)) {
        pDop->SetIsVisible(visible);
    }
    bool hasDtcs = false;
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pDop, child, tag)
    {
        if (DopBaseChild(*pDop, child, tag)) {
            continue;
        }
        switch (tag) {
        case eTagDiagCodedType:
            if (pDop->HasDiagCodedType()) {
                Duplicate(child, p_node);
            } else {
                pDop->SetDiagCodedType(ReadDiagCodedType(child, pDop));
            }
            break;
        case eTagPhysicalType:
            if (pDop->HasPhysicalType()) {
                Duplicate(child, p_node);
            } else {
                pDop->SetPhysicalType(ReadPhysicalType(child, pDop));
            }
            break;
        case eTagCompuMethod:
            if (pDop->HasCompuMethod()) {
                Duplicate(child, p_node);
            } else {
                pDop->SetCompuMethod(ReadCompuMethod(child, pDop));
            }
            break;
        case eTagDtcs: {
            hasDtcs = true;
            VDtcProxyCollection& dtcs = pDop->DtcProxyCollection();
            if (dtcs.GetLine() == 0) {
                dtcs.SetLine(LineOf(child));
            }
            dtcs.Reserve(dtcs.Count() + CountElements(child));
            ODXMODEL_FOR_EACH_ITEM(child, dtcs, item, itemTag)
            {
                if (itemTag == eTagDtc) {
                    dtcs.Append(ReadDtc(item, &dtcs));
                } else if (itemTag == eTagDtcRef) {
                    dtcs.Append(ReadLinkAs<VDtcLink>(item, &dtcs, itemTag));
                } else {
                    Unexpected(item, child);
                }
            }
            break;
        }
        case eTagLinkedDtcDops:
            ReadList(child, pDop->LinkedDtcDopCollection(), eTagLinkedDtcDop, &VOdxReader::ReadLinkedDtcDop);
            break;
        default:
            Unexpected(child, p_node);
            break;
        }
    }
    RequireShortName(*pDop, p_node);
    if (!pDop->HasDiagCodedType()) {
        Missing(p_node, "DIAG-CODED-TYPE");
    }
    if (!pDop->HasPhysicalType()) {
        Missing(p_node, "PHYSICAL-TYPE");
    }
    if (!pDop->HasCompuMethod()) {
        Missing(p_node, "COMPU-METHOD");
    }
    if (!hasDtcs) {
        Missing(p_node, "DTCS");
    }
    return pDop;
}

VDtc* VOdxReader::ReadDtc(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pDtc = new VDtc(p_pParent, eTagDtc);
    Begin(*pDtc, p_node, true);
    bool temporary = false;
    if (ReadBoolAttr(p_node, "IS-TEMPORARY", temporary)) {
        pDtc->SetIsTemporary(temporary);
    }
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pDtc, child, tag)
    {
        if (ElementIdChild(*pDtc, child, tag)) {
            continue;
        }
        switch (tag) {
        case eTagTroubleCode: {
            std::uint64_t value = 0;
            if (ReadUnsigned(child, value)) {
                pDtc->SetTroubleCode(value);
            }
            break;
        }
        case eTagDisplayTroubleCode:
            pDtc->SetDisplayTroubleCode(Text(child));
            break;
        case eTagText:
            if (pDtc->HasText()) {
                Duplicate(child, p_node);
            } else {
                if (child.first_element_by_path("*")) {
                    Warn(child, Describe(p_node) + L": TEXT holds elements; their text is taken");
                }
                pDtc->SetText(ReadText(child, pDtc, eTagText));
            }
            break;
        case eTagLevel: {
            std::uint64_t value = 0;
            if (ReadUnsigned(child, value)) {
                if (value > 255) {
                    Error(child, Describe(p_node) + L": LEVEL " + std::to_wstring(value) +
                                     L" does not fit in 8 bits; left out");
                } else {
                    pDtc->SetLevel(static_cast<std::uint8_t>(value));
                }
            }
            break;
        }
        default:
            Unexpected(child, p_node);
            break;
        }
    }
    RequireShortName(*pDtc, p_node);
    if (!pDtc->HasTroubleCode()) {
        Missing(p_node, "TROUBLE-CODE");
    }
    return pDtc;
}

VLinkedDtcDop* VOdxReader::ReadLinkedDtcDop(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pLinked = new VLinkedDtcDop(p_pParent, eTagLinkedDtcDop);
    Begin(*pLinked, p_node, false);
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pLinked, child, tag)
    {
        if (tag == eTagNotInheritedDtcSnrefs) {
            VDtcLinkCollection& list = pLinked->DtcLinkCollection();
            list.SetLine(LineOf(child));
            ODXMODEL_FOR_EACH_CHILD_ELEMENT(child, list, item, itemTag)
            {
                if (itemTag == eTagNotInheritedDtcSnref) {
                    list.Append(ReadLinkAs<VDtcLink>(item, &list, itemTag));
                } else {
                    Unexpected(item, child);
                }
            }
        } else if (tag == eTagDtcDopRef) {
            if (pLinked->HasDtcDopRef()) {
                Duplicate(child, p_node);
            } else {
                pLinked->SetDtcDopRef(ReadLinkAs<VDtcDopLink>(child, pLinked, tag));
            }
        } else {
            Unexpected(child, p_node);
        }
    }
    if (!pLinked->HasDtcDopRef()) {
        Missing(p_node, "DTC-DOP-REF");
    }
    return pLinked;
}

bool VOdxReader::BasicStructureChild(VBasicStructure& p_structure, const Node& p_child, VOdxTagEnum p_tag)
{
    if (p_tag == eTagByteSize) {
        std::uint64_t value = 0;
        if (ReadUnsigned(p_child, value)) {
            p_structure.SetByteSize(value);
        }
        return true;
    }
    if (p_tag == eTagParams) {
        if (p_structure.HasParamCollection()) {
            Duplicate(p_child, p_child.parent());
        } else {
            ReadParams(p_child, p_structure.ParamCollection());
        }
        return true;
    }
    return false;
}

VStructure* VOdxReader::ReadStructure(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pStructure = new VStructure(p_pParent, eTagStructure);
    BeginDopBase(*pStructure, p_node);
    bool visible = true;
    if (ReadBoolAttr(p_node, "IS-VISIBLE", visible)) {
        pStructure->SetIsVisible(visible);
    }
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pStructure, child, tag)
    {
        if (!DopBaseChild(*pStructure, child, tag) && !BasicStructureChild(*pStructure, child, tag)) {
            Unexpected(child, p_node);
        }
    }
    RequireShortName(*pStructure, p_node);
    return pStructure;
}

VEnvData* VOdxReader::ReadEnvData(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pEnvData = new VEnvData(p_pParent, eTagEnvData);
    BeginDopBase(*pEnvData, p_node);
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pEnvData, child, tag)
    {
        if (DopBaseChild(*pEnvData, child, tag) || BasicStructureChild(*pEnvData, child, tag)) {
            continue;
        }
        if (tag == eTagAllValue) {
            pEnvData->SetAllValue(true);
        } else if (tag == eTagDtcValues) {
            for (const Node value : child.children("DTC-VALUE")) {
                std::uint64_t number = 0;
                if (ReadUnsigned(value, number)) {
                    pEnvData->DtcValues().push_back(number);
                }
            }
        } else {
            Unexpected(child, p_node);
        }
    }
    RequireShortName(*pEnvData, p_node);
    return pEnvData;
}

VEnvDataDesc* VOdxReader::ReadEnvDataDesc(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pDesc = new VEnvDataDesc(p_pParent, eTagEnvDataDesc);
    BeginDopBase(*pDesc, p_node);
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pDesc, child, tag)
    {
        if (DopBaseChild(*pDesc, child, tag)) {
            continue;
        }
        switch (tag) {
        case eTagParamSnref:
            if (const pugi::xml_attribute name = child.attribute("SHORT-NAME")) {
                pDesc->SetParamSnref(AttrText(name));
            } else {
                Missing(child, "@SHORT-NAME");
            }
            break;
        case eTagParamSnpathref:
            if (const pugi::xml_attribute path = child.attribute("SHORT-NAME-PATH")) {
                pDesc->SetParamSnpathref(AttrText(path));
            } else {
                Missing(child, "@SHORT-NAME-PATH");
            }
            break;
        case eTagEnvDataRefs: {
            VEnvDataLinkCollection& links = pDesc->EnvDataLinkCollection();
            links.SetLine(LineOf(child));
            ODXMODEL_FOR_EACH_CHILD_ELEMENT(child, links, item, itemTag)
            {
                if (itemTag == eTagEnvDataRef) {
                    links.Append(ReadLinkAs<VEnvDataLink>(item, &links, itemTag));
                } else {
                    Unexpected(item, child);
                }
            }
            break;
        }
        case eTagEnvDatas:
            ReadList(child, pDesc->EnvDataCollection(), eTagEnvData, &VOdxReader::ReadEnvData);
            break;
        default:
            Unexpected(child, p_node);
            break;
        }
    }
    RequireShortName(*pDesc, p_node);
    if (!pDesc->HasParamSnref() && !pDesc->HasParamSnpathref()) {
        Missing(p_node, "PARAM-SNREF or PARAM-SNPATHREF");
    }
    return pDesc;
}

bool VOdxReader::FieldChild(VField& p_field, const Node& p_child, VOdxTagEnum p_tag)
{
    switch (p_tag) {
    case eTagBasicStructureRef:
    case eTagBasicStructureSnref:
    case eTagEnvDataDescRef:
    case eTagEnvDataDescSnref:
        if (p_field.HasBasicStructureLinkEnvDataDescLinkChoice()) {
            Warn(p_child, Describe(p_child.parent()) + L": the field names its structure twice; " +
                              Widen(p_child.name()) + L" ignored");
        } else if (p_tag == eTagBasicStructureRef || p_tag == eTagBasicStructureSnref) {
            p_field.SetBasicStructureLink(ReadLinkAs<VBasicStructureLink>(p_child, &p_field, p_tag));
        } else {
            p_field.SetEnvDataDescLink(ReadLinkAs<VEnvDataDescLink>(p_child, &p_field, p_tag));
        }
        return true;
    default:
        return ElementIdChild(p_field, p_child, p_tag);
    }
}

void VOdxReader::FinishField(VField& p_field, const Node& p_node)
{
    RequireShortName(p_field, p_node);
    if (!p_field.HasBasicStructureLinkEnvDataDescLinkChoice()) {
        Missing(p_node, "BASIC-STRUCTURE-REF or ENV-DATA-DESC-REF");
    }
}

VStaticField* VOdxReader::ReadStaticField(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pField = new VStaticField(p_pParent, eTagStaticField);
    BeginDopBase(*pField, p_node);
    bool visible = true;
    if (ReadBoolAttr(p_node, "IS-VISIBLE", visible)) {
        pField->SetIsVisible(visible);
    }
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pField, child, tag)
    {
        if (FieldChild(*pField, child, tag)) {
            continue;
        }
        std::uint64_t value = 0;
        if (tag == eTagFixedNumberOfItems) {
            if (ReadUnsigned(child, value)) {
                pField->SetFixedNumberOfItems(value);
            }
        } else if (tag == eTagItemByteSize) {
            if (ReadUnsigned(child, value)) {
                pField->SetItemByteSize(value);
            }
        } else {
            Unexpected(child, p_node);
        }
    }
    FinishField(*pField, p_node);
    if (!pField->HasFixedNumberOfItems()) {
        Missing(p_node, "FIXED-NUMBER-OF-ITEMS");
    }
    if (!pField->HasItemByteSize()) {
        Missing(p_node, "ITEM-BYTE-SIZE");
    }
    return pField;
}

VDynamicLengthField* VOdxReader::ReadDynamicLengthField(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pField = new VDynamicLengthField(p_pParent, eTagDynamicLengthField);
    BeginDopBase(*pField, p_node);
    bool visible = true;
    if (ReadBoolAttr(p_node, "IS-VISIBLE", visible)) {
        pField->SetIsVisible(visible);
    }
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pField, child, tag)
    {
        if (FieldChild(*pField, child, tag)) {
            continue;
        }
        if (tag == eTagOffset) {
            std::uint64_t value = 0;
            if (ReadUnsigned(child, value)) {
                pField->SetOffset(value);
            }
        } else if (tag == eTagDetermineNumberOfItems) {
            if (pField->HasDetermineNumberOfItems()) {
                Duplicate(child, p_node);
                continue;
            }
            auto* pDetermine = new VDetermineNumberOfItems(pField, eTagDetermineNumberOfItems);
            Begin(*pDetermine, child, false);
            ODXMODEL_FOR_EACH_CHILD_ELEMENT(child, *pDetermine, part, partTag)
            {
                std::uint64_t value = 0;
                if (partTag == eTagBytePosition) {
                    if (ReadUnsigned(part, value)) {
                        pDetermine->SetBytePosition(value);
                    }
                } else if (partTag == eTagBitPosition) {
                    if (ReadUnsigned(part, value)) {
                        pDetermine->SetBitPosition(value);
                    }
                } else if (partTag == eTagDataObjectPropRef) {
                    pDetermine->SetDataObjectPropRef(ReadLinkAs<VDataObjectPropLink>(part, pDetermine, partTag));
                } else {
                    Unexpected(part, child);
                }
            }
            if (!pDetermine->HasBytePosition()) {
                Missing(child, "BYTE-POSITION");
            }
            if (!pDetermine->HasDataObjectPropRef()) {
                Missing(child, "DATA-OBJECT-PROP-REF");
            }
            pField->SetDetermineNumberOfItems(pDetermine);
        } else {
            Unexpected(child, p_node);
        }
    }
    FinishField(*pField, p_node);
    if (!pField->HasOffset()) {
        Missing(p_node, "OFFSET");
    }
    if (!pField->HasDetermineNumberOfItems()) {
        Missing(p_node, "DETERMINE-NUMBER-OF-ITEMS");
    }
    return pField;
}

VDynamicEndmarkerField* VOdxReader::ReadDynamicEndmarkerField(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pField = new VDynamicEndmarkerField(p_pParent, eTagDynamicEndmarkerField);
    BeginDopBase(*pField, p_node);
    bool visible = true;
    if (ReadBoolAttr(p_node, "IS-VISIBLE", visible)) {
        pField->SetIsVisible(visible);
    }
    Node siblingTermination;
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pField, child, tag)
    {
        if (FieldChild(*pField, child, tag)) {
            continue;
        }
        if (tag == eTagDynEndDopRef || tag == eTagDataObjectPropRef) {
            if (pField->HasDataObjectPropRef()) {
                Duplicate(child, p_node);
                continue;
            }
            if (tag == eTagDataObjectPropRef) {
                Warn(child, Describe(p_node) + L": ODX 2.0 DATA-OBJECT-PROP-REF read as DYN-END-DOP-REF");
            }
            auto* pRef = ReadLinkAs<VDynEndDopRef>(child, pField, eTagDynEndDopRef);
            for (const Node part : child.children()) {
                if (part.type() != pugi::node_element) {
                    continue;
                }
                if (std::strcmp(part.name(), "TERMINATION-VALUE") == 0) {
                    pRef->SetTerminationValue(Text(part));
                } else {
                    Unexpected(part, child);
                }
            }
            pField->SetDataObjectPropRef(pRef);
        } else if (tag == eTagTerminationValue) {
            siblingTermination = child;
        } else {
            Unexpected(child, p_node);
        }
    }
    FinishField(*pField, p_node);
    if (VDynEndDopRef* pRef = pField->GetDataObjectPropRef()) {
        if (!pRef->HasTerminationValue()) {
            if (siblingTermination) {
                pRef->SetTerminationValue(Text(siblingTermination));
            } else {
                Missing(p_node, "TERMINATION-VALUE");
            }
        }
    } else {
        Missing(p_node, "DYN-END-DOP-REF");
    }
    return pField;
}

VEndOfPduField* VOdxReader::ReadEndOfPduField(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pField = new VEndOfPduField(p_pParent, eTagEndOfPduField);
    BeginDopBase(*pField, p_node);
    bool visible = true;
    if (ReadBoolAttr(p_node, "IS-VISIBLE", visible)) {
        pField->SetIsVisible(visible);
    }
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pField, child, tag)
    {
        if (FieldChild(*pField, child, tag)) {
            continue;
        }
        std::uint64_t value = 0;
        if (tag == eTagMaxNumberOfItems) {
            if (ReadUnsigned(child, value)) {
                pField->SetMaxNumberOfItems(value);
            }
        } else if (tag == eTagMinNumberOfItems) {
            if (ReadUnsigned(child, value)) {
                pField->SetMinNumberOfItems(value);
            }
        } else {
            Unexpected(child, p_node);
        }
    }
    FinishField(*pField, p_node);
    return pField;
}

VMux* VOdxReader::ReadMux(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pMux = new VMux(p_pParent, eTagMux);
    BeginDopBase(*pMux, p_node);
    bool visible = false;
    if (ReadBoolAttr(p_node, "IS-VISIBLE", visible)) {
        pMux->SetIsVisible(visible);
    }
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pMux, child, tag)
    {
        if (DopBaseChild(*pMux, child, tag)) {
            continue;
        }
        switch (tag) {
        case eTagBytePosition: {
            std::uint64_t value = 0;
            if (ReadUnsigned(child, value)) {
                pMux->SetBytePosition(value);
            }
            break;
        }
        case eTagSwitchKey:
            if (pMux->HasSwitchKey()) {
                Duplicate(child, p_node);
            } else {
                pMux->SetSwitchKey(ReadSwitchKey(child, pMux));
            }
            break;
        case eTagDefaultCase:
            if (pMux->HasDefaultCase()) {
                Duplicate(child, p_node);
            } else {
                pMux->SetDefaultCase(ReadDefaultCase(child, pMux));
            }
            break;
        case eTagCases:
            ReadList(child, pMux->CaseCollection(), eTagCase, &VOdxReader::ReadCase);
            break;
        default:
            Unexpected(child, p_node);
            break;
        }
    }
    RequireShortName(*pMux, p_node);
    if (!pMux->HasBytePosition()) {
        Missing(p_node, "BYTE-POSITION");
    }
    if (!pMux->HasSwitchKey()) {
        Missing(p_node, "SWITCH-KEY");
    }
    return pMux;
}

VSwitchKey* VOdxReader::ReadSwitchKey(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pKey = new VSwitchKey(p_pParent, eTagSwitchKey);
    Begin(*pKey, p_node, false);
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pKey, child, tag)
    {
        std::uint64_t value = 0;
        if (tag == eTagBytePosition) {
            if (ReadUnsigned(child, value)) {
                pKey->SetBytePosition(value);
            }
        } else if (tag == eTagBitPosition) {
            if (ReadUnsigned(child, value)) {
                pKey->SetBitPosition(value);
            }
        } else if (tag == eTagDataObjectPropRef) {
            pKey->SetDataObjectPropRef(ReadLinkAs<VDataObjectPropLink>(child, pKey, tag));
        } else {
            Unexpected(child, p_node);
        }
    }
    if (!pKey->HasBytePosition()) {
        Missing(p_node, "BYTE-POSITION");
    }
    if (!pKey->HasDataObjectPropRef()) {
        Missing(p_node, "DATA-OBJECT-PROP-REF");
    }
    return pKey;
}

VCase* VOdxReader::ReadCase(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pCase = new VCase(p_pParent, eTagCase);
    Begin(*pCase, p_node, false);
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pCase, child, tag)
    {
        if (ElementIdChild(*pCase, child, tag)) {
            continue;
        }
        switch (tag) {
        case eTagStructureRef:
        case eTagStructureSnref:
            if (pCase->HasStructureLink()) {
                Duplicate(child, p_node);
            } else {
                pCase->SetStructureLink(ReadLinkAs<VStructureLink>(child, pCase, tag));
            }
            break;
        case eTagLowerLimit:
            if (pCase->HasLowerLimit()) {
                Duplicate(child, p_node);
            } else {
                pCase->SetLowerLimit(ReadLimit(child, pCase));
            }
            break;
        case eTagUpperLimit:
            if (pCase->HasUpperLimit()) {
                Duplicate(child, p_node);
            } else {
                pCase->SetUpperLimit(ReadLimit(child, pCase));
            }
            break;
        default:
            Unexpected(child, p_node);
            break;
        }
    }
    RequireShortName(*pCase, p_node);
    if (!pCase->HasLowerLimit()) {
        Missing(p_node, "LOWER-LIMIT");
    }
    if (!pCase->HasUpperLimit()) {
        Missing(p_node, "UPPER-LIMIT");
    }
    return pCase;
}

VDefaultCase* VOdxReader::ReadDefaultCase(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pCase = new VDefaultCase(p_pParent, eTagDefaultCase);
    Begin(*pCase, p_node, false);
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pCase, child, tag)
    {
        if (ElementIdChild(*pCase, child, tag)) {
            continue;
        }
        if (tag == eTagStructureRef || tag == eTagStructureSnref) {
            if (pCase->HasStructureLink()) {
                Duplicate(child, p_node);
            } else {
                pCase->SetStructureLink(ReadLinkAs<VStructureLink>(child, pCase, tag));
            }
        } else {
            Unexpected(child, p_node);
        }
    }
    RequireShortName(*pCase, p_node);
    return pCase;
}

VTable* VOdxReader::ReadTable(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pTable = new VTable(p_pParent, eTagTable);
    Begin(*pTable, p_node, true);
    if (const pugi::xml_attribute semantic = p_node.attribute("SEMANTIC")) {
        pTable->SetSemantic(AttrText(semantic));
    }
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pTable, child, tag)
    {
        if (ElementIdChild(*pTable, child, tag)) {
            continue;
        }
        switch (tag) {
        case eTagKeyLabel:
            pTable->SetKeyLabel(Text(child));
            break;
        case eTagStructLabel:
            pTable->SetStructLabel(Text(child));
            break;
        case eTagKeyDopRef:
            if (pTable->HasKeyDopRef()) {
                Duplicate(child, p_node);
            } else {
                pTable->SetKeyDopRef(ReadLinkAs<VDataObjectPropLink>(child, pTable, tag));
            }
            break;
        case eTagTableRow:
            pTable->RowWrapperCollection().Append(ReadTableRow(child, pTable));
            break;
        case eTagTableRowRef:
            pTable->RowWrapperCollection().Append(ReadLinkAs<VTableRowLink>(child, pTable, tag));
            break;
        default:
            if (std::strcmp(child.name(), "TABLE-DIAG-COMM-CONNECTORS") != 0) {
                Unexpected(child, p_node);
            }
            break;
        }
    }
    RequireShortName(*pTable, p_node);
    if (pTable->RowWrapperCollection().IsEmpty()) {
        Missing(p_node, "TABLE-ROW");
    }
    return pTable;
}

VTableRow* VOdxReader::ReadTableRow(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pRow = new VTableRow(p_pParent, eTagTableRow);
    Begin(*pRow, p_node, true);
    if (const pugi::xml_attribute semantic = p_node.attribute("SEMANTIC")) {
        pRow->SetSemantic(AttrText(semantic));
    }
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pRow, child, tag)
    {
        if (ElementIdChild(*pRow, child, tag)) {
            continue;
        }
        switch (tag) {
        case eTagKey:
            pRow->SetKey(Text(child));
            break;
        case eTagDataObjectPropRef:
        case eTagDataObjectPropSnref:
        case eTagStructureRef:
        case eTagStructureSnref:
            if (pRow->HasDataObjectPropLinkStructureLinkChoice()) {
                Warn(child, Describe(p_node) + L": the row names its content twice; " + Widen(child.name()) +
                                L" ignored");
            } else if (tag == eTagStructureRef || tag == eTagStructureSnref) {
                pRow->SetStructureLink(ReadLinkAs<VStructureLink>(child, pRow, tag));
            } else {
                pRow->SetDataObjectPropLink(ReadLinkAs<VDataObjectPropLink>(child, pRow, tag));
            }
            break;
        default:
            break;
        }
    }
    RequireShortName(*pRow, p_node);
    if (!pRow->HasKey()) {
        Missing(p_node, "KEY");
    }
    return pRow;
}

// ---------------------------------------------------------------- types and computation

VDiagCodedType* VOdxReader::ReadDiagCodedType(const Node& p_node, VOdxElement* p_pParent)
{
    const char* pType = XsiType(p_node);
    if (pType == nullptr) {
        Missing(p_node, "@xsi:type");
        return nullptr;
    }
    const VOdxTagEnum kind = GetOdxTagFromName(pType);
    if (kind != eTagLeadingLengthInfoType && kind != eTagMinMaxLengthType && kind != eTagParamLengthInfoType &&
        kind != eTagStandardLengthType) {
        Error(p_node, L"DIAG-CODED-TYPE: unknown xsi:type '" + Widen(pType) + L"'; the type is left out");
        return nullptr;
    }
    auto* pCoded = static_cast<VDiagCodedType*>(VOdxFactory::Instance().MakeElement(p_pParent, kind));
    Begin(*pCoded, p_node, false);
    static const char* const sCodedNames[] = {"A_INT32",       "A_UINT32",         "A_FLOAT32",
                                              "A_FLOAT64",     "A_ASCIISTRING",    "A_UTF8STRING",
                                              "A_UNICODE2STRING", "A_BYTEFIELD"};
    if (const pugi::xml_attribute base = p_node.attribute("BASE-DATA-TYPE")) {
        VDiagCodedType::VCodedDataType value = VDiagCodedType::eCodedDataTypeUnknown;
        for (int i = 0; i < 8; ++i) {
            if (std::strcmp(base.value(), sCodedNames[i]) == 0) {
                value = static_cast<VDiagCodedType::VCodedDataType>(i);
            }
        }
        if (value == VDiagCodedType::eCodedDataTypeUnknown) {
            Error(p_node, L"DIAG-CODED-TYPE: unknown BASE-DATA-TYPE '" + AttrText(base) + L"'");
        }
        pCoded->SetBaseDataType(value);
    } else {
        Missing(p_node, "@BASE-DATA-TYPE");
        pCoded->SetBaseDataType(VDiagCodedType::eCodedDataTypeUnknown);
    }
    static const char* const sEncodings[] = {"BCD-P", "BCD-UP",     "1C",         "2C",           "SM",  "UTF-8",
                                             "UCS-2", "ISO-8859-1", "ISO-8859-2", "WINDOWS-1252", "NONE"};
    if (const pugi::xml_attribute encoding = p_node.attribute("BASE-TYPE-ENCODING")) {
        VDiagCodedType::VEncoding value = VDiagCodedType::eEncodingUnknown;
        for (int i = 0; i < 11; ++i) {
            if (std::strcmp(encoding.value(), sEncodings[i]) == 0) {
                value = static_cast<VDiagCodedType::VEncoding>(i);
            }
        }
        if (value == VDiagCodedType::eEncodingUnknown) {
            Error(p_node, L"DIAG-CODED-TYPE: unknown BASE-TYPE-ENCODING '" + AttrText(encoding) + L"'");
        }
        pCoded->SetBaseTypeEncoding(value);
    }
    bool highLow = true;
    if (ReadBoolAttr(p_node, "IS-HIGHLOW-BYTE-ORDER", highLow)) {
        pCoded->SetIsHighLowByteOrder(highLow);
    }
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pCoded, child, tag)
    {
        std::uint64_t value = 0;
        switch (kind) {
        case eTagLeadingLengthInfoType:
            if (tag == eTagBitLength) {
                if (ReadUnsigned(child, value)) {
                    static_cast<VLeadingLengthInfoType*>(pCoded)->SetBitLength(value);
                }
            } else {
                Unexpected(child, p_node);
            }
            break;
        case eTagMinMaxLengthType:
            if (tag == eTagMinLength) {
                if (ReadUnsigned(child, value)) {
                    static_cast<VMinMaxLengthType*>(pCoded)->SetMinLength(value);
                }
            } else if (tag == eTagMaxLength) {
                if (ReadUnsigned(child, value)) {
                    static_cast<VMinMaxLengthType*>(pCoded)->SetMaxLength(value);
                }
            } else {
                Unexpected(child, p_node);
            }
            break;
        case eTagParamLengthInfoType:
            if (tag == eTagLengthKeyRef) {
                static_cast<VParamLengthInfoType*>(pCoded)->SetLengthKeyRef(
                    ReadLinkAs<VLengthKeyLink>(child, pCoded, tag));
            } else {
                Unexpected(child, p_node);
            }
            break;
        default:
            if (tag == eTagBitLength) {
                if (ReadUnsigned(child, value)) {
                    static_cast<VStandardLengthType*>(pCoded)->SetBitLength(value);
                }
            } else if (tag == eTagBitMask) {
                VByteStream mask;
                const std::wstring text = Text(child);
                if (VByteStream::FromHexText(text, mask)) {
                    static_cast<VStandardLengthType*>(pCoded)->SetBitMask(mask);
                } else {
                    Error(child, L"BIT-MASK: '" + text + L"' is no hexBinary value; left out");
                }
            } else {
                Unexpected(child, p_node);
            }
            break;
        }
    }
    switch (kind) {
    case eTagLeadingLengthInfoType:
        if (!static_cast<VLeadingLengthInfoType*>(pCoded)->HasBitLength()) {
            Missing(p_node, "BIT-LENGTH");
        }
        break;
    case eTagMinMaxLengthType: {
        auto* pMinMax = static_cast<VMinMaxLengthType*>(pCoded);
        if (!pMinMax->HasMinLength()) {
            Missing(p_node, "MIN-LENGTH");
        }
        if (const pugi::xml_attribute termination = p_node.attribute("TERMINATION")) {
            const std::string_view text(termination.value());
            if (text == "END-OF-PDU") {
                pMinMax->SetTermination(VMinMaxLengthType::END_OF_PDU);
            } else if (text == "ZERO") {
                pMinMax->SetTermination(VMinMaxLengthType::ZERO);
            } else if (text == "HEX-FF") {
                pMinMax->SetTermination(VMinMaxLengthType::HEX_FF);
            } else {
                pMinMax->SetTermination(VMinMaxLengthType::eTerminationUnknown);
                Error(p_node, L"MIN-MAX-LENGTH-TYPE: unknown TERMINATION '" + AttrText(termination) + L"'");
            }
        } else {
            Missing(p_node, "@TERMINATION");
        }
        break;
    }
    case eTagParamLengthInfoType:
        if (!static_cast<VParamLengthInfoType*>(pCoded)->HasLengthKeyRef()) {
            Missing(p_node, "LENGTH-KEY-REF");
        }
        break;
    default: {
        auto* pStandard = static_cast<VStandardLengthType*>(pCoded);
        if (!pStandard->HasBitLength()) {
            Missing(p_node, "BIT-LENGTH");
        }
        bool condensed = false;
        if (ReadBoolAttr(p_node, "CONDENSED", condensed)) {
            pStandard->SetCondensed(condensed);
        }
        break;
    }
    }
    return pCoded;
}

VPhysicalType* VOdxReader::ReadPhysicalType(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pType = new VPhysicalType(p_pParent, eTagPhysicalType);
    Begin(*pType, p_node, false);
    static const char* const sNames[] = {"A_INT32",          "A_UINT32",   "A_FLOAT32",
                                         "A_FLOAT64",        "A_UNICODE2STRING", "A_BYTEFIELD"};
    if (const pugi::xml_attribute base = p_node.attribute("BASE-DATA-TYPE")) {
        VPhysicalType::VPhysicalDataType value = VPhysicalType::ePhysicalDataTypeUnknown;
        for (int i = 0; i < 6; ++i) {
            if (std::strcmp(base.value(), sNames[i]) == 0) {
                value = static_cast<VPhysicalType::VPhysicalDataType>(i);
            }
        }
        if (value == VPhysicalType::ePhysicalDataTypeUnknown) {
            Error(p_node, L"PHYSICAL-TYPE: unknown BASE-DATA-TYPE '" + AttrText(base) + L"'");
        }
        pType->SetBaseDataType(value);
    } else {
        Missing(p_node, "@BASE-DATA-TYPE");
        pType->SetBaseDataType(VPhysicalType::ePhysicalDataTypeUnknown);
    }
    if (const pugi::xml_attribute radix = p_node.attribute("DISPLAY-RADIX")) {
        const std::string_view text(radix.value());
        if (text == "HEX") {
            pType->SetDisplayRadix(VPhysicalType::HEX);
        } else if (text == "DEC") {
            pType->SetDisplayRadix(VPhysicalType::DEC);
        } else if (text == "BIN") {
            pType->SetDisplayRadix(VPhysicalType::BIN);
        } else if (text == "OCT") {
            pType->SetDisplayRadix(VPhysicalType::OCT);
        } else {
            Error(p_node, L"PHYSICAL-TYPE: unknown DISPLAY-RADIX '" + AttrText(radix) + L"'; left out");
        }
    }
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pType, child, tag)
    {
        if (tag == eTagPrecision) {
            std::uint64_t value = 0;
            if (ReadUnsigned(child, value)) {
                pType->SetPrecision(value);
            }
        } else {
            Unexpected(child, p_node);
        }
    }
    return pType;
}

VCompuMethod* VOdxReader::ReadCompuMethod(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pMethod = new VCompuMethod(p_pParent, eTagCompuMethod);
    Begin(*pMethod, p_node, false);
    bool hasCategory = false;
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pMethod, child, tag)
    {
        if (ElementIdChild(*pMethod, child, tag)) {
            continue;
        }
        switch (tag) {
        case eTagCategory: {
            static const char* const sCategories[] = {"IDENTICAL", "LINEAR",   "SCALE-LINEAR", "TEXTTABLE",
                                                      "COMPUCODE", "TAB-INTP", "RAT-FUNC",     "SCALE-RAT-FUNC"};
            const std::string raw = Utf8Text(child);
            const std::string_view text = Trim(raw);
            VCompuMethod::VCompuCategory category = VCompuMethod::eCategoryUnknown;
            for (int i = 0; i < 8; ++i) {
                if (text == sCategories[i]) {
                    category = static_cast<VCompuMethod::VCompuCategory>(i);
                }
            }
            if (category == VCompuMethod::eCategoryUnknown) {
                Error(child, L"COMPU-METHOD: unknown CATEGORY '" + Widen(raw.c_str()) + L"'");
            }
            pMethod->SetCategory(category);
            hasCategory = true;
            break;
        }
        case eTagCompuInternalToPhys:
            if (pMethod->HasCompuInternalToPhys()) {
                Duplicate(child, p_node);
            } else {
                auto* pConversion = new VCompuInternalToPhys(pMethod, tag);
                ReadCompuConversion(child, *pConversion);
                pMethod->SetCompuInternalToPhys(pConversion);
            }
            break;
        case eTagCompuPhysToInternal:
            if (pMethod->HasCompuPhysToInternal()) {
                Duplicate(child, p_node);
            } else {
                auto* pConversion = new VCompuPhysToInternal(pMethod, tag);
                ReadCompuConversion(child, *pConversion);
                pMethod->SetCompuPhysToInternal(pConversion);
            }
            break;
        default:
            Unexpected(child, p_node);
            break;
        }
    }
    if (!hasCategory) {
        Missing(p_node, "CATEGORY");
        pMethod->SetCategory(VCompuMethod::eCategoryUnknown);
    }
    return pMethod;
}

void VOdxReader::ReadCompuConversion(const Node& p_node, VCompuConversion& p_conversion)
{
    Begin(p_conversion, p_node, false);
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, p_conversion, child, tag)
    {
        switch (tag) {
        case eTagCompuScales:
        case eTagProgCode:
            if (p_conversion.HasCompuScalesProgCodeChoice()) {
                Warn(child, Describe(p_node) + L": COMPU-SCALES and PROG-CODE both given; " + Widen(child.name()) +
                                L" ignored");
            } else if (tag == eTagCompuScales) {
                auto* pScales = new VCompuScaleCollection(&p_conversion, eTagCompuScales);
                ReadList(child, *pScales, eTagCompuScale, &VOdxReader::ReadCompuScale);
                p_conversion.SetCompuScales(pScales);
            } else {
                p_conversion.SetProgCode(ReadProgCode(child, &p_conversion));
            }
            break;
        case eTagCompuDefaultValue:
            if (p_conversion.HasCompuDefaultValue()) {
                Duplicate(child, p_node);
            } else {
                auto* pDefault = new VCompuDefaultValue(&p_conversion, tag);
                ReadCompuValue(child, *pDefault);
                p_conversion.SetCompuDefaultValue(pDefault);
            }
            break;
        default:
            Unexpected(child, p_node);
            break;
        }
    }
}

VCompuScale* VOdxReader::ReadCompuScale(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pScale = new VCompuScale(p_pParent, eTagCompuScale);
    Begin(*pScale, p_node, false);
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pScale, child, tag)
    {
        switch (tag) {
        case eTagShortLabel:
            if (pScale->HasShortLabel()) {
                Duplicate(child, p_node);
            } else {
                pScale->SetShortLabel(ReadText(child, pScale, tag));
            }
            break;
        case eTagDesc:
            ElementIdChild(*pScale, child, tag);
            break;
        case eTagLowerLimit:
            if (pScale->HasLowerLimit()) {
                Duplicate(child, p_node);
            } else {
                pScale->SetLowerLimit(ReadLimit(child, pScale));
            }
            break;
        case eTagUpperLimit:
            if (pScale->HasUpperLimit()) {
                Duplicate(child, p_node);
            } else {
                pScale->SetUpperLimit(ReadLimit(child, pScale));
            }
            break;
        case eTagCompuInverseValue:
            if (pScale->HasCompuInverseValue()) {
                Duplicate(child, p_node);
            } else {
                auto* pInverse = new VCompuInverseValue(pScale, tag);
                ReadCompuValue(child, *pInverse);
                pScale->SetCompuInverseValue(pInverse);
            }
            break;
        case eTagCompuConst:
        case eTagCompuRationalCoeffs:
            if (pScale->HasCompuConstCompuRationalCoeffsChoice()) {
                Warn(child, Describe(p_node) + L": COMPU-CONST and COMPU-RATIONAL-COEFFS both given; " +
                                Widen(child.name()) + L" ignored");
            } else if (tag == eTagCompuConst) {
                auto* pConst = new VCompuConst(pScale, tag);
                ReadCompuValue(child, *pConst);
                pScale->SetCompuConst(pConst);
            } else {
                pScale->SetCompuRationalCoeffs(ReadRationalCoeffs(child, pScale));
            }
            break;
        default:
            Unexpected(child, p_node);
            break;
        }
    }
    return pScale;
}

VLimit* VOdxReader::ReadLimit(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pLimit = new VLimit(p_pParent, TagOf(p_node));
    Begin(*pLimit, p_node, false);
    pLimit->SetBaseMember(Text(p_node));
    if (const pugi::xml_attribute type = p_node.attribute("INTERVAL-TYPE")) {
        const std::string_view text(type.value());
        if (text == "OPEN") {
            pLimit->SetIntervalType(VLimit::OPEN);
        } else if (text == "CLOSED") {
            pLimit->SetIntervalType(VLimit::CLOSED);
        } else if (text == "INFINITE") {
            pLimit->SetIntervalType(VLimit::INFINITE);
        } else {
            pLimit->SetIntervalType(VLimit::eIntervalTypeUnknown);
            Error(p_node, Widen(p_node.name()) + L": unknown INTERVAL-TYPE '" + AttrText(type) + L"'");
        }
    }
    for (const Node child : p_node.children()) {
        if (child.type() == pugi::node_pi) {
            AddInstruction(*pLimit, child);
        }
    }
    return pLimit;
}

void VOdxReader::ReadCompuValue(const Node& p_node, VCompuValue& p_value)
{
    Begin(p_value, p_node, false);
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, p_value, child, tag)
    {
        if (tag == eTagV) {
            if (p_value.HasV()) {
                Duplicate(child, p_node);
                continue;
            }
            double value = 0.0;
            if (ReadDouble(child, value)) {
                p_value.SetV(value);
            } else {
                p_value.SetV(std::numeric_limits<double>::quiet_NaN());
            }
        } else if (tag == eTagVt) {
            if (p_value.HasVt()) {
                Duplicate(child, p_node);
                continue;
            }
            auto* pVt = new VVt(&p_value, eTagVt);
            pVt->SetLine(LineOf(child));
            pVt->SetBaseMember(Text(child));
            if (const pugi::xml_attribute ti = child.attribute("TI")) {
                pVt->SetTi(AttrText(ti));
            }
            p_value.SetVt(pVt);
        } else if (tag == eTagCompuInverseValue && p_value.GetOdxTag() == eTagCompuDefaultValue) {
            auto& defaultValue = static_cast<VCompuDefaultValue&>(p_value);
            if (defaultValue.HasCompuInverseValue()) {
                Duplicate(child, p_node);
                continue;
            }
            auto* pInverse = new VCompuInverseValue(&p_value, tag);
            ReadCompuValue(child, *pInverse);
            defaultValue.SetCompuInverseValue(pInverse);
        } else {
            Unexpected(child, p_node);
        }
    }
}

VCompuRationalCoeffs* VOdxReader::ReadRationalCoeffs(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pCoeffs = new VCompuRationalCoeffs(p_pParent, eTagCompuRationalCoeffs);
    Begin(*pCoeffs, p_node, false);
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pCoeffs, child, tag)
    {
        if (tag != eTagCompuNumerator && tag != eTagCompuDenominator) {
            Unexpected(child, p_node);
            continue;
        }
        const bool numerator = tag == eTagCompuNumerator;
        if ((numerator && pCoeffs->HasCompuNumerator()) || (!numerator && pCoeffs->HasCompuDenominator())) {
            Duplicate(child, p_node);
            continue;
        }
        VDoubleCollection& values = numerator ? pCoeffs->CompuNumerator() : pCoeffs->CompuDenominator();
        for (const Node value : child.children()) {
            if (value.type() != pugi::node_element) {
                continue;
            }
            if (std::strcmp(value.name(), "V") != 0) {
                Unexpected(value, child);
                continue;
            }
            double number = 0.0;
            values.Append(ReadDouble(value, number) ? number : std::numeric_limits<double>::quiet_NaN());
        }
    }
    return pCoeffs;
}

VProgCode* VOdxReader::ReadProgCode(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pCode = new VProgCode(p_pParent, eTagProgCode);
    Begin(*pCode, p_node, false);
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pCode, child, tag)
    {
        switch (tag) {
        case eTagCodeFile:
            pCode->SetCodeFile(Text(child));
            break;
        case eTagEncryption:
            pCode->SetEncryption(Text(child));
            break;
        case eTagSyntax:
            pCode->SetSyntax(Text(child));
            break;
        case eTagRevision:
            pCode->SetRevision(Text(child));
            break;
        case eTagEntrypoint:
            pCode->SetEntrypoint(Text(child));
            break;
        case eTagLibraryRefs: {
            VLibraryLinkCollection& links = pCode->LibraryLinkCollection();
            links.SetLine(LineOf(child));
            ODXMODEL_FOR_EACH_CHILD_ELEMENT(child, links, item, itemTag)
            {
                if (itemTag == eTagLibraryRef) {
                    links.Append(ReadLinkAs<VLibraryLink>(item, &links, itemTag));
                } else {
                    Unexpected(item, child);
                }
            }
            break;
        }
        default:
            Unexpected(child, p_node);
            break;
        }
    }
    if (!pCode->HasCodeFile()) {
        Missing(p_node, "CODE-FILE");
    }
    if (!pCode->HasSyntax()) {
        Missing(p_node, "SYNTAX");
    }
    return pCode;
}

VInternalConstr* VOdxReader::ReadInternalConstr(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pConstr = new VInternalConstr(p_pParent, TagOf(p_node));
    Begin(*pConstr, p_node, false);
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pConstr, child, tag)
    {
        switch (tag) {
        case eTagLowerLimit:
            if (pConstr->HasLowerLimit()) {
                Duplicate(child, p_node);
            } else {
                pConstr->SetLowerLimit(ReadLimit(child, pConstr));
            }
            break;
        case eTagUpperLimit:
            if (pConstr->HasUpperLimit()) {
                Duplicate(child, p_node);
            } else {
                pConstr->SetUpperLimit(ReadLimit(child, pConstr));
            }
            break;
        case eTagScaleConstrs:
            ReadList(child, pConstr->ScaleConstrCollection(), eTagScaleConstr, &VOdxReader::ReadScaleConstr);
            break;
        default:
            Unexpected(child, p_node);
            break;
        }
    }
    return pConstr;
}

VScaleConstr* VOdxReader::ReadScaleConstr(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pConstr = new VScaleConstr(p_pParent, eTagScaleConstr);
    Begin(*pConstr, p_node, false);
    if (const pugi::xml_attribute validity = p_node.attribute("VALIDITY")) {
        const std::string_view text(validity.value());
        if (text == "VALID") {
            pConstr->SetValidity(VScaleConstr::VALID);
        } else if (text == "NOT-VALID") {
            pConstr->SetValidity(VScaleConstr::NOT_VALID);
        } else if (text == "NOT-DEFINED") {
            pConstr->SetValidity(VScaleConstr::NOT_DEFINED);
        } else if (text == "NOT-AVAILABLE") {
            pConstr->SetValidity(VScaleConstr::NOT_AVAILABLE);
        } else {
            pConstr->SetValidity(VScaleConstr::eValidityUnknown);
            Error(p_node, L"SCALE-CONSTR: unknown VALIDITY '" + AttrText(validity) + L"'");
        }
    } else {
        Missing(p_node, "@VALIDITY");
        pConstr->SetValidity(VScaleConstr::eValidityUnknown);
    }
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pConstr, child, tag)
    {
        switch (tag) {
        case eTagShortLabel:
            if (pConstr->HasShortLabel()) {
                Duplicate(child, p_node);
            } else {
                pConstr->SetShortLabel(ReadText(child, pConstr, tag));
            }
            break;
        case eTagDesc:
            ElementIdChild(*pConstr, child, tag);
            break;
        case eTagLowerLimit:
            if (pConstr->HasLowerLimit()) {
                Duplicate(child, p_node);
            } else {
                pConstr->SetLowerLimit(ReadLimit(child, pConstr));
            }
            break;
        case eTagUpperLimit:
            if (pConstr->HasUpperLimit()) {
                Duplicate(child, p_node);
            } else {
                pConstr->SetUpperLimit(ReadLimit(child, pConstr));
            }
            break;
        default:
            Unexpected(child, p_node);
            break;
        }
    }
    if (!pConstr->HasLowerLimit()) {
        Missing(p_node, "LOWER-LIMIT");
    }
    if (!pConstr->HasUpperLimit()) {
        Missing(p_node, "UPPER-LIMIT");
    }
    return pConstr;
}

VUnitSpec* VOdxReader::ReadUnitSpec(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pSpec = new VUnitSpec(p_pParent, eTagUnitSpec);
    Begin(*pSpec, p_node, false);
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pSpec, child, tag)
    {
        switch (tag) {
        case eTagUnitGroups:
            ReadList(child, pSpec->UnitGroupCollection(), eTagUnitGroup, &VOdxReader::ReadUnitGroup);
            break;
        case eTagUnits:
            ReadList(child, pSpec->UnitCollection(), eTagUnit, &VOdxReader::ReadUnit);
            break;
        case eTagPhysicalDimensions:
            ReadList(child, pSpec->PhysicalDimensionCollection(), eTagPhysicalDimension,
                     &VOdxReader::ReadPhysicalDimension);
            break;
        default:
            if (!ElementIdChild(*pSpec, child, tag)) {
                Unexpected(child, p_node);
            }
            break;
        }
    }
    return pSpec;
}

VUnit* VOdxReader::ReadUnit(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pUnit = new VUnit(p_pParent, eTagUnit);
    Begin(*pUnit, p_node, true);
    bool hasDisplayName = false;
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pUnit, child, tag)
    {
        if (ElementIdChild(*pUnit, child, tag)) {
            continue;
        }
        double value = 0.0;
        switch (tag) {
        case eTagDisplayName:
            pUnit->SetDisplayName(Text(child));
            hasDisplayName = true;
            break;
        case eTagFactorSiToUnit:
            if (ReadDouble(child, value)) {
                pUnit->SetFactorSiToUnit(value);
            }
            break;
        case eTagOffsetSiToUnit:
            if (ReadDouble(child, value)) {
                pUnit->SetOffsetSiToUnit(value);
            }
            break;
        case eTagPhysicalDimensionRef:
            if (pUnit->HasPhysicalDimensionRef()) {
                Duplicate(child, p_node);
            } else {
                pUnit->SetPhysicalDimensionRef(ReadLinkAs<VPhysicalDimensionLink>(child, pUnit, tag));
            }
            break;
        default:
            Unexpected(child, p_node);
            break;
        }
    }
    RequireShortName(*pUnit, p_node);
    if (!hasDisplayName) {
        Missing(p_node, "DISPLAY-NAME");
    }
    return pUnit;
}

VUnitGroup* VOdxReader::ReadUnitGroup(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pGroup = new VUnitGroup(p_pParent, eTagUnitGroup);
    Begin(*pGroup, p_node, false);
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pGroup, child, tag)
    {
        if (ElementIdChild(*pGroup, child, tag)) {
            continue;
        }
        if (tag == eTagCategory) {
            pGroup->SetCategory(Text(child));
        } else if (tag == eTagUnitRefs) {
            VUnitLinkCollection& links = pGroup->UnitLinkCollection();
            links.SetLine(LineOf(child));
            ODXMODEL_FOR_EACH_CHILD_ELEMENT(child, links, item, itemTag)
            {
                if (itemTag == eTagUnitRef) {
                    links.Append(ReadLinkAs<VUnitLink>(item, &links, itemTag));
                } else {
                    Unexpected(item, child);
                }
            }
        } else {
            Unexpected(child, p_node);
        }
    }
    RequireShortName(*pGroup, p_node);
    return pGroup;
}

VPhysicalDimension* VOdxReader::ReadPhysicalDimension(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pDimension = new VPhysicalDimension(p_pParent, eTagPhysicalDimension);
    Begin(*pDimension, p_node, true);
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pDimension, child, tag)
    {
        if (ElementIdChild(*pDimension, child, tag)) {
            continue;
        }
        void (VPhysicalDimension::*setter)(std::int32_t) = nullptr;
        switch (tag) {
        case eTagLengthExp:
            setter = &VPhysicalDimension::SetLengthExp;
            break;
        case eTagMassExp:
            setter = &VPhysicalDimension::SetMassExp;
            break;
        case eTagTimeExp:
            setter = &VPhysicalDimension::SetTimeExp;
            break;
        case eTagCurrentExp:
            setter = &VPhysicalDimension::SetCurrentExp;
            break;
        case eTagTemperatureExp:
            setter = &VPhysicalDimension::SetTemperatureExp;
            break;
        case eTagMolarAmountExp:
            setter = &VPhysicalDimension::SetMolarAmountExp;
            break;
        case eTagLuminousIntensityExp:
            setter = &VPhysicalDimension::SetLuminousIntensityExp;
            break;
        default:
            Unexpected(child, p_node);
            continue;
        }
        std::int64_t value = 0;
        if (ReadSigned(child, value)) {
            if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
                Error(child, Widen(child.name()) + L": " + std::to_wstring(value) + L" does not fit in 32 bits");
            } else {
                (pDimension->*setter)(static_cast<std::int32_t>(value));
            }
        }
    }
    RequireShortName(*pDimension, p_node);
    return pDimension;
}

// ---------------------------------------------------------------- PARAMs

void VOdxReader::ReadParams(const Node& p_node, VParamCollection& p_list)
{
    p_list.SetLine(LineOf(p_node));
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, p_list, child, tag)
    {
        if (tag == eTagParam) {
            if (VParam* pParam = ReadParam(child, &p_list)) {
                p_list.Append(pParam);
            }
        } else {
            Unexpected(child, p_node);
        }
    }
}

VParam* VOdxReader::ReadParam(const Node& p_node, VOdxElement* p_pParent)
{
    const char* pType = XsiType(p_node);
    if (pType == nullptr) {
        Error(p_node, Describe(p_node) + L": required @xsi:type is missing; the PARAM is left out");
        return nullptr;
    }
    const VOdxTagEnum kind = GetOdxTagFromName(pType);
    switch (kind) {
    case eTagCodedConst:
    case eTagDynamic:
    case eTagLengthKey:
    case eTagMatchingRequestParam:
    case eTagNrcConst:
    case eTagPhysConst:
    case eTagReserved:
    case eTagSystem:
    case eTagTableEntry:
    case eTagTableKey:
    case eTagTableStruct:
    case eTagValue:
        break;
    default:
        Error(p_node, Describe(p_node) + L": unknown xsi:type '" + Widen(pType) + L"'; the PARAM is left out");
        return nullptr;
    }
    auto* pParam = static_cast<VParam*>(VOdxFactory::Instance().MakeElement(p_pParent, kind));
    Begin(*pParam, p_node, kind == eTagLengthKey || kind == eTagTableKey);
    if (const pugi::xml_attribute semantic = p_node.attribute("SEMANTIC")) {
        pParam->SetSemantic(AttrText(semantic));
    }
    if (kind == eTagSystem) {
        if (const pugi::xml_attribute sysparam = p_node.attribute("SYSPARAM")) {
            static_cast<VSystem*>(pParam)->SetSysparam(AttrText(sysparam));
        } else {
            Missing(p_node, "@SYSPARAM");
        }
    }
    auto* pPositionable = dynamic_cast<VPositionableParam*>(pParam);
    bool hasDop = false;
    bool hasCodedValue = false;
    ODXMODEL_FOR_EACH_CHILD_ELEMENT(p_node, *pParam, child, tag)
    {
        if (ElementIdChild(*pParam, child, tag)) {
            continue;
        }
        std::uint64_t value = 0;
        if (pPositionable != nullptr && (tag == eTagBytePosition || tag == eTagBitPosition)) {
            if (ReadUnsigned(child, value)) {
                if (tag == eTagBytePosition) {
                    pPositionable->SetBytePosition(value);
                } else {
                    if (value > 7) {
                        Warn(child, Describe(p_node) + L": BIT-POSITION " + std::to_wstring(value) +
                                        L" is not below 8");
                    }
                    pPositionable->SetBitPosition(value);
                }
            }
            continue;
        }
        bool handled = true;
        switch (kind) {
        case eTagCodedConst: {
            auto* pConst = static_cast<VCodedConst*>(pParam);
            if (tag == eTagCodedValue) {
                pConst->SetCodedValue(Text(child));
                hasCodedValue = true;
            } else if (tag == eTagDiagCodedType) {
                if (pConst->HasDiagCodedType()) {
                    Duplicate(child, p_node);
                } else {
                    pConst->SetDiagCodedType(ReadDiagCodedType(child, pConst));
                }
            } else {
                handled = false;
            }
            break;
        }
        case eTagNrcConst: {
            auto* pConst = static_cast<VNrcConst*>(pParam);
            if (tag == eTagCodedValues) {
                hasCodedValue = true;
                for (const Node item : child.children()) {
                    if (item.type() != pugi::node_element) {
                        continue;
                    }
                    if (std::strcmp(item.name(), "CODED-VALUE") == 0) {
                        pConst->CodedValues().push_back(Text(item));
                    } else {
                        Unexpected(item, child);
                    }
                }
            } else if (tag == eTagDiagCodedType) {
                if (pConst->HasDiagCodedType()) {
                    Duplicate(child, p_node);
                } else {
                    pConst->SetDiagCodedType(ReadDiagCodedType(child, pConst));
                }
            } else {
                handled = false;
            }
            break;
        }
        case eTagValue: {
            auto* pValue = static_cast<VValue*>(pParam);
            if (tag == eTagPhysicalDefaultValue) {
                pValue->SetPhysicalDefaultValue(Text(child));
            } else if (tag == eTagDopRef || tag == eTagDopSnref) {
                if (hasDop) {
                    Duplicate(child, p_node);
                } else {
                    hasDop = true;
                    pValue->SetDopBaseLink(ReadLinkAs<VDopBaseLink>(child, pValue, tag));
                }
            } else {
                handled = false;
            }
            break;
        }
        case eTagPhysConst:
        case eTagSystem:
        case eTagLengthKey: {
            auto* pWithDop = static_cast<VParamWithDataObjectProp*>(pParam);
            if (kind == eTagPhysConst && tag == eTagPhysConstantValue) {
                static_cast<VPhysConst*>(pParam)->SetPhysConstantValue(Text(child));
                hasCodedValue = true;
            } else if (tag == eTagDopRef || tag == eTagDopSnref) {
                if (hasDop) {
                    Duplicate(child, p_node);
                } else {
                    hasDop = true;
                    pWithDop->SetDataObjectPropLink(ReadLinkAs<VDataObjectPropLink>(child, pWithDop, tag));
                }
            } else {
                handled = false;
            }
            break;
        }
        case eTagReserved:
            if (tag == eTagBitLength) {
                if (ReadUnsigned(child, value)) {
                    static_cast<VReserved*>(pParam)->SetBitLength(value);
                }
            } else {
                handled = false;
            }
            break;
        case eTagMatchingRequestParam: {
            auto* pMatching = static_cast<VMatchingRequestParam*>(pParam);
            if (tag == eTagRequestBytePos) {
                std::int64_t position = 0;
                if (ReadSigned(child, position)) {
                    pMatching->SetRequestBytePos(position);
                }
            } else if (tag == eTagByteLength) {
                if (ReadUnsigned(child, value)) {
                    pMatching->SetByteLength(value);
                }
            } else {
                handled = false;
            }
            break;
        }
        case eTagTableKey: {
            auto* pKey = static_cast<VTableKey*>(pParam);
            if (tag == eTagTableRef || tag == eTagTableSnref || tag == eTagTableRowRef) {
                if (pKey->HasOdxlinkToTableSnrefToTableTableRowLinkChoice()) {
                    const pugi::xml_attribute target =
                        child.attribute("ID-REF") ? child.attribute("ID-REF") : child.attribute("SHORT-NAME");
                    Warn(child, Describe(p_node) + L": TABLE-KEY holds more than one table reference; " +
                                    Widen(child.name()) + L" '" + AttrText(target) +
                                    L"' ignored, the first one is used");
                } else if (tag == eTagTableRef) {
                    auto* pGroup = new VOdxlinkToTable(pKey, eTagOdxlinkToTable);
                    pGroup->SetLine(LineOf(child));
                    pGroup->SetTableRef(ReadLinkAs<VTableLink>(child, pGroup, tag));
                    pKey->SetOdxlinkToTable(pGroup);
                } else if (tag == eTagTableSnref) {
                    auto* pGroup = new VSnrefToTable(pKey, eTagSnrefToTable);
                    pGroup->SetLine(LineOf(child));
                    pGroup->SetTableSnref(ReadLinkAs<VTableLink>(child, pGroup, tag));
                    pKey->SetSnrefToTable(pGroup);
                } else {
                    pKey->SetTableRowLink(ReadLinkAs<VTableRowLink>(child, pKey, tag));
                }
            } else if (tag == eTagTableRowSnref) {
                IOdxlinkToTableSnrefToTableTableRowLinkChoice* pChoice =
                    pKey->GetOdxlinkToTableSnrefToTableTableRowLinkChoice();
                if (pChoice != nullptr && pChoice->IsOdxlinkToTable() && !pChoice->AsOdxlinkToTable()->HasTableRowSnref()) {
                    VOdxlinkToTable* pGroup = pChoice->AsOdxlinkToTable();
                    pGroup->SetTableRowSnref(ReadLinkAs<VTableRowLink>(child, pGroup, tag));
                } else if (pChoice != nullptr && pChoice->IsSnrefToTable() &&
                           !pChoice->AsSnrefToTable()->HasTableRowSnref()) {
                    VSnrefToTable* pGroup = pChoice->AsSnrefToTable();
                    pGroup->SetTableRowSnref(ReadLinkAs<VTableRowLink>(child, pGroup, tag));
                } else if (pChoice == nullptr) {
                    Warn(child, Describe(p_node) +
                                    L": TABLE-ROW-SNREF without TABLE-REF or TABLE-SNREF before it; it names no table");
                    auto* pGroup = new VSnrefToTable(pKey, eTagSnrefToTable);
                    pGroup->SetLine(LineOf(child));
                    pGroup->SetTableRowSnref(ReadLinkAs<VTableRowLink>(child, pGroup, tag));
                    pKey->SetSnrefToTable(pGroup);
                } else {
                    Warn(child, Describe(p_node) + L": TABLE-ROW-SNREF ignored, the key names its row already");
                }
            } else {
                handled = false;
            }
            break;
        }
        case eTagTableStruct: {
            auto* pStruct = static_cast<VTableStruct*>(pParam);
            if (tag == eTagTableKeyRef || tag == eTagTableKeySnref) {
                if (pStruct->HasTableKeyLink()) {
                    Duplicate(child, p_node);
                } else {
                    pStruct->SetTableKeyLink(ReadLinkAs<VTableKeyLink>(child, pStruct, tag));
                }
            } else {
                handled = false;
            }
            break;
        }
        case eTagTableEntry: {
            auto* pEntry = static_cast<VTableEntry*>(pParam);
            if (tag == eTagTarget) {
                const std::string raw = Utf8Text(child);
                const std::string_view text = Trim(raw);
                if (text == "KEY") {
                    pEntry->SetTarget(VTableEntry::KEY);
                } else if (text == "STRUCT") {
                    pEntry->SetTarget(VTableEntry::STRUCT);
                } else {
                    pEntry->SetTarget(VTableEntry::eTargetUnknown);
                    Error(child, L"TABLE-ENTRY: unknown TARGET '" + Widen(raw.c_str()) + L"'");
                }
            } else if (tag == eTagTableRowRef) {
                if (pEntry->HasTableRowRef()) {
                    Duplicate(child, p_node);
                } else {
                    pEntry->SetTableRowRef(ReadLinkAs<VTableRowLink>(child, pEntry, tag));
                }
            } else {
                handled = false;
            }
            break;
        }
        default:
            handled = false;
            break;
        }
        if (!handled) {
            Unexpected(child, p_node);
        }
    }
    RequireShortName(*pParam, p_node);
    switch (kind) {
    case eTagCodedConst:
        if (!hasCodedValue) {
            Missing(p_node, "CODED-VALUE");
        }
        if (!static_cast<VCodedConst*>(pParam)->HasDiagCodedType()) {
            Missing(p_node, "DIAG-CODED-TYPE");
        }
        break;
    case eTagNrcConst:
        if (!hasCodedValue) {
            Missing(p_node, "CODED-VALUES");
        }
        if (!static_cast<VNrcConst*>(pParam)->HasDiagCodedType()) {
            Missing(p_node, "DIAG-CODED-TYPE");
        }
        break;
    case eTagPhysConst:
        if (!hasCodedValue) {
            Missing(p_node, "PHYS-CONSTANT-VALUE");
        }
        [[fallthrough]];
    case eTagValue:
    case eTagSystem:
    case eTagLengthKey:
        if (!hasDop) {
            Missing(p_node, "DOP-REF or DOP-SNREF");
        }
        break;
    case eTagReserved:
        if (!static_cast<VReserved*>(pParam)->HasBitLength()) {
            Missing(p_node, "BIT-LENGTH");
        }
        break;
    case eTagMatchingRequestParam:
        if (!static_cast<VMatchingRequestParam*>(pParam)->HasRequestBytePos()) {
            Missing(p_node, "REQUEST-BYTE-POS");
        }
        if (!static_cast<VMatchingRequestParam*>(pParam)->HasByteLength()) {
            Missing(p_node, "BYTE-LENGTH");
        }
        break;
    case eTagTableKey:
        if (!static_cast<VTableKey*>(pParam)->HasOdxlinkToTableSnrefToTableTableRowLinkChoice()) {
            Missing(p_node, "TABLE-REF, TABLE-SNREF or TABLE-ROW-REF");
        }
        break;
    case eTagTableStruct:
        if (!static_cast<VTableStruct*>(pParam)->HasTableKeyLink()) {
            Missing(p_node, "TABLE-KEY-REF or TABLE-KEY-SNREF");
        }
        break;
    case eTagTableEntry:
        if (!static_cast<VTableEntry*>(pParam)->HasTarget()) {
            Missing(p_node, "TARGET");
        }
        if (!static_cast<VTableEntry*>(pParam)->HasTableRowRef()) {
            Missing(p_node, "TABLE-ROW-REF");
        }
        break;
    default:
        break;
    }
    return pParam;
}

}  // namespace NODX220
