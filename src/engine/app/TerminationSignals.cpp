/*
 * Routes three signals to one handler that stores the signal's number, which the rest of the
 * program polls. The state is file-wide because a signal handler receives no object. Destroying
 * the instance restores the earlier handlers but leaves a noted signal in place until Clear.
 */
#include "engine/app/TerminationSignals.h"

#include <array>
#include <csignal>

namespace twinspot {
namespace {

constexpr std::array<int, 3> SIGNALS = {SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t g_received = 0;
std::array<struct sigaction, SIGNALS.size()> g_previous{};

// Does nothing but assign a sig_atomic_t, which a handler may do at any moment. A later signal
// replaces the earlier number.
extern "C" void NoteSignal(int signal) { g_received = signal; }

} // namespace

TerminationSignals::TerminationSignals() {
    struct sigaction action {};
    action.sa_handler = &NoteSignal;
    sigemptyset(&action.sa_mask);
    // System calls under way go on: the request is only looked at between frames.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < SIGNALS.size(); ++i) {
        sigaction(SIGNALS[i], &action, &g_previous[i]);
    }
}

TerminationSignals::~TerminationSignals() {
    for (std::size_t i = 0; i < SIGNALS.size(); ++i) {
        sigaction(SIGNALS[i], &g_previous[i], nullptr);
    }
}

bool TerminationSignals::Requested() { return g_received != 0; }

int TerminationSignals::Received() { return static_cast<int>(g_received); }

void TerminationSignals::Clear() { g_received = 0; }

const char* TerminationSignals::Name(int signal) {
    switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
    }
}

} // namespace twinspot
