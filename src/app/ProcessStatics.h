#pragma once
// The game's process-wide variables (statics of its classes and of the
// stand-ins for outside services), put back as a fresh process has them.
// A run of the program inside this process (the tests, an in-process
// restart) starts from here, so nothing of one run leaks into the next.
//
// Each class keeps its own reset beside its statics; this calls them all.
// NOTE: a new static needs its reset called here; a test lists the
// libraries' variables and fails on one it does not know.
//
// Left as they are, on purpose: the log's routing (the host's), the open
// preference store (whoever opened it closes it), the live-object ids
// (never reused within a process) and the random generators (seeded by
// those that need a fixed sequence).

namespace app {

void resetProcessStatics();

}  // namespace app
