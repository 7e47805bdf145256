// The real ODX files of other projects under odx-samples/: every one loads;
// counts and a few resolved references per sample.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "OdxTestSupport.h"
#include "odxmodel/OdxLoader.h"

using namespace NODX220;
using odxtest::HasDiagnostic;

namespace {

const std::filesystem::path kSamples = ODX_SAMPLES_DIR;

#define ODXTEST_REQUIRE_SAMPLES()                                              \
    if (!std::filesystem::is_directory(kSamples)) {                            \
        GTEST_SKIP() << "no odx-samples folder at " << kSamples;               \
    }

std::map<VOdxTagEnum, std::size_t> Counts(const VOdxLoad& p_load)
{
    std::map<VOdxTagEnum, std::size_t> counts;
    for (const auto& [tag, count] : p_load.CountElementsByTag()) {
        counts[tag] = count;
    }
    return counts;
}

std::size_t CountIn(const VOdx& p_document, VOdxTagEnum p_tag)
{
    std::size_t count = 0;
    std::vector<const VOdxElement*> stack{&p_document};
    while (!stack.empty()) {
        const VOdxElement* pElement = stack.back();
        stack.pop_back();
        if (pElement->GetOdxTag() == p_tag && dynamic_cast<const VOdxElementCollection*>(pElement) == nullptr) {
            ++count;
        }
        pElement->ForEachChild([&stack](VOdxElement& p_child) { stack.push_back(&p_child); });
    }
    return count;
}

const VOdx* DocumentNamed(const VOdxLoad& p_load, const std::string& p_suffix)
{
    for (const VOdx* pDocument : p_load.GetDocuments()) {
        const std::string& name = pDocument->GetFileName();
        if (name.size() >= p_suffix.size() && name.compare(name.size() - p_suffix.size(), p_suffix.size(), p_suffix) == 0) {
            return pDocument;
        }
    }
    return nullptr;
}

// The warnings about an ID given twice in one document.
std::size_t RepeatedIdWarnings(const VOdxLoad& p_load)
{
    std::size_t count = 0;
    for (const VOdxDiagnostic& diagnostic : p_load.GetDiagnostics()) {
        if (diagnostic.mSeverity == VOdxDiagnostic::eWarning &&
            diagnostic.mText.find(L"is given a second time in the document") != std::wstring::npos) {
            ++count;
        }
    }
    return count;
}

}  // namespace

