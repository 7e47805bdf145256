// Which DOPs count as complex for the byte-field fallback of a DOP import,
// which PARAM of a list uses one, and the two default visitors.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "odxmodel/OdxLoader.h"
#include "odxmodel/OdxModel.h"
#include "odxsmidgets/LgAssertException.h"
#include "paramconversion/ComplexParamUsedInsideChecker.h"
#include "paramconversion/DopBaseDefaultVisitor.h"
#include "paramconversion/ParamDefaultVisitor.h"

namespace NODX220::SmidgetsImport {
namespace {

// One of every DOP-BASE kind and of every PARAM kind, in a BASE-VARIANT "BV".
char const kDocument[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<ODX xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" MODEL-VERSION="2.2.0">
  <DIAG-LAYER-CONTAINER ID="DLC"><SHORT-NAME>DLC</SHORT-NAME><BASE-VARIANTS>
  <BASE-VARIANT ID="BV"><SHORT-NAME>BV</SHORT-NAME>
  <DIAG-DATA-DICTIONARY-SPEC>
    <DTC-DOPS>
      <DTC-DOP ID="DTCDOP"><SHORT-NAME>DTCDOP</SHORT-NAME>
        <DIAG-CODED-TYPE xsi:type="STANDARD-LENGTH-TYPE" BASE-DATA-TYPE="A_UINT32"><BIT-LENGTH>24</BIT-LENGTH></DIAG-CODED-TYPE>
        <PHYSICAL-TYPE BASE-DATA-TYPE="A_UINT32"/>
        <COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>
        <DTCS/>
      </DTC-DOP>
    </DTC-DOPS>
    <ENV-DATA-DESCS>
      <ENV-DATA-DESC ID="EDD"><SHORT-NAME>EDD</SHORT-NAME><PARAM-SNREF SHORT-NAME="P"/><ENV-DATA-REFS/></ENV-DATA-DESC>
    </ENV-DATA-DESCS>
    <DATA-OBJECT-PROPS>
      <DATA-OBJECT-PROP ID="D_SLT"><SHORT-NAME>D_SLT</SHORT-NAME>
        <COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>
        <DIAG-CODED-TYPE xsi:type="STANDARD-LENGTH-TYPE" BASE-DATA-TYPE="A_UINT32"><BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE>
        <PHYSICAL-TYPE BASE-DATA-TYPE="A_UINT32"/>
      </DATA-OBJECT-PROP>
      <DATA-OBJECT-PROP ID="D_PLIT"><SHORT-NAME>D_PLIT</SHORT-NAME>
        <COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>
        <DIAG-CODED-TYPE xsi:type="PARAM-LENGTH-INFO-TYPE" BASE-DATA-TYPE="A_BYTEFIELD"><LENGTH-KEY-REF ID-REF="LK"/></DIAG-CODED-TYPE>
        <PHYSICAL-TYPE BASE-DATA-TYPE="A_BYTEFIELD"/>
      </DATA-OBJECT-PROP>
      <DATA-OBJECT-PROP ID="D_MMLT"><SHORT-NAME>D_MMLT</SHORT-NAME>
        <COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>
        <DIAG-CODED-TYPE xsi:type="MIN-MAX-LENGTH-TYPE" BASE-DATA-TYPE="A_BYTEFIELD" TERMINATION="END-OF-PDU"><MIN-LENGTH>1</MIN-LENGTH></DIAG-CODED-TYPE>
        <PHYSICAL-TYPE BASE-DATA-TYPE="A_BYTEFIELD"/>
      </DATA-OBJECT-PROP>
    </DATA-OBJECT-PROPS>
    <STRUCTURES>
      <STRUCTURE ID="S_PLAIN"><SHORT-NAME>S_PLAIN</SHORT-NAME><PARAMS>
        <PARAM xsi:type="VALUE"><SHORT-NAME>V</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION><DOP-REF ID-REF="D_SLT"/></PARAM>
      </PARAMS></STRUCTURE>
      <STRUCTURE ID="S_PARAMS"><SHORT-NAME>S_PARAMS</SHORT-NAME><PARAMS>
        <PARAM xsi:type="CODED-CONST"><SHORT-NAME>CC_SLT</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION><CODED-VALUE>1</CODED-VALUE>
          <DIAG-CODED-TYPE xsi:type="STANDARD-LENGTH-TYPE" BASE-DATA-TYPE="A_UINT32"><BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE></PARAM>
        <PARAM xsi:type="CODED-CONST"><SHORT-NAME>CC_PLIT</SHORT-NAME><BYTE-POSITION>1</BYTE-POSITION><CODED-VALUE>1</CODED-VALUE>
          <DIAG-CODED-TYPE xsi:type="PARAM-LENGTH-INFO-TYPE" BASE-DATA-TYPE="A_UINT32"><LENGTH-KEY-REF ID-REF="LK"/></DIAG-CODED-TYPE></PARAM>
        <PARAM xsi:type="NRC-CONST"><SHORT-NAME>NRC_PLIT</SHORT-NAME><BYTE-POSITION>2</BYTE-POSITION><CODED-VALUES><CODED-VALUE>1</CODED-VALUE></CODED-VALUES>
          <DIAG-CODED-TYPE xsi:type="PARAM-LENGTH-INFO-TYPE" BASE-DATA-TYPE="A_UINT32"><LENGTH-KEY-REF ID-REF="LK"/></DIAG-CODED-TYPE></PARAM>
        <PARAM xsi:type="DYNAMIC"><SHORT-NAME>DYN</SHORT-NAME><BYTE-POSITION>3</BYTE-POSITION></PARAM>
        <PARAM xsi:type="LENGTH-KEY" ID="LK"><SHORT-NAME>LK</SHORT-NAME><BYTE-POSITION>4</BYTE-POSITION><DOP-REF ID-REF="D_SLT"/></PARAM>
        <PARAM xsi:type="MATCHING-REQUEST-PARAM"><SHORT-NAME>MRP</SHORT-NAME><BYTE-POSITION>5</BYTE-POSITION><REQUEST-BYTE-POS>0</REQUEST-BYTE-POS><BYTE-LENGTH>1</BYTE-LENGTH></PARAM>
        <PARAM xsi:type="PHYS-CONST"><SHORT-NAME>PC_SLT</SHORT-NAME><BYTE-POSITION>6</BYTE-POSITION><PHYS-CONSTANT-VALUE>1</PHYS-CONSTANT-VALUE><DOP-REF ID-REF="D_SLT"/></PARAM>
        <PARAM xsi:type="PHYS-CONST"><SHORT-NAME>PC_PLIT</SHORT-NAME><BYTE-POSITION>7</BYTE-POSITION><PHYS-CONSTANT-VALUE>1</PHYS-CONSTANT-VALUE><DOP-REF ID-REF="D_PLIT"/></PARAM>
        <PARAM xsi:type="RESERVED"><SHORT-NAME>RES</SHORT-NAME><BYTE-POSITION>8</BYTE-POSITION><BIT-LENGTH>8</BIT-LENGTH></PARAM>
        <PARAM xsi:type="SYSTEM" SYSPARAM="TIMESTAMP"><SHORT-NAME>SYS_PLIT</SHORT-NAME><BYTE-POSITION>9</BYTE-POSITION><DOP-REF ID-REF="D_PLIT"/></PARAM>
        <PARAM xsi:type="SYSTEM" SYSPARAM="TIMESTAMP"><SHORT-NAME>SYS_SLT</SHORT-NAME><BYTE-POSITION>10</BYTE-POSITION><DOP-REF ID-REF="D_SLT"/></PARAM>
        <PARAM xsi:type="VALUE"><SHORT-NAME>V_SLT</SHORT-NAME><BYTE-POSITION>11</BYTE-POSITION><DOP-REF ID-REF="D_SLT"/></PARAM>
        <PARAM xsi:type="VALUE"><SHORT-NAME>V_STRUCT</SHORT-NAME><BYTE-POSITION>12</BYTE-POSITION><DOP-REF ID-REF="S_PLAIN"/></PARAM>
        <PARAM xsi:type="VALUE"><SHORT-NAME>V_PLIT</SHORT-NAME><BYTE-POSITION>13</BYTE-POSITION><DOP-REF ID-REF="D_PLIT"/></PARAM>
        <PARAM xsi:type="VALUE"><SHORT-NAME>V_MISSING</SHORT-NAME><BYTE-POSITION>14</BYTE-POSITION><DOP-REF ID-REF="MISSING"/></PARAM>
      </PARAMS></STRUCTURE>
    </STRUCTURES>
    <STATIC-FIELDS>
      <STATIC-FIELD ID="F_STATIC"><SHORT-NAME>F_STATIC</SHORT-NAME><BASIC-STRUCTURE-REF ID-REF="S_PLAIN"/><FIXED-NUMBER-OF-ITEMS>2</FIXED-NUMBER-OF-ITEMS><ITEM-BYTE-SIZE>1</ITEM-BYTE-SIZE></STATIC-FIELD>
    </STATIC-FIELDS>
    <DYNAMIC-LENGTH-FIELDS>
      <DYNAMIC-LENGTH-FIELD ID="F_DYNLEN"><SHORT-NAME>F_DYNLEN</SHORT-NAME><BASIC-STRUCTURE-REF ID-REF="S_PLAIN"/><OFFSET>1</OFFSET>
        <DETERMINE-NUMBER-OF-ITEMS><BYTE-POSITION>0</BYTE-POSITION><DATA-OBJECT-PROP-REF ID-REF="D_SLT"/></DETERMINE-NUMBER-OF-ITEMS></DYNAMIC-LENGTH-FIELD>
    </DYNAMIC-LENGTH-FIELDS>
    <DYNAMIC-ENDMARKER-FIELDS>
      <DYNAMIC-ENDMARKER-FIELD ID="F_ENDMARK"><SHORT-NAME>F_ENDMARK</SHORT-NAME><BASIC-STRUCTURE-REF ID-REF="S_PLAIN"/>
        <DYN-END-DOP-REF ID-REF="D_SLT"><TERMINATION-VALUE>255</TERMINATION-VALUE></DYN-END-DOP-REF></DYNAMIC-ENDMARKER-FIELD>
    </DYNAMIC-ENDMARKER-FIELDS>
    <END-OF-PDU-FIELDS>
      <END-OF-PDU-FIELD ID="F_EOPDU"><SHORT-NAME>F_EOPDU</SHORT-NAME><BASIC-STRUCTURE-REF ID-REF="S_PLAIN"/></END-OF-PDU-FIELD>
    </END-OF-PDU-FIELDS>
    <MUXS>
      <MUX ID="MUX"><SHORT-NAME>MUX</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION>
        <SWITCH-KEY><BYTE-POSITION>0</BYTE-POSITION><DATA-OBJECT-PROP-REF ID-REF="D_SLT"/></SWITCH-KEY>
        <CASES><CASE><SHORT-NAME>C</SHORT-NAME><STRUCTURE-REF ID-REF="S_PLAIN"/><LOWER-LIMIT>0</LOWER-LIMIT><UPPER-LIMIT>0</UPPER-LIMIT></CASE></CASES>
      </MUX>
    </MUXS>
    <ENV-DATAS>
      <ENV-DATA ID="ED"><SHORT-NAME>ED</SHORT-NAME><PARAMS>
        <PARAM xsi:type="VALUE"><SHORT-NAME>E</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION><DOP-REF ID-REF="D_SLT"/></PARAM>
      </PARAMS></ENV-DATA>
    </ENV-DATAS>
  </DIAG-DATA-DICTIONARY-SPEC>
  </BASE-VARIANT></BASE-VARIANTS></DIAG-LAYER-CONTAINER>
</ODX>
)";

// Loads kDocument anew for each test and finds its DOPs by ID and the PARAMs of S_PARAMS by
// SHORT-NAME. In S_PARAMS the suffixes tell the coded type in play: SLT for STANDARD-LENGTH-TYPE
// and PLIT for PARAM-LENGTH-INFO-TYPE. The expected values of the tests depend on the order and
// number of those PARAMs, so adding one means adapting the counts further down.
class ComplexParamUsedInsideCheckerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mpLoad = VOdxLoad::LoadText(kDocument);
        mpLayer = mpLoad->FindDiagLayer(L"BV");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // null layer.
        ASSERT_NE(mpLayer, nullptr);
        // Milder diagnostics are let through. V_MISSING refers to a DOP that does not exist, and
        // that dangling reference must not be reported as an error, or every test of the fixture
        // would fail here.
        for (VOdxDiagnostic const& diagnostic : mpLoad->GetDiagnostics()) {
            EXPECT_NE(diagnostic.mSeverity, VOdxDiagnostic::eError) << VOdxLoad::FormatDiagnostic(diagnostic);
        }
    }

