// Turns one parsed XML document into a VOdx.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "odxmodel/OdxLoader.h"

namespace NODX220 {

// Warns when the element, just listed in the load's index, has the ID of an
// earlier element of its own document (the loader's part). p_reported counts
// the warnings of the document; past a limit the rest are summed up in one.
void DiagnoseRepeatedId(VOdxLoad& p_load, const std::string& p_fileName, const VOdxElement& p_element,
                        std::size_t& p_reported);

class VOdxReader {
public:
    // p_pBuffer is the text the document was parsed from (in place), used to
    // find line numbers; its newline offsets are p_newlines.
    VOdxReader(VOdxLoad& p_load, const std::string& p_fileName, const char* p_pBuffer,
               std::vector<std::uint32_t> p_newlines);

    // The document, or null when the root is no ODX element.
    VOdx* Read(const pugi::xml_document& p_document);

    // The raw content of every DESC of the text (offset of the name DESC in
    // the buffer, content between the tags), found before the text was
    // parsed in place: the DOM keeps no whitespace between the paragraphs.
    void SetRawDescriptions(std::vector<std::pair<std::uint32_t, std::string>> p_descriptions)
    {
        mRawDescriptions = std::move(p_descriptions);
    }
    // Finds the raw DESC contents of a text.
    static std::vector<std::pair<std::uint32_t, std::string>> FindRawDescriptions(std::string_view p_text);

    std::uint32_t LineOfOffset(std::ptrdiff_t p_offset) const;

private:
    using Node = pugi::xml_node;

    // Diagnostics.
    std::uint32_t LineOf(const Node& p_node) const;
    void Report(const Node& p_node, VOdxDiagnostic::VSeverity p_severity, const std::wstring& p_text);
    void Warn(const Node& p_node, const std::wstring& p_text) { Report(p_node, VOdxDiagnostic::eWarning, p_text); }
    void Error(const Node& p_node, const std::wstring& p_text) { Report(p_node, VOdxDiagnostic::eError, p_text); }
    std::wstring Describe(const Node& p_node) const;
    void Missing(const Node& p_node, const char* p_what);
    // Reports p_what as missing from the node unless it is present.
    void Require(bool p_present, const Node& p_node, const char* p_what)
    {
        if (!p_present) {
            Missing(p_node, p_what);
        }
    }
    void Duplicate(const Node& p_child, const Node& p_parent);
    void Unexpected(const Node& p_child, const Node& p_parent);
    // True for the first of a child that may stand once; a second one is
    // reported and passed over (p_alreadyRead: the first has been read).
    bool TakeOnce(bool p_alreadyRead, const Node& p_child);

    // Values.
    static std::string_view Trim(std::string_view p_text);
    static std::wstring Widen(const char* p_text);
    static VOdxTagEnum TagOf(const Node& p_node);
    // The enumeration value whose name stands at its index in p_names, or
    // p_unknown.
    template <class TEnum, std::size_t N>
    static TEnum EnumOf(std::string_view p_text, const char* const (&p_names)[N], TEnum p_unknown)
    {
        for (std::size_t i = 0; i < N; ++i) {
            if (p_text == p_names[i]) {
                return static_cast<TEnum>(i);
            }
        }
        return p_unknown;
    }
    // The same for an attribute; an unknown name is reported after p_what.
    template <class TEnum, std::size_t N>
    TEnum ReadEnumAttr(const Node& p_node, const pugi::xml_attribute& p_attribute, const char* const (&p_names)[N],
                       TEnum p_unknown, const wchar_t* p_what)
    {
        const TEnum value = EnumOf(p_attribute.value(), p_names, p_unknown);
        if (value == p_unknown) {
            Error(p_node, p_what + AttrText(p_attribute) + L"'");
        }
        return value;
    }
    std::wstring Text(const Node& p_node);
    std::string Utf8Text(const Node& p_node) const;
    std::wstring DescText(const Node& p_node);
    std::wstring AttrText(const pugi::xml_attribute& p_attribute) const;
    bool ReadUnsigned(const Node& p_node, std::uint64_t& p_out);
    // Hands the number to p_set when the node holds one.
    template <class TSet>
    void ReadUnsigned(const Node& p_node, TSet p_set)
    {
        std::uint64_t value = 0;
        if (ReadUnsigned(p_node, value)) {
            p_set(value);
        }
    }
    bool ReadUnsignedText(const Node& p_where, const char* p_what, const char* p_text, std::uint64_t& p_out);
    bool ReadSigned(const Node& p_node, std::int64_t& p_out);
    bool ReadDouble(const Node& p_node, double& p_out);
    bool ReadBoolAttr(const Node& p_node, const char* p_name, bool& p_out);
    const char* XsiType(const Node& p_node);
    // The namespace bound to the prefix where the node stands (null and
    // p_declared false when none is).
    const char* NamespaceOf(const Node& p_node, std::string_view p_prefix, bool& p_declared);

