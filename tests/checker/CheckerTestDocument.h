// Small ODX documents for the checker tests: one BASE-VARIANT "BV" whose
// DIAG-DATA-DICTIONARY-SPEC holds what the test gives, and the pieces of a
// DATA-OBJECT-PROP written as ODX.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "OdxFixture.h"
#include "checker/DefaultRulesChecker.h"
#include "frame/ImportException.h"
#include "odxmodel/OdxLoader.h"

namespace OdxCheckerTest {

using OdxTestSupport::CompuMethod;
using OdxTestSupport::Dop;
using OdxTestSupport::LayerDocument;
using OdxTestSupport::Physical;
using OdxTestSupport::ReservedParam;
using OdxTestSupport::StandardLength;
using OdxTestSupport::Structure;
using OdxTestSupport::ValueParam;

// Writes pieces of ODX as strings, loads the finished document and reduces a check to a plain
// result that tests can compare. The writers insert their arguments unchanged and test nothing, so
// a document may break a rule on purpose. A test joins the pieces with LayerDocument, passes the
// text to VLoadedLayer, makes sure that IsLoaded holds, and hands the layer and an element to
// RunDefaultChecker. The elements are reached through raw pointers, so the VLoadedLayer has to
// outlive their use.
inline std::string DopList(std::string const& p_dops)
{
    return "<DATA-OBJECT-PROPS>\n" + p_dops + "</DATA-OBJECT-PROPS>\n";
}

// p_min may exceed p_max: MinMaxLength("A_BYTEFIELD", 4, 2) is how a test breaks rule 12. Without
// p_max no MAX-LENGTH is written at all, while a p_max of 0 still writes one.
inline std::string MinMaxLength(std::string const& p_baseType, int p_min, std::optional<int> p_max = std::nullopt)
{
    std::string text = "<DIAG-CODED-TYPE xsi:type=\"MIN-MAX-LENGTH-TYPE\" BASE-DATA-TYPE=\"" + p_baseType +
                       "\" TERMINATION=\"END-OF-PDU\">";
    if (p_max) {
        text += "<MAX-LENGTH>" + std::to_string(*p_max) + "</MAX-LENGTH>";
    }
    return text + "<MIN-LENGTH>" + std::to_string(p_min) + "</MIN-LENGTH></DIAG-CODED-TYPE>";
}

// p_attributes lands directly behind the closing quote of BASE-DATA-TYPE, so a value that isn't
// empty must start with a space.
inline std::string LeadingLength(std::string const& p_baseType, std::string const& p_attributes = "")
{
    return "<DIAG-CODED-TYPE xsi:type=\"LEADING-LENGTH-INFO-TYPE\" BASE-DATA-TYPE=\"" + p_baseType + "\"" +
           p_attributes + "><BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE>";
}

// Writes the reference alone. The document has to hold an element with the ID p_lengthKeyId for it
// to resolve.
inline std::string ParamLength(std::string const& p_baseType, std::string const& p_lengthKeyId = "LK")
{
    return "<DIAG-CODED-TYPE xsi:type=\"PARAM-LENGTH-INFO-TYPE\" BASE-DATA-TYPE=\"" + p_baseType +
           "\"><LENGTH-KEY-REF ID-REF=\"" + p_lengthKeyId + "\"/></DIAG-CODED-TYPE>";
}

// A loaded document and its layer "BV".
class VLoadedLayer {
public:
    explicit VLoadedLayer(std::string const& p_xml) : mpLoad(NODX220::VOdxLoad::LoadText(p_xml))
    {
        // Layers are looked up by the fixed name "BV", so a document whose layer is called
        // otherwise counts as not loaded.
        mpLayer = mpLoad->FindDiagLayer(L"BV");
    }

    // Says that the layer was found and nothing about load errors: a document can be loaded and
    // still have an ErrorsText, as with a DTC-DOP that lacks its PHYSICAL-TYPE.
    bool IsLoaded() const { return mpLayer != nullptr; }
    // Call it after IsLoaded has returned true; the pointer is dereferenced without a test.
    NODX220::VDiagLayer& Layer() const { return *mpLayer; }
    NODX220::VOdxLoad& Load() const { return *mpLoad; }

    template <class T>
    T* Find(std::wstring const& p_id) const
    {
        return mpLoad->FindById<T>(p_id);
    }

    // Collects the diagnostics of severity eError, one per line, and leaves out the others. Tests
    // compare the result with "" instead of asking for a flag, so a failure prints the errors
    // themselves.
    std::string ErrorsText() const
    {
        std::string text;
        for (NODX220::VOdxDiagnostic const& diagnostic : mpLoad->GetDiagnostics()) {
            if (diagnostic.mSeverity == NODX220::VOdxDiagnostic::eError) {
                text += NODX220::VOdxLoad::FormatDiagnostic(diagnostic) + "\n";
            }
        }
        return text;
    }

private:
    // Sole owner of the loaded document, which also makes the class impossible to copy.
    std::unique_ptr<NODX220::VOdxLoad> mpLoad;
    NODX220::VDiagLayer* mpLayer = nullptr;
};

// How a check of one element ended.
struct VCheckOutcome {
    // The defaults describe a check that passed; the other members get a value together with this
    // one.
    bool violated = false;
    std::wstring message;
    std::wstring elementId;
    NODX220::VOdxElement* pElement = nullptr;
};

inline VCheckOutcome RunDefaultChecker(NODX220::VDiagLayer& p_layer, NODX220::VOdxElement& p_element)
{
    VCheckOutcome outcome;
    // A new checker for each call, so no rule added by a test and no state of an earlier check
    // plays a part.
    NODX220::SmidgetsImport::VDefaultRulesChecker checker(p_layer);
    try {
        checker.Check(p_element);
    } catch (NODX220::SmidgetsImport::VSkipDopImportException const& violation) {
        outcome.violated = true;
        outcome.message = violation.GetMessage();
        outcome.elementId = violation.GetElementId();
        outcome.pElement = violation.GetElement();
    }
    return outcome;
}

}  // namespace OdxCheckerTest
