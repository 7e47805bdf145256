// The kind resolvers, the default visitors of the layout analysis and the
// SDG caption lookup.
#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "OdxFixture.h"
#include "odxaccess/DopBaseDefaultVisitor.h"
#include "odxaccess/OpResolveDopBase.h"
#include "odxaccess/OpResolveParam.h"
#include "odxaccess/ParamDefaultVisitor.h"
#include "odxaccess/SdgManager.h"
#include "odxmodel/OdxModel.h"
#include "odxsmidgets/LgAssertException.h"

namespace NODXACCESS {
namespace {

using namespace NODX220;

// Loads one small layer and checks three kinds of lookup on it: casts that give an object only for
// its own kind, visitors that send kinds they do not override to VisitDefault, and the search for
// an SDG's caption. The dictionary holds one PARAM of each kind under test in S_ALL, four DOPs of
// different kinds, and four SDGs on D8. The fixture loads it anew for each test and finds objects
// by ID. The last two tests build their SDGs by hand, since they need caption objects that
// contradict themselves.
std::string const kDictionary = R"(
    <DATA-OBJECT-PROPS>
      <DATA-OBJECT-PROP ID="D8"><SHORT-NAME>D8</SHORT-NAME>
        <SDGS>
          <SDG><SD>no caption</SD></SDG>
          <SDG><SDG-CAPTION ID="CAP_INLINE"><SHORT-NAME>Inline</SHORT-NAME></SDG-CAPTION><SD>x</SD></SDG>
          <SDG><SDG-CAPTION-REF ID-REF="CAP_INLINE"/><SD>y</SD></SDG>
          <SDG><SDG-CAPTION-REF ID-REF="CAP_MISSING"/><SD>z</SD></SDG>
        </SDGS>
        <COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>
        <DIAG-CODED-TYPE xsi:type="STANDARD-LENGTH-TYPE" BASE-DATA-TYPE="A_UINT32"><BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE>
        <PHYSICAL-TYPE BASE-DATA-TYPE="A_UINT32"/>
      </DATA-OBJECT-PROP>
    </DATA-OBJECT-PROPS>
    <STRUCTURES>
      <STRUCTURE ID="S_PLAIN"><SHORT-NAME>S_PLAIN</SHORT-NAME><PARAMS>
        <PARAM xsi:type="VALUE"><SHORT-NAME>V</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION><DOP-REF ID-REF="D8"/></PARAM>
      </PARAMS></STRUCTURE>
      <STRUCTURE ID="S_ALL"><SHORT-NAME>S_ALL</SHORT-NAME><PARAMS>
        <PARAM xsi:type="CODED-CONST"><SHORT-NAME>CC</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION><CODED-VALUE>1</CODED-VALUE>
          <DIAG-CODED-TYPE xsi:type="STANDARD-LENGTH-TYPE" BASE-DATA-TYPE="A_UINT32"><BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE></PARAM>
        <PARAM xsi:type="DYNAMIC"><SHORT-NAME>DYN</SHORT-NAME></PARAM>
        <PARAM xsi:type="LENGTH-KEY" ID="LK"><SHORT-NAME>LK</SHORT-NAME><DOP-REF ID-REF="D8"/></PARAM>
        <PARAM xsi:type="MATCHING-REQUEST-PARAM"><SHORT-NAME>MRP</SHORT-NAME><REQUEST-BYTE-POS>0</REQUEST-BYTE-POS><BYTE-LENGTH>1</BYTE-LENGTH></PARAM>
        <PARAM xsi:type="NRC-CONST"><SHORT-NAME>NRC</SHORT-NAME><CODED-VALUES><CODED-VALUE>1</CODED-VALUE></CODED-VALUES>
          <DIAG-CODED-TYPE xsi:type="STANDARD-LENGTH-TYPE" BASE-DATA-TYPE="A_UINT32"><BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE></PARAM>
        <PARAM xsi:type="PHYS-CONST"><SHORT-NAME>PC</SHORT-NAME><PHYS-CONSTANT-VALUE>1</PHYS-CONSTANT-VALUE><DOP-REF ID-REF="D8"/></PARAM>
        <PARAM xsi:type="RESERVED"><SHORT-NAME>RES</SHORT-NAME><BIT-LENGTH>8</BIT-LENGTH></PARAM>
        <PARAM xsi:type="SYSTEM" SYSPARAM="TIMESTAMP"><SHORT-NAME>SYS</SHORT-NAME><DOP-REF ID-REF="D8"/></PARAM>
        <PARAM xsi:type="TABLE-ENTRY"><SHORT-NAME>TE</SHORT-NAME><TARGET>KEY</TARGET><TABLE-ROW-REF ID-REF="ROW"/></PARAM>
        <PARAM xsi:type="TABLE-KEY" ID="TK"><SHORT-NAME>TK</SHORT-NAME><TABLE-REF ID-REF="TAB"/></PARAM>
        <PARAM xsi:type="TABLE-STRUCT"><SHORT-NAME>TS</SHORT-NAME><TABLE-KEY-REF ID-REF="TK"/></PARAM>
        <PARAM xsi:type="VALUE"><SHORT-NAME>VAL</SHORT-NAME><DOP-REF ID-REF="D8"/></PARAM>
      </PARAMS></STRUCTURE>
    </STRUCTURES>
    <DYNAMIC-LENGTH-FIELDS>
      <DYNAMIC-LENGTH-FIELD ID="F_DYNLEN"><SHORT-NAME>F_DYNLEN</SHORT-NAME><BASIC-STRUCTURE-REF ID-REF="S_PLAIN"/><OFFSET>1</OFFSET>
        <DETERMINE-NUMBER-OF-ITEMS><BYTE-POSITION>0</BYTE-POSITION><DATA-OBJECT-PROP-REF ID-REF="D8"/></DETERMINE-NUMBER-OF-ITEMS></DYNAMIC-LENGTH-FIELD>
    </DYNAMIC-LENGTH-FIELDS>
    <MUXS>
      <MUX ID="MUX"><SHORT-NAME>MUX</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION>
        <SWITCH-KEY><BYTE-POSITION>0</BYTE-POSITION><DATA-OBJECT-PROP-REF ID-REF="D8"/></SWITCH-KEY>
        <CASES><CASE><SHORT-NAME>C</SHORT-NAME><STRUCTURE-REF ID-REF="S_PLAIN"/><LOWER-LIMIT>0</LOWER-LIMIT><UPPER-LIMIT>0</UPPER-LIMIT></CASE></CASES>
      </MUX>
    </MUXS>
    <TABLES>
      <TABLE ID="TAB"><SHORT-NAME>TAB</SHORT-NAME><KEY-DOP-REF ID-REF="D8"/>
        <TABLE-ROW ID="ROW"><SHORT-NAME>ROW</SHORT-NAME><KEY>1</KEY><STRUCTURE-REF ID-REF="S_PLAIN"/></TABLE-ROW>
      </TABLE>
    </TABLES>
)";

// The accessors return references into the model owned by mpLoad, so what they give is valid only
// while the fixture lives. Tests may therefore compare addresses to prove that a lookup gave the
// very same object and not an equal one.
class ResolversTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mpLoad = OdxTestSupport::LoadOdx(OdxTestSupport::LayerDocument(kDictionary));
        // A fatal failure here keeps the test body from running, so no test works on a document
        // without its layer.
        ASSERT_NE(mpLoad->FindDiagLayer(L"BV"), nullptr);
    }

    VDopBase& Dop(std::wstring const& p_id) const
    {
        VDopBase* pDop = mpLoad->FindDopBase(p_id);
        EXPECT_NE(pDop, nullptr);
        return *pDop;
    }

    // The cast to a reference throws std::bad_cast if S_ALL is not a VStructure, so a wrong kind
    // cannot go on as a null pointer.
    VParamCollection& AllParams() const { return *dynamic_cast<VStructure&>(Dop(L"S_ALL")).GetParamCollection(); }

    VParam& Param(std::wstring const& p_name) const
    {
        VParam* pParam = VOdxLoad::FindParam(AllParams(), p_name);
        EXPECT_NE(pParam, nullptr);
        return *pParam;
    }

    // The index follows the order in the dictionary: 0 has no caption, 1 has an inline one, 2
    // refers to the caption of 1, and 3 refers to an ID that does not exist.
    VSdg& Sdg(std::size_t p_index) const { return Dop(L"D8").SdgCollection()[p_index]; }

    // Declared before mpLoad, so it exists before the document is loaded and is destroyed after
    // it. The checks for an empty log therefore cover loading as well as the calls under test.
    OdxTestSupport::VLogCapture mLog;
    std::unique_ptr<VOdxLoad> mpLoad;
};