    // p_id must be an ID of kDocument. EXPECT_NE records a miss but does not leave the function,
    // and an ASSERT is not possible in a function that returns a reference.
    VDopBase& Dop(std::wstring const& p_id) const
    {
        VDopBase* pDop = mpLoad->FindDopBase(p_id);
        EXPECT_NE(pDop, nullptr);
        return *pDop;
    }

    // Only the PARAMs of S_PARAMS are searched, so V of S_PLAIN and E of ED cannot be reached by
    // name. The cast to a reference throws std::bad_cast if S_PARAMS is ever changed to another
    // kind of DOP.
    VParam& Param(std::wstring const& p_name) const
    {
        VParam* pParam = VOdxLoad::FindParam(
            *dynamic_cast<VStructure&>(Dop(L"S_PARAMS")).GetParamCollection(), p_name);
        EXPECT_NE(pParam, nullptr);
        return *pParam;
    }

    // Declared before mpLoad, so it exists before the document is loaded and is destroyed only
    // after the model is gone.
    OdxTestSupport::VLogCapture mLog;
    // Owns the model; the references returned by Dop and Param are valid only as long as this
    // lives.
    std::unique_ptr<VOdxLoad> mpLoad;
    VDiagLayer* mpLayer = nullptr;
};

TEST_F(ComplexParamUsedInsideCheckerTest, ComplexDopPerKind)
{
    struct VCase {
        wchar_t const* id;
        bool complex;
    };
    // The kind alone decides for most rows: DTCDOP is complex even with a plain 24-bit
    // STANDARD-LENGTH-TYPE. For a DATA-OBJECT-PROP the coded type decides: D_PLIT is complex
    // because its length comes from a LENGTH-KEY, while D_MMLT is not, although its length varies
    // too.
    std::vector<VCase> const cases = {
        {L"S_PLAIN", true},   {L"ED", true},       {L"EDD", true},     {L"F_STATIC", true},
        {L"F_DYNLEN", true},  {L"F_ENDMARK", true}, {L"F_EOPDU", true}, {L"MUX", true},
        {L"DTCDOP", true},    {L"D_SLT", false},   {L"D_MMLT", false}, {L"D_PLIT", true},
    };
    for (VCase const& c : cases) {
        SCOPED_TRACE(std::string(c.id, c.id + std::wcslen(c.id)));
        // Each row needs its own checker, since the stored DOP stays in it and storing a second
        // one is an internal error.
        VComplexParamUsedInsideChecker checker(mpLayer);
        VDopBase& dop = Dop(c.id);
        // The checker visits both DOPs and PARAMs, and the cast names the interface meant here.
        dop.Accept(static_cast<VDopBaseVisitor&>(checker));
        EXPECT_EQ(checker.HasComplexDop(), c.complex);
        // Compares addresses, so the DOP recorded must be the visited object itself and not one of
        // equal content.
        EXPECT_EQ(checker.GetComplexDop(), c.complex ? &dop : nullptr);
        // Visiting a DOP directly fills only the DOP side; the PARAM side is filled by visiting a
        // PARAM.
        EXPECT_FALSE(checker.HasParamUsingComplexDop());
    }
}

