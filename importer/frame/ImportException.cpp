/*
 * Implements the exceptions that carry a message and, for a skipped element, its id and a pointer
 * to it. Copying matters because throwing or catching by value may copy the object. The element is
 * shared between copies and never deleted here.
 */
#include "frame/ImportException.h"

namespace NODX220::SmidgetsImport {

VImportException::VImportException(std::wstring p_message) : mMessage(std::move(p_message)) {}

// Reads the text through the virtual getter, so an override in the source object would determine
// what is copied.
VImportException::VImportException(VImportException const& p_other) : mMessage(p_other.GetMessage()) {}

VImportException::~VImportException() = default;

std::wstring const& VImportException::GetMessage() const
{
    return mMessage;
}

void VImportException::SetMessage(std::wstring const& p_message)
{
    mMessage = p_message;
}

VSkipDopImportException::VSkipDopImportException(std::wstring const& p_message) : VImportException(p_message) {}

// The id is stored as its own text, independent of the element pointer, which may be null.
VSkipDopImportException::VSkipDopImportException(std::wstring const& p_message, std::wstring const& p_elementId,
                                                 NODX220::VOdxElement* p_element)
    : VImportException(p_message), mElementId(p_elementId), mpElement(p_element)
{
}

VSkipDopImportException::VSkipDopImportException(VSkipDopImportException const& p_other)
    : VImportException(p_other), mElementId(p_other.GetElementId()), mpElement(p_other.mpElement)
{
}

VSkipDopImportException::~VSkipDopImportException() = default;

std::wstring const& VSkipDopImportException::GetElementId() const
{
    return mElementId;
}

void VSkipDopImportException::SetElementId(std::wstring const& p_elementId)
{
    mElementId = p_elementId;
}

bool VSkipDopImportException::HasElement() const
{
    return mpElement != nullptr;
}

// Gives null when no element was supplied; HasElement tells the two cases apart.
NODX220::VOdxElement* VSkipDopImportException::GetElement() const
{
    return mpElement;
}

}  // namespace NODX220::SmidgetsImport
