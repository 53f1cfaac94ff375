// zandrelo/test_support/fake_sidecar.hpp — stand-ins for the
// name-recognition sidecar.
//
// Two kinds: a shell script, for the tests that need only an answer (or a
// hang) from a program found where the application looks; and the program
// `fake_ner_sidecar`, for the tests of the call itself, whose behaviour the
// environment picks (FAKE_NER_MODE, FAKE_NER_ANSWER and FAKE_NER_RECORD;
// see the comment at the top of its source).
//
//   write_sidecar_script(dir / "zandrelo-ner", "echo '[]'");
//   ::setenv("FAKE_NER_MODE", "sleep", 1);  // then run kFakeNerSidecar
#pragma once

#include <filesystem>
#include <string_view>

namespace zandrelo::test_support {

// The fake program; a test binary that runs it needs
// add_dependencies(<test> fake_ner_sidecar) in its build file.
inline constexpr const char* kFakeNerSidecar = ZANDRELO_FAKE_NER_SIDECAR;

// A program that answers no names without reading its input.
inline constexpr std::string_view kNoNamesProgram = "#!/bin/sh\necho '[]'\n";

// An executable /bin/sh script at `path` (its folders made) that reads all
// its input and then runs `body`: "echo '[]'", "sleep 30", "cat answer.json".
void write_sidecar_script(const std::filesystem::path& path, std::string_view body);

}  // namespace zandrelo::test_support
