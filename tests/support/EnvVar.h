#pragma once
// An environment variable set (or removed) for one test, and put back as it
// was when the test ends.

#include <optional>
#include <string>

namespace testing_support {

class EnvVar {
public:
    // Sets `name` to `value`, or removes it when there is no value.
    EnvVar(const char* name, std::optional<std::string> value);
    ~EnvVar();
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace testing_support