TEST_F(ComplexParamUsedInsideCheckerTest, DataObjectPropWithoutCodedTypeIsNotComplex)
{
    // Built by hand without a document, so nothing has given it a DIAG-CODED-TYPE and the visit
    // has to cope with its absence.
    VDataObjectProp dop(nullptr);
    VComplexParamUsedInsideChecker checker(mpLayer);
    dop.Accept(static_cast<VDopBaseVisitor&>(checker));
    EXPECT_FALSE(checker.HasComplexDop());
}

TEST_F(ComplexParamUsedInsideCheckerTest, ParamUsingComplexDopPerKind)
{
    struct VCase {
        wchar_t const* name;
        bool usesComplex;
        // Null does not mean that the PARAM is simple. CC_PLIT counts as complex through the coded
        // type it holds itself, so there is no DOP to record.
        wchar_t const* complexDop;  // the DOP recorded with it, or null
    };
    // Three groups are covered. DYN, LK and MRP count by their kind, LK even though its DOP D_SLT
    // is a simple one. CC and NRC are judged by their own coded type. PC, SYS and V are judged by
    // the DOP they refer to, which is then recorded as well. V_MISSING has no DOP that could be
    // found and therefore does not count.
    std::vector<VCase> const cases = {
        {L"CC_SLT", false, nullptr},     {L"CC_PLIT", true, nullptr},   {L"NRC_PLIT", true, nullptr},
        {L"DYN", true, nullptr},         {L"LK", true, nullptr},        {L"MRP", true, nullptr},
        {L"PC_SLT", false, nullptr},     {L"PC_PLIT", true, L"D_PLIT"}, {L"RES", false, nullptr},
        {L"SYS_PLIT", true, L"D_PLIT"},  {L"SYS_SLT", false, nullptr},  {L"V_SLT", false, nullptr},
        {L"V_STRUCT", true, L"S_PLAIN"}, {L"V_PLIT", true, L"D_PLIT"},  {L"V_MISSING", false, nullptr},
    };
    for (VCase const& c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + std::wcslen(c.name)));
        // A checker keeps the first PARAM it records, so reusing one would carry the result of an
        // earlier row into the later ones.
        VComplexParamUsedInsideChecker checker(mpLayer);
        VParam& param = Param(c.name);
        param.Accept(static_cast<VParamVisitor&>(checker));
        EXPECT_EQ(checker.HasParamUsingComplexDop(), c.usesComplex);
        EXPECT_EQ(checker.GetParamUsingComplexDop(), c.usesComplex ? &param : nullptr);
        // For V_STRUCT this is S_PLAIN, the DOP the PARAM refers to, and not the STRUCTURE that
        // contains the PARAM.
        EXPECT_EQ(checker.GetComplexDop(), c.complexDop != nullptr ? &Dop(c.complexDop) : nullptr);
    }
}

