// Where the synchronisation ID of a VALUE PARAM is looked for (per ODX
// version and target manufacturer) and how it ends up in the identifying
// attribute of the data object.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "LogCapture.h"
#include "OdxFixture.h"
#include "frame/OdxSmidgetsSilent.h"
#include "frame/SmidgetsImportEnvironment.h"
#include "importmodel/Attribute.h"
#include "odxmodel/OdxModel.h"
#include "odxsmidgets/LgAssertException.h"
#include "paramconversion/SynchAttributeSetterFactory.h"
#include "paramconversion/SynchAttributeSetterInterface.h"

namespace NODX220::SmidgetsImport {
namespace {

// Configure writes this name into the environment and StoredId looks for it. It differs from
// SynchronizationId, the default name of the ID inside a PARAM, so a mix-up of the two shows. The
// expected log text in the storing test spells it out and must change with it.
constexpr wchar_t kIdentifyingAttribute[] = L"SignalKey";

// The inside text goes between SHORT-NAME and BYTE-POSITION, a place that suits SDGS as well as
// processing instructions. The reference to D works only in a document from StructureDocument,
// which declares that DOP.
std::string ValueParam(std::string const& p_name, std::string const& p_inside = "")
{
    return "<PARAM xsi:type=\"VALUE\"><SHORT-NAME>" + p_name + "</SHORT-NAME>" + p_inside +
           "<BYTE-POSITION>0</BYTE-POSITION><DOP-REF ID-REF=\"D\"/></PARAM>\n";
}

// A STRUCTURE "S" with the given PARAMs and an 8-bit DOP "D" for them.
std::string StructureDocument(std::string const& p_params)
{
    return OdxTestSupport::LayerDocument(
        "<DATA-OBJECT-PROPS>" + OdxTestSupport::IdenticalDop("D", OdxTestSupport::ShortName("D")) +
        "</DATA-OBJECT-PROPS>\n<STRUCTURES><STRUCTURE ID=\"S\"><SHORT-NAME>S</SHORT-NAME><PARAMS>\n" + p_params +
        "</PARAMS></STRUCTURE></STRUCTURES>\n");
}

std::string Sdgs(std::string const& p_sdgs)
{
    return "<SDGS>" + p_sdgs + "</SDGS>";
}

// The PARAMs with their SDGS for the two SDG conventions; each names in its
// SHORT-NAME what it is about. Inline captions get the IDs CAP_1, CAP_2, ...
// in document order; CAPTION_BY_REFERENCE refers to CAP_1, whose SHORT-NAME
// is "SynchronizationId".
std::string SdgParams()
{
    // Raised before use, so the first caption is CAP_1. It must go to a caption named
    // SynchronizationId, as CAPTION_BY_REFERENCE relies on it; a captioned PARAM put before
    // CAPTIONED_THEN_UNCAPTIONED would take the number. That statement makes one captioned call,
    // because the operands of a plus have no fixed order and two calls could be numbered either
    // way round. In the later statements this does not matter, as the IDs there need only be
    // unique.
    int captionCount = 0;
    auto captioned = [&captionCount](std::string const& p_caption, std::string const& p_entries) {
        return "<SDG><SDG-CAPTION ID=\"CAP_" + std::to_string(++captionCount) + "\"><SHORT-NAME>" + p_caption +
               "</SHORT-NAME></SDG-CAPTION>" + p_entries + "</SDG>";
    };
    auto uncaptioned = [](std::string const& p_entries) { return "<SDG>" + p_entries + "</SDG>"; };
    auto sd = [](std::string const& p_si, std::string const& p_text) {
        return "<SD SI=\"" + p_si + "\">" + p_text + "</SD>";
    };
    // The SD has a matching SI but sits one level down. No setter looks inside a nested SDG, so
    // its text must not turn up as an ID.
    std::string const nested = "<SDG><SD SI=\"SynchronizationId\">nested</SD></SDG>";
    // One statement per PARAM, so that the captions are numbered in order.
    std::string params = ValueParam("NO_SDGS");
    params += ValueParam("UNCAPTIONED_LAST_WINS", Sdgs(uncaptioned(sd("SynchronizationId", "first") + sd("Other", "x") +
                                                                   sd("SynchronizationId", "second"))));
    // The second SD shows that a captioned group gives its first SD alone. In an uncaptioned group
    // the SI decides instead, and the last match counts.
    params += ValueParam("CAPTIONED_THEN_UNCAPTIONED",
                         Sdgs(captioned("SynchronizationId", "<SD>captioned</SD><SD>not read</SD>") +
                              uncaptioned(sd("SynchronizationId", "uncaptioned"))));
    params += ValueParam("UNCAPTIONED_THEN_CAPTIONED", Sdgs(uncaptioned(sd("SynchronizationId", "uncaptioned")) +
                                                            captioned("SynchronizationId", "<SD>captioned</SD>")));
    params += ValueParam("TWO_CAPTIONED", Sdgs(captioned("SynchronizationId", "<SD>one</SD>") +
                                               captioned("SynchronizationId", "<SD>two</SD>")));
    // Here the caption matches, but the first entry of the group is an SDG. The SD after it is not
    // reached either, so the outcome depends on whether the setter goes on to the next group.
    params += ValueParam("CAPTIONED_NESTED_FIRST_THEN_CAPTIONED",
                         Sdgs(captioned("SynchronizationId", nested + "<SD>after nested</SD>") +
                              captioned("SynchronizationId", "<SD>next sdg</SD>")));
    params += ValueParam("CAPTIONED_EMPTY_THEN_CAPTIONED", Sdgs(captioned("SynchronizationId", "") +
                                                                captioned("SynchronizationId", "<SD>next sdg</SD>")));
    params +=
        ValueParam("CAPTIONED_NESTED_FIRST_THEN_UNCAPTIONED",
                   Sdgs(captioned("SynchronizationId", nested) + uncaptioned(sd("SynchronizationId", "uncaptioned"))));
    params += ValueParam("OTHER_CAPTION", Sdgs(captioned("Other", "<SD>other</SD>")));
    params +=
        ValueParam("CAPTION_BY_REFERENCE", Sdgs("<SDG><SDG-CAPTION-REF ID-REF=\"CAP_1\"/><SD>referenced</SD></SDG>"));
    params += ValueParam("WRONG_CASE", Sdgs(captioned("synchronizationId", "<SD>caption</SD>") +
                                            uncaptioned(sd("SYNCHRONIZATIONID", "si"))));
    params += ValueParam("UNCAPTIONED_NESTED_ONLY", Sdgs(uncaptioned(nested)));
    return params;
}

std::string SdgDocument()
{
    return StructureDocument(SdgParams());
}

// A test calls Configure and Load and then StoredId, which runs the setter on a collection of its
// own and gives back what was stored. The settings are in an environment shared by the whole
// program, the loaded document in mpLoad.
class SynchAttributeSetterTest : public ::testing::Test {
protected:
    // Settings as the factory writes them.
    static void Configure(int p_odxVersion, int p_targetManufacturer, std::wstring const& p_synchronizationIdName = L"")
    {
        VSmidgetsImportEnvironment& environment = VSmidgetsImportEnvironment::GetInstance();
        environment.mOdxVersion = static_cast<NODXACCESS::VOdxVersion>(p_odxVersion);
        environment.mTargetManufacturer = static_cast<NODXACCESS::VManufacturer>(p_targetManufacturer);
        environment.mSourceManufacturer = static_cast<NODXACCESS::VManufacturer>(p_targetManufacturer);
        // Marks the manufacturers as known. The factory asks for the target under ODX version 1
        // and throws while they are not set up.
        environment.mbSourceTargetProtocolInitialized = true;
        environment.mIdentifyingAttributeName = kIdentifyingAttribute;
        // An empty name leaves the default, SynchronizationId, in force.
        environment.mSynchronizationIdName = p_synchronizationIdName;
    }

