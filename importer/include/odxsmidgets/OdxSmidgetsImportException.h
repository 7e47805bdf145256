// An exception type for the host's own use; it travels by pointer and is
// freed with Destroy. The importer itself never throws it.
#pragma once

#include <string>

#include "odxsmidgets/Export.h"

namespace NODX220::SmidgetsImport {

class SMIDGETS_EXPORT VOdxSmidgetsImportException {
public:
    VOdxSmidgetsImportException();
    VOdxSmidgetsImportException(char const* p_reason, char const* p_secondText);

    virtual ~VOdxSmidgetsImportException();
    virtual void Destroy();
    virtual char const* GetReason() const;

    static VOdxSmidgetsImportException* CreateException();
    [[noreturn]] static void Throw(char const* p_reason, char const* p_secondText);

private:
    std::string mReason;
    std::string mSecondText;
};

}  // namespace NODX220::SmidgetsImport