TEST_F(ComplexParamUsedInsideCheckerTest, FirstParamStaysRecorded)
{
    VComplexParamUsedInsideChecker checker(mpLayer);
    // All 15 PARAMs go through one checker. Many after CC_PLIT would qualify too, so the visit has
    // to pass over them without running into the assertion against storing twice.
    for (VParam& param : *dynamic_cast<VStructure&>(Dop(L"S_PARAMS")).GetParamCollection()) {
        param.Accept(static_cast<VParamVisitor&>(checker));
    }
    // CC_SLT comes first in the list but is simple, which makes the second PARAM the first match.
    EXPECT_EQ(checker.GetParamUsingComplexDop(), &Param(L"CC_PLIT"));
    // CC_PLIT brings no DOP. PC_PLIT and V_STRUCT, visited later, must not add theirs, or the
    // checker would hold a DOP that does not belong to its PARAM.
    EXPECT_FALSE(checker.HasComplexDop());
}

TEST_F(ComplexParamUsedInsideCheckerTest, StoringTwiceIsAnInternalError)
{
    VComplexParamUsedInsideChecker checker(mpLayer);
    // The DOP and the PARAM are stored independently, so one call of each setter succeeds before
    // the second calls are tried.
    checker.SetComplexDop(&Dop(L"S_PLAIN"));
    checker.SetParamUsingComplexDop(&Param(L"DYN"));
    // EXPECT_THROW would show only the type of the exception; the catch block is needed to look at
    // its expression and error code.
    try {
        checker.SetComplexDop(&Dop(L"MUX"));
        // Reached only if the setter did not throw. FAIL also leaves the test, so the checks after
        // it are not run on a wrong state.
        FAIL() << "no assertion";
    } catch (VLgAssertException const& assertion) {
        // This is the text of the asserted condition, compared character by character. Rewording
        // the condition in the setter, even its spacing, means changing it here too.
        EXPECT_EQ(assertion.GetExpression(), "! HasComplexDop()");
        EXPECT_EQ(assertion.GetErrorCode(), 57001);
    }
    try {
        checker.SetParamUsingComplexDop(&Param(L"LK"));
        FAIL() << "no assertion";
    } catch (VLgAssertException const& assertion) {
        EXPECT_EQ(assertion.GetExpression(), "! HasParamUsingComplexDop()");
        EXPECT_EQ(assertion.GetErrorCode(), 57001);
    }
    // The refused call must leave the first DOP in place: the check comes before the assignment.
    EXPECT_EQ(checker.GetComplexDop(), &Dop(L"S_PLAIN"));
}

