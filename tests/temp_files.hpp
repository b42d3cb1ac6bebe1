// Names for the files tests write: unique to the test process, so that two
// builds (or two test runs) testing at once never share one.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <string_view>

namespace opamp::test_files {

// <temporary folder>/opamp-<process id>-<name>
inline std::string tempPath(std::string_view name) {
    return ::testing::TempDir() + "opamp-" + std::to_string(::getpid()) + "-" + std::string(name);
}

}  // namespace opamp::test_files