// Runs four casts over each of the twelve PARAMs of S_ALL. Of the 48 results just four are
// non-null, one for each cast, and those must be the address of the PARAM itself. TK, for example,
// passes AsTableKey and gives null in the other three, while LK, a key of another kind, gives null
// in all four.
TEST_F(ResolversTest, ParamCastsGiveTheParamOnlyForTheirOwnKind)
{
    for (VParam& param : AllParams()) {
        std::wstring const& name = param.GetShortName();
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        EXPECT_EQ(VOpResolveParam::AsReserved(param), name == L"RES" ? &param : nullptr);
        EXPECT_EQ(VOpResolveParam::AsTableKey(param), name == L"TK" ? &param : nullptr);
        EXPECT_EQ(VOpResolveParam::AsTableStruct(param), name == L"TS" ? &param : nullptr);
        EXPECT_EQ(VOpResolveParam::AsValue(param), name == L"VAL" ? &param : nullptr);
    }
    // Asking for the wrong kind is a normal question, answered with null and without a log record.
    EXPECT_TRUE(mLog.Lines().empty());
}

TEST_F(ResolversTest, DopBaseCastsGiveTheDopOnlyForTheirOwnKind)
{
    for (wchar_t const* id : {L"D8", L"S_PLAIN", L"F_DYNLEN", L"MUX"}) {
        SCOPED_TRACE(std::string(id, id + std::wcslen(id)));
        VDopBase& dop = Dop(id);
        // Copied into a string so that the comparisons below look at the text; comparing the raw
        // pointers with a literal would compare addresses.
        std::wstring const kind = id;
        EXPECT_EQ(VOpResolveDopBase::AsDataObjectProp(dop), kind == L"D8" ? &dop : nullptr);
        EXPECT_EQ(VOpResolveDopBase::AsStructure(dop), kind == L"S_PLAIN" ? &dop : nullptr);
        EXPECT_EQ(VOpResolveDopBase::AsDynamicLengthField(dop), kind == L"F_DYNLEN" ? &dop : nullptr);
        EXPECT_EQ(VOpResolveDopBase::AsMux(dop), kind == L"MUX" ? &dop : nullptr);
    }
}

