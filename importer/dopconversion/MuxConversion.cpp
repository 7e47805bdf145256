/*
 * Turns one MUX into a data type of the import document by one of two routes. The pattern route
 * builds a replacement element, sends the visitor through it and then strips the result of the
 * attributes it got from that element. The plain route makes the mux data type first and fills it
 * step by step, calling back into the visitor for the key's data type and for the members of the
 * structures. Conditions that prevent the import are raised as skip exceptions, and the plain
 * route undoes its half-built data type before passing one on.
 */
#include "dopconversion/MuxConversion.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "dopconversion/DiagLayerInfo.h"
#include "dopconversion/DopCreateVisitor.h"
#include "frame/ImportException.h"
#include "frame/QualifiedSetter.h"
#include "frame/SelfRefMuxRecord.h"
#include "frame/SmidgetsImportEnvironment.h"
#include "importmodel/Attribute.h"
#include "importmodel/DataType.h"
#include "importmodel/ImportDoc.h"
#include "importmodel/MuxDataType.h"
#include "odxaccess/DopBaseDefaultVisitor.h"
#include "odxaccess/OpResolveDopBase.h"
#include "odxaccess/ParamDefaultVisitor.h"
#include "odxaccess/VWRangeExcludingMuxChecker.h"
#include "odxmodel/ComplexDop.h"
#include "odxmodel/DiagLayer.h"
#include "odxmodel/OdxFactory.h"

namespace NODX220::SmidgetsImport {

namespace {

constexpr std::uint64_t kMaxUInt32 = 0xFFFFFFFFu;

// Whether a CASE's STRUCTURE stands for an empty case: its one PARAM is a
// VALUE over an END-OF-PDU-FIELD of exactly zero items.
class VIsEmptyStructureCheck : public NODXACCESS::VParamDefaultVisitor, public NODXACCESS::VDopBaseDefaultVisitor {
public:
    explicit VIsEmptyStructureCheck(NODX220::VDiagLayer const& p_layer) : mpDiagLayer(&p_layer) {}
    ~VIsEmptyStructureCheck() override = default;

    // False until a visit proves otherwise, so a PARAM without a DOP link, or with a link that
    // does not resolve, counts as not empty and its structure is converted as usual.
    bool IsEmpty() const { return mbEmpty; }

    using NODXACCESS::VDopBaseDefaultVisitor::VisitDefault;
    using NODXACCESS::VParamDefaultVisitor::VisitDefault;

    void VisitValue(NODX220::VValue& p_param) override
    {
        if (p_param.HasDopBaseLink()) {
            if (NODX220::VDopBase* pDop = p_param.GetDopBaseLink()->GetDopBase(mpDiagLayer)) {
                // The class is a visitor of both PARAMs and DOPs; the cast picks the DOP side, so
                // the answer comes from the DOP visits below.
                pDop->Accept(static_cast<NODX220::VDopBaseVisitor&>(*this));
            }
        }
    }
    void VisitDefault(NODX220::VParam&) override { mbEmpty = false; }

