// Thrown when an internal invariant of the importer is broken. Nothing inside
// the importer catches it: the host does, and aborts the import.
#pragma once

#include <string>

#include "odxsmidgets/Export.h"

class SMIDGETS_EXPORT VLgAssertException {
public:
    VLgAssertException(char const* p_expression, int p_errorCode);
    VLgAssertException(VLgAssertException const& p_other);
    ~VLgAssertException();

    std::string const& GetExpression() const { return mExpression; }
    int GetErrorCode() const { return mErrorCode; }

private:
    std::string mExpression;
    int mErrorCode;
};