    void Load(std::string const& p_xml)
    {
        // This replaces the former document, so a PARAM reference taken before is no longer valid
        // after a second Load.
        mpLoad = OdxTestSupport::LoadOdx(p_xml);
        ASSERT_NE(mpLoad->FindDopBase(L"S"), nullptr);
    }

    VParam& Param(std::wstring const& p_name) const
    {
        auto* pStructure = dynamic_cast<VStructure*>(mpLoad->FindDopBase(L"S"));
        VParam* pParam = VOdxLoad::FindParam(*pStructure->GetParamCollection(), p_name);
        EXPECT_NE(pParam, nullptr);
        return *pParam;
    }

    // What the VALUE conversion does: create, Set once, delete.
    static void RunSetter(VParam& p_param, ImportTamo::VAttributeCollection& p_attributes)
    {
        // The factory hands over ownership with a plain pointer, so it is taken into a unique_ptr
        // at once. The setter writes into the caller's collection, which outlives it.
        std::unique_ptr<VSynchAttributeSetterInterface> pSetter(
            VSynchAttributeSetterFactory().Create(p_attributes, p_param));
        ASSERT_NE(pSetter, nullptr);
        pSetter->Set();
    }

    // The identifying attribute's value, or nothing when it was not made.
    std::optional<std::wstring> StoredId(std::wstring const& p_paramName) const
    {
        ImportTamo::VAttributeCollection attributes;
        RunSetter(Param(p_paramName), attributes);
        ImportTamo::VAttribute const* pAttribute = attributes.Find(kIdentifyingAttribute);
        if (pAttribute == nullptr) {
            // Without an ID the collection must stay empty, so an attribute stored under some
            // other name fails here instead of passing as not found.
            EXPECT_EQ(attributes.Count(), 0u);
            return std::nullopt;
        }
        EXPECT_EQ(attributes.Count(), 1u);
        EXPECT_EQ(pAttribute->GetDisplayName(), kIdentifyingAttribute);
        return pAttribute->GetValue();
    }