    // The parts every element has.
    void Begin(VOdxElement& p_element, const Node& p_node, bool p_idRequired);
    bool ElementIdChild(VOdxElement& p_element, const Node& p_child, VOdxTagEnum p_tag);
    void AddInstruction(VOdxElement& p_element, const Node& p_pi);
    void RequireShortName(const VOdxElement& p_element, const Node& p_node);
    // The SEMANTIC attribute of a TABLE, TABLE-ROW or PARAM.
    template <class TElement>
    void ReadSemantic(const Node& p_node, TElement& p_element)
    {
        if (const pugi::xml_attribute semantic = p_node.attribute("SEMANTIC")) {
            p_element.SetSemantic(AttrText(semantic));
        }
    }

    // One element child of a node, with its tag.
    struct VChild {
        Node mNode;
        VOdxTagEnum mTag;
    };
    // The element children of a node in document order. Every element's
    // children pass through the same two steps on the way: processing
    // instructions go to the element being read, text and comments are
    // passed over. For the items of a long list (p_freeItems) each node's
    // part of the DOM is freed once the next one is asked for, so that the
    // DOM and the model do not both hold the whole document at the peak.
    class VChildElements {
    public:
        class VIterator {
        public:
            VIterator(VOdxReader& p_reader, VOdxElement& p_element, Node p_first, bool p_freeItems)
                : mpReader(&p_reader), mpElement(&p_element), mCurrent(p_first), mbFreeItems(p_freeItems)
            {
                Settle();
            }
            VChild operator*() const { return VChild{mCurrent, TagOf(mCurrent)}; }
            VIterator& operator++()
            {
                Step();
                Settle();
                return *this;
            }
            bool operator==(std::default_sentinel_t) const { return !mCurrent; }

        private:
            // Passes over what is no element, from the current node on.
            void Settle();
            // Moves to the next sibling (freeing the current node for items).
            void Step();

            VOdxReader* mpReader;
            VOdxElement* mpElement;
            Node mCurrent;
            bool mbFreeItems;
        };

        VChildElements(VOdxReader& p_reader, const Node& p_node, VOdxElement& p_element, bool p_freeItems)
            : mReader(p_reader), mNode(p_node), mElement(p_element), mbFreeItems(p_freeItems)
        {
        }
        VIterator begin() const { return VIterator(mReader, mElement, mNode.first_child(), mbFreeItems); }
        std::default_sentinel_t end() const { return {}; }

    private:
        VOdxReader& mReader;
        Node mNode;
        VOdxElement& mElement;
        bool mbFreeItems;
    };
    VChildElements Children(const Node& p_node, VOdxElement& p_element)
    {
        return VChildElements(*this, p_node, p_element, false);
    }
    VChildElements Items(const Node& p_node, VOdxElement& p_element)
    {
        return VChildElements(*this, p_node, p_element, true);
    }

