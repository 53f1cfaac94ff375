// Unicode classes and simple case folding for the dialect, from the sets of
// core/unicode (zandrelo/unicode/sets.hpp).
//
// The dialect names classes loosely: case, blanks, '_' and '-' are ignored,
// a leading "is" is dropped, and non-ASCII letters are dropped. A name
// without '=' is tried, in this order, as a binary property, a general
// category (with "Any", "Assigned" and "ASCII") and a script; "cf", "sc" and
// "lc" skip the first step, so they mean Format, Currency_Symbol and
// Cased_Letter. With '=' (or ':'), the property may be General_Category,
// Script, Script_Extensions, Age (cumulative: assigned in that version or
// earlier), Grapheme_Cluster_Break, Word_Break or Sentence_Break.
//
// Each class knows the PCRE2 property that spells it, when PCRE2 10.42's own
// tables give the same set: PCRE2 then tests a property instead of scanning
// hundreds of ranges. PCRE2's Bidi_Mirrored and its Script_Extensions of
// Common and Inherited differ from the Unicode data, so those are written out.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "code_set.hpp"

namespace zandrelo::regex::unicode {

struct NamedClass {
  CodeSet set;
  std::string pcre2_name;      // as in \p{...}; empty when the set must be written out
  bool pcre2_negated = false;  // spelled \P{...} (Assigned is \P{Cn})
};

// \pL, \p{Greek}: nothing when the name is no class of the dialect.
std::optional<NamedClass> lookup(std::string_view name);
// \p{sc=Greek}, \p{gc:Lu}.
std::optional<NamedClass> lookup(std::string_view property, std::string_view value);

// The Unicode Perl classes: \d is Nd, \s is White_Space, \w is Alphabetic,
// the marks, Nd, Pc and Join_Control. \w is listed in its parts.
const NamedClass& decimal_digit();
const NamedClass& white_space();
const std::vector<NamedClass>& word_parts();
const CodeSet& word();

// Simple case folding, the mappings that CaseFolding.txt marks C and S:
// "ß" and "ẞ" fold together, "ß" and "ss" do not.
CodeSet fold_closure(const CodeSet& set);
// Folding limited to ASCII letters, for the non-Unicode mode.
CodeSet ascii_fold_closure(const CodeSet& set);
// True when another character folds together with `c`.
bool has_case(char32_t c);
// Equal keys for characters that fold together (and for nothing else).
char32_t fold_key(char32_t c);

}  // namespace zandrelo::regex::unicode
