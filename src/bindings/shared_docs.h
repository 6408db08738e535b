// bindings/shared_docs.h — the error lines that many docstrings share, in the
// exact texts the entries raise, written once.
//
// A docstring names them by placeholder and goes through expand() before it
// is registered: "{build scope error}" (every widget constructor and container
// function), "{colour errors}" (every colour parameter) and
// "{callable error NAME}" (a parameter NAME that takes a callable or None).
#pragma once

#include <string>

namespace orvalume::bindings::docs {

// `text` with each placeholder replaced by its lines.
std::string expand(std::string text);

}  // namespace orvalume::bindings::docs
