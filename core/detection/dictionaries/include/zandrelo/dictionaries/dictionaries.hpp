// zandrelo/dictionaries/dictionaries.hpp — sector dictionaries: signed
// packages, their dictionary sources, compilation, matching, and the set the
// application loaded.
//
// A sector dictionary is a list of regular-expression patterns, each marking
// its matches as one entity category. It reaches the application as a
// signed package file (`*.pkg.json`): a manifest, the dictionary source as a
// JSON text, and an Ed25519 signature over both. The road of one package:
//
//   auto package = records::PacchettoDizionario::from_json_text(file_bytes);   // JSON reader failure
//   auto ok = verify_dictionary_package(*package, TRUSTED_PACKAGE_KEYS,
//                                       APP_VERSION, /*allow_unsigned=*/false); // PackageError
//   auto compiled = parse_dictionary_source(package->contenuto);               // DictionaryError
//   loaded.push_back({dictionary_info(*compiled, description), *compiled});
//
// and of one detection run over the active dictionaries:
//
//   DictionaryRegistry registry;
//   for (const auto& d : loaded) if (is_active(d)) (void)register_dictionary(registry, d.compiled);
//   auto found = match_dictionary_patterns(registry, text);
//   // found.entities: ascending, none overlapping; found.unapplied: patterns
//   // whose search hit the work bound (their dictionaries count as missing)
//
// Headers:
//   source.hpp            DictionarySource, PatternSource, ContextCueSource
//   compiled.hpp          CompiledDictionary, DictionaryError, parse_dictionary_source
//   registry.hpp          DictionaryRegistry, register_dictionary
//   matching.hpp          match_dictionary_patterns, dictionary_match_priority_less
//   package.hpp           verify_dictionary_package, PackageError, canonical_manifest_bytes,
//                         content_fingerprint, parse_app_version, TRUSTED_PACKAGE_KEYS, APP_VERSION
//   loaded.hpp            LoadedDictionary, sort_dictionaries, the id-list operations,
//                         dictionary_summaries
//   dictionary_state.hpp  DictionaryState: the two locked lists of the whole run
//
// What it refuses: a package of another format version, one needing a newer
// application, one whose content or manifest changed after signing, one not
// signed by a trusted key; a source that is not the dictionary JSON shape; a
// pattern naming no entity category, or whose regex the dialect refuses
// (look-around, back-references, atomic groups, octal, nesting deeper than
// 250, a program above 10 MiB).
//
// Errors are values; nothing throws, and only matching prints (one stderr
// line per pattern it could not apply, naming ids, never text). Compiled
// patterns are immutable and shared between copies; every search has its
// own scratch space, so any thread may match at any time. Offsets are UTF-8
// byte offsets, spans half-open.
#pragma once

#include "zandrelo/dictionaries/compiled.hpp"
#include "zandrelo/dictionaries/dictionary_state.hpp"
#include "zandrelo/dictionaries/loaded.hpp"
#include "zandrelo/dictionaries/matching.hpp"
#include "zandrelo/dictionaries/package.hpp"
#include "zandrelo/dictionaries/registry.hpp"
#include "zandrelo/dictionaries/source.hpp"
