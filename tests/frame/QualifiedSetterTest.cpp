/*
 * Checks how VQualifiedSetter carries SHORT-NAME, LONG-NAME and DESC of a DOP over to an object of
 * the import model. NameFrom wraps the given elements in a document with one DOP, loads it and
 * runs the setter; the cases then look at the returned object and at the decorated log lines. Name
 * limit, warning container and silent flag are shared settings, so they must be set before the
 * setter runs, and a local container must be detached afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "OdxFixture.h"
#include "frame/ImportException.h"
#include "frame/OdxSmidgetsSilent.h"
#include "frame/QualifiedSetter.h"
#include "frame/SmidgetsImportEnvironment.h"
#include "importmodel/Qualified.h"
#include "odxmodel/DopBase.h"

namespace NODX220::SmidgetsImport {
namespace {

using OdxTestSupport::IdenticalDop;

class QualifiedSetterTest : public ::testing::Test {
protected:
    // Names a data type from a DATA-OBJECT-PROP whose SHORT-NAME, LONG-NAME
    // and DESC elements are p_names.
    ImportTamo::VQualified NameFrom(std::string const& p_names)
    {
        mLoad = OdxTestSupport::LoadOdx(OdxTestSupport::LayerDocument(
            "<DATA-OBJECT-PROPS>" + IdenticalDop("D", p_names) + "</DATA-OBJECT-PROPS>"));
        NODX220::VDopBase* dop = mLoad->FindDopBase(L"D");
        EXPECT_NE(dop, nullptr);
        ImportTamo::VQualified target;
        // EXPECT_NE reports a missing DOP but does not stop the function, so the check is needed
        // before the pointer is used. The target then comes back unnamed.
        if (dop != nullptr) {
            VQualifiedSetter(target).SetFromDop(*dop);
        }
        return target;
    }

    std::vector<std::wstring> Records() const
    {
        std::vector<std::wstring> texts;
        for (auto const& line : mLog.Lines()) {
            // Undecorated lines are left out, so the counts in the cases cover decorated ones
            // only.
            if (line.decorated) {
                texts.push_back(line.text);
            }
        }
        return texts;
    }

    OdxTestSupport::VLogCapture mLog;
    std::unique_ptr<NODX220::VOdxLoad> mLoad;
};

TEST_F(QualifiedSetterTest, ShortNameLimit)
{
    // A name may be as long as the limit, but a longer one is cut to one less: with limit 64, 64
    // characters stay 64, while 65 and 70 both become 63.
    struct VCase {
        unsigned limit;
        std::size_t length;
        std::size_t expected;
        bool record;
    };
    std::vector<VCase> const cases = {
        {64, 70, 63, true}, {64, 64, 64, false}, {64, 65, 63, true}, {64, 10, 10, false},
        {0, 5, 5, true},  // limit 0: always "too long", the cut keeps the name whole
    };
    for (VCase const& c : cases) {
        mLog.Clear();
        SetMaxShortNameLength(c.limit);
        std::string name(c.length, 'N');
        ImportTamo::VQualified target = NameFrom("<SHORT-NAME>" + name + "</SHORT-NAME><LONG-NAME>L</LONG-NAME>");
        EXPECT_EQ(target.GetShortName().size(), c.expected) << c.limit << "/" << c.length;
        std::vector<std::wstring> const records = Records();
        ASSERT_EQ(records.size(), c.record ? 1u : 0u) << c.limit << "/" << c.length;
        if (c.record) {
            // The record quotes the uncut name and its full length, so the original can still be
            // found in the ODX data.
            EXPECT_EQ(records[0], L"SHORTNAME of DOP " + std::wstring(c.length, L'N') + L" is too long (" +
                                      std::to_wstring(c.length) + L" characters).");
            EXPECT_EQ(mLog.Lines().back().level, 2);
        }
    }
}

TEST_F(QualifiedSetterTest, DigitPrefix)
{
    ImportTamo::VQualified target = NameFrom("<SHORT-NAME>4WD</SHORT-NAME><LONG-NAME>L</LONG-NAME>");
    EXPECT_EQ(target.GetShortName(), L"_4WD");
    // The record names the DOP as written in the ODX data, without the added underscore.
    EXPECT_EQ(Records(), std::vector<std::wstring>{L"SHORTNAME of DOP 4WD starts with number. Using '_' as prefix!"});
}

TEST_F(QualifiedSetterTest, LongNameAndDescription)
{
    ImportTamo::VQualified target =
        NameFrom("<SHORT-NAME>S</SHORT-NAME><LONG-NAME TI=\"TI_L\">Long</LONG-NAME><DESC TI=\"TI_D\"><p>Text</p></DESC>");
    EXPECT_EQ(target.GetLongName(), L"Long");
    EXPECT_EQ(target.Name().GetTextId(), L"TI_L");
    EXPECT_EQ(target.GetDescription(), L"Text");
    EXPECT_EQ(target.Description().GetTextId(), L"TI_D");

    // A LONG-NAME of 300 characters is cut to 255, and unlike the SHORT-NAME it keeps the full
    // 255. Without a TI attribute there is no text ID.
    std::string const longName(300, 'x');
    target = NameFrom("<SHORT-NAME>S</SHORT-NAME><LONG-NAME>" + longName + "</LONG-NAME>");
    EXPECT_EQ(target.GetLongName(), std::wstring(255, L'x'));
    EXPECT_FALSE(target.Name().HasTextId());
}

TEST_F(QualifiedSetterTest, DescriptionStartingANewLineGetsACarriageReturn)
{
    ImportTamo::VQualified target =
        NameFrom("<SHORT-NAME>S</SHORT-NAME><LONG-NAME>L</LONG-NAME><DESC>\nfirst\nsecond</DESC>");
    // Only the start of the text is checked: a leading line feed becomes a carriage return and
    // line feed, while a text that starts with a letter gets nothing in front.
    EXPECT_EQ(target.GetDescription().substr(0, 2), L"\r\n");
    target = NameFrom("<SHORT-NAME>S</SHORT-NAME><LONG-NAME>L</LONG-NAME><DESC>first\nsecond</DESC>");
    EXPECT_EQ(target.GetDescription().front(), L'f');
}

TEST_F(QualifiedSetterTest, MissingLongNameWarnsWithTheOdxShortName)
{
    VImportResultInfo result;
    VSmidgetsImportEnvironment::GetInstance().SetCurrentWarningContainer(&result);
    // The silent flag does not hold back the warning, which still reaches the result object.
    VOdxSmidgetsSilent::GetInstance().SetSilent(true);
    ImportTamo::VQualified target = NameFrom("<SHORT-NAME>7up</SHORT-NAME>");
    EXPECT_EQ(target.GetShortName(), L"_7up");
    // The LONG-NAME is filled from the SHORT-NAME after the underscore was added, whereas the
    // warning below quotes the plain "7up".
    EXPECT_EQ(target.GetLongName(), L"_7up");
    EXPECT_EQ(result.GetMessageW(),
              L"(Warnings: {Use SHORT-NAME also as LONG-NAME for DATA-OBJECT-PROP with ShortName=\"7up\" because "
              L"LONG-NAME is missing})");
    VSmidgetsImportEnvironment::GetInstance().SetCurrentWarningContainer(nullptr);
}

TEST_F(QualifiedSetterTest, EmptyShortNameIsASkip)
{
    // SHORT-NAME is required by ODX; a DOP-BASE made in code may still lack it.
    ImportTamo::VQualified target;
    mLoad = OdxTestSupport::LoadOdx(
        OdxTestSupport::LayerDocument("<DATA-OBJECT-PROPS>" + IdenticalDop("D", "<SHORT-NAME>D</SHORT-NAME>") +
                                      "</DATA-OBJECT-PROPS>"));
    NODX220::VDopBase* dop = mLoad->FindDopBase(L"D");
    ASSERT_NE(dop, nullptr);
    // Emptied after loading, so that the DOP can still be found by its ID and only the setter
    // meets the empty name.
    dop->SetShortName(L"");
    try {
        VQualifiedSetter(target).SetFromDop(*dop);
        FAIL() << "no skip";
    } catch (VSkipDopImportException const& skip) {
        EXPECT_EQ(skip.GetMessage(), L"SHORTNAME is empty");
        EXPECT_FALSE(skip.HasElement());
    }
    // The exception comes before the target receives a name.
    EXPECT_EQ(target.GetShortName(), L"");
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
