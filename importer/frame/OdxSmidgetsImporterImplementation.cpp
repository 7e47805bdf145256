#include "frame/OdxSmidgetsImporterImplementation.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "checker/DefaultRulesChecker.h"
#include "dopconversion/DiagLayerInfo.h"
#include "dopconversion/DopCreateVisitor.h"
#include "dopconversion/UnitImporterVisitor.h"
#include "frame/DopConversionReach.h"
#include "frame/Diagnostics.h"
#include "frame/ImportException.h"
#include "frame/ImportTamoNestingCorrector.h"
#include "frame/ImportedDopCollector.h"
#include "frame/OdxHeap.h"
#include "frame/OdxSmidgetsSilent.h"
#include "frame/PointerMap.h"
#include "frame/ProcessWideState.h"
#include "frame/SmidgetsImportEnvironment.h"
#include "importmodel/IdentityDataType.h"
#include "importmodel/ImportDoc.h"
#include "odxmodel/ComplexDop.h"
#include "odxmodel/DiagLayer.h"
#include "odxmodel/DopBase.h"
#include "odxmodel/Dtc.h"
#include "odxmodel/Odx.h"
#include "odxmodel/Param.h"
#include "odxaccess/ParamViewInfo.h"
#include "odxsmidgets/BitfieldDataContainer.h"
#include "odxsmidgets/ParamPtrList.h"
#include "paramconversion/ComplexParamUsedInsideChecker.h"
#include "paramconversion/ParamCreateVisitor.h"

