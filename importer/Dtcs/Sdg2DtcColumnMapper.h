// Column mappers: for a key read from a DTC's SDGs (an SD's SI, an SDG
// caption's SHORT-NAME, or the two joined by "_") they tell whether the key
// names a record column and which one. Each manufacturer case has its own
// fixed vocabulary; all comparisons are exact and case-sensitive.
#pragma once

#include <string>

namespace NODXIMPORTTOOLS {

class VDtcColumnInfo {
public:
    explicit VDtcColumnInfo(wchar_t const* p_columnName);
    virtual ~VDtcColumnInfo();

    wchar_t const* GetColumnName() const;
    void SetColumnName(wchar_t const* p_columnName);

private:
    std::wstring mColumnName;
};

class VSdg2DtcColumnMapper {
public:
    VSdg2DtcColumnMapper() = default;
    VSdg2DtcColumnMapper(VSdg2DtcColumnMapper const&) = delete;
    VSdg2DtcColumnMapper& operator=(VSdg2DtcColumnMapper const&) = delete;

    // True when the key names a column; the column name is then in p_info.
    virtual bool Map(wchar_t const* p_key, VDtcColumnInfo& p_info) = 0;
    // Deletes the mapper; the factory's callers release it this way.
    virtual void Destroy();
    virtual ~VSdg2DtcColumnMapper();
};

// Every key is its own column.
class VGenericSdg2DtcColumnMapper : public VSdg2DtcColumnMapper {
public:
    bool Map(wchar_t const* p_key, VDtcColumnInfo& p_info) override;
    ~VGenericSdg2DtcColumnMapper() override;
};

// The base of the mappers with a fixed vocabulary.
class VNonGenericSdg2DtcColumnMapper : public VSdg2DtcColumnMapper {
public:
    ~VNonGenericSdg2DtcColumnMapper() override;
    virtual VDtcColumnInfo GetDefaultColumnInfo() const;
};

// VAG-group SIs (German and English) for a Porsche target. A key outside the
// list leaves the key as column name and answers false.
class VVAG2PAG_UDSSdg2DtcColumnMapper : public VNonGenericSdg2DtcColumnMapper {
public:
    bool Map(wchar_t const* p_key, VDtcColumnInfo& p_info) override;
    ~VVAG2PAG_UDSSdg2DtcColumnMapper() override;
};

// VAG-group SIs for a VAG-group target; same miss rule.
class VVAG_UDSSdg2DtcColumnMapper : public VNonGenericSdg2DtcColumnMapper {
public:
    bool Map(wchar_t const* p_key, VDtcColumnInfo& p_info) override;
    ~VVAG_UDSSdg2DtcColumnMapper() override;
};

// Porsche SIs (English), also matched against caption SHORT-NAMEs; same
// miss rule.
class VPAG_UDSSdg2DtcColumnMapper : public VNonGenericSdg2DtcColumnMapper {
public:
    bool Map(wchar_t const* p_key, VDtcColumnInfo& p_info) override;
    ~VPAG_UDSSdg2DtcColumnMapper() override;
};

}  // namespace NODXIMPORTTOOLS
