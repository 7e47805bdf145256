// The recoverable errors of the importer. A VSkipDopImportException makes the
// import operation skip the element it names.
#pragma once

#include <string>

namespace NODX220 {
class VOdxElement;
}

namespace NODX220::SmidgetsImport {

// Base for errors that carry only a text. It does not derive from std::exception, so a handler for
// that type does not catch it.
class VImportException {
public:
    virtual ~VImportException();
    virtual std::wstring const& GetMessage() const;
    virtual void SetMessage(std::wstring const& p_message);

protected:
    // Protected construction and copying mean that only derived classes can be thrown, and that
    // catching this base by value does not compile; catch it by reference.
    explicit VImportException(std::wstring p_message);
    VImportException(VImportException const& p_other);
    VImportException& operator=(VImportException const&) = default;

private:
    std::wstring mMessage;
};

class VSkipDopImportException : public VImportException {
public:
    // Leaves the id empty and the element null, so the handler has only the message to go by.
    explicit VSkipDopImportException(std::wstring const& p_message);
    VSkipDopImportException(std::wstring const& p_message, std::wstring const& p_elementId,
                            NODX220::VOdxElement* p_element);
    VSkipDopImportException(VSkipDopImportException const& p_other);
    VSkipDopImportException& operator=(VSkipDopImportException const&) = default;
    ~VSkipDopImportException() override;

    virtual std::wstring const& GetElementId() const;
    // Changes the id alone; the element pointer has no setter of its own.
    virtual void SetElementId(std::wstring const& p_elementId);
    virtual bool HasElement() const;
    virtual NODX220::VOdxElement* GetElement() const;

private:
    std::wstring mElementId;
    NODX220::VOdxElement* mpElement = nullptr;  // not owned
};

}  // namespace NODX220::SmidgetsImport
