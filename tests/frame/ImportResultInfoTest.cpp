/*
 * Checks the result object that an import hands to its caller and the exception that carries the
 * reason for a skipped element. The result stores a state, a message and a list of warnings, and
 * joins message and warnings only when the text is asked for. Copies of both types must keep their
 * content on their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/ImportException.h"
#include "odxsmidgets/ImportResultInfo.h"

namespace NODX220::SmidgetsImport {
namespace {

using VResultValue = VImportResultInfo::VResultValue;

TEST(ImportResultInfoTest, NewResultIsFailedAndEmpty)
{
    VImportResultInfo result;
    EXPECT_EQ(result.GetState(), VResultValue::Failed);
    // The numeric value is fixed as well, so reordering the enumerators would fail here.
    EXPECT_EQ(static_cast<int>(result.GetState()), 2);
    EXPECT_EQ(result.GetMessageW(), L"");
}

TEST(ImportResultInfoTest, MessageComposition)
{
    struct VCase {
        std::wstring message;
        std::vector<std::wstring> warnings;
        std::wstring expected;
    };
    // The warnings part appears as soon as there is one warning, even an empty one: the message "m
    // " with one empty warning gives "m (Warnings: {})". No separator is added, and equal warnings
    // are kept.
    std::vector<VCase> const cases = {
        {L"Ok", {}, L"Ok"},
        {L"", {L"w1"}, L"(Warnings: {w1})"},
        {L"Ok", {L"a", L"b"}, L"Ok(Warnings: {a}{b})"},
        {L"Ok", {L"same", L"same"}, L"Ok(Warnings: {same}{same})"},
        {L"m ", {L""}, L"m (Warnings: {})"},
    };
    for (VCase const& c : cases) {
        VImportResultInfo result;
        result.SetMessage(c.message);
        for (std::wstring const& warning : c.warnings) {
            result.AppendWarningMessage(warning);
        }
        EXPECT_EQ(result.GetMessageW(), c.expected);
    }
}

TEST(ImportResultInfoTest, CopiesAreIndependent)
{
    VImportResultInfo original;
    original.SetState(VResultValue::Ok);
    original.SetMessage(L"Ok");
    original.AppendWarningMessage(L"first");
    original.AppendWarningMessage(L"second");

    VImportResultInfo copy(original);
    VImportResultInfo assigned;
    assigned = original;
    // Added after both copies were made, so a list shared between the objects would show the third
    // warning in them.
    original.AppendWarningMessage(L"third");

    for (VImportResultInfo const* other : {&copy, &assigned}) {
        EXPECT_EQ(other->GetState(), VResultValue::Ok);
        EXPECT_EQ(other->GetMessageW(), L"Ok(Warnings: {first}{second})");
    }
    EXPECT_EQ(original.GetMessageW(), L"Ok(Warnings: {first}{second}{third})");
}

TEST(ImportResultInfoTest, SkipExceptionCarriesElement)
{
    VSkipDopImportException bare(L"reason");
    EXPECT_FALSE(bare.HasElement());
    EXPECT_EQ(bare.GetElementId(), L"");
    EXPECT_EQ(bare.GetMessage(), L"reason");

    auto* element = reinterpret_cast<NODX220::VOdxElement*>(&bare);  // only compared, never used
    VSkipDopImportException full(L"reason", L"DOP_1", element);
    // The ID and element pointer must survive copying, because throwing a named exception object
    // makes another copy.
    VSkipDopImportException copy(full);
    EXPECT_TRUE(copy.HasElement());
    EXPECT_EQ(copy.GetElement(), element);
    EXPECT_EQ(copy.GetElementId(), L"DOP_1");

    try {
        throw copy;
    } catch (VImportException const& caught) {
        // Caught through the base type, so a handler for VImportException also receives skips and
        // can read the reason.
        EXPECT_EQ(caught.GetMessage(), L"reason");
    }
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