namespace NODX220::SmidgetsImport {

namespace {

// Points the shared set of clean elements at one layer's set for as long as
// that layer is imported, however the import ends.
class VCleanElementsScope {
public:
    VCleanElementsScope(VCleanElements*& p_slot, VCleanElements* p_pValue)
        : mSlot(p_slot)
    {
        mSlot = p_pValue;
    }
    VCleanElementsScope(VCleanElementsScope const&) = delete;
    VCleanElementsScope& operator=(VCleanElementsScope const&) = delete;
    ~VCleanElementsScope() { mSlot = nullptr; }

private:
    VCleanElements*& mSlot;
};

using VResultValue = VImportResultInfo::VResultValue;

// Destroys what a skipped single-PARAM conversion appended to the target:
// the skip is reported for the whole PARAM, so nothing of it may stay.
void DestroyAppendedSince(ImportTamo::VInterchangeableCollection& p_target, std::size_t p_countBefore)
{
    // Found from the end: the target holds everything imported before, and
    // a walk from its start would make every skip cost the whole document.
    std::vector<ImportTamo::VInterchangeable*> appended;
    auto at = p_target.End();
    for (std::size_t count = p_target.Count(); count > p_countBefore; --count) {
        appended.push_back(&*--at);
    }
    for (auto pAppended = appended.rbegin(); pAppended != appended.rend(); ++pAppended) {
        (*pAppended)->Destroy();
    }
}

// The flag belongs to the process and outlives the operation that set it, which is why each
// importing entry point sets it anew before it converts.
void SetSilent(bool p_silent)
{
    VOdxSmidgetsSilent::GetInstance().SetSilent(p_silent);
}

// The frame both PARAM-list imports share: an empty registry to start from,
// the checker, one PARAM create visitor for the target, the flattening for
// the VAG group and the merge of the visitor's registry. p_check runs the
// checker over the list, p_convert the visitor. A skip ends the whole list;
// what was created before it stays in the target. On success the result
// object keeps its state and message.
bool ImportParamList(ImportTamo::VInterchangeableCollection& p_target, NODX220::VDiagLayer& p_layer,
                     NODXACCESS::VBitfieldDataContainer const& p_bitfieldData, VImportResultInfo& p_result,
                     bool p_silent, bool p_hexDumpAsField, bool p_logSkip,
                     std::function<void(VDefaultRulesChecker&)> const& p_check,
                     std::function<void(VParamCreateVisitor&, std::wstring&)> const& p_convert)
{
    VCurrentWarningContainerScope const warnings(&p_result);
    SetSilent(p_silent);
    VImportedDopCollector::GetInstance().Clear();
    try {
        VDefaultRulesChecker checker(p_layer);
        // The whole list is checked before the visitor exists, so a skip thrown here leaves the
        // target as it was; a skip during the conversion does not.
        p_check(checker);

        VDiagLayerInfo layerInfo(&p_layer);
        // Collects what this list registers through the visitor. After a skip it is dropped with
        // its entries, since the merge below is not reached.
        VImportedDopCollector ownRegistry;
        bool useMuxForTable = true;
        bool omitGapFillers = true;
        VParamCreateVisitor visitor(&layerInfo, &p_target, &ownRegistry, &useMuxForTable, &p_bitfieldData,
                                    &omitGapFillers);
        visitor.SetHexDumpAsField(p_hexDumpAsField);
        // Neither the first created object nor the error text tells more
        // than a skip would.
        std::wstring errorText;
        p_convert(visitor, errorText);

        NODXACCESS::VManufacturer const target = VSmidgetsImportEnvironment::GetInstance().GetTargetManufacturer();
        if (target == NODXACCESS::ManufacturerVag8 || target == NODXACCESS::ManufacturerVag9) {
            // Depth 0 keeps the data objects of the target and flattens their packets. If a data
            // object has packet A, and A holds a member with packet B made of x and y, then A ends
            // up holding x and y in that member's place. The packets are changed in place, so the
            // entries merged below still name the same data types.
            VImportTamoNestingCorrector().Correct(p_target, 0);
        }
        // Must come before the store is released: the store's destructor makes the process-wide
        // registry forget each generated DOP. Entries merged after that would keep the address of
        // a freed DOP as their key.
        ownRegistry.MergeInto(VImportedDopCollector::GetInstance());
    } catch (VSkipDopImportException const& skip) {
        if (p_logSkip) {
            LogLineUnlessSilent(0, L"Skipping All Params of Telegramm table. " + skip.GetMessage());
        }
        p_result.SetMessage(skip.GetMessage());
        p_result.SetState(VResultValue::Failed);
        VOdxHeap::ReleaseInstance();
        return false;
    }
    // Released outside the try block, when the visitor and the checker that worked with generated
    // elements are already gone. The handler above does the same for a skip, as unwinding has
    // destroyed them by then.
    VOdxHeap::ReleaseInstance();
    return true;
}

// The PARAM collection of every REQUEST or RESPONSE of the list that has
// one; asking the others would give them an empty one.
template <class TMessages, class TVisit>
void ForEachParamCollection(TMessages& p_messages, TVisit const& p_visit)
{
    for (auto& message : p_messages) {
        if (message.HasParamCollection()) {
            p_visit(message.ParamCollection());
        }
    }
}

// Names the kind of a DOP-BASE for the message of a failed conversion.
class VDopTypeDetctor : public NODX220::VDopBaseVisitor {
public:
    std::wstring const& GetKindName() const { return mKindName; }

