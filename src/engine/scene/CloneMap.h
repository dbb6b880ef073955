#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace twinspot {

class Object;

// The bookkeeping of one Instantiate: pairs the objects of the cloned subtree with their copies, and
// notes every Ref that is constructed while a component is being copied (the members of the copies).
// Once the whole copy exists, RemapNotedRefs points each noted Ref whose target was cloned at that
// target's copy; a Ref to anything outside the subtree, an empty Ref and one whose target is gone stay
// as they are. Since every Ref member of a copy is noted, no component lists its references by hand.
class CloneMap {
public:
    // Points the Ref at ref into the copy (see Ref::RemapInto).
    using Remap = void (*)(void* ref, const CloneMap& map);

    // While alive, the Refs constructed on this thread are noted in map.
    class Recording {
    public:
        explicit Recording(CloneMap& map) : _outer(_current) { _current = &map; }
        ~Recording() { _current = _outer; }
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;

    private:
        CloneMap* _outer;
    };

    CloneMap() = default;
    CloneMap(const CloneMap&) = delete;
    CloneMap& operator=(const CloneMap&) = delete;

    void Add(const Object* original, Object* copy) { _copies[original] = copy; }
    // The copy of an object of the cloned subtree; null for any other object.
    Object* CopyOf(const Object* original) const {
        const auto it = _copies.find(original);
        return it == _copies.end() ? nullptr : it->second;
    }
    void RemapNotedRefs() const {
        for (const Noted& noted : _noted) {
            noted.remap(noted.ref, *this);
        }
    }

    // True while a component is being copied for Instantiate on this thread.
    static bool IsRecording() { return _current != nullptr; }
    // Called by every constructor of Ref: notes it while a recording runs on this thread.
    static void Note(void* ref, Remap remap) {
        if (_current != nullptr) {
            _current->_noted.push_back(Noted{ref, remap});
        }
    }
    // Called by Ref's destructor, so that a Ref that dies during the recording (a temporary) is not remapped.
    static void Forget(const void* ref) {
        if (_current != nullptr) {
            _current->Drop(ref);
        }
    }

private:
    struct Noted {
        void* ref;
        Remap remap;
    };

    void Drop(const void* ref) {
        // A temporary is usually the Ref noted last.
        for (auto i = _noted.size(); i-- > 0;) {
            if (_noted[i].ref == ref) {
                _noted.erase(_noted.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    std::unordered_map<const Object*, Object*> _copies;
    std::vector<Noted> _noted;
    static inline thread_local CloneMap* _current = nullptr;
};

} // namespace twinspot