    void VisitEndOfPduField(NODX220::VEndOfPduField& p_dop) override
    {
        // Both counts must be given and be zero. A minimum of 0 without a maximum still allows
        // items and is not empty.
        if (p_dop.HasMinNumberOfItems() && p_dop.HasMaxNumberOfItems() && p_dop.GetMinNumberOfItems() == 0 &&
            p_dop.GetMaxNumberOfItems() == 0) {
            mbEmpty = true;
        }
    }
    void VisitDefault(NODX220::VDopBase&) override { mbEmpty = false; }

private:
    NODX220::VDiagLayer const* mpDiagLayer;  // not owned
    bool mbEmpty = false;
};

// Frees the replacement element of a range-excluding MUX on every path.
struct VReplacementDeleter {
    void operator()(NODX220::VDopBase* p_pDop) const
    {
        // The record is keyed by the element's address, so the entry is removed while the element
        // still exists; afterwards it would refer to a destroyed object.
        if (auto const* pDop = NODXACCESS::VOpResolveDopBase::AsDataObjectProp(*p_pDop)) {
            VSelfRefMuxRecord::GetInstance().Forget(pDop);
        }
        NODX220::VOdxFactory::Instance().DestroyElement(p_pDop);
    }
};

[[noreturn]] void Skip(std::wstring const& p_message)
{
    throw VSkipDopImportException(p_message);
}

// A byte position (plus bits) as a bit position of the model.
std::uint32_t StartBit(NODX220::VMux const& p_mux, wchar_t const* p_what, std::uint64_t p_bytes,
                       std::uint64_t p_bits = 0)
{
    // The byte test runs first so that the product in the second test cannot wrap. The largest
    // byte position is 536870911, which gives bit 4294967288 and leaves room for 7 more bits: 7 is
    // accepted, 8 is refused. An ordinary byte position 2 with bit 3 gives 19.
    if (p_bytes > kMaxUInt32 / 8 || p_bits > kMaxUInt32 - p_bytes * 8) {
        Skip(L"Could not import 'MUX' '" + p_mux.GetShortName() + L"': " + p_what + L" " + std::to_wstring(p_bytes) +
             L" * 8" + (p_bits != 0 ? L" + " + std::to_wstring(p_bits) : std::wstring()) +
             L" does not fit 32 bits.");
    }
    return static_cast<std::uint32_t>(p_bytes * 8 + p_bits);
}

ImportTamo::VValue PhysicalValue(std::wstring const& p_text)
{
    ImportTamo::VValue value;
    value.SetPhysical(true);
    value.Set(p_text);
    return value;
}

}  // namespace

void VMuxConversion::Convert(VDopCreateVisitor& p_visitor, NODX220::VMux& p_mux)
{
    // The patterns are tried before the content check, so a MUX that matches one is never refused
    // here for lacking cases. During the self-referencing pass every MUX goes the plain way.
    if (!p_visitor.IsSelfRefMuxPass() && ConvertRangeExcludingMux(p_visitor, p_mux)) {
        return;
    }
    bool const hasCases = p_mux.HasCaseCollection() && p_mux.CaseCollection().Count() != 0;
    if (!hasCases && !p_mux.HasDefaultCase()) {
        Skip(L"Can't create an Mux DataType without any content (no DEFAULT-CASE no CASESE)");
    }
    ConvertPlainMux(p_visitor, p_mux);
}

bool VMuxConversion::ConvertRangeExcludingMux(VDopCreateVisitor& p_visitor, NODX220::VMux& p_mux)
{
    NODXIMPORTTOOLS::VVWRangeExcludingMuxChecker checker(&p_mux, &p_visitor.GetLayerInfo().GetDiagLayer());
    if (!checker.Check(VSmidgetsImportEnvironment::GetInstance().mbVwRangeExcludingMux)) {
        return false;
    }
    // Lives to the end of the function, so the element outlasts both the visit and the work on the
    // attributes, and is also freed when the visit throws.
    std::unique_ptr<NODX220::VDopBase, VReplacementDeleter> const replacement(checker.GetChecker()->CreateDop());
    replacement->Accept(p_visitor);
    if (ImportTamo::VDataType* pDataType = p_visitor.GetCreatedDataType()) {
        // The data type stands for the MUX, not for the generated element;
        // only the mark by which the host finds the mux data type of a
        // self-referencing MUX stays.
        ImportTamo::VAttributeCollection& attributes = pDataType->AttributeCollection();
        // The mark's text is copied before the collection is cleared, because the pointer refers
        // to an attribute inside that collection.
        ImportTamo::VAttribute const* pMark = attributes.Find(VSelfRefMuxRecord::kMuxInstruction);
        std::optional<std::wstring> const mark =
            pMark != nullptr ? std::optional<std::wstring>(pMark->GetValue()) : std::nullopt;
        attributes.Clear();
        if (mark) {
            attributes.AddNewAttribute(VSelfRefMuxRecord::kMuxInstruction, VSelfRefMuxRecord::kMuxInstruction, *mark);
        }
    }
    // Also true when the visit left no data type behind: the MUX counts as handled and the plain
    // conversion is not tried.
    return true;
}

void VMuxConversion::ConvertPlainMux(VDopCreateVisitor& p_visitor, NODX220::VMux& p_mux)
{
    NODX220::VDiagLayer& layer = p_visitor.GetLayerInfo().GetDiagLayer();
    // Made outside the try block so that the handler can still reach it and destroy it.
    ImportTamo::VMuxDataType& mux = p_visitor.GetImportDoc().MakeMuxDataType();
    try {
        mux.SetMuxStartBitPosition(StartBit(p_mux, L"BYTE-POSITION", p_mux.GetBytePosition()));

        NODX220::VSwitchKey const* pSwitchKey = p_mux.GetSwitchKey();
        if (pSwitchKey == nullptr) {
            Skip(L"No SWITCH-KEY definition at MUX available");
        }
        if (!pSwitchKey->HasDataObjectPropRef()) {
            Skip(L"No SWITCH-KEY/DATA-OBJECT-PROP-REF at MUX available");
        }
        NODX220::VDataObjectProp* pKeyDop = pSwitchKey->GetDataObjectPropRef()->GetDataObjectProp(layer);
        if (pKeyDop == nullptr) {
            Skip(L"Could not get DATA-OBJECT-PROP-REF out of SWITCH-KEY for MUX object");
        }
        std::wstring errorText;
        // The key's data type comes first, so a key that cannot be converted ends the import
        // before any case is built. The text filled in by the call is appended to the skip
        // message.
        ImportTamo::VDataType* pKeyDataType = p_visitor.CreateReferencedDataType(*pKeyDop, errorText);
        if (pKeyDataType == nullptr) {
            Skip(L"Could not get SWITCH-KEY for MUX object" + errorText);
        }
        mux.SetSwitchKeyDataType(pKeyDataType);

        if (p_mux.HasCaseCollection()) {
            for (NODX220::VCase const& oneCase : p_mux.CaseCollection()) {
                NODX220::VStructure* pStructure =
                    oneCase.HasStructureLink() ? oneCase.GetStructureLink()->GetStructure(layer) : nullptr;
                if (pStructure == nullptr) {
                    // A CASE whose STRUCTURE is absent or does not resolve adds nothing to the
                    // model; the remaining cases are still converted.
                    continue;
                }
                ImportTamo::VCase& modelCase = mux.CaseCollection().AddNewCase();
                modelCase.SetImported(true);
                VQualifiedSetter(modelCase).SetFromDop(*pStructure);
                // A limit that is absent or has no text leaves its end of the range unset. The
                // text is passed on as a physical value without being parsed here.
                if (oneCase.HasLowerLimit() && !oneCase.GetLowerLimit()->GetBaseMember().empty()) {
                    modelCase.Range().SetStartValue(PhysicalValue(oneCase.GetLowerLimit()->GetBaseMember()));
                }
                if (oneCase.HasUpperLimit() && !oneCase.GetUpperLimit()->GetBaseMember().empty()) {
                    modelCase.Range().SetEndValue(PhysicalValue(oneCase.GetUpperLimit()->GetBaseMember()));
                }
                VIsEmptyStructureCheck emptyCheck(layer);
                NODX220::VParamCollection* pParams = pStructure->GetParamCollection();
                // Only a structure with exactly one PARAM can stand for an empty case. Such a case
                // keeps its name and range and merely gets no members.
                if (pParams != nullptr && pParams->Count() == 1) {
                    pParams->Get(0)->Accept(static_cast<NODX220::VParamVisitor&>(emptyCheck));
                }
                if (!emptyCheck.IsEmpty()) {
                    p_visitor.CreateInterchangeablesFromStructure(*pStructure, modelCase.InterchangeableCollection(),
                                                                  VDopCreateVisitor::kNoByteSize);
                }
            }
        }
        if (NODX220::VDefaultCase const* pDefault = p_mux.GetDefaultCase()) {
            NODX220::VStructure* pStructure =
                pDefault->HasStructureLink() ? pDefault->GetStructureLink()->GetStructure(layer) : nullptr;
            if (pStructure != nullptr) {
                p_visitor.CreateInterchangeablesFromStructure(*pStructure, mux.DefaultCaseInterchangeableCollection(),
                                                              VDopCreateVisitor::kNoByteSize);
            }
        }
        // An absent BIT-POSITION counts as bit 0. This stays inside the try block because a
        // position that does not fit raises a skip, which must also remove the finished cases.
        mux.SetSelectorStartBitPosition(StartBit(p_mux, L"SWITCH-KEY BYTE-POSITION", pSwitchKey->GetBytePosition(),
                                                 pSwitchKey->HasBitPosition() ? pSwitchKey->GetBitPosition() : 0));
    } catch (VSkipDopImportException& e) {
        mux.Destroy();
        // Caught by reference and rethrown with a bare throw, so the ID set here travels on in the
        // same exception object.
        e.SetElementId(p_mux.GetId());
        throw;
    }
    p_visitor.FinishDataType(p_mux, mux);
}

}  // namespace NODX220::SmidgetsImport
