#pragma once
// Splits a stored line into its fields, as tests read question lines
// ("1;question;a;b;c;d;2") back.

#include <string>
#include <vector>

namespace testing_support {

// Every field between separators; an empty line is one empty field.
std::vector<std::string> splitFields(const std::string& line, char separator = ';');

// The correct answer's position (0 to 3) in a question line; -1, and a
// failure of the running test, when the line holds none.
int answerKeyOf(const std::string& questionLine);

}  // namespace testing_support
