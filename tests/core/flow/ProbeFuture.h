#pragma once

#include "core/futures/Future.h"

#include <memory>
#include <string>
#include <vector>

namespace twinspot::testing {

using Journal = std::vector<std::string>;

// A future that writes its steps into a journal: "name.run", then "name.done" or "name.cancel".
// With completeOnRun it completes inside its own Run.
class ProbeFuture final : public Future {
public:
    ProbeFuture(std::string name, Journal& journal, bool completeOnRun = false)
        : _name(std::move(name)), _journal(journal), _completeOnRun(completeOnRun) {}

    static std::shared_ptr<ProbeFuture> Make(std::string name, Journal& journal, bool completeOnRun = false) {
        return std::make_shared<ProbeFuture>(std::move(name), journal, completeOnRun);
    }

protected:
    void OnRun() override {
        _journal.push_back(_name + ".run");
        if (_completeOnRun) {
            Complete();
        }
    }
    void OnComplete() override { _journal.push_back(_name + (IsCancelled() ? ".cancel" : ".done")); }

private:
    std::string _name;
    Journal& _journal;
    bool _completeOnRun;
};

} // namespace twinspot::testing