// Each detector overrides one kind and VisitDefault, so every object dispatched must land in
// exactly one of the two.
TEST_F(ResolversTest, DetectorsAnswerTheKindsTheyDoNotOverrideInVisitDefault)
{
    // The prefix in VisitValue shows which method took the PARAM, since both methods write to the
    // same list.
    class VValueDetector : public VParamDefaultVisitor {
    public:
        void VisitValue(VValue& p_param) override { mSeen.push_back(L"value:" + p_param.GetShortName()); }
        void VisitDefault(VParam& p_param) override { mSeen.push_back(p_param.GetShortName()); }
        std::vector<std::wstring> mSeen;
    };
    VValueDetector params;
    for (VParam& param : AllParams()) {
        params.DispatchParam(param);
    }
    // The list also fixes order and number: one entry for each PARAM in document order, with just
    // VAL carrying the prefix. A PARAM reported to both methods would add an extra entry.
    EXPECT_EQ(params.mSeen, (std::vector<std::wstring>{L"CC", L"DYN", L"LK", L"MRP", L"NRC", L"PC", L"RES", L"SYS",
                                                       L"TE", L"TK", L"TS", L"value:VAL"}));

    class VMuxDetector : public VDopBaseDefaultVisitor {
    public:
        void VisitMux(VMux&) override { mbMux = true; }
        void VisitDefault(VDopBase&) override { ++mOthers; }
        bool mbMux = false;
        int mOthers = 0;
    };
    VMuxDetector dops;
    for (wchar_t const* id : {L"D8", L"S_PLAIN", L"F_DYNLEN", L"MUX"}) {
        dops.DispatchDopBase(Dop(id));
    }
    EXPECT_TRUE(dops.mbMux);
    // D8, S_PLAIN and F_DYNLEN reach VisitDefault. A count of 4 would mean that the MUX was
    // reported there too.
    EXPECT_EQ(dops.mOthers, 3);
}

