/*
 * Derives the file path of a PROG-CODE, and for class code without an entry point also the entry
 * point, from its CODE-FILE text.
 */
#include "odxsmidgets/ProgCodeHelper.h"

#include <algorithm>

#include "odxmodel/CompuMethod.h"

namespace NODX220::SmidgetsImport {

namespace {

constexpr wchar_t kClassSyntax[] = L"CLASS";
constexpr wchar_t kClassSuffix[] = L".class";

bool EndsWith(std::wstring const& p_text, std::wstring const& p_suffix)
{
    // The size test comes first, since the subtraction would wrap for a text shorter than the
    // suffix.
    return p_text.size() >= p_suffix.size() &&
           p_text.compare(p_text.size() - p_suffix.size(), p_suffix.size(), p_suffix) == 0;
}

}  // namespace

VProgCodeHelper::VProgCodeHelper() = default;

VProgCodeHelper::~VProgCodeHelper() = default;

void VProgCodeHelper::GetProgCodeFile(std::wstring& p_file, NODX220::VProgCode const* p_pProgCode,
                                      std::wstring& p_entryPoint)
{
    if (p_pProgCode == nullptr) {
        p_file.clear();
        return;
    }
    std::wstring const& codeFile = p_pProgCode->GetCodeFile();
    // For other syntaxes the path is taken as it is and p_entryPoint is not touched.
    if (p_pProgCode->GetSyntax() != kClassSyntax) {
        p_file = codeFile;
        return;
    }

    // Only a real suffix is cut: a class named without it (com.ab.Conv) is
    // the class path as it stands.
    std::wstring classPath = codeFile;
    std::wstring const suffix = kClassSuffix;
    if (EndsWith(classPath, suffix)) {
        classPath.erase(classPath.size() - suffix.size());
    }
    // Taken while the path still has its dots: "com.ab.Conv.class" gives entry point "com.ab.Conv"
    // and then file "com\ab\Conv.class". Had the suffix not been cut before, its dot would become
    // a backslash too.
    if (p_pProgCode->GetEntrypoint().empty()) {
        p_entryPoint = classPath;
    }
    std::replace(classPath.begin(), classPath.end(), L'.', L'\\');
    p_file = classPath + suffix;
}

}  // namespace NODX220::SmidgetsImport
