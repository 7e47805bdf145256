/*
 * Checks how VDopCreateVisitor turns the DOPs of an ODX document into data types of an import
 * document. The fixture loads one small document with a layer of each tested kind, and a test
 * visitor with controllable failures replaces the real conversions. CreateDataType dispatches a
 * DOP to a Visit method, which makes a data type and hands it to FinishDataType; the tests then
 * look at the result, the error text, the log, the import document and the registry. That
 * registry, VImportedDopCollector, is a singleton shared by the tests, so the fixture clears it
 * before and after each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "dopconversion/DiagLayerInfo.h"
#include "dopconversion/DopCreateVisitor.h"
#include "frame/ImportException.h"
#include "frame/ImportedDopCollector.h"
#include "frame/OdxSmidgetsSilent.h"
#include "importmodel/ImportModel.h"
#include "odxmodel/OdxLoader.h"
#include "odxsmidgets/LgAssertException.h"

namespace NODX220::SmidgetsImport {
namespace {

using OdxTestSupport::VLogCapture;

// One DATA-OBJECT-PROP and one STRUCTURE in each kind of layer.
std::string LayerOdx(char const* p_tag, char const* p_name)
{
    // The ids and texts are built from p_name, so a test can derive them: "BV_Engine" yields
    // DOP_BV_Engine, STR_BV_Engine and ENV_BV_Engine, and the layer's ID equals its SHORT-NAME.
    // Names must be unique within kOdx, otherwise ids would collide.
    std::string const tag = p_tag;
    std::string const name = p_name;
    std::string extra;
    if (tag == "PROTOCOL") {
        // Only a PROTOCOL carries this reference. Its target CPS is not defined in kOdx, yet SetUp
        // expects zero load errors, so the loader must not count it as one.
        extra = "<COMPARAM-SPEC-REF ID-REF=\"CPS\"/>";
    }
    return "<" + tag + " ID=\"" + name + "\"><SHORT-NAME>" + name + "</SHORT-NAME>" +
           "<DIAG-DATA-DICTIONARY-SPEC>"
           "<DATA-OBJECT-PROPS>"
           "<DATA-OBJECT-PROP ID=\"DOP_" + name + "\"><SHORT-NAME>DOP_" + name + "</SHORT-NAME>"
           "<LONG-NAME TI=\"TI_" + name + "\">Value of " + name + "</LONG-NAME>"
           "<DESC><p>About " + name + "</p></DESC>"
           "<COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>"
           "<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\">"
           "<BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE>"
           "<PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\"/>"
           "</DATA-OBJECT-PROP>"
           "</DATA-OBJECT-PROPS>"
           "<STRUCTURES>"
           "<STRUCTURE ID=\"STR_" + name + "\"><SHORT-NAME>STR_" + name + "</SHORT-NAME>"
           "<LONG-NAME>Structure of " + name + "</LONG-NAME></STRUCTURE>"
           "</STRUCTURES>"
           "<ENV-DATAS>"
           "<ENV-DATA ID=\"ENV_" + name + "\"><SHORT-NAME>ENV_" + name + "</SHORT-NAME></ENV-DATA>"
           "</ENV-DATAS>"
           "</DIAG-DATA-DICTIONARY-SPEC>" +
           extra + "</" + tag + ">";
}

// The layers are siblings without parent references, so a DOP belongs to exactly one of them. The
// names passed here are the ones the tests use for Layer() and, with a prefix, for Dop().
std::string const kOdx = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                         "<ODX xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" MODEL-VERSION=\"2.2.0\">"
                         "<DIAG-LAYER-CONTAINER ID=\"DLC\"><SHORT-NAME>DLC</SHORT-NAME>"
                         "<PROTOCOLS>" +
                         LayerOdx("PROTOCOL", "PR_Uds") +
                         "</PROTOCOLS>"
                         "<FUNCTIONAL-GROUPS>" +
                         LayerOdx("FUNCTIONAL-GROUP", "FG_Body") +
                         "</FUNCTIONAL-GROUPS>"
                         "<ECU-SHARED-DATAS>" +
                         LayerOdx("ECU-SHARED-DATA", "ESD_Shared") +
                         "</ECU-SHARED-DATAS>"
                         "<BASE-VARIANTS>" +
                         LayerOdx("BASE-VARIANT", "BV_Engine") +
                         "</BASE-VARIANTS>"
                         "<ECU-VARIANTS>" +
                         LayerOdx("ECU-VARIANT", "EV_Engine") +
                         "</ECU-VARIANTS>"
                         "</DIAG-LAYER-CONTAINER></ODX>";

// Stands in for the conversions of DATA-OBJECT-PROP and STRUCTURE: the first
// makes its data type and finishes it, the second makes it the result at
// once (as a packet is, before its members) and finishes it afterwards.
class VTestDopCreateVisitor : public VDopCreateVisitor {
public:
    // Only the address of mUseMuxForTable goes to the base class. The member gets its value after
    // the base constructor has run, so that constructor may keep the pointer but must not read
    // through it.
    VTestDopCreateVisitor(ImportTamo::VImportDoc& p_doc, VDiagLayerInfo& p_layerInfo)
        : VDopCreateVisitor(p_doc, p_layerInfo, nullptr, nullptr, &mUseMuxForTable)
    {
    }

    // Both failures come after FinishDataType, when the data type is already named and complete.
    // This shows whether CreateDataType takes back a finished result, and whether it treats a skip
    // differently from an assertion.
    void VisitDataObjectProp(NODX220::VDataObjectProp& p_dop) override
    {
        ++mVisits;
        ImportTamo::VIdentityDataType& dataType = GetImportDoc().MakeIdentityDataType();
        FinishDataType(p_dop, dataType);
        if (!mSkipAfterFinish.empty()) {
            throw VSkipDopImportException(mSkipAfterFinish);
        }
        if (mbAssertAfterFinish) {
            throw VLgAssertException("broken", 4711);
        }
    }

    void VisitStructure(NODX220::VStructure& p_dop) override
    {
        ++mVisits;
        ImportTamo::VPacketDataType& dataType = GetImportDoc().MakePacketDataType();
        // Must stand before the throw and before FinishDataType: a failure in either then meets a
        // data type that is already the visitor's result but still unnamed, which CreateDataType
        // has to withdraw.
        SetCreatedDataType(&dataType);
        if (!mSkipBeforeFinish.empty()) {
            throw VSkipDopImportException(mSkipBeforeFinish);
        }
        FinishDataType(p_dop, dataType);
    }

    // Counts calls of both Visit methods. An unchanged count after CreateDataType proves that the
    // answer came from the registry and not from a new conversion.
    int mVisits = 0;
    // An empty text means no skip; any other text is thrown and must reappear at the end of the
    // error text.
    std::wstring mSkipAfterFinish;
    std::wstring mSkipBeforeFinish;
    bool mbAssertAfterFinish = false;
    bool mUseMuxForTable = true;
};

class DopCreateVisitorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mpLoad = NODX220::VOdxLoad::LoadText(kOdx);
        // A fatal failure in SetUp keeps the test body from running, so no test works on a partly
        // loaded document. The diagnostics are formatted only if the check fails.
        ASSERT_EQ(mpLoad->GetErrorCount(), 0u) << Diagnostics();
        VImportedDopCollector::GetInstance().Clear();
    }

    // Runs before the fixture's members are destroyed, so the registry is emptied while the loaded
    // DOPs and mDoc still exist.
    void TearDown() override { VImportedDopCollector::GetInstance().Clear(); }

    std::string Diagnostics() const
    {
        std::string text;
        for (auto const& diagnostic : mpLoad->GetDiagnostics()) {
            text += NODX220::VOdxLoad::FormatDiagnostic(diagnostic) + "\n";
        }
        return text;
    }

    // The name must be the SHORT-NAME of a layer in kOdx; a returned reference cannot express "not
    // found".
    NODX220::VDiagLayer& Layer(wchar_t const* p_name) const
    {
        NODX220::VDiagLayer* pLayer = mpLoad->FindDiagLayer(p_name);
        EXPECT_NE(pLayer, nullptr);
        return *pLayer;
    }

    NODX220::VDopBase& Dop(std::wstring const& p_id) const
    {
        NODX220::VDopBase* pDop = mpLoad->FindDopBase(p_id);
        EXPECT_NE(pDop, nullptr);
        return *pDop;
    }

    // Registration is asked for a DOP, a layer and this fixture's mDoc together, so the same DOP
    // can be registered under one layer and not under another. The data type found is dropped
    // because only the yes or no matters here.
    bool IsRegistered(NODX220::VDopBase& p_dop, wchar_t const* p_layer)
    {
        ImportTamo::VDataType* pDataType = nullptr;
        return VImportedDopCollector::GetInstance().IsImported(p_dop, Layer(p_layer), mDoc, pDataType);
    }

    // Nothing of a skipped DOP is left in the document, attached or not.
    void ExpectEmptyDocument() const
    {
        EXPECT_EQ(mDoc.DataTypeCollection().Count(), 0u);
        EXPECT_TRUE(mDoc.GetUnattachedObjects().empty());
    }

    VLogCapture mLog;
    std::unique_ptr<NODX220::VOdxLoad> mpLoad;
    ImportTamo::VImportDoc mDoc;
};

TEST_F(DopCreateVisitorTest, ConvertedOnceAndAgainAfterRemoval)
{
    VDiagLayerInfo layerInfo(&Layer(L"BV_Engine"));
    VTestDopCreateVisitor visitor(mDoc, layerInfo);
    NODX220::VDopBase& dop = Dop(L"DOP_BV_Engine");
    std::wstring error;

    ImportTamo::VDataType* pFirst = visitor.CreateDataType(dop, error);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(visitor.GetCreatedDataType(), pFirst);

    // A second visitor of the same call finds it in the registry.
    VTestDopCreateVisitor second(mDoc, layerInfo);
    EXPECT_EQ(second.CreateDataType(dop, error), pFirst);
    EXPECT_EQ(second.mVisits, 0);
    // The visitor that did the conversion must also use the registry: its count stays at 1 and the
    // same pointer comes back.
    EXPECT_EQ(visitor.CreateDataType(dop, error), pFirst);
    EXPECT_EQ(visitor.mVisits, 1);
    EXPECT_EQ(mDoc.DataTypeCollection().Count(), 1u);
    EXPECT_TRUE(error.empty());

    // Once its data type has left the document, the DOP is converted again.
    pFirst->Destroy();
    ImportTamo::VDataType* pAgain = visitor.CreateDataType(dop, error);
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(visitor.mVisits, 2);
    // Still 1 and not 2: the destroyed data type is gone and the new one has taken its place.
    EXPECT_EQ(mDoc.DataTypeCollection().Count(), 1u);
    EXPECT_TRUE(mDoc.DataTypeCollection().Contains(*pAgain));
    EXPECT_TRUE(IsRegistered(dop, L"BV_Engine"));

    // Another document knows nothing of it.
    ImportTamo::VImportDoc other;
    VTestDopCreateVisitor otherVisitor(other, layerInfo);
    ImportTamo::VDataType* pOther = otherVisitor.CreateDataType(dop, error);
    ASSERT_NE(pOther, nullptr);
    EXPECT_EQ(&pOther->ImportDoc(), &other);
    EXPECT_EQ(otherVisitor.mVisits, 1);
}

TEST_F(DopCreateVisitorTest, FinishedDataTypeOfBaseVariant)
{
    VDiagLayerInfo layerInfo(&Layer(L"BV_Engine"));
    VTestDopCreateVisitor visitor(mDoc, layerInfo);
    std::wstring error;
    ImportTamo::VDataType* pDataType = visitor.CreateDataType(Dop(L"DOP_BV_Engine"), error);
    ASSERT_NE(pDataType, nullptr);

    EXPECT_EQ(pDataType->GetShortName(), L"DOP_BV_Engine");
    EXPECT_EQ(pDataType->GetLongName(), L"Value of BV_Engine");
    // The TI attribute of LONG-NAME becomes the text id of the name, separate from the long name's
    // text. For DESC, only the text inside the paragraph element is expected.
    EXPECT_EQ(pDataType->Name().GetTextId(), L"TI_BV_Engine");
    EXPECT_EQ(pDataType->GetDescription(), L"About BV_Engine");
    EXPECT_TRUE(pDataType->IsAttached());
    EXPECT_TRUE(pDataType->IsImported());
    EXPECT_EQ(pDataType->GetOdxId(), L"DOP_BV_Engine");
    EXPECT_TRUE(pDataType->GetMayBeModified());
    EXPECT_EQ(pDataType->GetSourceLayerInfo(), ImportTamo::VDataType::SourceLayerBaseVariant);
    // Link attributes are made only for DOPs of an ECU-SHARED-DATA, so one from a base variant has
    // none and stays modifiable.
    EXPECT_TRUE(pDataType->AttributeCollection().IsEmpty());
    EXPECT_TRUE(mLog.Lines().empty());
}

TEST_F(DopCreateVisitorTest, SourceLayerOfEachLayerKind)
{
    struct VCase {
        wchar_t const* layer;
        int sourceLayer;
    };
    std::vector<VCase> const cases = {
        {L"PR_Uds", 1}, {L"FG_Body", 2}, {L"BV_Engine", 3}, {L"EV_Engine", 4}, {L"ESD_Shared", 5},
    };
    // One visitor for EV_Engine converts the structures of all five layers. The source layer must
    // follow the layer the DOP stands in, not the layer of the call: STR_FG_Body gives 2 although
    // the call is for an ECU variant, which would be 4.
    VDiagLayerInfo layerInfo(&Layer(L"EV_Engine"));
    VTestDopCreateVisitor visitor(mDoc, layerInfo);
    for (VCase const& c : cases) {
        std::wstring error;
        ImportTamo::VDataType* pDataType = visitor.CreateDataType(Dop(std::wstring(L"STR_") + c.layer), error);
        ASSERT_NE(pDataType, nullptr);
        EXPECT_TRUE(pDataType->HasSourceLayerInfo());
        EXPECT_EQ(pDataType->GetSourceLayerInfo(), c.sourceLayer);
    }

    // A generated DOP stands in no layer.
    NODX220::VDataObjectProp generated(nullptr);
    generated.SetShortName(L"DOP_Generated");
    generated.SetId(L"ID_Generated");
    std::wstring error;
    ImportTamo::VDataType* pGenerated = visitor.CreateDataType(generated, error);
    ASSERT_NE(pGenerated, nullptr);
    EXPECT_FALSE(pGenerated->HasSourceLayerInfo());
    EXPECT_TRUE(pGenerated->AttributeCollection().IsEmpty());
    EXPECT_TRUE(pGenerated->GetMayBeModified());
    // With no layer of its own, the DOP is registered under the layer of the call.
    EXPECT_TRUE(IsRegistered(generated, L"EV_Engine"));
    // The DOP is a local object and dies at the end of this test body, before TearDown clears the
    // registry. Its entry has to go first, or the registry would refer to a destroyed object.
    VImportedDopCollector::GetInstance().Forget(&generated);
}

TEST_F(DopCreateVisitorTest, EcuSharedDataAttributesAndRegistrationLayer)
{
    VDiagLayerInfo layerInfo(&Layer(L"BV_Engine"));
    VTestDopCreateVisitor visitor(mDoc, layerInfo);
    struct VCase {
        wchar_t const* id;
        wchar_t const* registeredUnder;
        wchar_t const* notRegisteredUnder;
    };
    // A DATA-OBJECT-PROP of shared data is registered under its
    // ECU-SHARED-DATA, a STRUCTURE under the layer of the call.
    std::vector<VCase> const cases = {
        {L"DOP_ESD_Shared", L"ESD_Shared", L"BV_Engine"},
        {L"STR_ESD_Shared", L"BV_Engine", L"ESD_Shared"},
    };
    for (VCase const& c : cases) {
        NODX220::VDopBase& dop = Dop(c.id);
        std::wstring error;
        ImportTamo::VDataType* pDataType = visitor.CreateDataType(dop, error);
        ASSERT_NE(pDataType, nullptr);
        // Data types from shared data are locked against modification, in contrast to those of a
        // base variant or a generated DOP.
        EXPECT_FALSE(pDataType->GetMayBeModified());
        EXPECT_EQ(pDataType->GetSourceLayerInfo(), ImportTamo::VDataType::SourceLayerEcuSharedData);

        std::vector<ImportTamo::VAttribute> const attributes(pDataType->AttributeCollection().begin(),
                                                             pDataType->AttributeCollection().end());
        // The vectors are compared element by element, so the order counts too. DOCREF names the
        // layer the DOP stands in, even for the structure that is registered under BV_Engine, and
        // ID-REF holds the DOP's own id.
        std::vector<ImportTamo::VAttribute> const expected = {
            {L"DOCTYPE", L"DOCTYPE", L"LAYER"},
            {L"DOCREF", L"DOCREF", L"ESD_Shared"},
            {L"ID_REF", L"ID-REF", c.id},
        };
        EXPECT_EQ(attributes, expected);

        EXPECT_TRUE(IsRegistered(dop, c.registeredUnder));
        EXPECT_FALSE(IsRegistered(dop, c.notRegisteredUnder));
    }

    // The link attributes alone, for a DOP of shared data and of another layer.
    ImportTamo::VAttributeCollection attributes;
    // Adds nothing for a DOP outside shared data, so the three attributes counted below come from
    // the second call alone.
    visitor.AddOdxLinkAttributes(Dop(L"DOP_EV_Engine"), attributes);
    EXPECT_TRUE(attributes.IsEmpty());
    visitor.AddOdxLinkAttributes(Dop(L"DOP_ESD_Shared"), attributes);
    EXPECT_EQ(attributes.Count(), 3u);
}

TEST_F(DopCreateVisitorTest, KindsThatMakeNoDataType)
{
    VDiagLayerInfo layerInfo(&Layer(L"BV_Engine"));
    // The real visitor is used here, not the test class, so its own handling of ENV-DATA is what
    // runs.
    VDopCreateVisitor visitor(mDoc, layerInfo, nullptr, nullptr, nullptr);
    for (wchar_t const* id : {L"ENV_BV_Engine"}) {
        std::wstring error;
        EXPECT_EQ(visitor.CreateDataType(Dop(id), error), nullptr);
        // A null result with an empty error text means that this kind makes no data type. A caller
        // must look at the text, not just the pointer, to tell this from a failed conversion.
        EXPECT_TRUE(error.empty());
        EXPECT_EQ(visitor.GetCreatedDataType(), nullptr);
        EXPECT_EQ(visitor.GetCreatedTroubleCodeCollection(), nullptr);
    }
    EXPECT_TRUE(mLog.Lines().empty());
    ExpectEmptyDocument();
}

TEST_F(DopCreateVisitorTest, SkipBecomesErrorTextAndLeavesNoDataType)
{
    struct VCase {
        wchar_t const* id;
        bool silent;
        bool emptyShortName;  // naming fails
        bool skipAfterFinish;
        bool skipBeforeFinish;
        std::wstring message;
    };
    std::vector<VCase> const cases = {
        {L"DOP_BV_Engine", false, false, true, false, L"Bad scale"},
        {L"DOP_BV_Engine", true, false, true, false, L"Bad scale"},
        {L"STR_BV_Engine", false, false, false, true, L"Member failed"},
        // Naming fails before the data type is the result of the visit, and
        // after it already is.
        {L"DOP_BV_Engine", false, true, false, false, L"SHORTNAME is empty"},
        {L"STR_BV_Engine", true, true, false, false, L"SHORTNAME is empty"},
    };
    VDiagLayerInfo layerInfo(&Layer(L"BV_Engine"));
    for (VCase const& c : cases) {
        mLog.Clear();
        // Silence only suppresses the log line; the error text is expected in both modes, which
        // the first two cases compare with the same DOP and message.
        VOdxSmidgetsSilent::GetInstance().SetSilent(c.silent);
        NODX220::VDopBase& dop = Dop(c.id);
        // A copy, because the name may be emptied next and is needed again at the end of the
        // round.
        std::wstring const shortName = dop.GetShortName();
        if (c.emptyShortName) {
            dop.SetShortName(L"");
        }
        // A new visitor per case, so that no skip text or earlier result is carried over.
        VTestDopCreateVisitor visitor(mDoc, layerInfo);
        if (c.skipAfterFinish) {
            visitor.mSkipAfterFinish = c.message;
        }
        if (c.skipBeforeFinish) {
            visitor.mSkipBeforeFinish = c.message;
        }
        // Starts with a leftover text to show that a failure replaces it and does not append to
        // it.
        std::wstring error = L"old text";
        EXPECT_EQ(visitor.CreateDataType(dop, error), nullptr);
        // Has to be built while the DOP still has its changed name. The first case gives "Could
        // not create DataType out of DOP 'DOP_BV_Engine': Bad scale"; with an emptied name the
        // quotes enclose nothing.
        std::wstring const expected =
            L"Could not create DataType out of DOP '" + dop.GetShortName() + L"': " + c.message;
        EXPECT_EQ(error, expected);
        EXPECT_EQ(visitor.GetCreatedDataType(), nullptr);
        if (c.silent) {
            EXPECT_TRUE(mLog.Lines().empty());
        } else {
            ASSERT_EQ(mLog.Lines().size(), 1u);
            EXPECT_EQ(mLog.Lines()[0].text, L"ZAZ Adido: " + expected);
            EXPECT_EQ(mLog.Lines()[0].level, 0);
        }
        ExpectEmptyDocument();
        // A failed conversion must not be remembered, otherwise a later call could take the DOP
        // for an imported one.
        EXPECT_FALSE(IsRegistered(dop, L"BV_Engine"));
        // The cases share the loaded document, so the name is put back for any later case that
        // uses the same DOP.
        dop.SetShortName(shortName);
    }
}

TEST_F(DopCreateVisitorTest, OtherExceptionsPassThrough)
{
    VDiagLayerInfo layerInfo(&Layer(L"BV_Engine"));
    VTestDopCreateVisitor visitor(mDoc, layerInfo);
    visitor.mbAssertAfterFinish = true;
    std::wstring error;
    // Only a skip is turned into error text. An assertion leaves CreateDataType as it is, with the
    // text untouched and no log line written.
    EXPECT_THROW(visitor.CreateDataType(Dop(L"DOP_BV_Engine"), error), VLgAssertException);
    EXPECT_TRUE(error.empty());
    EXPECT_TRUE(mLog.Lines().empty());

    // Without a layer there is nothing to convert for.
    VDiagLayerInfo noLayer;
    // Building a visitor without a layer is allowed, since this line stands outside the try block;
    // the assertion comes from CreateDataType.
    VTestDopCreateVisitor withoutLayer(mDoc, noLayer);
    // EXPECT_THROW would check only the type. Catching by hand also allows checking which
    // condition failed and its error code, and FAIL reports the case where nothing is thrown.
    try {
        withoutLayer.CreateDataType(Dop(L"DOP_BV_Engine"), error);
        FAIL() << "no assertion";
    } catch (VLgAssertException const& e) {
        EXPECT_EQ(e.GetExpression(), "HasDiagLayer()");
        EXPECT_EQ(e.GetErrorCode(), 60032);
    }
}

TEST_F(DopCreateVisitorTest, DiagLayerInfo)
{
    VDiagLayerInfo empty;
    EXPECT_FALSE(empty.HasDiagLayer());
    EXPECT_FALSE(empty.HasDiagLayerContainer());
    try {
        empty.GetDiagLayerContainer();
        FAIL() << "no assertion";
    } catch (VLgAssertException const& e) {
        EXPECT_EQ(e.GetExpression(), "HasDiagLayerContainer()");
        EXPECT_EQ(e.GetErrorCode(), 60033);
    }
    // Unlike the exception thrown by hand in the test visitor, a real failed assertion also writes
    // to the log.
    ASSERT_FALSE(mLog.Lines().empty());
    // The quote directly before the name means that the source file is logged without its
    // directory.
    EXPECT_NE(mLog.Lines().back().text.find(L"File: 'DiagLayerInfo.cpp'"), std::wstring::npos);

    VDiagLayerInfo layerInfo(&Layer(L"BV_Engine"));
    EXPECT_TRUE(layerInfo.HasDiagLayer());
    // Compares addresses: the info refers to the loaded layer itself and not to a copy.
    EXPECT_EQ(&layerInfo.GetDiagLayer(), &Layer(L"BV_Engine"));
}

TEST_F(DopCreateVisitorTest, ComplexAndBasicStructureAreRefused)
{
    VDiagLayerInfo layerInfo(&Layer(L"BV_Engine"));
    VDopCreateVisitor visitor(mDoc, layerInfo, nullptr, nullptr, nullptr);
    // The cast is unchecked and holds because this id belongs to a STRUCTURE in kOdx.
    auto& structure = static_cast<NODX220::VStructure&>(Dop(L"STR_BV_Engine"));
    try {
        // Called directly, because CreateDataType would dispatch a STRUCTURE to VisitStructure and
        // would turn the skip into error text. This way the exception itself reaches the test.
        visitor.VisitComplexDop(structure);
        FAIL() << "no skip";
    } catch (VSkipDopImportException const& e) {
        EXPECT_EQ(e.GetMessage(), L"Create DOP out of '<COMPLEX-DOP>' is not supported");
    }
    try {
        visitor.VisitBasicStructure(structure);
        FAIL() << "no skip";
    } catch (VSkipDopImportException const& e) {
        EXPECT_EQ(e.GetMessage(), L"Create DOP out of '<BASIC-STRUCTURE>' is not supported");
    }
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