TEST(OdxSamples, Somersault)
{
    ODXTEST_REQUIRE_SAMPLES();
    // The modified file has one DATA-OBJECT-PROP more.
    // It also gives one of them the ID of another a second time.
    const struct {
        const char* mpName;
        std::size_t mDopCount;
        std::size_t mRepeatedIds;
    } files[] = {{"odxtools/somersault.pdx", 14, 0}, {"odxtools/somersault_modified.pdx", 15, 1}};
    for (const auto& [pName, dopCount, repeatedIds] : files) {
        const auto pLoad = VOdxLoad::LoadFile((kSamples / pName).string());
        EXPECT_EQ(RepeatedIdWarnings(*pLoad), repeatedIds) << odxtest::DiagnosticsText(*pLoad);
        EXPECT_EQ(pLoad->GetDiagnostics().size(), repeatedIds) << odxtest::DiagnosticsText(*pLoad);
        // somersault.odx-d, one COMPARAM-SPEC and five COMPARAM-SUBSETs;
        // index.xml and jobs.py are no ODX members.
        ASSERT_EQ(pLoad->GetDocumentCount(), 7u);
        const VOdx* pMain = DocumentNamed(*pLoad, "!somersault.odx-d");
        ASSERT_NE(pMain, nullptr);
        EXPECT_EQ(pMain->GetModelVersion(), L"2.2.0");
        EXPECT_EQ(CountIn(*pMain, eTagDataObjectProp), dopCount);
        EXPECT_EQ(CountIn(*pMain, eTagStructure), 3u);
        EXPECT_EQ(CountIn(*pMain, eTagTableRow), 4u);
        EXPECT_EQ(CountIn(*pMain, eTagUnit), 3u);
    }
    const auto pLoad = VOdxLoad::LoadFile((kSamples / "odxtools/somersault.pdx").string());
    const std::map<VOdxTagEnum, std::size_t> counts = Counts(*pLoad);
    EXPECT_EQ(counts.at(eTagProtocol), 1u);
    EXPECT_EQ(counts.at(eTagBaseVariant), 1u);
    EXPECT_EQ(counts.at(eTagEcuVariant), 2u);
    EXPECT_EQ(counts.at(eTagComparamSubset), 5u);

    // The DOP-SNREF of the BASE-VARIANT's request names "schroedinger_dop",
    // which the base variant and both ECU-VARIANTs define: it resolves by
    // the layer of the call. A DOP that only the base variant defines is
    // inherited by both ECU-VARIANTs.
    VDiagLayer* pBase = pLoad->FindDiagLayer(L"somersault_base_variant");
    VDiagLayer* pLazy = pLoad->FindDiagLayer(L"somersault_lazy");
    VDiagLayer* pAssiduous = pLoad->FindDiagLayer(L"somersault_assiduous");
    ASSERT_TRUE(pBase && pLazy && pAssiduous);
    auto* pParam = static_cast<VValue*>(
        VOdxLoad::FindParam(*pLoad->FindRequest(L"somersault.RQ.schroedinger"), L"schroedinger_param"));
    ASSERT_NE(pParam, nullptr);
    VDopBaseLink* pLink = pParam->GetDopBaseLink();
    EXPECT_EQ(pLink->GetDopBase(*pBase)->GetId(), L"somersault.DOP.schroedinger_base");
    EXPECT_EQ(pLink->GetDopBase(*pLazy)->GetId(), L"somersault.DOP.schroedinger_lazy");
    EXPECT_EQ(pLink->GetDopBase(*pAssiduous)->GetId(), L"somersault.DOP.schroedinger_assiduous");
    EXPECT_EQ(pLazy->FindDopBase(L"dizzyness_level")->GetId(), L"somersault.DOP.dizzyness_level");
    EXPECT_EQ(pAssiduous->FindDopBase(L"dizzyness_level")->GetId(), L"somersault.DOP.dizzyness_level");
    EXPECT_EQ(pLoad->FindDiagLayer(L"somersault_protocol")->FindDopBase(L"dizzyness_level"), nullptr);

    // The PARENT-REFs resolve to the layers.
    EXPECT_EQ(pLazy->ParentRefCollection()[0].GetDiagLayer(), pBase);
    EXPECT_EQ(pBase->ParentRefCollection()[0].GetDiagLayer()->GetShortName(), L"somersault_protocol");

    // TABLE-KEY and TABLE-STRUCT of the status_report response, and the
    // table's rows.
    VResponse* pResponse = pLoad->FindResponse(L"somersault.PR.status_report");
    ASSERT_NE(pResponse, nullptr);
    auto* pKey = static_cast<VTableKey*>(VOdxLoad::FindParam(*pResponse, L"last_pos_response_key"));
    auto* pStruct = static_cast<VTableStruct*>(VOdxLoad::FindParam(*pResponse, L"last_pos_response"));
    ASSERT_TRUE(pKey && pStruct);
    EXPECT_EQ(pStruct->GetTableKeyLink()->GetTableKey(*pResponse), pKey);
    VTable* pTable = pKey->GetOdxlinkToTableSnrefToTableTableRowLinkChoice()->AsOdxlinkToTable()->GetTableRef()
                         ->GetTable();
    ASSERT_NE(pTable, nullptr);
    EXPECT_EQ(pTable->GetKeyDopRef()->GetDataObjectProp()->GetId(), L"somersault.DOP.uint8");
    std::vector<std::wstring> keys;
    int structures = 0;
    for (IRowWrapper& wrapper : pTable->RowWrapperCollection()) {
        VTableRow* pRow = wrapper.AsTableRow();
        keys.push_back(pRow->GetKey());
        if (VStructureLink* pStructureLink = pRow->GetStructureLink()) {
            structures += pStructureLink->HasStructure() ? 1 : 0;
        }
    }
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"0", L"3", L"5", L"10"}));
    EXPECT_EQ(structures, 3);
    EXPECT_EQ(pTable->FindTableRow(L"none")->GetDataObjectPropLink()->GetDataObjectProp()->GetShortName(),
              L"soberness_check");
}

