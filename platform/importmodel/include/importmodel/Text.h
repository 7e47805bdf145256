// A text of the model with an optional text id (the ODX TI of the text).
#pragma once

#include <optional>
#include <string>

#include "importmodel/ImportModelExport.h"

namespace ImportTamo {

class IMPORTMODEL_EXPORT VText {
public:
    VText() = default;
    explicit VText(std::wstring p_text) : mText(std::move(p_text)) {}
    VText(std::wstring p_text, std::wstring p_textId) : mText(std::move(p_text)), mTextId(std::move(p_textId)) {}

    std::wstring const& GetText() const { return mText; }
    void SetText(std::wstring const& p_text) { mText = p_text; }

    // A text id, once set, is present (also when it is empty) until cleared.
    bool HasTextId() const { return mTextId.has_value(); }
    // The text id, or an empty text when there is none.
    std::wstring const& GetTextId() const;
    void SetTextId(std::wstring const& p_textId) { mTextId = p_textId; }
    void ClearTextId() { mTextId.reset(); }

    friend bool operator==(VText const&, VText const&) = default;

private:
    std::wstring mText;
    std::optional<std::wstring> mTextId;
};

}  // namespace ImportTamo
