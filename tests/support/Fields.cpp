/*
 * Cuts a line at each separator and reads the answer position from the seventh field.
 */
#include "support/Fields.h"

#include <gtest/gtest.h>

namespace testing_support {

std::vector<std::string> splitFields(const std::string& line, char separator) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t end = line.find(separator, start);
        // "a;;b" gives "a", "" and "b"; a trailing separator gives an empty last field.
        out.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

int answerKeyOf(const std::string& questionLine) {
    std::vector<std::string> fields = splitFields(questionLine);
    // The key is at index 6, so seven fields are needed.
    if (fields.size() < 7) {
        ADD_FAILURE() << "no question line: \"" << questionLine << "\"";
        return -1;
    }
    return std::stoi(fields[6]);
}

}  // namespace testing_support