TEST(OdxSamples, DiagConverterArchives)
{
    ODXTEST_REQUIRE_SAMPLES();
    // FLXC1000 gives three DOPs one ID, and so each of three pairs of
    // POS-RESPONSEs (two warnings for the DOPs, three for the responses).
    const std::pair<const char*, std::size_t> files[] = {{"diag-converter/FLXC1000.pdx", 5},
                                                         {"diag-converter/FLXCNG1000.pdx", 0}};
    for (const auto& [pName, repeatedIds] : files) {
        const auto pLoad = VOdxLoad::LoadFile((kSamples / pName).string());
        EXPECT_EQ(RepeatedIdWarnings(*pLoad), repeatedIds) << odxtest::DiagnosticsText(*pLoad);
        EXPECT_EQ(pLoad->GetDiagnostics().size(), repeatedIds) << odxtest::DiagnosticsText(*pLoad);
        EXPECT_EQ(pLoad->GetDocumentCount(), 6u);
        const std::map<VOdxTagEnum, std::size_t> counts = Counts(*pLoad);
        EXPECT_EQ(counts.at(eTagBaseVariant), 1u);
        EXPECT_EQ(counts.at(eTagDtc), 6u);
        EXPECT_GE(counts.at(eTagEndOfPduField), 1u);
    }
    const auto pLoad = VOdxLoad::LoadFile((kSamples / "diag-converter/FLXC1000.pdx").string());
    // PARENT-REFs with DOCREF to the protocol containers of the archive.
    VDiagLayer* pBase = pLoad->FindDiagLayer(L"FLXC1000");
    ASSERT_NE(pBase, nullptr);
    VParentRefCollection& parents = pBase->ParentRefCollection();
    ASSERT_EQ(parents.Count(), 2u);
    EXPECT_EQ(parents[0].GetOdxlink()->GetDocref(), L"UDS_Ethernet_DoIP");
    VDiagLayer* pProtocol = parents[0].GetDiagLayer();
    ASSERT_NE(pProtocol, nullptr);
    EXPECT_EQ(pProtocol->GetId(), L"PROTO.UDS_Ethernet_DoIP");
    EXPECT_EQ(pProtocol->GetOdx()->GetFileName(), (kSamples / "diag-converter/FLXC1000.pdx").string() +
                                                      "!UDS_Ethernet_DoIP.odx-d");
    // The DTC-DOP and its DTCs.
    VDtcDop* pDtcDop = nullptr;
    for (VDopBase& dop : pBase->GetDiagDataDictionarySpec()->DopBaseCollection()) {
        if (auto* p = dynamic_cast<VDtcDop*>(&dop)) {
            pDtcDop = p;
        }
    }
    ASSERT_NE(pDtcDop, nullptr);
    EXPECT_EQ(pDtcDop->DtcProxyCollection().Count(), 6u);
    EXPECT_EQ(pDtcDop->GetPhysicalType()->GetBaseDataType(), VPhysicalType::A_UINT32);
}

TEST(OdxSamples, DiagConverterPlainFiles)
{
    ODXTEST_REQUIRE_SAMPLES();
    for (const char* pName : {"diag-converter/minimal.odx", "diag-converter/dtc_interleaved.odx"}) {
        const auto pLoad = VOdxLoad::LoadFile((kSamples / pName).string());
        ASSERT_EQ(pLoad->GetDocumentCount(), 1u) << odxtest::DiagnosticsText(*pLoad);
        // The root writes VERSION; the model version is taken from it.
        EXPECT_EQ(pLoad->GetDocument(0).GetModelVersion(), L"2.2.0");
        EXPECT_TRUE(HasDiagnostic(*pLoad, VOdxDiagnostic::eWarning, L"VERSION instead of MODEL-VERSION"));
        // The DTC-DOP lacks its PHYSICAL-TYPE and COMPU-METHOD: reported,
        // loaded all the same.
        EXPECT_TRUE(HasDiagnostic(*pLoad, VOdxDiagnostic::eError, L"DTC-DOP 'DTC_DOP': required PHYSICAL-TYPE"));
        VDtcDop* pDtcDop = pLoad->FindDtcDop(L"DTCDOP_1");
        ASSERT_NE(pDtcDop, nullptr);
        EXPECT_FALSE(pDtcDop->HasPhysicalType());
        EXPECT_EQ(pDtcDop->DtcProxyCollection().Count(), 2u);
        EXPECT_EQ(pDtcDop->DtcProxyCollection()[1].AsDtc()->GetTroubleCode(), 512u);
    }
    const auto pInterleaved = VOdxLoad::LoadFile((kSamples / "diag-converter/dtc_interleaved.odx").string());
    EXPECT_TRUE(HasDiagnostic(*pInterleaved, VOdxDiagnostic::eWarning, L"DTCS: unexpected element SDG"));
}

