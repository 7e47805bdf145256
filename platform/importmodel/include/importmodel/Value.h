// A value of the model: nothing yet, a number, a text, or a field of elements
// (each element a text, for byte fields the decimal text of one byte). Every
// value is coded unless marked physical.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "importmodel/ImportModelExport.h"

namespace ImportTamo {

class IMPORTMODEL_EXPORT VValue {
public:
    enum VKind : int {
        KindNone = 0,
        KindNumber = 1,
        KindText = 2,
        KindField = 3,
    };

    VValue() = default;
    // Any number (not bool, not a character) makes a number value.
    template <class T>
        requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                 !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> &&
                 !std::is_same_v<T, char32_t>)
    VValue(T p_number) : mKind(KindNumber), mNumber(static_cast<double>(p_number))
    {
    }
    VValue(std::wstring const& p_text) : mKind(KindText), mText(p_text) {}
    VValue(wchar_t const* p_text) : mKind(KindText), mText(p_text != nullptr ? p_text : L"") {}

    VKind GetKind() const { return mKind; }
    bool HasValue() const { return mKind != KindNone; }
    bool IsNumber() const { return mKind == KindNumber; }
    bool IsText() const { return mKind == KindText; }
    bool IsField() const { return mKind == KindField; }
    // A field made by SetTextField: one element per character.
    bool IsTextField() const { return mKind == KindField && mbTextField; }

    bool IsPhysical() const { return mbPhysical; }
    void SetPhysical(bool p_physical) { mbPhysical = p_physical; }

    // Makes the value a text (the physical mark stays).
    void Set(std::wstring const& p_text);
    // Makes the value a number (the physical mark stays).
    void Set(double p_number);
    // Back to no value (the physical mark stays).
    void Clear();

    // The value as text: a text as it is; a number in its shortest exact
    // decimal form (255, 1.25, 1e+300); a text field as its characters; any
    // other field as its elements joined by single blanks; nothing as "".
    std::wstring Get() const;
    // The value as a number, independent of the process locale. A number as it
    // is; a text by its leading decimal number ("12ab" gives 12, blanks before
    // it are skipped) or, when it starts with 0x or 0X, by the hexadecimal
    // integer after it; 0 when there is none. A field that is not a text field
    // counts its elements as digits of base 256, the first element most
    // significant; a text field and no value give 0.
    double GetAsDouble() const;

    // Fields. Elements are kept in the order they were added: GetElement(0)
    // is the first element added.
    void SetTextField(std::wstring const& p_text);
    // Elements are the blank-separated parts of the text ("10 27" gives the
    // elements "10" and "27"; an empty text gives an empty field).
    void SetNonTextField(std::wstring const& p_elements);
    // Makes the value an empty field (not a text field).
    void ClearField();
    // Appends one element; a value that is not a field becomes an empty
    // non-text field first.
    void AddFieldElement(std::wstring const& p_element);
    std::uint32_t GetFieldSize() const { return static_cast<std::uint32_t>(mElements.size()); }
    // Throws std::out_of_range for an index at or beyond GetFieldSize.
    std::wstring const& GetElement(std::uint32_t p_index) const;
    std::vector<std::wstring> const& GetElements() const { return mElements; }

    // Same kind, same content and same physical mark.
    friend IMPORTMODEL_EXPORT bool operator==(VValue const& p_a, VValue const& p_b);
    // Ordering: two non-text fields compare element by element as unsigned
    // numbers, the first element most significant, the shorter field taken as
    // if it had zero elements in front; every other pair compares GetAsDouble.
    friend IMPORTMODEL_EXPORT bool operator<(VValue const& p_a, VValue const& p_b);
    friend bool operator>=(VValue const& p_a, VValue const& p_b) { return !(p_a < p_b); }
    friend bool operator>(VValue const& p_a, VValue const& p_b) { return p_b < p_a; }
    friend bool operator<=(VValue const& p_a, VValue const& p_b) { return !(p_b < p_a); }

private:
    VKind mKind = KindNone;
    bool mbPhysical = false;
    bool mbTextField = false;
    double mNumber = 0.0;
    std::wstring mText;
    std::vector<std::wstring> mElements;
};

}  // namespace ImportTamo
