/*
 * Carries two texts, null ones stored as empty, and is thrown by pointer: Throw allocates it, so a
 * handler catches a pointer and ends it through Destroy.
 */
#include "odxsmidgets/OdxSmidgetsImportException.h"

namespace NODX220::SmidgetsImport {

VOdxSmidgetsImportException::VOdxSmidgetsImportException() = default;

VOdxSmidgetsImportException::VOdxSmidgetsImportException(char const* p_reason, char const* p_secondText)
    : mReason(p_reason != nullptr ? p_reason : ""), mSecondText(p_secondText != nullptr ? p_secondText : "")
{
}

VOdxSmidgetsImportException::~VOdxSmidgetsImportException() = default;

void VOdxSmidgetsImportException::Destroy()
{
    // Needs an object made with new, which must not be used afterwards.
    delete this;
}

char const* VOdxSmidgetsImportException::GetReason() const
{
    return mReason.c_str();
}

VOdxSmidgetsImportException* VOdxSmidgetsImportException::CreateException()
{
    return new VOdxSmidgetsImportException();
}

void VOdxSmidgetsImportException::Throw(char const* p_reason, char const* p_secondText)
{
    throw new VOdxSmidgetsImportException(p_reason, p_secondText);
}

}  // namespace NODX220::SmidgetsImport
