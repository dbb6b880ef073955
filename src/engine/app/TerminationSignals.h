#pragma once

namespace twinspot {

// SIGTERM, SIGINT and SIGHUP ask the running program to quit: while an instance lives, each of them only
// notes the request, and the frame loop, seeing it, ends the run the ordinary way (the record and the
// preferences saved). The handlers before it come back when it goes. One instance at a time.
class TerminationSignals {
public:
    TerminationSignals();
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Whether one of the signals arrived, and which (0 for none).
    static bool Requested();
    static int Received();
    // Forgets a request (a test that raises the signals itself).
    static void Clear();
    // "SIGTERM", "SIGINT", "SIGHUP" or "signal N".
    static const char* Name(int signal);
};

} // namespace twinspot
