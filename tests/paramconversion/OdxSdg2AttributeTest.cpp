// The special data of a PARAM carried into attributes of the object made
// from it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "OdxFixture.h"
#include "importmodel/Attribute.h"
#include "odxmodel/OdxModel.h"
#include "paramconversion/OdxSdg2Attribute.h"

namespace NODX220::SmidgetsImport {
namespace {

// One PARAM "P" whose SDGS hold every shape of SDG in turn; the expected
// attributes are listed in the test in the same order.
char const kSdgs[] = R"(<SDGS>
  <SDG><SDG-CAPTION ID="C_NESTED"><SHORT-NAME>NestedFirst</SHORT-NAME></SDG-CAPTION>
    <SDG SI="inner"><SD SI="InnerSi">inner</SD></SDG><SD SI="AfterNested">after</SD></SDG>
  <SDG><SD SI="A">a</SD><SD SI="B">b</SD><SD SI="C">c</SD></SDG>
  <SDG><SDG-CAPTION ID="C_SAME_1"><SHORT-NAME>Same</SHORT-NAME></SDG-CAPTION><SD>first</SD><SD SI="x">not read</SD></SDG>
  <SDG><SDG-CAPTION ID="C_SAME_2"><SHORT-NAME>Same</SHORT-NAME></SDG-CAPTION><SD>second</SD></SDG>
  <SDG><SDG-CAPTION ID="C_EMPTY"><SHORT-NAME>Empty</SHORT-NAME></SDG-CAPTION></SDG>
  <SDG><SD SI="D">d</SD><SDG><SD SI="Deep">deep</SD><SDG><SD SI="Deeper">deeper</SD></SDG></SDG><SD SI="D">d again</SD></SDG>
  <SDG><SDG-CAPTION-REF ID-REF="C_SAME_1"/><SD>by reference</SD></SDG>
  <SDG><SDG-CAPTION-REF ID-REF="NOT_THERE"/><SD SI="Unresolved">unresolved caption</SD></SDG>
  <SDG><SD>no si</SD><SD SI="">empty si</SD><SD SI="Spaced"> two  blanks </SD></SDG>
  <SDG/>
</SDGS>)";

// Holds the loaded document and a pointer into it. mpParam points into the document that mpLoad
// owns, so it is usable only while mpLoad lives and must be looked up again after another load.
class OdxSdg2AttributeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The special data stands between SHORT-NAME and BYTE-POSITION, where the ODX schema
        // expects the SDGS of a PARAM.
        mpLoad = NODX220::VOdxLoad::LoadText(OdxTestSupport::LayerDocument(
            "<DATA-OBJECT-PROPS>" + OdxTestSupport::IdenticalDop("D", OdxTestSupport::ShortName("D")) +
            "</DATA-OBJECT-PROPS>\n<STRUCTURES><STRUCTURE ID=\"S\"><SHORT-NAME>S</SHORT-NAME><PARAMS>\n"
            "<PARAM xsi:type=\"VALUE\"><SHORT-NAME>P</SHORT-NAME>" +
            std::string(kSdgs) +
            "<BYTE-POSITION>0</BYTE-POSITION><DOP-REF ID-REF=\"D\"/></PARAM>\n"
            "</PARAMS></STRUCTURE></STRUCTURES>\n"));
        auto* pStructure = dynamic_cast<VStructure*>(mpLoad->FindDopBase(L"S"));
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may use mpParam
        // without a null check.
        ASSERT_NE(pStructure, nullptr);
        mpParam = VOdxLoad::FindParam(*pStructure->GetParamCollection(), L"P");
        ASSERT_NE(mpParam, nullptr);
        ASSERT_TRUE(mpParam->HasSdgCollection());
    }

    // As a vector, one comparison covers the number of attributes, their order and their contents.
    static std::vector<ImportTamo::VAttribute> Attributes(ImportTamo::VAttributeCollection const& p_collection)
    {
        return {p_collection.begin(), p_collection.end()};
    }

    OdxTestSupport::VLogCapture mLog;
    std::unique_ptr<VOdxLoad> mpLoad;
    VParam* mpParam = nullptr;
};

TEST_F(OdxSdg2AttributeTest, OneAttributePerCaptionedSdgAndPerSdOfUncaptionedSdgs)
{
    // The ten SDGs yield 0, 3, 1, 1, 0, 2, 1, 1, 3 and 0 attributes, 12 in all. A captioned SDG
    // gives one attribute named by the caption, with the value of its first entry: "not read" is
    // dropped, and NestedFirst gives nothing because an SDG comes before its SD. Without a caption
    // each direct SD counts, but nested SDGs are not entered, so "deep" and "deeper" are missing.
    // Equal names are neither merged nor numbered.
    ImportTamo::VAttributeCollection attributes;
    VOdxSdg2Attribute(attributes).Convert(*mpParam->GetSdgCollection());

    // The unresolved caption reference counts as no caption.
    std::vector<ImportTamo::VAttribute> const expected = {
        {L"A", L"A", L"a"},
        {L"B", L"B", L"b"},
        {L"C", L"C", L"c"},
        {L"Same", L"Same", L"first"},
        {L"Same", L"Same", L"second"},
        {L"D", L"D", L"d"},
        {L"D", L"D", L"d again"},
        {L"Same", L"Same", L"by reference"},
        {L"Unresolved", L"Unresolved", L"unresolved caption"},
        {L"", L"", L"no si"},
        {L"", L"", L"empty si"},
        {L"Spaced", L"Spaced", L" two  blanks "},
    };
    EXPECT_EQ(Attributes(attributes), expected);
    EXPECT_TRUE(mLog.Lines().empty());
}

TEST_F(OdxSdg2AttributeTest, AppendsToAttributesAlreadyThere)
{
    // The SDG is built by hand here. Passing the parent to a constructor does not put the child
    // into the parent's collection, so each object is also appended.
    ImportTamo::VAttributeCollection attributes;
    attributes.AddNewAttribute(L"A", L"Shown", L"kept");
    VSdgCollection sdgs(nullptr);
    VSdg* pSdg = new VSdg(&sdgs);
    sdgs.Append(pSdg);
    VSd* pSd = new VSd(pSdg);
    pSd->SetSi(L"A");
    pSd->SetBaseMember(L"new");
    pSdg->SdgSdChoiceCollection().Append(pSd);

    // The new attribute has the short name of the existing one. Both must remain, the old one
    // first and with its own long name "Shown", so a lookup before adding would break this.
    VOdxSdg2Attribute(attributes).Convert(sdgs);

    std::vector<ImportTamo::VAttribute> const expected = {{L"A", L"Shown", L"kept"}, {L"A", L"A", L"new"}};
    EXPECT_EQ(Attributes(attributes), expected);
}

// A collection without any SDG is valid input and leaves the target as it was.
TEST_F(OdxSdg2AttributeTest, EmptySdgsAddNothing)
{
    ImportTamo::VAttributeCollection attributes;
    VSdgCollection sdgs(nullptr);
    VOdxSdg2Attribute(attributes).Convert(sdgs);
    EXPECT_TRUE(attributes.IsEmpty());
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
