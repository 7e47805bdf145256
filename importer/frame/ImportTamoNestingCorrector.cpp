#include "frame/ImportTamoNestingCorrector.h"

#include <cstdint>
#include <iterator>
#include <string>
#include <unordered_set>
#include <vector>

#include "frame/ImportException.h"
#include "importmodel/DataTypeVisitor.h"
#include "importmodel/PacketDataType.h"

namespace NODX220::SmidgetsImport {
namespace {

class VDataObjectDetector : public ImportTamo::VInterchangeableVisitor {
public:
    void VisitDataObject(ImportTamo::VDataObject& p_dataObject) override { mpDataObject = &p_dataObject; }
    void VisitBitField(ImportTamo::VBitField&) override { mpDataObject = nullptr; }
    void VisitGapObject(ImportTamo::VGapObject&) override { mpDataObject = nullptr; }

    ImportTamo::VDataObject* mpDataObject = nullptr;  // not owned
};

// Only the packet itself counts; the iterations hold members as well but
// are not dissolved.
class VPacketDetector : public ImportTamo::VDataTypeDefaultVisitor {
public:
    void VisitPacketDataType(ImportTamo::VPacketDataType& p_dataType) override { mpPacket = &p_dataType; }
    void VisitDefault(ImportTamo::VDataType&) override { mpPacket = nullptr; }

