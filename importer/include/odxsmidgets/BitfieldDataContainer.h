// What the host tells the importer about bit fields of a PARAM list or a DOP:
// where they stand and which PARAMs they hold, the extra attributes such bit
// fields carry, and which DOPs are converted in place of others. The host
// fills the container; the importer only reads it. The container owns none
// of the ODX elements it points to.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "odxsmidgets/Export.h"

namespace NODX220 {
class VDopBase;
class VParam;
}  // namespace NODX220

namespace NODXACCESS {

// One bit field: the PARAM that stands for it as a whole (its BYTE-POSITION
// places the record) and the PARAMs it holds.
class SMIDGETS_EXPORT VBitfieldData {
public:
    VBitfieldData();
    VBitfieldData(NODX220::VParam* p_pParamOfStructure, std::vector<NODX220::VParam*> p_bitfieldParams);
    VBitfieldData(VBitfieldData const& p_other);
    VBitfieldData& operator=(VBitfieldData const& p_other);
    virtual ~VBitfieldData();

    bool HasParamOfStructure() const;
    NODX220::VParam* GetParamOfStructure() const;
    void SetParamOfStructure(NODX220::VParam* p_pParam);

    std::vector<NODX220::VParam*> const& GetBitfieldParams() const;
    void AppendBitfieldParam(NODX220::VParam* p_pParam);

    // True when p_params names the same PARAMs (by SHORT-NAME, in any
    // order) as the record's bit-field PARAMs and has as many entries.
    bool HasSameParams(std::vector<NODX220::VParam*> const& p_params) const;

private:
    NODX220::VParam* mpParamOfStructure = nullptr;  // not owned, may be null
    std::vector<NODX220::VParam*> mBitfieldParams;  // not owned
};

// The records in the order the host appended them, the extra attributes and
// the replacement DOPs.
class SMIDGETS_EXPORT VBitfieldDataContainer : public std::vector<VBitfieldData> {
public:
    VBitfieldDataContainer();
    VBitfieldDataContainer(VBitfieldDataContainer const& p_other);
    VBitfieldDataContainer& operator=(VBitfieldDataContainer const& p_other);
    virtual ~VBitfieldDataContainer();

    std::map<std::wstring, std::wstring> const& GetAdditionalAttributes() const;
    // Filling, for the host: a second value under the same name replaces the
    // first.
    void SetAdditionalAttribute(std::wstring const& p_name, std::wstring const& p_value);

    // The first record in array order whose structure PARAM stands at
    // BYTE-POSITION p_pos. Records without a structure PARAM, or whose
    // structure PARAM has no BYTE-POSITION, are never found.
    bool HasBitfieldDataAtBytePosition(unsigned int p_pos) const;
    VBitfieldData const& GetBitfieldDataAtBytePosition(unsigned int p_pos) const;

    // The DOP-BASE to convert in place of p_pDop, looked up by identity.
    bool HasDefaultDop(NODX220::VDopBase* p_pDop) const;
    NODX220::VDopBase* GetDefaultDop(NODX220::VDopBase* p_pDop) const;
    // Filling, for the host: registers p_pReplacement for p_pDop.
    void SetDefaultDop(NODX220::VDopBase* p_pDop, NODX220::VDopBase* p_pReplacement);

private:
    VBitfieldData const* FindAtBytePosition(unsigned int p_pos) const;

    std::map<std::wstring, std::wstring> mAdditionalAttributes;
    std::map<NODX220::VDopBase*, NODX220::VDopBase*> mDefaultDops;  // neither owned
};

}  // namespace NODXACCESS
