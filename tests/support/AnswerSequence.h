#pragma once
// How long the game screen's answer sequence lasts, for tests that answer and
// wait for what comes next: 0.3 s, two blinks of 0.6 s, the right and wrong
// looks shown for 1.5 s, then the next scene is asked for (3.0 s in all); a
// few frames more and it is open.

#include <sstream>
#include <string>

namespace testing_support {

inline constexpr double ANSWER_SEQUENCE_SECONDS = 3.1;

// The automation command that waits it out: "wait 3.1".
inline std::string waitAnswerSequence() {
    std::ostringstream command;
    command << "wait " << ANSWER_SEQUENCE_SECONDS;
    return command.str();
}

}  // namespace testing_support
