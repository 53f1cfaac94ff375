// zandrelo/ner/ner.hpp — person, place and organisation names from the
// name-recognition sidecar.
//
// Names that no rule, dictionary or vocabulary term covers come from a
// separate program, the sidecar `zandrelo-ner`: any program that speaks its
// protocol (sidecar_call.hpp) can stand in for it. This library finds it
// (location.hpp: a development interpreter and script, an archive among the
// resources unpacked once into the user's application-data folder, or a
// plain program), runs it once per text under a time-out with nothing left
// running afterwards, reads its answer strictly, and asks it a second time
// about words written in capitals (second_pass.hpp). The rest of the system
// sees only a provider (provider.hpp), built afresh for every use:
//
//   ner::ApplicationFolders folders{resources, ner::application_data_folder()};
//   ner::NerProviderSetup setup = ner::build_ner_provider(folders);
//   if (setup.unavailable_reason) report(*setup.unavailable_reason);       // incomplete analysis
//   else if (setup.provider->is_available()) {
//     auto names = setup.provider->detect(text);                           // blocks, at most ~2 x 20 s
//     if (!names) report(names.error().message());                         // "Il NER non ha risposto ..."
//   }
//
// What it refuses:
//   - an answer that is not exactly the protocol's: duplicate members,
//     fractions or negatives as offsets, missing members, trailing text,
//     offsets that do not fit the text (InvalidOutput, never a partial list);
//   - an archive whose digest does not match its digest file (nothing is
//     unpacked), and any archive entry that would land outside its folder;
//   - unpacking anywhere when the application-data folder is unknown: never
//     a shared temporary folder.
//
// Processes: posix_spawn without a shell, stdin and stdout pipes, stderr on
// /dev/null, the child in its own process group. Writing, waiting and
// reading share one deadline; at its end the whole group is killed. The
// child is always reaped and no thread is started, on every path.
#pragma once

#include "zandrelo/ner/error.hpp"
#include "zandrelo/ner/location.hpp"
#include "zandrelo/ner/provider.hpp"
#include "zandrelo/ner/second_pass.hpp"
#include "zandrelo/ner/sidecar_call.hpp"
