// What the programs' stop handling shares: taking a stop signal on a thread of
// its own, tidying up, and then ending as the signal would have ended them.
#pragma once

// Whether the process was started ignoring the signal (as under nohup): such a
// signal stays ignored.
bool started_ignoring(int signal);

// Ends the process by the signal with its default action, so that the shell
// shows it as such (128 + the signal); exits with that status should the
// signal not end it.
[[noreturn]] void end_as_if_uncaught(int signal);
