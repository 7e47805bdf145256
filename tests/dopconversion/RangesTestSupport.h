// Helpers shared by the tests of range fitting and byte fields.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "frame/ImportException.h"
#include "importmodel/Value.h"
#include "odxsmidgets/LgAssertException.h"

namespace NODX220::SmidgetsImport::RangesTest {

// A model field of the given decimal elements.
inline ImportTamo::VValue Field(std::vector<std::wstring> const& p_elements)
{
    ImportTamo::VValue value;
    value.ClearField();
    for (std::wstring const& element : p_elements) {
        value.AddFieldElement(element);
    }
    return value;
}

// The message of the skip p_action raises; empty when it raises none.
inline std::wstring SkipMessageOf(std::function<void()> const& p_action)
{
    try {
        p_action();
    } catch (VSkipDopImportException const& skip) {
        return skip.GetMessage();
    }
    return std::wstring();
}

// Runs p_action, which must fail the assertion with p_expression and
// p_code, reported from the source file p_file.
inline void ExpectAssertion(OdxTestSupport::VLogCapture& p_log, std::function<void()> const& p_action,
                            std::string const& p_expression, int p_code, std::wstring const& p_file)
{
    p_log.Clear();
    try {
        p_action();
        ADD_FAILURE() << "no assertion for " << p_expression;
    } catch (VLgAssertException const& assertion) {
        EXPECT_EQ(assertion.GetExpression(), p_expression);
        EXPECT_EQ(assertion.GetErrorCode(), p_code);
        ASSERT_FALSE(p_log.Lines().empty());
        std::wstring const& report = p_log.Lines().back().text;
        EXPECT_NE(report.find(L"Error code '" + std::to_wstring(p_code) + L"'"), std::wstring::npos) << report;
        EXPECT_NE(report.find(L"File: '" + p_file + L"'"), std::wstring::npos) << report;
    }
}

}  // namespace NODX220::SmidgetsImport::RangesTest
