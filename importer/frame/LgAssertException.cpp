/*
 * Holds an expression text and an error code, storing a null expression as an empty string.
 */
#include "odxsmidgets/LgAssertException.h"

VLgAssertException::VLgAssertException(char const* p_expression, int p_errorCode)
    : mExpression(p_expression != nullptr ? p_expression : ""), mErrorCode(p_errorCode)
{
}

VLgAssertException::VLgAssertException(VLgAssertException const& p_other) = default;

VLgAssertException::~VLgAssertException() = default;