    // CODE-FILE, ENCRYPTION, SYNTAX, REVISION and ENTRYPOINT of a LIBRARY or
    // PROG-CODE.
    template <class TCode>
    bool CodeFileChild(TCode& p_code, const Node& p_child, VOdxTagEnum p_tag)
    {
        switch (p_tag) {
        case eTagCodeFile:
            p_code.SetCodeFile(Text(p_child));
            return true;
        case eTagEncryption:
            p_code.SetEncryption(Text(p_child));
            return true;
        case eTagSyntax:
            p_code.SetSyntax(Text(p_child));
            return true;
        case eTagRevision:
            p_code.SetRevision(Text(p_child));
            return true;
        case eTagEntrypoint:
            p_code.SetEntrypoint(Text(p_child));
            return true;
        default:
            return false;
        }
    }

    // Reads the items of a short list where they stand (their DOM is not
    // freed): each item of the tag by p_read, kept when it is not null.
    template <class TList, class TReadFn>
    void ReadShortList(const Node& p_node, TList& p_list, VOdxTagEnum p_itemTag, TReadFn p_read)
    {
        p_list.SetLine(LineOf(p_node));
        for (const auto [child, tag] : Children(p_node, p_list)) {
            if (tag != p_itemTag) {
                Unexpected(child, p_node);
            } else if (auto* pItem = (this->*p_read)(child, &p_list)) {
                p_list.Append(pItem);
            }
        }
    }

    // Categories and layers.
    VOdx* ReadOdx(const Node& p_node);
    void ReadCategoryChild(VOdx& p_odx, const Node& p_child, VOdxTagEnum p_tag);
    VDiagLayerContainer* ReadContainer(const Node& p_node, VOdxElement* p_pParent);
    VComparamSubset* ReadComparamSubset(const Node& p_node, VOdxElement* p_pParent);
    VOdxCategory* ReadOtherCategory(const Node& p_node, VOdxElement* p_pParent, VOdxTagEnum p_tag);
    void ReadLayerList(const Node& p_node, VDiagLayerCollection& p_list, VOdxTagEnum p_itemTag);
    VDiagLayer* ReadLayer(const Node& p_node, VOdxElement* p_pParent, VOdxTagEnum p_tag);
    VDiagDataDictionarySpec* ReadDdds(const Node& p_node, VOdxElement* p_pParent);
    void ReadRequests(const Node& p_node, VRequestCollection& p_list);
    void ReadResponses(const Node& p_node, VResponseCollection& p_list, VOdxTagEnum p_itemTag);
    void ReadMessage(const Node& p_node, VReferencable& p_message, VParamCollection* (*p_params)(VReferencable&));
    void ReadParentRefs(const Node& p_node, VParentRefCollection& p_list);
    void ReadDiagComms(const Node& p_node, std::vector<VDiagServiceRefs>& p_out);
    void ReadNotInherited(const Node& p_node, const char* p_itemName, const char* p_refName,
                          std::vector<std::wstring>& p_out);
    VSubComponent* ReadSubComponent(const Node& p_node, VOdxElement* p_pParent);
    VDtcConnector* ReadDtcConnector(const Node& p_node, VOdxElement* p_pParent);
    VLibrary* ReadLibrary(const Node& p_node, VOdxElement* p_pParent);

