/*
 * Adds a command that changes how the test store answers purchases. The parser checks the outcome
 * word and keeps it as text; the handler turns it into an outcome and sets it on the store. The
 * store is held weakly, so this class does not keep it alive, and a store that is gone only skips
 * the step.
 */
#include "startup/adapters/StoreScriptCommands.h"

#include "core/log/Log.h"
#include "engine/headless/ScriptArguments.h"
#include "engine/headless/ScriptCommand.h"
#include "engine/headless/ScriptCommandRegistry.h"
#include "platform/store/TestStore.h"

namespace twinspot {
namespace {

bool ParseOutcome(const ScriptArguments& arguments, ScriptCommand& command, std::string& error) {
    if (!arguments.Expect(1, "success, cancel, failure, pending or silent", error)) {
        return false;
    }
    // The store's own parser decides which words are valid, so the check here and the conversion
    // in the handler cannot disagree.
    if (!TestStore::ParseOutcome(arguments[1])) {
        error = "store expects success, cancel, failure, pending or silent, not " + arguments[1];
        return false;
    }
    command.text = arguments[1];
    return true;
}

} // namespace

void StoreScriptCommands::Register(ScriptCommandRegistry& registry) {
    registry.Add("store", {&ParseOutcome, [this](const ScriptCommand& command, IScriptSteps&, const std::string& where,
                                                 std::string&) {
                               const auto store = _store.lock();
                               if (!store) {
                                   Log::Warning("Script", where + ": no store; skipped");
                                   return true;
                               }
                               // Dereferenced without a test because the command's parser has
                               // already accepted this same text.
                               store->SetOutcome(*TestStore::ParseOutcome(command.text));
                               return true;
                           }});
}

} // namespace twinspot
