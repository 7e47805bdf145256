// Turns one parsed XML document into a VOdx.
#pragma once

#include <cstdint>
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
    void Duplicate(const Node& p_child, const Node& p_parent);
    void Unexpected(const Node& p_child, const Node& p_parent);

    // Values.
    static VOdxTagEnum TagOf(const Node& p_node);
    std::wstring Text(const Node& p_node);
    std::string Utf8Text(const Node& p_node) const;
    std::wstring DescText(const Node& p_node);
    std::wstring AttrText(const pugi::xml_attribute& p_attribute) const;
    bool ReadUnsigned(const Node& p_node, std::uint64_t& p_out);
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
    void ReadNotInherited(const Node& p_node, const char* p_itemName, const char* p_refName,
                          std::vector<std::wstring>& p_out);
    void ReadSubComponents(const Node& p_node, VSubComponentCollection& p_list);
    void ReadLibraries(const Node& p_node, VLibraryCollection& p_list);

    // DOP-BASEs.
    template <class TList, class TReadFn>
    void ReadList(const Node& p_node, TList& p_list, VOdxTagEnum p_itemTag, TReadFn p_read);
    void BeginDopBase(VDopBase& p_dop, const Node& p_node);
    bool DopBaseChild(VDopBase& p_dop, const Node& p_child, VOdxTagEnum p_tag);
    VDataObjectProp* ReadDataObjectProp(const Node& p_node, VOdxElement* p_pParent);
    VDtcDop* ReadDtcDop(const Node& p_node, VOdxElement* p_pParent);
    VDtc* ReadDtc(const Node& p_node, VOdxElement* p_pParent);
    VLinkedDtcDop* ReadLinkedDtcDop(const Node& p_node, VOdxElement* p_pParent);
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
    void ReadCompuValue(const Node& p_node, VCompuValue& p_value);
    VCompuRationalCoeffs* ReadRationalCoeffs(const Node& p_node, VOdxElement* p_pParent);
    VProgCode* ReadProgCode(const Node& p_node, VOdxElement* p_pParent);
    VInternalConstr* ReadInternalConstr(const Node& p_node, VOdxElement* p_pParent);
    VScaleConstr* ReadScaleConstr(const Node& p_node, VOdxElement* p_pParent);
    VUnitSpec* ReadUnitSpec(const Node& p_node, VOdxElement* p_pParent);
    VUnit* ReadUnit(const Node& p_node, VOdxElement* p_pParent);
    VUnitGroup* ReadUnitGroup(const Node& p_node, VOdxElement* p_pParent);
    VPhysicalDimension* ReadPhysicalDimension(const Node& p_node, VOdxElement* p_pParent);

    // PARAMs.
    void ReadParams(const Node& p_node, VParamCollection& p_list);
    VParam* ReadParam(const Node& p_node, VOdxElement* p_pParent);

    // Links, texts and SDGs.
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
    VText* ReadText(const Node& p_node, VOdxElement* p_pParent, VOdxTagEnum p_tag);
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

}  // namespace NODX220