    // DOP-BASEs.
    template <class TDop>
    void ReadIsVisible(const Node& p_node, TDop& p_dop)
    {
        bool visible = false;
        if (ReadBoolAttr(p_node, "IS-VISIBLE", visible)) {
            p_dop.SetIsVisible(visible);
        }
    }
    template <class TList, class TReadFn>
    void ReadList(const Node& p_node, TList& p_list, VOdxTagEnum p_itemTag, TReadFn p_read);
    void BeginDopBase(VDopBase& p_dop, const Node& p_node);
    bool DopBaseChild(VDopBase& p_dop, const Node& p_child, VOdxTagEnum p_tag);
    // The DIAG-CODED-TYPE of a DOP or of a CODED-CONST / NRC-CONST, once.
    template <class TOwner>
    bool DiagCodedTypeChild(TOwner& p_owner, const Node& p_child, VOdxTagEnum p_tag)
    {
        if (p_tag != eTagDiagCodedType) {
            return false;
        }
        if (TakeOnce(p_owner.HasDiagCodedType(), p_child)) {
            p_owner.SetDiagCodedType(ReadDiagCodedType(p_child, &p_owner));
        }
        return true;
    }
    // COMPU-METHOD, DIAG-CODED-TYPE and PHYSICAL-TYPE of a DATA-OBJECT-PROP
    // or DTC-DOP, each once.
    template <class TDop>
    bool CodedDopChild(TDop& p_dop, const Node& p_child, VOdxTagEnum p_tag)
    {
        if (DiagCodedTypeChild(p_dop, p_child, p_tag)) {
            return true;
        }
        switch (p_tag) {
        case eTagCompuMethod:
            if (TakeOnce(p_dop.HasCompuMethod(), p_child)) {
                p_dop.SetCompuMethod(ReadCompuMethod(p_child, &p_dop));
            }
            return true;
        case eTagPhysicalType:
            if (TakeOnce(p_dop.HasPhysicalType(), p_child)) {
                p_dop.SetPhysicalType(ReadPhysicalType(p_child, &p_dop));
            }
            return true;
        default:
            return false;
        }
    }
    VDataObjectProp* ReadDataObjectProp(const Node& p_node, VOdxElement* p_pParent);
    VStructure* ReadStructure(const Node& p_node, VOdxElement* p_pParent);
    VEnvData* ReadEnvData(const Node& p_node, VOdxElement* p_pParent);
    bool BasicStructureChild(VBasicStructure& p_structure, const Node& p_child, VOdxTagEnum p_tag);
    VEnvDataDesc* ReadEnvDataDesc(const Node& p_node, VOdxElement* p_pParent);
    bool FieldChild(VField& p_field, const Node& p_child, VOdxTagEnum p_tag);
    void FinishField(VField& p_field, const Node& p_node);
    VStaticField* ReadStaticField(const Node& p_node, VOdxElement* p_pParent);
    VDynamicLengthField* ReadDynamicLengthField(const Node& p_node, VOdxElement* p_pParent);
    VDynamicEndmarkerField* ReadDynamicEndmarkerField(const Node& p_node, VOdxElement* p_pParent);
    VEndOfPduField* ReadEndOfPduField(const Node& p_node, VOdxElement* p_pParent);
    VMux* ReadMux(const Node& p_node, VOdxElement* p_pParent);
    VSwitchKey* ReadSwitchKey(const Node& p_node, VOdxElement* p_pParent);
    VCase* ReadCase(const Node& p_node, VOdxElement* p_pParent);
    VDefaultCase* ReadDefaultCase(const Node& p_node, VOdxElement* p_pParent);
    VTable* ReadTable(const Node& p_node, VOdxElement* p_pParent);
    VTableRow* ReadTableRow(const Node& p_node, VOdxElement* p_pParent);

