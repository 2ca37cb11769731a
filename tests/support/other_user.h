// Tests that need a second process or another user than the one running the
// tests: a child process, and the user nobody for the checks that root (whom
// file permissions do not stop) would pass for the wrong reason.
#pragma once

#include <filesystem>
#include <functional>

namespace zirbelot {

// Runs `body` in a forked child, which ends with its result; returns that
// exit code, or 128 + the signal that ended the child.
int InChild(const std::function<int()>& body);
// For a child process: when running as root, becomes the user and group
// nobody (65534) with no other groups; false when that fails.
bool BecomeNobody();
// When running as root: `path` (and, for a directory, what is in it) becomes
// nobody's, so that a child that has become nobody owns it.
void HandToNobody(const std::filesystem::path& path);

}  // namespace zirbelot
