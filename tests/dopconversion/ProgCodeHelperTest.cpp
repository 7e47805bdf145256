/*
 * Checks how the syntax, code file and entry point of a PROG-CODE become a file path and an entry
 * point. The table test builds one PROG-CODE per row and passes it to GetProgCodeFile, which
 * replaces the file text outright but treats the entry point as in-out: the caller's value goes in
 * and may come back unchanged. The second test covers a null PROG-CODE.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "odxmodel/CompuMethod.h"
#include "odxsmidgets/ProgCodeHelper.h"

namespace NODX220::SmidgetsImport {
namespace {

struct VProgCodeCase {
    char const* name;
    std::wstring syntax;
    std::wstring codeFile;
    std::wstring entryPoint;  // of the PROG-CODE; empty: none
    std::wstring callerEntryPoint;
    std::wstring file;
    std::wstring resultEntryPoint;
};

TEST(ProgCodeHelperTest, FileAndEntryPointBySyntax)
{
    // For CLASS, a trailing ".class" is cut, dots become backslashes and ".class" is put back:
    // "com.ab.Conv.class" gives "com\ab\Conv.class". The dotted class path overwrites the caller's
    // entry point only if the PROG-CODE has none of its own, so ".class" alone turns "caller" into
    // an empty text.
    std::vector<VProgCodeCase> const cases = {
        {"Jar", L"JAR", L"lib/x.jar", L"", L"caller", L"lib/x.jar", L"caller"},
        {"JarWithEntryPoint", L"JAR", L"lib/x.jar", L"Main", L"", L"lib/x.jar", L""},
        {"ClassWithoutEntryPoint", L"CLASS", L"com.ab.Conv.class", L"", L"", L"com\\ab\\Conv.class", L"com.ab.Conv"},
        {"ClassKeepsTheCallersEntryPoint", L"CLASS", L"com.ab.Conv.class", L"convert", L"caller",
         L"com\\ab\\Conv.class", L"caller"},
        // Compared exactly: a lower-case syntax is some other syntax.
        {"LowerCaseClass", L"class", L"com.ab.Conv.class", L"", L"caller", L"com.ab.Conv.class", L"caller"},
        // Only a real ".class" suffix is cut; a class named without one is
        // its class path as it stands.
        {"ClassWithoutSuffix", L"CLASS", L"com.ab.Conv", L"", L"", L"com\\ab\\Conv.class", L"com.ab.Conv"},
        {"ClassNameEndingInClassLetters", L"CLASS", L"a.classic", L"", L"", L"a\\classic.class", L"a.classic"},
        {"UpperCaseSuffixIsNoSuffix", L"CLASS", L"Conv.CLASS", L"", L"", L"Conv\\CLASS.class", L"Conv.CLASS"},
        {"JustTheSuffix", L"CLASS", L".class", L"", L"caller", L".class", L""},
    };
    for (VProgCodeCase const& c : cases) {
        SCOPED_TRACE(c.name);
        NODX220::VProgCode progCode(nullptr);
        progCode.SetSyntax(c.syntax);
        progCode.SetCodeFile(c.codeFile);
        if (!c.entryPoint.empty()) {
            progCode.SetEntrypoint(c.entryPoint);
        }
        // A non-empty start value shows that the old file text is replaced, not appended to or
        // kept.
        std::wstring file = L"previous";
        std::wstring entryPoint = c.callerEntryPoint;
        VProgCodeHelper::GetProgCodeFile(file, &progCode, entryPoint);
        EXPECT_EQ(file, c.file);
        EXPECT_EQ(entryPoint, c.resultEntryPoint);
    }
}

TEST(ProgCodeHelperTest, NoProgCodeGivesNoFile)
{
    std::wstring file = L"previous";
    std::wstring entryPoint = L"caller";
    VProgCodeHelper::GetProgCodeFile(file, nullptr, entryPoint);
    EXPECT_EQ(file, L"");
    EXPECT_EQ(entryPoint, L"caller");
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