    // Types and computation.
    VDiagCodedType* ReadDiagCodedType(const Node& p_node, VOdxElement* p_pParent);
    VPhysicalType* ReadPhysicalType(const Node& p_node, VOdxElement* p_pParent);
    VCompuMethod* ReadCompuMethod(const Node& p_node, VOdxElement* p_pParent);
    void ReadCompuConversion(const Node& p_node, VCompuConversion& p_conversion);
    VCompuScale* ReadCompuScale(const Node& p_node, VOdxElement* p_pParent);
    VLimit* ReadLimit(const Node& p_node, VOdxElement* p_pParent);
    // LOWER-LIMIT or UPPER-LIMIT of an element that has both, each once.
    template <class TElement>
    void ReadLimitChild(TElement& p_element, const Node& p_child, VOdxTagEnum p_tag)
    {
        if (p_tag == eTagLowerLimit) {
            if (TakeOnce(p_element.HasLowerLimit(), p_child)) {
                p_element.SetLowerLimit(ReadLimit(p_child, &p_element));
            }
        } else if (TakeOnce(p_element.HasUpperLimit(), p_child)) {
            p_element.SetUpperLimit(ReadLimit(p_child, &p_element));
        }
    }
    // SHORT-LABEL, DESC and the limits of a COMPU-SCALE or SCALE-CONSTR.
    template <class TScale>
    bool ScaleChild(TScale& p_scale, const Node& p_child, VOdxTagEnum p_tag)
    {
        switch (p_tag) {
        case eTagShortLabel:
            if (TakeOnce(p_scale.HasShortLabel(), p_child)) {
                p_scale.SetShortLabel(ReadText(p_child, &p_scale, p_tag));
            }
            return true;
        case eTagDesc:
            ElementIdChild(p_scale, p_child, p_tag);
            return true;
        case eTagLowerLimit:
        case eTagUpperLimit:
            ReadLimitChild(p_scale, p_child, p_tag);
            return true;
        default:
            return false;
        }
    }
    template <class TElement>
    void RequireLimits(const TElement& p_element, const Node& p_node)
    {
        Require(p_element.HasLowerLimit(), p_node, "LOWER-LIMIT");
        Require(p_element.HasUpperLimit(), p_node, "UPPER-LIMIT");
    }
    void ReadCompuValue(const Node& p_node, VCompuValue& p_value);
    VCompuRationalCoeffs* ReadRationalCoeffs(const Node& p_node, VOdxElement* p_pParent);
    VProgCode* ReadProgCode(const Node& p_node, VOdxElement* p_pParent);
    VInternalConstr* ReadInternalConstr(const Node& p_node, VOdxElement* p_pParent);
    VScaleConstr* ReadScaleConstr(const Node& p_node, VOdxElement* p_pParent);
    VUnitSpec* ReadUnitSpec(const Node& p_node, VOdxElement* p_pParent);
    VUnit* ReadUnit(const Node& p_node, VOdxElement* p_pParent);
    VUnitGroup* ReadUnitGroup(const Node& p_node, VOdxElement* p_pParent);
    VPhysicalDimension* ReadPhysicalDimension(const Node& p_node, VOdxElement* p_pParent);

    // PARAMs: the parts every PARAM has, then one reader per kind.
    void ReadParams(const Node& p_node, VParamCollection& p_list);
    VParam* ReadParam(const Node& p_node, VOdxElement* p_pParent);
    // Makes the PARAM of the kind, reads the parts every PARAM has and hands
    // it to the kind's reader.
    template <class TParam>
    VParam* ReadParamOf(const Node& p_node, VOdxElement* p_pParent, VOdxTagEnum p_kind,
                        void (VOdxReader::*p_read)(TParam&, const Node&));
    bool ParamChild(VParam& p_param, const Node& p_child, VOdxTagEnum p_tag);
    bool DopRefChild(VParamWithDataObjectProp& p_param, const Node& p_child, VOdxTagEnum p_tag);
    // A SYSTEM's or LENGTH-KEY's children: positions and the DOP-REF.
    void ReadDopParam(VParamWithDataObjectProp& p_param, const Node& p_node);
    void ReadCodedConst(VCodedConst& p_const, const Node& p_node);
    void ReadDynamic(VDynamic& p_dynamic, const Node& p_node);
    void ReadLengthKey(VLengthKey& p_key, const Node& p_node);
    void ReadMatchingRequestParam(VMatchingRequestParam& p_matching, const Node& p_node);
    void ReadNrcConst(VNrcConst& p_const, const Node& p_node);
    void ReadPhysConst(VPhysConst& p_const, const Node& p_node);
    void ReadReserved(VReserved& p_reserved, const Node& p_node);
    void ReadSystem(VSystem& p_system, const Node& p_node);
    void ReadTableEntry(VTableEntry& p_entry, const Node& p_node);
    void ReadTableKey(VTableKey& p_key, const Node& p_node);
    void TableKeyTarget(VTableKey& p_key, const Node& p_child, VOdxTagEnum p_tag);
    void TableKeyRowSnref(VTableKey& p_key, const Node& p_child);
    void ReadTableStruct(VTableStruct& p_struct, const Node& p_node);
    void ReadValue(VValue& p_value, const Node& p_node);

