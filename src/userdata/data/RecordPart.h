#pragma once

namespace twinspot {

class Container;
class SignalBus;

// Base of the sub-records of the player record: holds the signal bus (injected, not saved) and raises
// the dirty signal after a change. Until the bus is injected (while a record is being read) it raises
// nothing.
class RecordPart {
public:
    virtual ~RecordPart() = default;

    virtual void Inject(Container& container);
    SignalBus* Bus() const { return _signalBus; }

protected:
    RecordPart() = default;
    RecordPart(const RecordPart&) = delete;
    RecordPart& operator=(const RecordPart&) = delete;

    void RaiseDirty() const;

private:
    SignalBus* _signalBus = nullptr;
};

} // namespace twinspot