TEST(OdxSamples, SyntheticSetResolvesAcrossFiles)
{
    ODXTEST_REQUIRE_SAMPLES();
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(kSamples / "odx-converter/synthetic-odx")) {
        if (entry.path().extension().string().rfind(".odx", 0) == 0) {
            files.push_back(entry.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files.size(), 6u);
    const auto pLoad = VOdxLoad::LoadFiles(files);
    ASSERT_EQ(pLoad->GetDocumentCount(), 6u);
    // The hand-written base variant is not strictly valid: a caption
    // without ID, its lists out of order, a field naming two structures.
    EXPECT_EQ(pLoad->GetErrorCount(), 1u) << odxtest::DiagnosticsText(*pLoad);
    EXPECT_TRUE(HasDiagnostic(*pLoad, VOdxDiagnostic::eError, L"SDG-CAPTION 'TestCaption': required @ID"));
    EXPECT_TRUE(HasDiagnostic(*pLoad, VOdxDiagnostic::eWarning, L"out of order"));
    EXPECT_EQ(pLoad->GetWarningCount(), 2u) << odxtest::DiagnosticsText(*pLoad);

    VDiagLayer* pBase = pLoad->FindDiagLayer(L"SynthECU");
    ASSERT_NE(pBase, nullptr);
    VDiagDataDictionarySpec& ddds = *pBase->GetDiagDataDictionarySpec();
    EXPECT_EQ(ddds.DataObjectPropCollection().Count(), 11u);
    EXPECT_EQ(ddds.DopBaseCollection().Count(), 11u + 4 + 1 + 1 + 1 + 1 + 1 + 1 + 1);
    // The UNIT-REF names a unit of the COMPARAM-SUBSET in another file.
    auto* pLinear = static_cast<VDataObjectProp*>(pLoad->FindDopBase(L"dop_linear_temp"));
    ASSERT_NE(pLinear->GetUnitRef()->GetUnit(), nullptr);
    EXPECT_EQ(pLinear->GetUnitRef()->GetUnit()->GetOdx()->GetCategory()->GetShortName(), L"CANParameters");
    EXPECT_TRUE(pLinear->HasPhysConstr());
    // MUX with SWITCH-KEY, DEFAULT-CASE and cases by ODXLINK and SNREF.
    auto* pMux = static_cast<VMux*>(pLoad->FindDopBase(L"mux_selector"));
    EXPECT_EQ(pMux->GetSwitchKey()->GetDataObjectPropRef()->GetDataObjectProp()->GetId(), L"dop_mux_key");
    EXPECT_EQ(pMux->GetDefaultCase()->GetStructureLink()->GetStructure()->GetId(), L"struct_mux_default");
    EXPECT_EQ(pMux->CaseCollection()[0].GetStructureLink()->GetStructure(*pBase)->GetId(), L"struct_mux_case_a");
    EXPECT_EQ(pMux->CaseCollection()[1].GetUpperLimit()->GetBaseMember(), L"3");
    // The LENGTH-KEY-REF of a PARAM-LENGTH-INFO-TYPE names a PARAM.
    auto* pParamLength = static_cast<VParamLengthInfoType*>(
        static_cast<VDataObjectProp*>(pLoad->FindDopBase(L"dop_paramlen"))->GetDiagCodedType());
    EXPECT_EQ(pParamLength->GetLengthKeyRef()->GetLengthKey()->GetShortName(), L"LenKeyParam");
    // The END-OF-PDU-FIELD's structure by SNREF.
    auto* pEndOfPdu = static_cast<VEndOfPduField*>(pLoad->FindDopBase(L"eopf_items"));
    EXPECT_EQ(pEndOfPdu->GetBasicStructureLink()->GetBasicStructure()->GetShortName(), L"RepeatedItem");
    EXPECT_EQ(pEndOfPdu->GetMaxNumberOfItems(), 10u);

    // The ECU-VARIANT of another file inherits through its PARENT-REFs
    // (DOCREF names the container), without DOP_RatFunc.
    VDiagLayer* pVariant = pLoad->FindDiagLayer(L"SynthVariantA");
    ASSERT_NE(pVariant, nullptr);
    EXPECT_EQ(pVariant->ParentRefCollection()[0].GetDiagLayer(), pBase);
    EXPECT_EQ(pVariant->FindDopBase(L"DOP_UInt8")->GetId(), L"dop_uint8");
    EXPECT_EQ(pVariant->FindDopBase(L"DOP_RatFunc"), nullptr);
    EXPECT_EQ(pBase->FindDopBase(L"DOP_RatFunc")->GetId(), L"dop_ratfunc");
    EXPECT_EQ(pVariant->FindTable(L"VariantTable"), nullptr);
    // The base variant's PROTOCOL parent is in a file of its own.
    EXPECT_EQ(pBase->ParentRefCollection()[0].GetDiagLayer()->GetShortName(), L"UDS_on_CAN");
}

TEST(OdxSamples, LenientPositionsAndSnref)
{
    ODXTEST_REQUIRE_SAMPLES();
    {
        // The TABLE-KEY with two references loads with the first one and a
        // warning that names the other.
        const auto pLoad =
            VOdxLoad::LoadFile((kSamples / "odx-converter/synthetic-odx-lenient/lenient-base.odx-d").string());
        ASSERT_EQ(pLoad->GetDocumentCount(), 1u);
        EXPECT_FALSE(pLoad->HasErrors()) << odxtest::DiagnosticsText(*pLoad);
        EXPECT_TRUE(HasDiagnostic(*pLoad, VOdxDiagnostic::eWarning, L"TABLE-ROW-REF 'tr_lenient1' ignored"));
        auto* pKey = static_cast<VTableKey*>(VOdxLoad::FindParam(*pLoad->FindRequest(L"req_lenient"), L"MultiEntryKey"));
        EXPECT_EQ(pKey->GetOdxlinkToTableSnrefToTableTableRowLinkChoice()->AsOdxlinkToTable()->GetTableRef()
                      ->GetTable()->GetId(),
                  L"table_lenient");
    }
    {
        const auto pLoad =
            VOdxLoad::LoadFile((kSamples / "odx-converter/synthetic-odx-positions/positions.odx-d").string());
        EXPECT_EQ(pLoad->GetDiagnostics().size(), 0u) << odxtest::DiagnosticsText(*pLoad);
        VParamCollection& params = pLoad->FindRequest(L"positions_request")->ParamCollection();
        ASSERT_EQ(params.Count(), 5u);
        auto* pSecond = static_cast<VCodedConst*>(params.Get(1));
        EXPECT_EQ(pSecond->GetBitPosition(), 2u);
        EXPECT_EQ(*pSecond->GetCodedValue(), L"2");
        EXPECT_FALSE(static_cast<VCodedConst*>(params.Get(4))->HasBytePosition());
    }
    {
        const auto pLoad =
            VOdxLoad::LoadFile((kSamples / "odx-converter/synthetic-odx-snref/snref-base.odx-d").string());
        ASSERT_EQ(pLoad->GetDocumentCount(), 1u);
        EXPECT_FALSE(pLoad->HasErrors()) << odxtest::DiagnosticsText(*pLoad);
        // TableA lists its own row and a TABLE-ROW-REF to a row of TableB.
        VTable* pTableA = pLoad->FindById<VTable>(L"table_a");
        VRowWrapperCollection& rows = pTableA->RowWrapperCollection();
        ASSERT_EQ(rows.Count(), 2u);
        EXPECT_TRUE(rows[0].IsTableRow());
        ASSERT_TRUE(rows[1].IsTableRowLink());
        EXPECT_EQ(rows[1].AsTableRowLink()->GetTableRow()->GetShortName(), L"RowB1");
        EXPECT_EQ(pTableA->FindTableRow(L"RowB1")->GetKey(), L"10");
        // A TABLE-KEY by TABLE-SNREF.
        auto* pKey = static_cast<VTableKey*>(
            VOdxLoad::FindParam(*pLoad->FindRequest(L"req_snref_table"), L"KeyByTableSnref"));
        EXPECT_EQ(pKey->GetOdxlinkToTableSnrefToTableTableRowLinkChoice()->AsSnrefToTable()->GetTableSnref()
                      ->GetTable()->GetId(),
                  L"table_a");
        // A TABLE-ROW-SNREF alone names no table: a warning, no target.
        EXPECT_TRUE(HasDiagnostic(*pLoad, VOdxDiagnostic::eWarning, L"TABLE-ROW-SNREF 'RowA1' does not resolve"));
    }
}
