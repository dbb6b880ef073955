#pragma once

#include "core/events/Delegate.h"

namespace twinspot {

// Base of the sub-records of the player record: after a change it calls its dirty callback, which the
// owner of the record sets when it wires the record. Until then (while a record is being read) a change
// reports nothing.
class RecordPart {
public:
    using DirtyCallback = Delegate<void()>;

    virtual ~RecordPart() = default;

    void SetDirtyCallback(DirtyCallback callback) { _markDirty = std::move(callback); }

protected:
    RecordPart() = default;
    RecordPart(const RecordPart&) = delete;
    RecordPart& operator=(const RecordPart&) = delete;
    // Taking over the contents of a part read from the file; the wiring is set again afterwards.
    RecordPart& operator=(RecordPart&&) noexcept = default;

    void RaiseDirty() const {
        if (_markDirty) {
            _markDirty();
        }
    }

private:
    DirtyCallback _markDirty;
};

} // namespace twinspot
