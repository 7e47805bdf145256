// One question asked of a structure in a layer (its byte order, its bit
// length, ...) whose answer depends on the structures it reaches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace NODX220 {
class VDiagLayer;
class VOdxElement;
}  // namespace NODX220

namespace NODXACCESS {

// How deep structures may nest inside one another (through PARAMs, table
// rows, MUX cases, fields) for the layout questions to follow them; a
// structure deeper down counts as one whose answer is not known, as in a
// cycle. Real files nest a few levels; the limit keeps a deep nesting from
// exhausting the stack and the time.
inline constexpr std::size_t kMaxStructureNesting = 64;

// The structures being asked about on this thread, outermost first, and the
// answers already found within the current outermost question. A structure
// met again while it is being examined is a cycle, and so is one nested
// deeper than kMaxStructureNesting; the answers of the
// structures examined in between depend on where the question came from and
// are not remembered. Everything else is remembered until the outermost
// question ends, so that a structure reached from many places is examined
// once. TQuestion tells the questions apart: each has a stack and answers of
// its own.
template <class TQuestion, class TAnswer>
class VMemoCycleScope {
public:
    VMemoCycleScope(NODX220::VOdxElement const& p_structure, NODX220::VDiagLayer const* p_pLayer)
        : mKey(reinterpret_cast<std::uintptr_t>(&p_structure), reinterpret_cast<std::uintptr_t>(p_pLayer))
    {
        std::vector<VFrame>& frames = Frames();
        if (frames.size() >= kMaxStructureNesting) {
            // Too deep to follow: unknown here. The structures on the way
            // down are still remembered, or a deep lattice of shared
            // structures would be walked once per path.
            mbCycle = true;
            return;
        }
        // The frames are searched only for a structure that is open.
        for (std::size_t i = OpenKeys().count(mKey) != 0 ? 0 : frames.size(); i < frames.size(); ++i) {
            if (frames[i].mKey == mKey) {
                for (std::size_t j = i + 1; j < frames.size(); ++j) {
                    frames[j].mbDependsOnOuter = true;
                }
                frames[i].mbContainsItself = true;
                mbCycle = true;
                return;
            }
        }
        std::map<VKey, TAnswer> const& finished = Finished();
        auto const found = finished.find(mKey);
        if (found != finished.end()) {
            mRemembered = found->second;
            return;
        }
        frames.push_back(VFrame{mKey, false, false});
        OpenKeys().insert(mKey);
        mbOpen = true;
    }

    ~VMemoCycleScope()
    {
        if (mbOpen) {
            Frames().pop_back();
            OpenKeys().erase(mKey);
            if (Frames().empty()) {
                Finished().clear();
            }
        }
    }

    VMemoCycleScope(VMemoCycleScope const&) = delete;
    VMemoCycleScope& operator=(VMemoCycleScope const&) = delete;

    // The structure is being examined already, further out.
    bool IsCycle() const { return mbCycle; }
    // The structure was met again while this scope examined it.
    bool ContainsItself() const { return mbOpen && Frames().back().mbContainsItself; }
    std::optional<TAnswer> const& GetRemembered() const { return mRemembered; }

    // Keeps the answer for the rest of the outermost question, unless it
    // depends on where the question came from.
    void Remember(TAnswer const& p_answer)
    {
        if (mbOpen && !Frames().back().mbDependsOnOuter) {
            Finished()[mKey] = p_answer;
        }
    }

private:
    using VKey = std::pair<std::uintptr_t, std::uintptr_t>;
    struct VFrame {
        VKey mKey;
        bool mbDependsOnOuter;
        bool mbContainsItself;
    };

    static std::vector<VFrame>& Frames()
    {
        thread_local std::vector<VFrame> frames;
        return frames;
    }

    // The keys of the frames.
    static std::set<VKey>& OpenKeys()
    {
        thread_local std::set<VKey> keys;
        return keys;
    }

    static std::map<VKey, TAnswer>& Finished()
    {
        thread_local std::map<VKey, TAnswer> finished;
        return finished;
    }

    VKey mKey;
    bool mbCycle = false;
    bool mbOpen = false;
    std::optional<TAnswer> mRemembered;
};

}  // namespace NODXACCESS