// Detectors override the kinds they care about; the rest reach VisitDefault.
TEST_F(ComplexParamUsedInsideCheckerTest, DefaultVisitorsSendTheOtherKindsToVisitDefault)
{
    // Overrides a single kind, so the count in VisitDefault shows that the base class forwards
    // each of the others.
    class VValueCounter : public VParamDefaultVisitor {
    public:
        void VisitValue(VValue&) override { ++mValues; }
        void VisitDefault(VParam&) override { ++mOthers; }
        int mValues = 0;
        int mOthers = 0;
    };
    VValueCounter params;
    for (VParam& param : *dynamic_cast<VStructure&>(Dop(L"S_PARAMS")).GetParamCollection()) {
        // No cast is needed here, as this visitor handles PARAMs only.
        param.Accept(params);
    }
    // These are V_SLT, V_STRUCT, V_PLIT and V_MISSING. The VALUE inside S_PLAIN is not counted,
    // because accepting V_STRUCT does not descend into its DOP.
    EXPECT_EQ(params.mValues, 4);
    // The remaining 15 - 4 = 11 PARAMs must each arrive exactly once.
    EXPECT_EQ(params.mOthers, 11);

    class VKindNames : public VDopBaseDefaultVisitor {
    public:
        // The lower-case text differs from the SHORT-NAME "MUX", so the list shows which of the
        // two methods was called.
        void VisitMux(VMux&) override { mNames.push_back(L"mux"); }
        void VisitDefault(VDopBase& p_dop) override { mNames.push_back(p_dop.GetShortName()); }
        std::vector<std::wstring> mNames;
    };
    VKindNames dops;
    // Eight DOP kinds besides the STRUCTURE and MUX are visited in this order, and the names must
    // come back in the same order.
    for (wchar_t const* id : {L"S_PLAIN", L"ED", L"EDD", L"F_STATIC", L"F_DYNLEN", L"F_ENDMARK", L"F_EOPDU", L"MUX",
                              L"D_SLT", L"DTCDOP"}) {
        Dop(id).Accept(dops);
    }
    // Only the MUX entry differs from the IDs above. A second "MUX" or a missing name would mean
    // that a kind was forwarded twice or not at all.
    EXPECT_EQ(dops.mNames, (std::vector<std::wstring>{L"S_PLAIN", L"ED", L"EDD", L"F_STATIC", L"F_DYNLEN",
                                                      L"F_ENDMARK", L"F_EOPDU", L"mux", L"D_SLT", L"DTCDOP"}));
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
