// Which file the PROG-CODE of a COMPUCODE computation method stands for, and
// for class files which entry point to use. The procedure data types the
// importer makes take their source file and entry point from here; the host
// may ask the same question directly.
#pragma once

#include <string>

#include "odxsmidgets/Export.h"

namespace NODX220 {
class VProgCode;
}

namespace NODX220::SmidgetsImport {

class SMIDGETS_EXPORT VProgCodeHelper {
public:
    VProgCodeHelper();
    virtual ~VProgCodeHelper();

    // p_file receives the code file. For SYNTAX "CLASS" the CODE-FILE names a
    // class: its ".class" suffix, when it has one, is cut, the points of the
    // class path become backslashes and ".class" is appended again
    // (com.ab.Conv.class gives com\ab\Conv.class); when the PROG-CODE has no
    // ENTRYPOINT, p_entryPoint receives the class path with its points
    // (com.ab.Conv). Otherwise p_entryPoint keeps what the caller gave, and
    // for any other SYNTAX (compared exactly) the file is the CODE-FILE as
    // written. Without a PROG-CODE the file is empty.
    static void GetProgCodeFile(std::wstring& p_file, NODX220::VProgCode const* p_pProgCode,
                                std::wstring& p_entryPoint);
};

}  // namespace NODX220::SmidgetsImport