TEST_F(ResolversTest, SdgCaptionIsInlineReferencedOrNull)
{
    VSdgManager manager;
    VSdgCaption* pInline = manager.GetSdgCaption(Sdg(1));
    ASSERT_NE(pInline, nullptr);
    EXPECT_EQ(pInline->GetShortName(), L"Inline");
    EXPECT_EQ(manager.GetSdgCaption(Sdg(0)), nullptr);
    // The reference must lead to the same caption object that SDG 1 holds inline, not to a copy.
    EXPECT_EQ(manager.GetSdgCaption(Sdg(2)), pInline);
    // A reference without a target gives null, just like a missing caption, and the empty log
    // below shows that it is not reported either.
    EXPECT_EQ(manager.GetSdgCaption(Sdg(3)), nullptr);
    EXPECT_TRUE(mLog.Lines().empty());
}

// A caption choice that also claims to be a reference (whose link would be
// an internal error): the inline caption is taken without the reference
// being looked at.
TEST_F(ResolversTest, InlineCaptionWinsWithoutLookingAtTheReference)
{
    // Only the reference query is overridden, so the object still answers as the inline caption it
    // is. A lookup that asked for the reference first would fail to return pCaption.
    class VCaptionAndReference : public VSdgCaption {
    public:
        using VSdgCaption::VSdgCaption;
        bool IsSdgCaptionLink() const override { return true; }
    };
    // Built without a parent, as the lookup needs nothing but the SDG and its caption choice.
    VSdg sdg(nullptr);
    auto* pCaption = new VCaptionAndReference(&sdg);
    sdg.SetSdgCaption(pCaption);
    EXPECT_EQ(VSdgManager().GetSdgCaption(sdg), pCaption);
}

// A choice that claims to be a reference but hands out no link.
TEST_F(ResolversTest, ReferenceChoiceWithoutLinkIsAnInternalError)
{
    // Denying the inline caption steers the lookup to the reference branch, where the missing link
    // must raise the assertion.
    class VBrokenChoice : public VSdgCaption {
    public:
        using VSdgCaption::VSdgCaption;
        bool IsSdgCaption() const override { return false; }
        VSdgCaption* AsSdgCaption() override { return nullptr; }
        bool IsSdgCaptionLink() const override { return true; }
    };
    VSdg sdg(nullptr);
    sdg.SetSdgCaption(new VBrokenChoice(&sdg));
    try {
        VSdgManager().GetSdgCaption(sdg);
        // Reached only if the call returned normally, which would mean that the broken choice went
        // unnoticed.
        FAIL() << "no assertion";
    } catch (VLgAssertException const& assertion) {
        // The expression is compared as text, so renaming what the manager asserts on means
        // changing this line too.
        EXPECT_EQ(assertion.GetExpression(), "pSdgCaptionLink");
        EXPECT_EQ(assertion.GetErrorCode(), 0);
    }
}

}  // namespace
}  // namespace NODXACCESS