    // Links and texts.
    VLink* ReadLink(const Node& p_node, VOdxElement* p_pParent, VOdxTagEnum p_tag);
    // A link of the class the slot holds, whatever class the tag names on its
    // own (a DOP-REF of a PHYS-CONST points at a DATA-OBJECT-PROP).
    template <class T>
    T* ReadLinkAs(const Node& p_node, VOdxElement* p_pParent, VOdxTagEnum p_tag)
    {
        auto* pLink = new T(p_pParent, p_tag);
        FillLink(p_node, *pLink);
        return pLink;
    }
    void FillLink(const Node& p_node, VLink& p_link);
    // A list of links, each an item of the one tag.
    template <class TLink, class TList>
    void ReadLinkList(const Node& p_node, TList& p_list, VOdxTagEnum p_itemTag)
    {
        p_list.SetLine(LineOf(p_node));
        for (const auto [item, tag] : Children(p_node, p_list)) {
            if (tag == p_itemTag) {
                p_list.Append(ReadLinkAs<TLink>(item, &p_list, tag));
            } else {
                Unexpected(item, p_node);
            }
        }
    }
    VText* ReadText(const Node& p_node, VOdxElement* p_pParent, VOdxTagEnum p_tag);

    // DTC-DOPs and SDGs.
    VDtcDop* ReadDtcDop(const Node& p_node, VOdxElement* p_pParent);
    VDtc* ReadDtc(const Node& p_node, VOdxElement* p_pParent);
    VLinkedDtcDop* ReadLinkedDtcDop(const Node& p_node, VOdxElement* p_pParent);
    VSdgCollection* ReadSdgs(const Node& p_node, VOdxElement* p_pParent);
    VSdg* ReadSdg(const Node& p_node, VOdxElement* p_pParent, unsigned p_depth);

    void Index(VOdxElement& p_element);
    static std::size_t CountElements(const Node& p_node);
    // Frees the DOM of an item that has been read.
    static void FreeItem(const Node& p_item);

    VOdxLoad& mLoad;
    std::string mFileName;
    const char* mpBuffer;
    std::vector<std::uint32_t> mNewlines;
    mutable std::size_t mLineCursor = 0; // newlines before the last offset asked for
    // What NamespaceOf found above a node: the binding of mNamespacePrefix.
    struct VNamespaceCacheEntry {
        Node mScope;
        const char* mpBinding = nullptr;
        bool mbDeclared = false;
    };
    static constexpr std::size_t kNamespaceCacheSize = 64;
    VNamespaceCacheEntry mNamespaceCache[kNamespaceCacheSize];
    std::string mNamespacePrefix;
    VOdx* mpOdx = nullptr;
    std::size_t mRepeatedIds = 0;
    unsigned mMaxSdgDepth;
    std::vector<std::pair<std::uint32_t, std::string>> mRawDescriptions;
};

// Reads the items of a list; each item is read by p_read and kept when it
// is not null.
template <class TList, class TReadFn>
void VOdxReader::ReadList(const Node& p_node, TList& p_list, VOdxTagEnum p_itemTag, TReadFn p_read)
{
    if (p_list.GetLine() == 0) {
        p_list.SetLine(LineOf(p_node));
    }
    p_list.Reserve(p_list.Count() + CountElements(p_node));
    for (const auto [child, tag] : Items(p_node, p_list)) {
        if (tag == p_itemTag) {
            if (auto* pItem = (this->*p_read)(child, &p_list)) {
                p_list.Append(pItem);
            }
        } else {
            Unexpected(child, p_node);
        }
    }
}

}  // namespace NODX220
