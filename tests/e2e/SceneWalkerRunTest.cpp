// Every control a player can tap on the map and on the match screen does something. The walker finds the
// interactable nodes through the scene dump and taps each in a fresh run from the same start; what the
// run shows afterwards (the scene dump, the saved record, the preferences, the analytics and the sounds
// played) is compared with a run from the same start that tapped nothing. Two such untouched runs give
// the run-to-run noise (background loading order, say), which is left out. Controls that a tap opens
// (a panel's buttons) are walked the same way from the state the opening tap leaves.
#include <gtest/gtest.h>

#include <future>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DumpReader.h"
#include "MatchRun.h"

namespace twinspot {
namespace {

const std::string TO_THE_MAP = FIRST_MAP;
const std::string TO_THE_MATCH = FIRST_MAP + "click HudPlayButton\nwait 10\n";
// A level past the tutorial, started at once.
constexpr const char* TO_A_LATER_MATCH = "wait 10\n";
// What a tap is given to show its effect: a second, enough for windows and panels to open.
constexpr const char* SETTLE = "frames 60\n";
// How many game runs go at once.
constexpr std::size_t PARALLEL_RUNS = 4;

struct Point {
    int x = 0;
    int y = 0;
};

// What a run leaves, flattened to named values: "node PATH" (its text, rectangle and whether it takes
// taps), "save PATH" and "prefs PATH" (the files' leaves), "analytics N" (the Nth line), "sound N" (the
// Nth sound started after the walk's tap, or where it would have been).
using Observation = std::map<std::string, std::string>;

void Flatten(const nlohmann::json& value, const std::string& prefix, Observation& out) {
    if (value.is_object()) {
        for (const auto& [key, item] : value.items()) {
            Flatten(item, prefix + "/" + key, out);
        }
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            Flatten(value[i], prefix + "/" + std::to_string(i), out);
        }
    } else {
        out[prefix] = value.dump();
    }
}

// A game run from a fresh data folder: the start's script, the steps, the dump of the scene the tap
// meets, the tap under test (or as many idle frames), then what the run left.
struct WalkRun {
    std::string options; // of the command line
    std::string start;
    std::vector<Point> steps; // taps that lead to the state walked, each given time to settle
    std::optional<Point> tap; // none: the untouched run
    std::string label; // what was tapped
    std::map<std::string, nlohmann::json> before;
    std::map<std::string, nlohmann::json> after;
    Observation seen;
    std::string output;
    int exitCode = -1;
};

std::string TapLine(Point p) { return "tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n"; }

void Perform(WalkRun& run) {
    test::TempFolder folder;
    std::string script = run.start;
    for (const Point& step : run.steps) {
        script += TapLine(step) + SETTLE;
    }
    script += "dump before.jsonl\n";
    script += run.tap ? TapLine(*run.tap) : "frames 2\n";
    script += std::string(SETTLE) + "dump after.jsonl\nquit\n";
    test::WriteText(folder.Path() / "run.txt", script);
    const auto data = folder.Path() / "data";
    const auto shots = folder.Path() / "shots";
    test::PrepareFinishedTutorial(data);
    const auto result = test::RunCommand(std::string(TWINSPOT_BINARY) + " --headless --seed 3 " + run.options + " --data-dir " +
                                         test::Quote(data.string()) + " --script " +
                                         test::Quote((folder.Path() / "run.txt").string()) + " --screenshot-dir " +
                                         test::Quote(shots.string()));
    run.exitCode = result.exitCode;
    run.output = result.output;
    run.before = test::ReadDump(shots / "before.jsonl");
    run.after = test::ReadDump(shots / "after.jsonl");
    for (const auto& [path, node] : run.after) {
        run.seen["node " + path] = node["text"].dump() + " " + node["rect"].dump() + " " + node["interactable"].dump();
    }
    if (const std::string save = test::ReadText(data / "save.data"); !save.empty()) {
        Flatten(WithoutWallClock(nlohmann::json::parse(save)), "save ", run.seen);
    }
    if (const std::string prefs = test::ReadText(data / "prefs.json"); !prefs.empty()) {
        Flatten(nlohmann::json::parse(prefs), "prefs ", run.seen);
    }
    std::istringstream analytics(test::ReadText(data / "analytics.jsonl"));
    int line = 0;
    for (std::string text; std::getline(analytics, text);) {
        run.seen["analytics " + std::to_string(line++)] = text;
    }
    // Sounds count from the dump before the tap on.
    std::istringstream log(run.output);
    bool tapped = false;
    int sound = 0;
    for (std::string text; std::getline(log, text);) {
        if (text.find("[Script] dump ") != std::string::npos && text.find("before.jsonl") != std::string::npos) {
            tapped = true;
        } else if (const auto at = text.find("[Script] sound "); tapped && at != std::string::npos) {
            run.seen["sound " + std::to_string(sound++)] = text.substr(at);
        }
    }
}

// Runs them all, a few at a time.
void PerformAll(const std::vector<WalkRun*>& runs) {
    for (std::size_t first = 0; first < runs.size(); first += PARALLEL_RUNS) {
        std::vector<std::future<void>> batch;
        for (std::size_t i = first; i < runs.size() && i < first + PARALLEL_RUNS; ++i) {
            batch.push_back(std::async(std::launch::async, [run = runs[i]] { Perform(*run); }));
        }
        for (auto& done : batch) {
            done.get();
        }
    }
}

// The names whose values differ (or that only one of them has).
std::set<std::string> Differences(const Observation& a, const Observation& b) {
    std::set<std::string> names;
    for (const auto& [name, value] : a) {
        if (const auto other = b.find(name); other == b.end() || other->second != value) {
            names.insert(name);
        }
    }
    for (const auto& [name, value] : b) {
        if (!a.contains(name)) {
            names.insert(name);
        }
    }
    return names;
}

// The interactable nodes of a scene, by path, at their centres.
std::map<std::string, Point> Controls(const std::map<std::string, nlohmann::json>& scene) {
    std::map<std::string, Point> controls;
    for (const auto& [path, node] : scene) {
        if (node["interactable"].get<bool>()) {
            const auto& r = node["rect"];
            controls[path] = {r[0].get<int>() + r[2].get<int>() / 2, r[1].get<int>() + r[3].get<int>() / 2};
        }
    }
    return controls;
}

// A state to walk from: how the runs get there, and its two untouched runs.
struct State {
    std::string name;
    std::string options;
    std::string start;
    std::vector<Point> steps;
    WalkRun quiet;
    WalkRun again;
    std::set<std::string> noise;
    std::set<std::string> opened; // for a state a tap leads to: the controls that tap opened
};

// Makes the untouched runs of each state, all at once, and reads their noise.
void Settle(const std::vector<State*>& states) {
    std::vector<WalkRun*> runs;
    for (State* state : states) {
        for (WalkRun* run : {&state->quiet, &state->again}) {
            run->options = state->options;
            run->start = state->start;
            run->steps = state->steps;
            runs.push_back(run);
        }
    }
    PerformAll(runs);
    for (State* state : states) {
        state->noise = Differences(state->quiet.seen, state->again.seen);
    }
}

// A run per control of the state, tapping its centre.
std::vector<std::unique_ptr<WalkRun>> TapsOf(const State& state, const std::map<std::string, Point>& controls) {
    std::vector<std::unique_ptr<WalkRun>> runs;
    for (const auto& [path, centre] : controls) {
        auto run = std::make_unique<WalkRun>();
        run->options = state.options;
        run->start = state.start;
        run->steps = state.steps;
        run->tap = centre;
        run->label = state.name + ": " + path;
        runs.push_back(std::move(run));
    }
    return runs;
}

// What the tap changed beyond the state's noise.
std::set<std::string> Changes(const WalkRun& run, const State& state) {
    std::set<std::string> changes;
    for (const std::string& name : Differences(run.seen, state.quiet.seen)) {
        if (!state.noise.contains(name)) {
            changes.insert(name);
        }
    }
    return changes;
}

template <class T>
std::vector<T*> Pointers(const std::vector<std::unique_ptr<T>>& owned) {
    std::vector<T*> pointers;
    for (const auto& item : owned) {
        pointers.push_back(item.get());
    }
    return pointers;
}

TEST(SceneWalker, EveryInteractableNodeOnTheMapAndTheMatchScreenChangesSomething) {
    State map{"map", "", TO_THE_MAP, {}, {}, {}, {}, {}};
    State match{"first match", "", TO_THE_MATCH, {}, {}, {}, {}, {}};
    State later{"second match", "--level 2", TO_A_LATER_MATCH, {}, {}, {}, {}, {}};
    const std::vector<State*> starts{&map, &match, &later};
    Settle(starts);
    for (const State* state : starts) {
        ASSERT_EQ(state->quiet.exitCode, 0) << state->quiet.output;
        ASSERT_EQ(state->again.exitCode, 0) << state->again.output;
    }
    for (const State* state : {&match, &later}) {
        ASSERT_EQ(state->quiet.before.count("GameplayCanvas/GameplayScreen"), 1u) << state->name << ": the match is on";
    }

    // Every control each start shows; then those a tap there opens (a panel's buttons), each from the
    // first state that opens it.
    std::set<std::string> walked;
    std::vector<std::pair<State*, std::map<std::string, Point>>> plan;
    for (State* state : starts) {
        const auto controls = Controls(state->quiet.before);
        EXPECT_FALSE(controls.empty()) << "nothing to tap on the " << state->name;
        plan.emplace_back(state, controls);
        for (const auto& [path, centre] : controls) {
            walked.insert(path);
        }
    }
    std::vector<std::unique_ptr<WalkRun>> first;
    std::vector<std::pair<WalkRun*, const State*>> checks;
    for (const auto& [state, controls] : plan) {
        for (auto& run : TapsOf(*state, controls)) {
            checks.emplace_back(run.get(), state);
            first.push_back(std::move(run));
        }
    }
    PerformAll(Pointers(first));

    std::vector<std::unique_ptr<State>> opened;
    for (const auto& [run, state] : checks) {
        std::map<std::string, Point> fresh;
        for (const auto& [path, centre] : Controls(run->after)) {
            if (!walked.contains(path) && !Controls(state->quiet.after).contains(path)) {
                fresh[path] = centre;
            }
        }
        if (!fresh.empty()) {
            auto next = std::make_unique<State>();
            next->name = run->label;
            next->options = state->options;
            next->start = state->start;
            next->steps = state->steps;
            next->steps.push_back(*run->tap);
            for (const auto& [path, centre] : fresh) {
                walked.insert(path);
                next->opened.insert(path);
            }
            opened.push_back(std::move(next));
        }
    }
    Settle(Pointers(opened));
    std::vector<std::unique_ptr<WalkRun>> second;
    for (State* state : Pointers(opened)) {
        // Positions as the opened state shows them, once it has settled.
        std::map<std::string, Point> controls;
        for (const auto& [path, centre] : Controls(state->quiet.before)) {
            if (state->opened.contains(path)) {
                controls[path] = centre;
            }
        }
        for (auto& run : TapsOf(*state, controls)) {
            checks.emplace_back(run.get(), state);
            second.push_back(std::move(run));
        }
    }
    PerformAll(Pointers(second));

    std::vector<std::string> idle;
    for (const auto& [run, state] : checks) {
        EXPECT_EQ(run->exitCode, 0) << run->label << "\n"
                                    << run->output;
        if (Changes(*run, *state).empty()) {
            idle.push_back(run->label);
        }
    }
    std::string list;
    for (const std::string& label : idle) {
        list += "\n  " + label;
    }
    EXPECT_TRUE(idle.empty()) << idle.size() << " of " << checks.size()
                              << " tapped controls change nothing (no window, scene, state or sound):" << list;
}

} // namespace
} // namespace twinspot