    ImportTamo::VBasePacketDataType* mpPacket = nullptr;  // not owned
};

ImportTamo::VDataObject* AsDataObject(ImportTamo::VInterchangeable& p_interchangeable)
{
    VDataObjectDetector detector;
    p_interchangeable.Accept(detector);
    return detector.mpDataObject;
}

ImportTamo::VBasePacketDataType* PacketOf(ImportTamo::VDataObject& p_dataObject)
{
    ImportTamo::VDataType* pDataType = p_dataObject.GetDataType();
    if (pDataType == nullptr) {
        return nullptr;
    }
    VPacketDetector detector;
    pDataType->Accept(detector);
    return detector.mpPacket;
}

// Copies the packet's members to the end of the target, which holds at least
// the data object being dissolved, and points the copies' selectors at the
// copies of their selectors. Answers the copies in order.
std::vector<ImportTamo::VInterchangeable*> CopyMembers(ImportTamo::VBasePacketDataType& p_packet,
                                                       ImportTamo::VInterchangeableCollection& p_target)
{
    auto const lastBefore = std::prev(p_target.End());
    VImportTamoInterchangeableCopier::VDataObjectCopies copies;
    VImportTamoInterchangeableCopier copier(p_target, copies);
    for (ImportTamo::VInterchangeable& member : p_packet.InterchangeableCollection()) {
        member.Accept(copier);
    }
    for (auto const& [pSource, pCopy] : copies) {
        ImportTamo::VDataObject* pSelector = pSource->GetSelectorDataObject();
        if (pSelector == nullptr) {
            continue;
        }
        auto const copied = copies.find(pSelector);
        pCopy->SetSelectorDataObject(copied != copies.end() ? copied->second : pSelector);
    }
    std::vector<ImportTamo::VInterchangeable*> made;
    for (auto it = std::next(lastBefore); it != p_target.End(); ++it) {
        made.push_back(&*it);
    }
    return made;
}

// One collection being walked: the target collection, or the members of a
// packet being flattened.
struct VLevel {
    ImportTamo::VInterchangeableCollection* mpCollection;
    ImportTamo::VBasePacketDataType* mpPacket;  // owner of the collection, when a packet
    bool mbDissolve;                            // data objects with a packet are replaced by its members
    bool mbFlattensPacket;                      // the walk flattens mpPacket
    ImportTamo::VInterchangeableCollection::iterator mNext;
    // The members' final order, each copy at the place of the data object
    // it replaces; the copies themselves are first appended at the end.
    std::vector<ImportTamo::VInterchangeable*> mOrder;
    std::unordered_set<ImportTamo::VInterchangeable const*> mCopies;
};

// Passes the next member, keeping it in the final order unless it is a copy
// that is already there.
void Pass(VLevel& p_level)
{
    ImportTamo::VInterchangeable& member = *p_level.mNext;
    if (p_level.mCopies.count(&member) == 0) {
        p_level.mOrder.push_back(&member);
    }
    ++p_level.mNext;
}

// How many members each packet reachable from the collection holds once
// flattened, counted without copying anything: a member whose packet is
// dissolved counts as that packet's members, any other member as one. A
// data object that leads back into a packet being counted stays, as it does
// in the flattening. Raises the skip for the first packet past the limit.
void CheckFlattenedSizes(ImportTamo::VInterchangeableCollection& p_collection)
{
    std::uint64_t const limit = VImportTamoNestingCorrector::kMaxFlattenedMembers;
    struct VCount {
        ImportTamo::VBasePacketDataType* mpPacket;
        ImportTamo::VInterchangeableCollection::iterator mNext;
        std::uint64_t mCount = 0;
    };
    std::unordered_map<ImportTamo::VBasePacketDataType const*, std::uint64_t> counted;
    std::unordered_set<ImportTamo::VBasePacketDataType const*> counting;
    std::vector<VCount> stack;
    auto const enter = [&](ImportTamo::VBasePacketDataType& p_packet) {
        counting.insert(&p_packet);
        stack.push_back(VCount{&p_packet, p_packet.InterchangeableCollection().Begin()});
    };
    for (ImportTamo::VInterchangeable& top : p_collection) {
        ImportTamo::VDataObject* pTopObject = AsDataObject(top);
        ImportTamo::VBasePacketDataType* pTopPacket = pTopObject != nullptr ? PacketOf(*pTopObject) : nullptr;
        if (pTopPacket == nullptr || counted.count(pTopPacket) != 0) {
            continue;
        }
        enter(*pTopPacket);
        while (!stack.empty()) {
            VCount& count = stack.back();
            if (count.mNext == count.mpPacket->InterchangeableCollection().End()) {
                if (count.mCount > limit) {
                    throw VSkipDopImportException(L"Packet '" + count.mpPacket->GetShortName() + L"' would hold " +
                                                  std::to_wstring(count.mCount) +
                                                  L" members once flattened, more than " +
                                                  std::to_wstring(limit) + L".");
                }
                counting.erase(count.mpPacket);
                counted[count.mpPacket] = count.mCount;
                stack.pop_back();
                continue;
            }
            ImportTamo::VInterchangeable& member = *count.mNext;
            ImportTamo::VDataObject* pDataObject = AsDataObject(member);
            ImportTamo::VBasePacketDataType* pPacket = pDataObject != nullptr ? PacketOf(*pDataObject) : nullptr;
            if (pPacket != nullptr && counting.count(pPacket) == 0) {
                auto const known = counted.find(pPacket);
                if (known == counted.end()) {
                    enter(*pPacket);
                    continue;
                }
                count.mCount += known->second;
            } else {
                ++count.mCount;
            }
            ++count.mNext;
        }
    }
}

}  // namespace

VImportTamoNestingCorrector::VImportTamoNestingCorrector() = default;

VImportTamoNestingCorrector::~VImportTamoNestingCorrector() = default;

// The walk keeps its own stack: a packet is flattened before the data
// objects that use it are dissolved, however deep the nesting.
void VImportTamoNestingCorrector::Correct(ImportTamo::VInterchangeableCollection& p_collection, unsigned int p_depth)
{
    CheckFlattenedSizes(p_collection);
    std::unordered_set<ImportTamo::VBasePacketDataType const*> flattened;
    std::unordered_set<ImportTamo::VBasePacketDataType const*> beingFlattened;
    // Flattened, but still holding a data object that leads back into
    // itself; such a packet is never dissolved anywhere.
    std::unordered_set<ImportTamo::VBasePacketDataType const*> holdsItself;

    ImportTamo::VBasePacketDataType* pOwner = dynamic_cast<ImportTamo::VPacketDataType*>(p_collection.GetOwner());
    if (pOwner != nullptr) {
        beingFlattened.insert(pOwner);
    }
    std::vector<VLevel> levels;
    levels.push_back(VLevel{&p_collection, pOwner, p_depth > 0, false, p_collection.Begin(), {}, {}});

    while (!levels.empty()) {
        VLevel& level = levels.back();
        if (level.mNext == level.mpCollection->End()) {
            if (!level.mCopies.empty()) {
                for (ImportTamo::VInterchangeable* pMember : level.mOrder) {
                    level.mpCollection->Append(*pMember);
                }
            }
            if (level.mpPacket != nullptr) {
                beingFlattened.erase(level.mpPacket);
                if (level.mbFlattensPacket) {
                    flattened.insert(level.mpPacket);
                }
            }
            levels.pop_back();
            continue;
        }
        ImportTamo::VDataObject* pDataObject = AsDataObject(*level.mNext);
        ImportTamo::VBasePacketDataType* pPacket = pDataObject != nullptr ? PacketOf(*pDataObject) : nullptr;
        if (pPacket == nullptr) {
            Pass(level);
            continue;
        }
        if (beingFlattened.count(pPacket) != 0 || holdsItself.count(pPacket) != 0) {
            if (level.mbFlattensPacket) {
                holdsItself.insert(level.mpPacket);
            }
            Pass(level);
            continue;
        }
        if (flattened.count(pPacket) == 0) {
            // Flatten the packet first; this data object is met again after.
            beingFlattened.insert(pPacket);
            ImportTamo::VInterchangeableCollection& members = pPacket->InterchangeableCollection();
            levels.push_back(VLevel{&members, pPacket, true, true, members.Begin(), {}, {}});
            continue;
        }
        if (!level.mbDissolve) {
            Pass(level);
            continue;
        }
        for (ImportTamo::VInterchangeable* pCopy : CopyMembers(*pPacket, *level.mpCollection)) {
            level.mOrder.push_back(pCopy);
            level.mCopies.insert(pCopy);
        }
        // The copies hold no packets: the walk passes over them.
        auto const next = std::next(level.mNext);
        level.mpCollection->Remove(*pDataObject);
        level.mNext = next;
    }
}

VImportTamoInterchangeableCopier::VImportTamoInterchangeableCopier(ImportTamo::VInterchangeableCollection& p_target,
                                                                   VDataObjectCopies& p_copies)
    : mpTarget(&p_target), mpCopies(&p_copies)
{
}

VImportTamoInterchangeableCopier::~VImportTamoInterchangeableCopier() = default;

void VImportTamoInterchangeableCopier::VisitDataObject(ImportTamo::VDataObject& p_dataObject)
{
    ImportTamo::VDataObject& copy = mpTarget->AddNewDataObject();
    copy.CopyCommonPropertiesFrom(p_dataObject);
    if (p_dataObject.HasConstValue()) {
        copy.SetConstValue(p_dataObject.GetConstValue());
    }
    if (p_dataObject.HasDefaultValue()) {
        copy.SetDefaultValue(p_dataObject.GetDefaultValue());
    }
    copy.SetDataType(p_dataObject.GetDataType());
    (*mpCopies)[&p_dataObject] = &copy;
}

void VImportTamoInterchangeableCopier::VisitBitField(ImportTamo::VBitField& p_bitField)
{
    ImportTamo::VBitField& copy = mpTarget->AddNewBitField();
    copy.SetDataType(p_bitField.GetDataType());
    copy.CopyCommonPropertiesFrom(p_bitField);
    VImportTamoInterchangeableCopier memberCopier(copy.InterchangeableCollection(), *mpCopies);
    for (ImportTamo::VInterchangeable& member : p_bitField.InterchangeableCollection()) {
        member.Accept(memberCopier);
    }
}

void VImportTamoInterchangeableCopier::VisitGapObject(ImportTamo::VGapObject& p_gapObject)
{
    ImportTamo::VGapObject& copy = mpTarget->AddNewGapObject();
    copy.SetBitLength(p_gapObject.GetBitLength());
    copy.CopyCommonPropertiesFrom(p_gapObject);
}

}  // namespace NODX220::SmidgetsImport
