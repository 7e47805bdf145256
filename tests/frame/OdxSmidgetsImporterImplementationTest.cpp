/*
 * Checks how importers are created and which of their settings are shared. Create passes the
 * values of VFactoryArguments to the factory, and the cases read them back through the single
 * VSmidgetsImportEnvironment and GetMaxShortNameLength. Since environment and silent flag exist
 * once, a later factory call or the deletion of one importer also affects the others; only the hex
 * dump option belongs to a single object. The cases on defaults and assertions need an environment
 * that no factory call has filled yet.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "LogCapture.h"
#include "frame/OdxSmidgetsImporterImplementation.h"
#include "frame/OdxSmidgetsSilent.h"
#include "frame/SmidgetsImportEnvironment.h"
#include "odxsmidgets/LgAssertException.h"
#include "odxsmidgets/OdxSmidgetsImporter.h"

namespace NODX220::SmidgetsImport {
namespace {

using Importer = std::unique_ptr<VOdxSmidgetsImporter>;

// The numbers and flags differ from the defaults of the environment, such as 32 against 64 or
// target 9 against 36, so a setting the factory forgot to write would show.
struct VFactoryArguments {
    unsigned int maxShortName = 32;
    wchar_t const* identifying = L"SyncAttr";
    wchar_t const* synchronization = L"SyncId";
    int odxVersion = 5;
    int protocol = 7;
    int source = 1;
    int target = 9;
    unsigned int defaultMaxLength = 255;
    std::set<std::wstring> dtcAttributes = {L"Level", L"Display"};
    bool vwMux = true;
};

// The factory returns a raw pointer, and the unique_ptr takes over its deletion. Passing {} uses
// the default arguments.
Importer Create(VFactoryArguments const& p_args)
{
    return Importer(CreateOdxSmidgetsImporter(
        p_args.maxShortName, p_args.identifying, p_args.synchronization,
        static_cast<NODXACCESS::VOdxVersion>(p_args.odxVersion),
        static_cast<NODXACCESS::VProtocolStandard>(p_args.protocol),
        static_cast<NODXACCESS::VManufacturer>(p_args.source), static_cast<NODXACCESS::VManufacturer>(p_args.target),
        p_args.defaultMaxLength, p_args.dtcAttributes, p_args.vwMux));
}

class ImporterFactoryTest : public ::testing::Test {
protected:
    OdxTestSupport::VLogCapture mLog;
    VSmidgetsImportEnvironment& Environment() { return VSmidgetsImportEnvironment::GetInstance(); }
};

// Reads the members directly, because the getters for protocol and manufacturers assert until the
// factory has run.
TEST_F(ImporterFactoryTest, EnvironmentStartsWithDefaults)
{
    VSmidgetsImportEnvironment& environment = Environment();
    EXPECT_EQ(environment.mProtocolStandard, 2);
    EXPECT_EQ(environment.mSourceManufacturer, 36);
    EXPECT_EQ(environment.mTargetManufacturer, 36);
    EXPECT_FALSE(environment.mbSourceTargetProtocolInitialized);
    EXPECT_FALSE(environment.HasCurrentWarningContainer());
    EXPECT_EQ(environment.mOdxVersion, 0);
    EXPECT_EQ(environment.mDefaultMaxLength, 0xFFFFFFFFu);
    EXPECT_TRUE(environment.mDtcAttributeNames.empty());
    EXPECT_FALSE(environment.mbVwRangeExcludingMux);
    EXPECT_EQ(GetMaxShortNameLength(), 64u);
}

TEST_F(ImporterFactoryTest, FactoryWritesEverySetting)
{
    Importer importer = Create({});
    VSmidgetsImportEnvironment& environment = Environment();
    EXPECT_EQ(GetMaxShortNameLength(), 32u);
    EXPECT_EQ(environment.GetProtocolStandard(), 7);
    EXPECT_EQ(environment.GetSourceManufacturer(), 1);
    EXPECT_EQ(environment.GetTargetManufacturer(), 9);
    EXPECT_EQ(environment.mIdentifyingAttributeName, L"SyncAttr");
    EXPECT_EQ(environment.mSynchronizationIdName, L"SyncId");
    EXPECT_EQ(environment.mOdxVersion, 5);
    EXPECT_EQ(environment.mDefaultMaxLength, 255u);
    EXPECT_EQ(environment.mDtcAttributeNames, (std::set<std::wstring>{L"Display", L"Level"}));
    EXPECT_TRUE(environment.mbVwRangeExcludingMux);
}

// The first importer is still alive but works with the new values as well: target 9 becomes 10,
// and the empty attribute set replaces the old one instead of being merged with it.
TEST_F(ImporterFactoryTest, SecondFactoryCallOverwritesTheSharedSettings)
{
    Importer first = Create({});
    VFactoryArguments second;
    second.target = 10;
    second.dtcAttributes.clear();
    second.identifying = nullptr;  // a null text counts as empty
    Importer other = Create(second);
    EXPECT_EQ(Environment().GetTargetManufacturer(), 10);
    EXPECT_TRUE(Environment().mDtcAttributeNames.empty());
    EXPECT_EQ(Environment().mIdentifyingAttributeName, L"");
}

TEST_F(ImporterFactoryTest, FactoryLeavesWarningContainerAndSilentFlagAlone)
{
    VImportResultInfo result;
    Environment().SetCurrentWarningContainer(&result);
    VOdxSmidgetsSilent::GetInstance().SetSilent(true);
    Importer importer = Create({});
    EXPECT_EQ(&Environment().GetCurrentWarningContainer(), &result);
    EXPECT_TRUE(VOdxSmidgetsSilent::GetInstance().IsSilent());
    // result is local while the environment lives on, so the pointer has to be taken back before
    // the case ends.
    Environment().SetCurrentWarningContainer(nullptr);
}

TEST_F(ImporterFactoryTest, GettersAssertBeforeTheFactoryRan)
{
    // Caught by hand and not with EXPECT_THROW, because the expression and error code of the
    // exception are checked too.
    try {
        Environment().GetTargetManufacturer();
        FAIL() << "no assertion";
    } catch (VLgAssertException const& assertion) {
        EXPECT_EQ(assertion.GetExpression(), "mbSourceTargetProtocolInitialized");
        EXPECT_EQ(assertion.GetErrorCode(), 0);
    }
    // Has to stand before the next failing getters, as a failed assertion writes a log line of its
    // own.
    ASSERT_EQ(mLog.Lines().size(), 1u);
    EXPECT_NE(mLog.Lines()[0].text.find(L"File: 'SmidgetsImportEnvironment.cpp'"), std::wstring::npos);
    EXPECT_THROW(Environment().GetProtocolStandard(), VLgAssertException);
    EXPECT_THROW(Environment().GetSourceManufacturer(), VLgAssertException);
    try {
        Environment().GetCurrentWarningContainer();
        FAIL() << "no assertion";
    } catch (VLgAssertException const& assertion) {
        EXPECT_EQ(assertion.GetExpression(), "HasCurrentWarningContainer()");
    }
}

// The destructor sets the flag to false without regard to other importers, so second loses the
// silent mode although it still exists.
TEST_F(ImporterFactoryTest, DeletingOneImporterResetsTheSilentFlagForAll)
{
    Importer first = Create({});
    Importer second = Create({});
    VOdxSmidgetsSilent::GetInstance().SetSilent(true);
    first.reset();
    EXPECT_FALSE(VOdxSmidgetsSilent::GetInstance().IsSilent());
    // The environment survives the importer.
    EXPECT_EQ(Environment().GetTargetManufacturer(), 9);
}

TEST_F(ImporterFactoryTest, HexDumpAsFieldBelongsToOneImporter)
{
    Importer first = Create({});
    Importer second = Create({});
    // IsHexDumpAsField is called through the implementation class. A cast to a reference throws if
    // the factory returned another type, so no null check is needed.
    auto& a = dynamic_cast<VOdxSmidgetsImporterImplementation&>(*first);
    auto& b = dynamic_cast<VOdxSmidgetsImporterImplementation&>(*second);
    EXPECT_FALSE(a.IsHexDumpAsField());
    a.SetHexDumpAsField(true);
    EXPECT_TRUE(a.IsHexDumpAsField());
    EXPECT_FALSE(b.IsHexDumpAsField());
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
