// The intermediate DTC model: what the DTC-DOP importers read from one ODX
// DTC-DOP and what the trouble-code collection is then written from. It
// knows the ODX DTC an entry came from only as a pointer it does not own.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Dtcs/ExternalIterator.h"
#include "Dtcs/RecordItemCollection.h"

namespace NODX220 {
class VDtc;
}

namespace NODXIM {

// An element of a DTC's attribute list.
class VAttribute {
public:
    VAttribute();
    VAttribute(VAttribute const&) = delete;
    VAttribute& operator=(VAttribute const&) = delete;
    virtual ~VAttribute();
};

// Every DTC carries one; nothing fills it yet.
class VAttributeCollection {
public:
    VAttributeCollection();
    VAttributeCollection(VAttributeCollection const&) = delete;
    VAttributeCollection& operator=(VAttributeCollection const&) = delete;
    virtual ~VAttributeCollection();

private:
    std::vector<std::unique_ptr<VAttribute>> m_collection;
};

class VDtc {
public:
    VDtc(std::uint32_t p_troubleCode, wchar_t const* p_text, NODX220::VDtc* p_pSource);
    VDtc(VDtc const&) = delete;
    VDtc& operator=(VDtc const&) = delete;
    virtual ~VDtc();

    virtual std::uint32_t GetTroubleCode() const;
    // The DTC's TEXT after the text cleaning of the manufacturer case.
    virtual wchar_t const* GetText() const;
    // The TI of the TEXT; empty unless set.
    virtual wchar_t const* GetTextId() const;
    virtual void SetTextId(wchar_t const* p_textId);
    virtual VRecordItemCollection& RecordItems();
    virtual VAttributeCollection& Attributes();

    // The ODX DTC the entry was made from (not owned).
    NODX220::VDtc* GetSource() const;

private:
    std::uint32_t mTroubleCode;
    std::wstring mText;
    std::wstring mTextId;
    VRecordItemCollection mRecordItems;
    VAttributeCollection mAttributes;
    NODX220::VDtc* mpSource;  // not owned
};

// The DTCs of one DTC-DOP import, at most one per trouble code, in the order
// they were added; with the source name, the service mapping's variant and
// instance and the DTC-DOP's OID.
class VDtcCollection {
public:
    using Iterator = VExternalIterator<VDtc>;

    VDtcCollection();
    VDtcCollection(VDtcCollection const&) = delete;
    VDtcCollection& operator=(VDtcCollection const&) = delete;
    virtual ~VDtcCollection();

    Iterator Begin() const;
    Iterator End() const;

    // The entry with the trouble code; End() when there is none.
    Iterator FindDtc(std::uint32_t p_troubleCode) const;
    // Removes and deletes an entry with the same code, then appends the new
    // one. The collection keeps the entry.
    VDtc* AddDtc(std::uint32_t p_troubleCode, wchar_t const* p_text, NODX220::VDtc* p_pSource);
    void RemoveDtc(Iterator p_iter);
    void DeleteAll();

    wchar_t const* GetSourceName() const;
    void SetSourceName(wchar_t const* p_sourceName);
    wchar_t const* GetVariant() const;
    void SetVariant(wchar_t const* p_variant);
    wchar_t const* GetInstance() const;
    void SetInstance(wchar_t const* p_instance);
    // Empty means none.
    bool HasObjectIdentifier() const;
    wchar_t const* GetObjectIdentifier() const;
    void SetObjectIdentifier(wchar_t const* p_objectIdentifier);

private:
    using List = std::list<std::unique_ptr<VDtc>>;

    void Erase(List::const_iterator p_iter);

    List m_collection;
    // Where each code stands. Codes are unique in the list, so the entry found
    // here is the first match a walk of the list would find; a DTC-DOP with
    // thousands of DTCs is filled without walking the list for each one.
    std::unordered_map<std::uint32_t, List::const_iterator> mByTroubleCode;
    std::wstring mSourceName;
    std::wstring mVariant;
    std::wstring mInstance;
    std::wstring mObjectIdentifier;
};

}  // namespace NODXIM
