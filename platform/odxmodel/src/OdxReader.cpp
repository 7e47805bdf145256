/*
 * Turns nodes of a parsed pugixml tree into values, texts and links for the ODX element classes,
 * and records what it cannot use as diagnostics with file and line. Typed readers fetch the text
 * of a node, trim it and parse the whole of it; on failure they report and leave the caller's
 * output variable as it was. Begin sets up the attributes common to elements, ElementIdChild takes
 * the common children, and FillLink builds references. The reader keeps state between calls: a
 * line cursor, a namespace cache for one prefix, and the raw DESC contents looked up by source
 * offset. Tree walks use loops instead of recursion, so deep input cannot exhaust the stack.
 */
#include "OdxReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "ElementInternals.h"
#include "OdxDatabase.h"
#include "odxmodel/OdxFactory.h"
#include "textcodec/Utf8.h"

namespace NODX220 {

namespace {

const char* const kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";

// These four characters are all that XML counts as white space. Unlike isspace, the test does not
// depend on the locale and does not accept a form feed or vertical tab.
bool IsXmlBlank(char p_c) { return p_c == ' ' || p_c == '\t' || p_c == '\n' || p_c == '\r'; }

}  // namespace

// p_newlines must hold the buffer offsets of the newlines in ascending order, because LineOfOffset
// runs binary searches on it.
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
    // The cursor holds the count of newlines found by the previous call. It only speeds up the
    // search: the result is the same from any starting value. As this const method writes it, one
    // reader must not be used by several threads at once.
    std::size_t count = mLineCursor;
    const std::size_t total = mNewlines.size();
    // The last newline counted so far lies behind the offset, so the answer is in the part already
    // passed and only that range is searched.
    if (count > 0 && mNewlines[count - 1] > offset) {
        count = static_cast<std::size_t>(
            std::upper_bound(mNewlines.begin(), mNewlines.begin() + static_cast<std::ptrdiff_t>(count), offset) -
            mNewlines.begin());
    } else {
        // Short moves forward cost a few comparisons; after 32 steps the binary search below takes
        // over for the rest. With newlines at 10 and 20, offset 15 steps over the first one only,
        // so count is 1 and the line is 2.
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

// Only records the diagnostic in the load. Reading does not stop here, so each caller must decide
// itself how to go on after an error.
void VOdxReader::Report(const Node& p_node, VOdxDiagnostic::VSeverity p_severity, const std::wstring& p_text)
{
    VOdxDiagnostic diagnostic;
    diagnostic.mFile = mFileName;
    diagnostic.mLine = LineOf(p_node);
    diagnostic.mSeverity = p_severity;
    diagnostic.mText = p_text;
    mLoad.AddDiagnostic(std::move(diagnostic));
}

// Gives the tag name, followed by the short name in quotes if there is one, for example
// DATA-OBJECT-PROP 'Speed'. It reads the SHORT-NAME from the tree, so it also works before the
// element object has been filled.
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

// The first occurrence wins: if the value is already there, the later child gets a warning and the
// caller must leave it unread. Callers pass the state of the target before they set it.
bool VOdxReader::TakeOnce(bool p_alreadyRead, const Node& p_child)
{
    if (p_alreadyRead) {
        Duplicate(p_child, p_child.parent());
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- values

std::string_view VOdxReader::Trim(std::string_view p_text)
{
    while (!p_text.empty() && IsXmlBlank(p_text.front())) {
        p_text.remove_prefix(1);
    }
    while (!p_text.empty() && IsXmlBlank(p_text.back())) {
        p_text.remove_suffix(1);
    }
    return p_text;
}

std::wstring VOdxReader::Widen(const char* p_text) { return NTextCodec::FromUtf8(p_text == nullptr ? "" : p_text); }

VOdxTagEnum VOdxReader::TagOf(const Node& p_node) { return GetOdxTagFromCName(p_node.name()); }

// Joins the text of the node and all its descendants in document order, dropping the markup:
// <P>a<B>b</B>c</P> gives "abc". Comments and processing instructions add nothing.
std::wstring VOdxReader::Text(const Node& p_node)
{
    std::wstring out;
    const char* pValue = p_node.value();
    if (pValue != nullptr && *pValue != 0) {
        NTextCodec::AppendDecodedUtf8(out, pValue);
    }
    Node current = p_node.first_child();
    // Walk all descendants in document order without recursion.
    while (current && current != p_node) {
        const pugi::xml_node_type type = current.type();
        // When pugixml parses with embedded PCDATA, the first text of an element is stored as the
        // value of the element itself and has no node of its own. Elements are therefore checked
        // for a value too, or that text would be lost.
        if (type == pugi::node_pcdata || type == pugi::node_cdata ||
            (type == pugi::node_element && current.value()[0] != 0)) {
            NTextCodec::AppendDecodedUtf8(out, current.value());
        }
        if (type == pugi::node_element && current.first_child()) {
            current = current.first_child();
            continue;
        }
        // Climb until an ancestor has a next sibling. Stopping at p_node keeps the walk from
        // running on into the siblings of the start node.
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

// Does the same walk as Text but keeps the UTF-8 bytes undecoded, which is what the number parsers
// need.
std::string VOdxReader::Utf8Text(const Node& p_node) const
{
    const char* pValue = p_node.value();
    // Shortcut for the common leaf whose text is embedded in the element: no walk is needed.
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

// Scans the raw source for DESC elements and returns, for each, the offset of its tag name and the
// unparsed content. In <DESC>a</DESC> at offset 0 the name is at 1, the start tag ends at 5 and
// the end tag begins at 7, which yields the pair 1 and "a". The entries come out in ascending
// order of offset, as the binary search in DescText requires.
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
        // The offset of the name, not of the angle bracket, is kept because pugixml's offset_debug
        // points at the name of an element.
        const std::size_t nameOffset = position + 1;
        const std::size_t afterName = position + 5;
        position = afterName;
        if (afterName >= p_text.size()) {
            break;
        }
        const char next = p_text[afterName];
        // The name must end here; otherwise a longer name that merely starts with DESC would match
        // as well.
        if (next != '>' && next != '/' && !IsXmlBlank(next)) {
            continue;
        }
        const std::size_t tagEnd = p_text.find('>', afterName);
        if (tagEnd == std::string_view::npos) {
            break;
        }
        // A self-closing tag has no content and no end tag. Searching on would pair it with the
        // end tag of a later DESC.
        if (p_text[tagEnd - 1] == '/') {
            continue;
        }
        const std::size_t close = findFrom(tagEnd + 1, "</DESC", 6);
        if (close == std::string_view::npos) {
            break;
        }
        // Offsets are stored in 32 bits. An element beyond that range gets no entry, and DescText
        // then falls back to the text in the tree.
        if (nameOffset <= 0xFFFFFFFFu) {
            found.emplace_back(static_cast<std::uint32_t>(nameOffset),
                               std::string(p_text.substr(tagEnd + 1, close - tagEnd - 1)));
        }
        // Go on at the end tag, so that the content just taken is not scanned again.
        position = close;
    }
    return found;
}

// Reads a description from its raw source so that white space between inline elements survives:
// <B>a</B> <I>b</I> gives "a b". If no raw content is recorded for this offset, or it does not
// parse, the text comes from the main tree through Text.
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
    // parse_fragment is needed because the content may be bare text or several elements without a
    // single root. parse_ws_pcdata keeps text nodes that hold only blanks, which pugixml drops by
    // default.
    const unsigned options = pugi::parse_fragment | pugi::parse_ws_pcdata | pugi::parse_escapes | pugi::parse_eol |
                             pugi::parse_cdata;
    if (!fragment.load_buffer(it->second.data(), it->second.size(), options, pugi::encoding_utf8)) {
        return Text(p_node);
    }
    std::wstring out;
    Node current = fragment.first_child();
    while (current) {
        const pugi::xml_node_type type = current.type();
        // Unlike in Text, elements are not asked for a value: this parse does not embed PCDATA, so
        // each piece of text is a node of its own.
        if (type == pugi::node_pcdata || type == pugi::node_cdata) {
            NTextCodec::AppendDecodedUtf8(out, current.value());
        }
        if (type == pugi::node_element && current.first_child()) {
            current = current.first_child();
            continue;
        }
        while (current && !current.next_sibling()) {
            current = current.parent();
            // Reaching the document node means that the last top-level node is done; the null node
            // ends the outer loop.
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
    return NTextCodec::FromUtf8(p_attribute.value());
}

// Accepts blanks around the number and one leading plus sign: " +7 " becomes 7. On failure an
// error is reported at p_where and p_out keeps its value.
bool VOdxReader::ReadUnsignedText(const Node& p_where, const char* p_what, const char* p_text, std::uint64_t& p_out)
{
    std::string_view text = Trim(p_text == nullptr ? "" : p_text);
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are removed before
    // the call.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    std::uint64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end pointer must reach the end of the text. Otherwise "12x" would pass as 12, because
    // from_chars stops quietly at the first character that does not fit.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        // Separates a well-formed number that is too large, such as 18446744073709551616, from
        // text that is no number.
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
    // The temporary string lives until the call has returned, so passing its c_str() is valid;
    // p_text must not be kept beyond that.
    return ReadUnsignedText(p_node, p_node.name(), Utf8Text(p_node).c_str(), p_out);
}

bool VOdxReader::ReadSigned(const Node& p_node, std::int64_t& p_out)
{
    // Needs a name of its own, because text is only a view into it and the error message quotes it
    // untrimmed.
    const std::string raw = Utf8Text(p_node);
    std::string_view text = Trim(raw);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    std::int64_t value = 0;
    // A minus sign is handled by from_chars itself. Bad syntax and overflow share one error
    // message here.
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
    // XML Schema spells the special values INF, -INF and NaN. They are matched exactly and before
    // the numeric parse.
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
    // from_chars ignores the locale, so the decimal separator is a point on any system. A value
    // beyond the range of double, such as 1e999, is reported as an error and does not become
    // infinity.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        Error(p_node, Widen(p_node.name()) + L": '" + Widen(raw.c_str()) + L"' is no number");
        return false;
    }
    p_out = value;
    return true;
}

// Returns true only if p_out was set. A missing attribute gives false silently and a malformed one
// gives false with an error, so callers can preset p_out with the default.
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
        // The comparison includes the colon, so a default namespace declaration, plain xmlns, does
        // not match.
        if (std::strncmp(pName, "xmlns:", 6) == 0 && std::string_view(pName + 6) == p_prefix) {
            return attribute.value();
        }
    }
    return nullptr;
}
}  // namespace

// Finds the namespace bound to a prefix at this node, the nearest declaration winning. If there is
// none, p_declared is false and the result is null. The returned pointer refers to the attribute
// value inside the document.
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
        // The shift drops the low six address bits, so nodes 64 bytes apart fall into neighbouring
        // slots: 0x1000 and 0x1040 give 64 and 65 before the modulo.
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
        // Different nodes can share a slot, so the stored scope has to match before the entry is
        // used.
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
    // The outcome "not declared" is remembered as well, which spares later siblings the climb to
    // the root.
    for (std::size_t i = 0; i < passedCount; ++i) {
        VNamespaceCacheEntry& entry = mNamespaceCache[slotOf(passed[i])];
        entry.mScope = passed[i];
        entry.mpBinding = pBinding;
        entry.mbDeclared = declared;
    }
    p_declared = declared;
    return pBinding;
}

// Returns null if the node has no such attribute. Otherwise the pointer refers to text owned by
// the document and is valid as long as that text is.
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
        // A declared prefix is judged by its URI alone: x:type counts if x is bound to the
        // instance namespace, and xsi:type is passed over if xsi is bound to something else. Only
        // an undeclared xsi is kept as a fallback, used with a warning if no proper match follows.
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

// Has to see the node while its attributes are still in the tree. The line is set before Index
// runs, so the element already carries it if a repeated ID is diagnosed.
void VOdxReader::Begin(VOdxElement& p_element, const Node& p_node, bool p_idRequired)
{
    p_element.SetLine(LineOf(p_node));
    // One pass over the attributes; the first of equal names counts.
    pugi::xml_attribute id;
    pugi::xml_attribute oid;
    for (pugi::xml_attribute attribute = p_node.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        const char* pName = attribute.name();
        // Comparing character by character stops at the first mismatch, so a shorter name is never
        // read past its terminating zero.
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

// Handles the children that elements with an ID have in common. True means that the tag belongs to
// this group, even if a duplicate was ignored; false leaves the child to the caller.
bool VOdxReader::ElementIdChild(VOdxElement& p_element, const Node& p_child, VOdxTagEnum p_tag)
{
    switch (p_tag) {
    case eTagShortName:
        p_element.SetShortName(Text(p_child));
        return true;
    case eTagLongName:
        if (TakeOnce(p_element.HasLongName(), p_child)) {
            p_element.SetLongName(ReadText(p_child, &p_element, eTagLongName));
        }
        return true;
    case eTagDesc:
        if (TakeOnce(p_element.HasDesc(), p_child)) {
            auto* pDesc = new VDescription(&p_element, eTagDesc);
            pDesc->SetLine(LineOf(p_child));
            // Uses DescText and not Text, to keep the blanks between inline elements.
            pDesc->SetBaseMember(DescText(p_child));
            if (const pugi::xml_attribute ti = p_child.attribute("TI")) {
                pDesc->SetTi(AttrText(ti));
            }
            p_element.SetDesc(pDesc);
        }
        return true;
    case eTagSdgs:
        if (TakeOnce(p_element.HasSdgCollection(), p_child)) {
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
    Require(p_element.HasShortName(), p_node, "SHORT-NAME");
}

// Moves on to the next element child, or to the end. Processing instructions met on the way are
// stored in the owning element, before Step may free them; text and comments are skipped.
void VOdxReader::VChildElements::VIterator::Settle()
{
    while (mCurrent && mCurrent.type() != pugi::node_element) {
        if (mCurrent.type() == pugi::node_pi) {
            mpReader->AddInstruction(*mpElement, mCurrent);
        }
        Step();
    }
}

void VOdxReader::VChildElements::VIterator::Step()
{
    // The sibling must be fetched first, because FreeItem destroys the node that knows it. With
    // mbFreeItems set, a list can be walked only once, and no handle to a passed item may be used
    // afterwards.
    const Node next = mCurrent.next_sibling();
    if (mbFreeItems) {
        FreeItem(mCurrent);
    }
    mCurrent = next;
}

// Counts direct element children only. Children already freed by the iterator are no longer in the
// tree, so call it before such a walk.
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
    // Descend to a leaf, remove it and continue from its parent. For an item A with the children B
    // and D, where B contains C, the order is C, B, D and finally A. Each removal then meets a
    // node without children.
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

// The cast is unchecked: p_tag must be one for which the factory makes a VLink or a class derived
// from it.
VLink* VOdxReader::ReadLink(const Node& p_node, VOdxElement* p_pParent, VOdxTagEnum p_tag)
{
    auto* pLink = static_cast<VLink*>(VOdxFactory::Instance().MakeElement(p_pParent, p_tag));
    FillLink(p_node, *pLink);
    return pLink;
}

// Fills an existing link with either a short-name reference or an ID reference, chosen by the tag
// name. If the required attribute is missing, an error is reported and the link still receives its
// reference object, without a target.
void VOdxReader::FillLink(const Node& p_node, VLink& p_link)
{
    VLink* pLink = &p_link;
    pLink->SetLine(LineOf(p_node));
    const std::string_view name(p_node.name());
    // A name ending in SNREF, such as DOP-SNREF, refers by short name; DOP-REF does not. The
    // length check comes first because size() - 5 would wrap around for shorter names and make
    // substr throw.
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
        // The document reference is kept without its type; this earns a warning only.
        if (docref && !doctype) {
            Warn(p_node, Widen(p_node.name()) + L": DOCREF without DOCTYPE");
        }
        if (const pugi::xml_attribute revision = p_node.attribute("REVISION")) {
            pOdxlink->SetRevision(AttrText(revision));
        }
        pLink->SetLink(pOdxlink);
    }
    // Of the children only processing instructions are taken; the target of a link stands in its
    // attributes.
    for (const Node child : p_node.children()) {
        if (child.type() == pugi::node_pi) {
            AddInstruction(*pLink, child);
        }
    }
}

}  // namespace NODX220