    void VisitStructure(NODX220::VStructure&) override { mKindName = L"STRUCTURE"; }
    void VisitEnvData(NODX220::VEnvData&) override { mKindName = L"ENV-DATA"; }
    void VisitEnvDataDesc(NODX220::VEnvDataDesc&) override { mKindName = L"ENV-DATA-DESC"; }
    void VisitStaticField(NODX220::VStaticField&) override { mKindName = L"STATIC-FIELD"; }
    void VisitDynamicLengthField(NODX220::VDynamicLengthField&) override { mKindName = L"DYNAMIC-LENGTH-FIELD"; }
    void VisitDynamicEndmarkerField(NODX220::VDynamicEndmarkerField&) override
    {
        mKindName = L"DYNAMIC-ENDMARKER-FIELD";
    }
    void VisitEndOfPduField(NODX220::VEndOfPduField&) override { mKindName = L"END-OF-PDU-FIELD"; }
    void VisitMux(NODX220::VMux&) override { mKindName = L"MUX"; }
    void VisitDataObjectProp(NODX220::VDataObjectProp&) override { mKindName = L"DATA-OBJECT-PROP"; }
    void VisitDtcDop(NODX220::VDtcDop&) override { mKindName = L"DTC-DOP"; }

private:
    // Empty until a DOP-BASE has accepted the visitor; a further visit overwrites it.
    std::wstring mKindName;
};

}  // namespace

VOdxSmidgetsImporter::VOdxSmidgetsImporter() = default;

VOdxSmidgetsImporter::~VOdxSmidgetsImporter() = default;

VOdxSmidgetsImporterImplementation::VOdxSmidgetsImporterImplementation() = default;

VOdxSmidgetsImporterImplementation::~VOdxSmidgetsImporterImplementation()
{
    ReleaseOnImporterDeletion();
}

// Returns the trouble code collection the visitor made, or null after a skip. There is no result
// object, so the reason for a skip goes to the log line alone.
ImportTamo::VTroubleCodeCollection* VOdxSmidgetsImporterImplementation::ImportDtcDop(ImportTamo::VImportDoc& p_doc,
                                                                                     NODX220::VDiagLayer& p_layer,
                                                                                     NODX220::VDtcDop& p_dtcDop,
                                                                                     bool p_silent)
{
    // No result object: silent warnings of this operation are dropped.
    VCurrentWarningContainerScope const warnings(nullptr);
    SetSilent(p_silent);
    // Data types registered by earlier operations are forgotten, so the visitor starts without
    // known DOPs.
    VImportedDopCollector::GetInstance().Clear();

    VDiagLayerInfo layerInfo(&p_layer);
    NODXACCESS::VBitfieldDataContainer const noBitfields;
    bool useMuxForTable = true;
    VDopCreateVisitor visitor(p_doc, layerInfo, &VImportedDopCollector::GetInstance(), &noBitfields,
                              &useMuxForTable);
    VDefaultRulesChecker checker(p_layer);
    try {
        checker.Check(p_dtcDop);
        // Visited directly: a DTC-DOP makes no data type the registry could
        // hand out again.
        p_dtcDop.Accept(visitor);
    } catch (VSkipDopImportException const& skip) {
        LogLineUnlessSilent(0, L"Skipping DTCDOP with ID=\"" + skip.GetElementId() + L"\". " + skip.GetMessage());
        return nullptr;
    }
    return visitor.GetCreatedTroubleCodeCollection();
}

// Adds the converted PARAM to the document's own collection and returns it, or null on failure.
// Unlike the list imports it leaves the process-wide registry filled, so DOPs converted by earlier
// calls stay known. The last flag is not used.
ImportTamo::VInterchangeable* VOdxSmidgetsImporterImplementation::ImportParam(
    ImportTamo::VImportDoc& p_doc, NODX220::VDiagLayer& p_layer, NODX220::VParam& p_param, bool p_silent,
    NODXACCESS::VBitfieldDataContainer const& p_bitfieldData, VImportResultInfo& p_result, bool)
{
    VCurrentWarningContainerScope const warnings(&p_result);
    SetSilent(p_silent);
    return ImportParamCore(p_doc.InterchangeableCollection(), p_layer, p_param, p_silent, p_bitfieldData, p_result);
}

ImportTamo::VInterchangeable* VOdxSmidgetsImporterImplementation::ImportParamCore(
    ImportTamo::VInterchangeableCollection& p_target, NODX220::VDiagLayer& p_layer, NODX220::VParam& p_param,
    bool p_silent, NODXACCESS::VBitfieldDataContainer const& p_bitfieldData, VImportResultInfo& p_result)
{
    SetSilent(p_silent);
    std::size_t const countBefore = p_target.Count();
    try {
        VDefaultRulesChecker checker(p_layer);
        checker.ShareCleanElements(mpCleanInLayer);
        checker.Check(p_param);

        VDiagLayerInfo layerInfo(&p_layer);
        // The DOP conversion registers what it converts in the process-wide
        // registry; this one only goes with the visitor.
        VImportedDopCollector ownRegistry;
        bool useMuxForTable = true;
        bool omitGapFillers = true;
        VParamCreateVisitor visitor(&layerInfo, &p_target, &ownRegistry, &useMuxForTable, &p_bitfieldData,
                                    &omitGapFillers);
        NODXACCESS::VParamViewInfo record(&p_layer, &p_param);
        std::wstring errorText;
        bool direct = true;
        ImportTamo::VInterchangeable* pCreated = visitor.CreateFromViewInfo(record, &direct, errorText);
        if (pCreated == nullptr) {
            throw VSkipDopImportException(L"Could not convert PARAM! (" + errorText + L")");
        }
        p_result.SetMessage(L"Ok");
        p_result.SetState(VResultValue::Ok);
        VOdxHeap::ReleaseInstance();
        return pCreated;
    } catch (VSkipDopImportException const& skip) {
        DestroyAppendedSince(p_target, countBefore);
        std::wstring const message =
            L"Skipping PARAM with SHORT-NAME=\"" + p_param.GetShortName() + L"\". " + skip.GetMessage();
        LogLineUnlessSilent(0, message);
        p_result.SetMessage(message);
        p_result.SetState(VResultValue::Failed);
        return nullptr;
    }
}

// Converts one DOP-BASE and returns its data type. This method itself neither looks the DOP-BASE
// up in the registry nor adds it; ImportDopBases does both around the call. The state is set to Ok
// at the start and overwritten on failure, and a success writes no message.
ImportTamo::VDataType* VOdxSmidgetsImporterImplementation::Import(
    ImportTamo::VImportDoc& p_doc, NODX220::VDopBase& p_dop, NODX220::VDiagLayer& p_layer, bool p_silent,
    NODXACCESS::VBitfieldDataContainer const& p_bitfieldData, VImportResultInfo& p_result, bool p_byteFieldFallback)
{
    VCurrentWarningContainerScope const warnings(&p_result);
    p_result.SetState(VResultValue::Ok);
    SetSilent(p_silent);

    VDiagLayerInfo layerInfo(&p_layer);
    bool useMuxForTable = true;
    VDopCreateVisitor visitor(p_doc, layerInfo, &VImportedDopCollector::GetInstance(), &p_bitfieldData,
                              &useMuxForTable);
    VDefaultRulesChecker checker(p_layer);
    checker.ShareCleanElements(mpCleanInLayer);
    ImportTamo::VDataType* dataType = nullptr;
    try {
        // Comes first, so that a DOP-BASE rejected with a skip reaches neither the search for
        // complex DOPs nor the visitor.
        checker.Check(p_dop);
        VComplexParamUsedInsideChecker complexCheck(&p_layer);
        p_dop.Accept(static_cast<NODX220::VDopBaseVisitor&>(complexCheck));
        // Both conditions are needed for the byte field: a complex DOP inside and a caller that
        // accepts the fallback. ImportDopBases passes false and so gets the full conversion.
        if (complexCheck.HasComplexDop() && p_byteFieldFallback) {
            dataType = visitor.CreateByteFieldFromEndOfPduField(p_dop);
        } else {
            std::wstring errorText;
            dataType = visitor.CreateDataType(p_dop, errorText);
            if (dataType == nullptr) {
                // The kind is determined just for the message. A STRUCTURE with the SHORT-NAME
                // Temp gives "Could not create data type out of DOP='Temp' {STRUCTURE}", followed
                // directly by the visitor's error text.
                VDopTypeDetctor kind;
                p_dop.Accept(kind);
                p_result.SetState(VResultValue::Failed);
                p_result.SetMessage(L"Could not create data type out of DOP='" + p_dop.GetShortName() + L"' {" +
                                    kind.GetKindName() + L"}" + errorText);
            }
        }
    } catch (VSkipDopImportException const& skip) {
        std::wstring message = L"Skipping DOP-BASE with ID=\"" + p_dop.GetId() + L"\". " + skip.GetMessage();
        LogLineUnlessSilent(0, message);
        p_result.SetMessage(message);
        p_result.SetState(VResultValue::Failed);
        return nullptr;
    }
    return dataType;
}

void VOdxSmidgetsImporterImplementation::ImportOdx(ImportTamo::VImportDoc& p_doc, NODX220::VOdx& p_odx,
                                                   bool p_importServiceData, bool p_silent)
{
    VCurrentWarningContainerScope const warnings(nullptr);
    VOdxHeap::ReleaseInstance();
    // The start line follows the silent flag of the previous operation; this
    // call's flag holds from here on.
    LogLineUnlessSilent(3, L"Starting import of smidgets ...");
    SetSilent(p_silent);

    for (auto container = p_odx.DiagLayerContainerCollection().Begin();
         container != p_odx.DiagLayerContainerCollection().End(); ++container) {
        for (auto layer = container->DiagLayerCollection().Begin(); layer != container->DiagLayerCollection().End();
             ++layer) {
            // Shared by the checks of the layer's DOP-BASEs and service
            // PARAMs: what one check found clean is not walked again.
            VCleanElements cleanInLayer;
            VCleanElementsScope const sharedClean(mpCleanInLayer, &cleanInLayer);
            if (layer->HasDiagDataDictionarySpec()) {
                ImportDopBases(p_doc, *layer, p_silent);
            }
            if (p_importServiceData) {
                mDataObjectUniquness.SetEnabled(true);
                auto importData = [&](NODX220::VParamCollection& p_params) {
                    ImportDataParams(p_doc, *layer, p_params, p_silent);
                };
                if (layer->HasRequestCollection()) {
                    ForEachParamCollection(layer->RequestCollection(), importData);
                }
                if (layer->HasResponseCollection()) {
                    ForEachParamCollection(layer->ResponseCollection(), importData);
                }
                mDataObjectUniquness.SetEnabled(false);
            }
        }
    }

    ImportUnits(p_odx, p_doc);
    VOdxHeap::ReleaseInstance();
    LogLineUnlessSilent(3, L"Starting import of smidgets ... done");
}

void VOdxSmidgetsImporterImplementation::ImportDopBases(ImportTamo::VImportDoc& p_doc, NODX220::VDiagLayer& p_layer,
                                                        bool p_silent)
{
    NODXACCESS::VBitfieldDataContainer const noBitfields;
    VImportedDopCollector& registry = VImportedDopCollector::GetInstance();
    // A DOP-BASE skipped once in this pass is not converted again when
    // another conversion reaches it.
    VFailedConversions const failed(p_layer);
    VPointerSet<NODX220::VDopBase> attempted;
    auto const converted = [&](NODX220::VDopBase const& p_dop) {
        ImportTamo::VDataType* known = nullptr;
        return attempted.count(&p_dop) != 0 || registry.IsImported(p_dop, p_layer, p_doc, known);
    };
    auto const importOne = [&](NODX220::VDopBase& p_dop) {
        ImportTamo::VDataType* known = nullptr;
        if (registry.IsImported(p_dop, p_layer, p_doc, known)) {
            return;
        }
        attempted.insert(&p_dop);
        VImportResultInfo discarded;
        ImportTamo::VDataType* dataType = Import(p_doc, p_dop, p_layer, p_silent, noBitfields, discarded, false);
        if (dataType != nullptr) {
            registry.Add(p_dop, p_layer, *dataType);
        }
    };

    NODX220::VDopBaseCollection& dops = p_layer.GetDiagDataDictionarySpec()->DopBaseCollection();
    VPointerSet<NODX220::VDopBase> inCollection;
    for (NODX220::VDopBase& dop : dops) {
        inCollection.insert(&dop);
    }

    // The DOP-BASEs are imported in the order of the collection, each
    // converting what it holds by recursion, as far as that recursion stays
    // within the nesting limit. Where a DOP-BASE's conversion would nest
    // deeper, the DOP-BASEs of the collection that bring it past the limit
    // are imported first, deepest first, so that the recursion finds them
    // converted: a chain of any length gives every DOP-BASE its data type,
    // and the order changes only at those cuts. The walk keeps its own
    // stack; a DOP-BASE met again on its own chain is a cycle, left to the
    // checker.
    std::size_t const limit = VDopCreateVisitor::kMaxNestingDepth;
    VDopConversionReach reach(p_layer);
    // Conversion levels of a DOP-BASE whose conversion starts with nothing
    // below it converted but what was when it was measured.
    VPointerMap<NODX220::VDopBase, std::size_t> levels;
    struct VFrame {
        NODX220::VDopBase* mpDop;
        std::vector<VDopConversionReach::VReach> mReached;
        std::size_t miNext = 0;
    };
    std::vector<VFrame> stack;
    VPointerSet<NODX220::VDopBase> onStack;
    auto const levelsBelow = [&](VDopConversionReach::VReach const& p_reach) -> std::size_t {
        if (onStack.count(p_reach.mpDop) != 0 || converted(*p_reach.mpDop)) {
            return 0;
        }
        std::size_t const* known = levels.find(p_reach.mpDop);
        return known != nullptr ? *known : 0;
    };
    auto const levelsOf = [&](VFrame const& p_frame) {
        std::size_t deepest = 1;
        for (VDopConversionReach::VReach const& reached : p_frame.mReached) {
            deepest = std::max(deepest, reached.mLevels + levelsBelow(reached));
        }
        return deepest;
    };
    auto const measure = [&](NODX220::VDopBase& p_start) {
        stack.push_back(VFrame{&p_start, reach.Of(p_start)});
        onStack.insert(&p_start);
        while (!stack.empty()) {
            VFrame& top = stack.back();
            if (top.miNext < top.mReached.size()) {
                NODX220::VDopBase* pNext = top.mReached[top.miNext++].mpDop;
                if (levels.count(pNext) == 0 && onStack.count(pNext) == 0 && !converted(*pNext)) {
                    stack.push_back(VFrame{pNext, reach.Of(*pNext)});
                    onStack.insert(pNext);
                }
                continue;
            }
            std::size_t deepest = levelsOf(top);
            if (deepest > limit) {
                for (VDopConversionReach::VReach const& reached : top.mReached) {
                    std::size_t const below = levelsBelow(reached);
                    if (below > 0 && reached.mLevels + below > limit && inCollection.count(reached.mpDop) != 0) {
                        importOne(*reached.mpDop);
                    }
                }
                deepest = levelsOf(top);
            }
            levels[top.mpDop] = deepest;
            onStack.erase(top.mpDop);
            stack.pop_back();
        }
    };

    for (NODX220::VDopBase& dop : dops) {
        if (converted(dop)) {
            continue;
        }
        if (levels.count(&dop) == 0) {
            measure(dop);
        }
        importOne(dop);
    }
}

void VOdxSmidgetsImporterImplementation::ImportDataParams(ImportTamo::VImportDoc& p_doc,
                                                          NODX220::VDiagLayer& p_layer,
                                                          NODX220::VParamCollection& p_params, bool p_silent)
{
    NODXACCESS::VBitfieldDataContainer const noBitfields;
    VImportResultInfo discarded;
    for (NODX220::VParam& param : p_params) {
        // Asked before the SEMANTIC is compared: a shape seen first with
        // another SEMANTIC keeps a later DATA PARAM of the same shape out.
        if (!param.HasSemantic() || mDataObjectUniquness.IsAlreadyKnown(param, p_layer) ||
            param.GetSemantic() != L"DATA") {
            continue;
        }
        // The returned object and the result are ignored: a failed PARAM has been logged, unless
        // silent, and the next one is still tried.
        ImportParamCore(p_doc.InterchangeableCollection(), p_layer, param, p_silent, noBitfields, discarded);
    }
}

// Converts a list of single PARAMs into p_target; the document is not used. The two functions
// passed on capture the list by reference, which holds because ImportParamList calls them before
// it returns. A skip is logged as well as written to the result.
bool VOdxSmidgetsImporterImplementation::ImportTelegramTableParams(
    ImportTamo::VInterchangeableCollection& p_target, ImportTamo::VImportDoc&, NODX220::VDiagLayer& p_layer,
    NODXACCESS::VParamPtrList& p_params, NODXACCESS::VBitfieldDataContainer const& p_bitfieldData,
    VImportResultInfo& p_result, bool p_silent)
{
    return ImportParamList(
        p_target, p_layer, p_bitfieldData, p_result, p_silent, mbHexDumpAsField, true,
        [&p_params](VDefaultRulesChecker& p_checker) {
            for (NODX220::VParam* param : p_params) {
                p_checker.Check(*param);
            }
        },
        [&p_params](VParamCreateVisitor& p_visitor, std::wstring& p_errorText) {
            p_visitor.CreateFromParamPtrList(p_params, p_errorText);
        });
}

// Differs from the telegram table import in checking and converting the collection as a whole, and
// in reporting a skip through the result object alone, without a log line.
bool VOdxSmidgetsImporterImplementation::ImportParamCollection(
    ImportTamo::VInterchangeableCollection& p_target, ImportTamo::VImportDoc&, NODX220::VDiagLayer& p_layer,
    NODX220::VParamCollection& p_params, NODXACCESS::VBitfieldDataContainer const& p_bitfieldData,
    VImportResultInfo& p_result, bool p_silent)
{
    // HexDump data types stay byte fields here, whatever SetHexDumpAsField
    // said: that setting belongs to the telegram tables.
    return ImportParamList(
        p_target, p_layer, p_bitfieldData, p_result, p_silent, true, false,
        [&p_params](VDefaultRulesChecker& p_checker) { p_checker.CheckParams(p_params); },
        [&p_params](VParamCreateVisitor& p_visitor, std::wstring& p_errorText) {
            p_visitor.CreateFromParams(p_params, p_errorText);
        });
}

// Empties the process-wide registry, so the next import converts every DOP-BASE again, even one
// whose data type is still in the document.
void VOdxSmidgetsImporterImplementation::ClearImportedDops()
{
    VImportedDopCollector::GetInstance().Clear();
}

void VOdxSmidgetsImporterImplementation::ImportUnits(NODX220::VOdx& p_odx, ImportTamo::VImportDoc& p_doc)
{
    VUnitImporterVisitor::ImportUnits(p_odx, p_doc);
}

// Stored in this importer and read at the next ImportTelegramTableParams; a list already converted
// does not change.
void VOdxSmidgetsImporterImplementation::SetHexDumpAsField(bool p_hexDumpAsField)
{
    mbHexDumpAsField = p_hexDumpAsField;
}

// Writes the settings to the process-wide environment and not to the new importer, so importers
// created earlier work with the latest values too. One set of settings holds at a time.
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
    // A wide string must not be assigned from a null pointer, so a missing name becomes an empty
    // one; the next setting is treated alike.
    environment.mIdentifyingAttributeName = p_identifyingAttributeName != nullptr ? p_identifyingAttributeName : L"";
    environment.mSynchronizationIdName = p_synchronizationIdName != nullptr ? p_synchronizationIdName : L"";
    environment.mOdxVersion = p_odxVersion;
    environment.mDefaultMaxLength = p_defaultMaxLength;
    environment.mDtcAttributeNames = p_dtcAttributeNames;
    environment.mbVwRangeExcludingMux = p_vwRangeExcludingMux;
    // Made with new and handed over to the caller, who has to delete it; the destructor then runs
    // ReleaseOnImporterDeletion.
    return new VOdxSmidgetsImporterImplementation();
}

}  // namespace NODX220::SmidgetsImport
