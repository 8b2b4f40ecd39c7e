// Runs part of a test under an ordinary user's identity, so that permission checks bind even when
// the tests run as root.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

namespace test_support {

// The unprivileged account ("nobody") that a test run as root takes on.
inline constexpr uid_t kOrdinaryUserId = 65534;
inline constexpr gid_t kOrdinaryGroupId = 65534;

// Runs `task` in a child process and answers the text it returned. When this process runs as
// root, the child first gives up root: no supplementary groups, then the ordinary group and user.
// Answers nullopt when it could not (the test should skip). A child that ends without answering
// (a crash, an exception) gives a text that says how it ended, which no expected answer matches.
//
// The task sees a copy of the test's memory; what it changes stays in the child, and assertions
// inside it do not reach the test, so it reports what it saw through its answer. The child ends
// with _exit: nothing of the test is torn down twice. Whatever the ordinary user must reach (the
// folders above a temporary tree, say) has to be open to it.
std::optional<std::string> RunAsOrdinaryUser(const std::function<std::string()>& task);

// Gives up root in this process for good: no supplementary groups, then the ordinary group and
// user. Only system calls, so a child may call it between fork and exec. True when it is done.
bool BecomeOrdinaryUser();

}  // namespace test_support