    // No id means that the attribute was not made. An empty string is a different result, an
    // attribute with an empty value, and does occur for processing instructions.
    struct VIdCase {
        wchar_t const* param;
        std::optional<std::wstring> id;
    };

    void ExpectIds(std::vector<VIdCase> const& p_cases) const
    {
        for (VIdCase const& c : p_cases) {
            SCOPED_TRACE(testing::Message() << c.param);
            EXPECT_EQ(StoredId(c.param), c.id);
        }
    }

    OdxTestSupport::VLogCapture mLog;
    std::unique_ptr<VOdxLoad> mpLoad;
};

TEST_F(SynchAttributeSetterTest, FactoryChoosesSetterByVersionManufacturerAndInstructions)
{
    Load(StructureDocument(ValueParam("PLAIN") + ValueParam("WITH_PI", "<?Tool any?>")));
    struct VCase {
        int odxVersion;
        int target;
        wchar_t const* param;
        std::type_info const& setter;
    };
    // Under version 1, targets 1 and 14 have a setter of their own, whatever the PARAM holds. For
    // other targets the PARAM decides: with any processing instruction, even one without an ID, it
    // gets the instruction setter, otherwise the same SDG setter as target 1. Under the other
    // versions tried here, 0, 2 and 5, the instruction setter is chosen whatever the target.
    std::vector<VCase> const cases = {
        {1, 1, L"PLAIN", typeid(VSynchAttributeSetterDaimler)},
        {1, 1, L"WITH_PI", typeid(VSynchAttributeSetterDaimler)},
        {1, 14, L"PLAIN", typeid(VSynchAttributeSetterVolvo)},
        {1, 14, L"WITH_PI", typeid(VSynchAttributeSetterVolvo)},
        {1, 3, L"PLAIN", typeid(VSynchAttributeSetterDaimler)},
        {1, 3, L"WITH_PI", typeid(VSynchAttributeSetterProcessingInstruction)},
        {1, 36, L"PLAIN", typeid(VSynchAttributeSetterDaimler)},
        {0, 1, L"PLAIN", typeid(VSynchAttributeSetterProcessingInstruction)},
        {0, 14, L"PLAIN", typeid(VSynchAttributeSetterProcessingInstruction)},
        {2, 1, L"WITH_PI", typeid(VSynchAttributeSetterProcessingInstruction)},
        {5, 3, L"PLAIN", typeid(VSynchAttributeSetterProcessingInstruction)},
    };
    for (VCase const& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.odxVersion << ", target " << c.target << ", "
                                        << (std::wstring(c.param) == L"PLAIN" ? "no" : "one") << " instruction");
        Configure(c.odxVersion, c.target);
        ImportTamo::VAttributeCollection attributes;
        std::unique_ptr<VSynchAttributeSetterInterface> pSetter(
            VSynchAttributeSetterFactory().Create(attributes, Param(c.param)));
        ASSERT_NE(pSetter, nullptr);
        // Applied to a reference to a polymorphic type, typeid gives the class of the object
        // itself and not that of the interface.
        VSynchAttributeSetterInterface const& setter = *pSetter;
        EXPECT_EQ(typeid(setter), c.setter);
    }
}

TEST_F(SynchAttributeSetterTest, FactoryReadsTheManufacturerOnlyUnderOdxVersion1)
{
    Load(StructureDocument(ValueParam("PLAIN")));
    ImportTamo::VAttributeCollection attributes;
    // No factory call yet: the manufacturer is not known.
    VSmidgetsImportEnvironment::GetInstance().mOdxVersion = static_cast<NODXACCESS::VOdxVersion>(0);
    std::unique_ptr<VSynchAttributeSetterInterface> pSetter(
        VSynchAttributeSetterFactory().Create(attributes, Param(L"PLAIN")));
    VSynchAttributeSetterInterface const& setter = *pSetter;
    EXPECT_EQ(typeid(setter), typeid(VSynchAttributeSetterProcessingInstruction));

    VSmidgetsImportEnvironment::GetInstance().mOdxVersion = static_cast<NODXACCESS::VOdxVersion>(1);
    // Configure is not called in this test, as it would make the manufacturer known and the
    // exception would not come. The delete frees the setter should one be returned after all, so a
    // failing test does not leak it.
    EXPECT_THROW(delete VSynchAttributeSetterFactory().Create(attributes, Param(L"PLAIN")), VLgAssertException);
}

TEST_F(SynchAttributeSetterTest, DaimlerConventions)
{
    Configure(1, 1);
    Load(SdgDocument());
    // A captioned group goes before uncaptioned ones, wherever it stands. Among captioned groups
    // the first whose first entry is an SD wins, so an empty group or one that starts with an SDG
    // is passed over. Only when none of them gives an ID do the SDs of uncaptioned groups count,
    // and there the last match wins. A caption by reference is as good as an inline one, and names
    // match by case.
    std::vector<VIdCase> const cases = {
        {L"NO_SDGS", std::nullopt},
        {L"UNCAPTIONED_LAST_WINS", L"second"},
        {L"CAPTIONED_THEN_UNCAPTIONED", L"captioned"},
        {L"UNCAPTIONED_THEN_CAPTIONED", L"captioned"},
        {L"TWO_CAPTIONED", L"one"},
        {L"CAPTIONED_NESTED_FIRST_THEN_CAPTIONED", L"next sdg"},
        {L"CAPTIONED_EMPTY_THEN_CAPTIONED", L"next sdg"},
        {L"CAPTIONED_NESTED_FIRST_THEN_UNCAPTIONED", L"uncaptioned"},
        {L"OTHER_CAPTION", std::nullopt},
        {L"CAPTION_BY_REFERENCE", L"referenced"},
        {L"WRONG_CASE", std::nullopt},
        {L"UNCAPTIONED_NESTED_ONLY", std::nullopt},
    };
    ExpectIds(cases);
}

TEST_F(SynchAttributeSetterTest, VolvoConventions)
{
    Configure(1, 14);
    Load(SdgDocument());
    // Here uncaptioned groups do not count at all. Of two usable captioned groups the last wins,
    // so TWO_CAPTIONED gives two where target 1 gives one. A matching group that is empty or
    // starts with an SDG ends the search without an ID, although the next group would have had
    // one.
    std::vector<VIdCase> const cases = {
        {L"NO_SDGS", std::nullopt},
        {L"UNCAPTIONED_LAST_WINS", std::nullopt},
        {L"CAPTIONED_THEN_UNCAPTIONED", L"captioned"},
        {L"UNCAPTIONED_THEN_CAPTIONED", L"captioned"},
        {L"TWO_CAPTIONED", L"two"},
        {L"CAPTIONED_NESTED_FIRST_THEN_CAPTIONED", std::nullopt},
        {L"CAPTIONED_EMPTY_THEN_CAPTIONED", std::nullopt},
        {L"CAPTIONED_NESTED_FIRST_THEN_UNCAPTIONED", std::nullopt},
        {L"OTHER_CAPTION", std::nullopt},
        {L"CAPTION_BY_REFERENCE", L"referenced"},
        {L"WRONG_CASE", std::nullopt},
        {L"UNCAPTIONED_NESTED_ONLY", std::nullopt},
    };
    ExpectIds(cases);
}

TEST_F(SynchAttributeSetterTest, ConfiguredNameReplacesTheDefaultInSdgs)
{
    // The configured name is used both for the SI of an uncaptioned SD, which gives x, and for a
    // caption, which gives other. It replaces the default and does not add to it, so groups
    // captioned SynchronizationId are now ignored.
    Configure(1, 1, L"Other");
    Load(SdgDocument());
    EXPECT_EQ(StoredId(L"UNCAPTIONED_LAST_WINS"), L"x");
    EXPECT_EQ(StoredId(L"OTHER_CAPTION"), L"other");
    EXPECT_EQ(StoredId(L"TWO_CAPTIONED"), std::nullopt);
}

TEST_F(SynchAttributeSetterTest, VolvoReportsAParamWithoutSdgsEvenWhenSilent)
{
    Configure(1, 14);
    Load(SdgDocument());
    // The silent flag holds back the line about a stored ID, as the storing test shows, but not
    // this one.
    VOdxSmidgetsSilent::GetInstance().SetSilent(true);
    EXPECT_EQ(StoredId(L"NO_SDGS"), std::nullopt);
    ASSERT_EQ(mLog.Lines().size(), 1u);
    EXPECT_EQ(mLog.Lines()[0].text, L"No SDG Collection at PARAM available");
    EXPECT_EQ(mLog.Lines()[0].level, 2);
    EXPECT_TRUE(mLog.Lines()[0].decorated);

    // A PARAM with SDGS but no match is not reported.
    mLog.Clear();
    EXPECT_EQ(StoredId(L"OTHER_CAPTION"), std::nullopt);
    EXPECT_TRUE(mLog.Lines().empty());
}

TEST_F(SynchAttributeSetterTest, DaimlerReportsNothingWithoutSdgs)
{
    Configure(1, 1);
    Load(SdgDocument());
    EXPECT_EQ(StoredId(L"NO_SDGS"), std::nullopt);
    EXPECT_TRUE(mLog.Lines().empty());
    // Looking did not give the PARAM an empty SDGS.
    EXPECT_FALSE(Param(L"NO_SDGS").HasSdgCollection());
}

TEST_F(SynchAttributeSetterTest, ProcessingInstructionConventions)
{
    struct VCase {
        char const* synchronizationIdName;
        char const* instructions;
        std::optional<std::wstring> id;
    };
    // The instruction's target and the name must match by case, and the equals sign must follow
    // the name directly: a blank or an X between them spoils the match. The value is all that
    // comes after the first equals sign, so a=b c is kept whole and an empty value is still an ID.
    // Instructions that do not match are passed over, and the first match wins, unlike the last
    // match among uncaptioned SDs.
    std::vector<VCase> const cases = {
        {"", "<?Quillonix SynchronizationId=4711?>", L"4711"},
        {"", "<?Quillonix SynchronizationId =4711?>", std::nullopt},
        {"", "<?Quillonix SynchronizationIdX=4711?>", std::nullopt},
        {"", "<?Quillonix synchronizationId=4711?>", std::nullopt},
        {"", "<?quillonix SynchronizationId=4711?>", std::nullopt},
        {"", "<?Other SynchronizationId=4711?>", std::nullopt},
        {"", "<?Quillonix SynchronizationId?>", std::nullopt},
        {"", "<?Quillonix?>", std::nullopt},
        {"", "<?Quillonix SynchronizationId=?>", L""},
        {"", "<?Quillonix SynchronizationId=a=b c?>", L"a=b c"},
        {"", "<?Quillonix Other=1?><?Quillonix SynchronizationId=2?><?Quillonix SynchronizationId=3?>", L"2"},
        {"", "<?Other SynchronizationId=1?><?Quillonix SynchronizationId=2?>", L"2"},
        {"SigId", "<?Quillonix SynchronizationId=1?><?Quillonix SigId=9?>", L"9"},
        {"SigId", "<?Quillonix SynchronizationId=1?>", std::nullopt},
        {"", "", std::nullopt},
    };
    for (VCase const& c : cases) {
        SCOPED_TRACE(std::string(c.instructions) + " with name '" + c.synchronizationIdName + "'");
        // Version 0 leads to the instruction setter for every case. The name is widened char by
        // char, which is enough for ASCII.
        Configure(
            0, 1,
            std::wstring(c.synchronizationIdName, c.synchronizationIdName + std::strlen(c.synchronizationIdName)));
        Load(StructureDocument(ValueParam("P", c.instructions)));
        EXPECT_EQ(StoredId(L"P"), c.id);
    }
}

TEST_F(SynchAttributeSetterTest, ProcessingInstructionsAreReadUnderVersion1ForOtherManufacturers)
{
    Configure(1, 3);
    // P carries both forms with different texts, so the result tells which was read: 4711 comes
    // from the instruction and the SDGS are ignored. Q has no instruction, so its SDGS are read.
    Load(StructureDocument(ValueParam("P", "<?Quillonix SynchronizationId=4711?>" +
                                               Sdgs("<SDG><SD SI=\"SynchronizationId\">sdg</SD></SDG>")) +
                           ValueParam("Q", Sdgs("<SDG><SD SI=\"SynchronizationId\">sdg</SD></SDG>"))));
    EXPECT_EQ(StoredId(L"P"), L"4711");
    EXPECT_EQ(StoredId(L"Q"), L"sdg");
}

TEST_F(SynchAttributeSetterTest, StoringLogsAndReusesAnExistingAttribute)
{
    Configure(0, 1);
    Load(StructureDocument(ValueParam("P", "<?Quillonix SynchronizationId=4711?>")));
    ImportTamo::VAttributeCollection attributes;
    attributes.AddNewAttribute(L"Before", L"Before", L"b");
    // The display name differs from the name here, so the checks below can tell reuse from
    // replacement: the value changes from old to 4711, while Shown stays and the count remains 2.
    attributes.AddNewAttribute(kIdentifyingAttribute, L"Shown", L"old");

    RunSetter(Param(L"P"), attributes);

    ASSERT_EQ(attributes.Count(), 2u);
    ImportTamo::VAttribute const& reused = *attributes.Find(kIdentifyingAttribute);
    EXPECT_EQ(reused.GetValue(), L"4711");
    EXPECT_EQ(reused.GetDisplayName(), L"Shown");
    ASSERT_EQ(mLog.Lines().size(), 1u);
    EXPECT_EQ(mLog.Lines()[0].text,
              L"ZAZ Adido: Found PARAM 'P' using synchronizationID '4711' will be stored as "
              L"identifying attribute value at 'SignalKey'");
    EXPECT_EQ(mLog.Lines()[0].level, 3);
    EXPECT_FALSE(mLog.Lines()[0].decorated);

    // Silent: stored all the same, without the line.
    mLog.Clear();
    VOdxSmidgetsSilent::GetInstance().SetSilent(true);
    ImportTamo::VAttributeCollection silentAttributes;
    RunSetter(Param(L"P"), silentAttributes);
    EXPECT_EQ(silentAttributes.Find(kIdentifyingAttribute)->GetValue(), L"4711");
    EXPECT_TRUE(mLog.Lines().empty());
}

TEST_F(SynchAttributeSetterTest, SharedOperations)
{
    Configure(0, 1);
    Load(StructureDocument(ValueParam("P")));
    ImportTamo::VAttributeCollection attributes;
    // The setter is made without the factory, so that its shared operations can be called one at a
    // time.
    VSynchAttributeSetterProcessingInstruction setter(attributes, Param(L"P"));
    EXPECT_EQ(setter.GetSynchronizationIdName(), L"SynchronizationId");
    // Changed while the setter exists: the name is read from the environment at each call and not
    // kept from construction.
    VSmidgetsImportEnvironment::GetInstance().mSynchronizationIdName = L"SigId";
    EXPECT_EQ(setter.GetSynchronizationIdName(), L"SigId");

    ImportTamo::VAttribute& added = setter.FindOrAddAttribute(L"New");
    EXPECT_EQ(added, ImportTamo::VAttribute(L"New", L"New", L""));
    // The addresses are compared, because a second attribute with equal content would pass a
    // comparison by value.
    EXPECT_EQ(&setter.FindOrAddAttribute(L"New"), &added);
    EXPECT_EQ(attributes.Count(), 1u);

    // The last stored ID wins.
    setter.StoreSynchronizationId(L"1");
    setter.StoreSynchronizationId(L"2");
    // One is the attribute New from above and the other the identifying attribute, which the
    // second store overwrote instead of adding another.
    EXPECT_EQ(attributes.Count(), 2u);
    EXPECT_EQ(attributes.Find(kIdentifyingAttribute)->GetValue(), L"2");
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
