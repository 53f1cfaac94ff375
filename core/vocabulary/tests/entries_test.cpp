/*
 * Table-driven tests of the entry-list operations and of their error texts. Each case copies its
 * list and runs add, update, delete or the enable switch. On failure it expects the exact
 * VocabularyError and a list still equal to the original; on success it compares against the whole
 * expected list. voce fixes every field but id, termine and alias, so a change to any other field
 * shows up as an inequality. The add and update tables pin down how duplicate terms are judged
 * through the normal form.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "zandrelo/vocabulary/entries.hpp"

namespace zandrelo::vocabulary {
namespace {

using records::VoceVocabolario;
using Kind = VocabularyError::Kind;

// The same arguments always give equal entries, since category, language, times, mode and
// rilevamenti are constants; the list comparisons depend on this.
VoceVocabolario voce(std::string id, std::string termine, std::vector<std::string> alias = {}) {
  return {.id = std::move(id),
          .termine = std::move(termine),
          .alias = std::move(alias),
          .categoria = records::EntityCategory::Cognome,
          .lingua = "it",
          .attivo = true,
          .creato_il = "2026-01-01T00:00:00Z",
          .modificato_il = "2026-01-02T00:00:00Z",
          .modalita = records::ModalitaConfronto::Normalizzata,
          .rilevamenti = 7};
}

// ---- messages ---------------------------------------------------------------

struct MessageCase {
  std::string_view name;
  VocabularyError error;
  std::string_view message;
};

class Message : public ::testing::TestWithParam<MessageCase> {};

TEST_P(Message, ExactText) { EXPECT_EQ(GetParam().error.message(), GetParam().message); }

// The expected accented letters are written as escaped UTF-8 bytes, so the comparison does not
// rest on the source file's encoding. The duplicate case's text goes into the quotes untouched,
// blanks included.
const MessageCase kMessages[] = {
    {.name = "empty_term", .error = {Kind::EmptyTerm, ""}, .message = "il termine non pu\xC3\xB2 essere vuoto"},
    {.name = "duplicate_term", .error = {Kind::DuplicateTerm, " Società Alfa "},
     .message = "il termine ' Società Alfa ' \xC3\xA8 gi\xC3\xA0 presente nel vocabolario"},
    {.name = "entry_not_found", .error = {Kind::EntryNotFound, "6f1c-x"}, .message = "voce con id '6f1c-x' non trovata"},
};

// Each case's name becomes its test's name, so names must be unique and usable as identifiers.
INSTANTIATE_TEST_SUITE_P(Vocabulary, Message, ::testing::ValuesIn(kMessages),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- add ----------------------------------------------------------------------

struct AddCase {
  std::string_view name;
  std::vector<VoceVocabolario> list;
  VoceVocabolario entry;
  std::optional<VocabularyError> error;  // none: appended
};

class Add : public ::testing::TestWithParam<AddCase> {};

TEST_P(Add, ChecksTheTermThenAppends) {
  const auto& c = GetParam();
  auto list = c.list;
  const auto r = add_vocabulary_entry(list, c.entry);
  // A refused add must leave the list exactly as given.
  if (c.error) {
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), *c.error);
    EXPECT_EQ(list, c.list);
  } else {
    ASSERT_TRUE(r) << r.error().message();
    ASSERT_EQ(list.size(), c.list.size() + 1);
    EXPECT_EQ(list.back(), c.entry);
  }
}

// These cases expect the normal form of the new termine (case, folded accents, collapsed
// White_Space, typographic apostrophe, trimmed) to be compared with the termine and aliases of
// every entry, and the first colliding entry in list order to be named by its termine. In
// first_collision_in_list_order, "X" is reported through its alias "rossi" ahead of "ROSSI". The
// new entry's own aliases are not compared, and letters outside the folding rows, such as the
// tilde o, stay distinct.
const AddCase kAddCases[] = {
    {.name = "empty_term", .list = {voce("a", "Rossi")}, .entry = voce("b", ""),
     .error = VocabularyError{Kind::EmptyTerm, ""}},
    {.name = "blank_term", .list = {}, .entry = voce("b", " \t\u00A0\u3000\n"),
     .error = VocabularyError{Kind::EmptyTerm, ""}},
    {.name = "alias_of_another_names_its_termine", .list = {voce("a", "Rossi", {"Società Alfa"})},
     .entry = voce("b", "societa alfa"), .error = VocabularyError{Kind::DuplicateTerm, "Rossi"}},
    {.name = "white_space_runs_collapse", .list = {voce("a", "mario rossi")}, .entry = voce("b", "Mario  Rossi"),
     .error = VocabularyError{Kind::DuplicateTerm, "mario rossi"}},
    {.name = "line_break_is_white_space", .list = {voce("a", "mario rossi")}, .entry = voce("b", "MARIO\nROSSI"),
     .error = VocabularyError{Kind::DuplicateTerm, "mario rossi"}},
    {.name = "accent_folds", .list = {voce("a", "CAFFE")}, .entry = voce("b", "Caffè"),
     .error = VocabularyError{Kind::DuplicateTerm, "CAFFE"}},
    {.name = "typographic_apostrophe", .list = {voce("a", "Dell'Acqua")}, .entry = voce("b", "dell\u2019acqua"),
     .error = VocabularyError{Kind::DuplicateTerm, "Dell'Acqua"}},
    {.name = "stored_blanks_still_collide", .list = {voce("a", " Rossi ")}, .entry = voce("b", "rossi"),
     .error = VocabularyError{Kind::DuplicateTerm, " Rossi "}},
    {.name = "first_collision_in_list_order", .list = {voce("a", "Verdi"), voce("b", "X", {"rossi"}), voce("c", "ROSSI")},
     .entry = voce("d", "Rossi"), .error = VocabularyError{Kind::DuplicateTerm, "X"}},
    {.name = "tilde_letters_do_not_fold", .list = {voce("a", "Rossi")}, .entry = voce("b", "R\u00F5ssi"),
     .error = std::nullopt},
    {.name = "own_alias_equal_to_another_termine", .list = {voce("a", "Rossi")},
     .entry = voce("b", "Bianchi", {"Rossi"}), .error = std::nullopt},
    {.name = "shared_alias", .list = {voce("a", "Rossi", {"RB"})}, .entry = voce("b", "Bianchi", {"RB"}),
     .error = std::nullopt},
    {.name = "kept_with_its_blanks", .list = {voce("a", "Bianchi")}, .entry = voce("b", " Rossi "),
     .error = std::nullopt},
    {.name = "into_empty_list", .list = {}, .entry = voce("b", "Rossi"), .error = std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Vocabulary, Add, ::testing::ValuesIn(kAddCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- update ---------------------------------------------------------------------

TEST(Update, ReplacesTheWholeEntryInPlaceUnderTheGivenId) {
  std::vector<VoceVocabolario> list = {voce("a", "Rossi"), voce("b", "Bianchi"), voce("c", "Verdi")};
  // The id of the edited entry is not kept: the stored entry takes the id asked for, which is why
  // the expectation sets it to "b".
  auto edited = voce("ignored", "BIANCHI", {"B."});
  // Changing attivo, rilevamenti and note shows that the whole entry is replaced, not just its
  // terms.
  edited.attivo = false;
  edited.rilevamenti = 99;
  edited.note = "nota";
  ASSERT_TRUE(update_vocabulary_entry(list, "b", edited));
  edited.id = "b";
  EXPECT_EQ(list[1], edited);
  EXPECT_EQ(list[0], voce("a", "Rossi"));
  EXPECT_EQ(list[2], voce("c", "Verdi"));
}

struct UpdateCase {
  std::string_view name;
  std::vector<VoceVocabolario> list;
  std::string_view id;
  VoceVocabolario entry;
  std::optional<VocabularyError> error;
  std::size_t replaced = 0;  // position replaced on success
};

class Update : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(Update, FindsThenChecksThenReplaces) {
  const auto& c = GetParam();
  auto list = c.list;
  const auto r = update_vocabulary_entry(list, c.id, c.entry);
  if (c.error) {
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), *c.error);
    EXPECT_EQ(list, c.list);
    return;
  }
  ASSERT_TRUE(r) << r.error().message();
  // The expected list is the original with the case's entry at `replaced`, under the id asked for,
  // so no other element may change.
  auto expected = c.list;
  expected[c.replaced] = c.entry;
  expected[c.replaced].id = std::string(c.id);
  EXPECT_EQ(list, expected);
}

// These cases fix the order of checks. The id is looked up before the term is checked, so an
// unknown id with an empty term reports EntryNotFound. The term is compared only with the other
// entries, so an entry may keep its own term, or change just the case and accents of it or of its
// aliases. Ids match bytewise.
const UpdateCase kUpdateCases[] = {
    {.name = "unknown_id_before_empty_term", .list = {voce("a", "Rossi")}, .id = "zz", .entry = voce("zz", ""),
     .error = VocabularyError{Kind::EntryNotFound, "zz"}},
    {.name = "empty_term", .list = {voce("a", "Rossi")}, .id = "a", .entry = voce("a", "  "),
     .error = VocabularyError{Kind::EmptyTerm, ""}},
    {.name = "keeps_its_own_term", .list = {voce("a", "Rossi"), voce("b", "Bianchi")}, .id = "a",
     .entry = voce("a", "Rossi"), .error = std::nullopt, .replaced = 0},
    {.name = "changes_only_case_and_accents", .list = {voce("a", "Perche", {"perché"})}, .id = "a",
     .entry = voce("a", "PERCHÉ"), .error = std::nullopt, .replaced = 0},
    {.name = "to_the_term_of_another", .list = {voce("a", "Rossi"), voce("b", "Bianchi")}, .id = "a",
     .entry = voce("a", "bianchi"), .error = VocabularyError{Kind::DuplicateTerm, "Bianchi"}},
    {.name = "to_the_alias_of_another", .list = {voce("a", "Rossi"), voce("b", "Bianchi", {"Verdi"})}, .id = "a",
     .entry = voce("a", "VERDI"), .error = VocabularyError{Kind::DuplicateTerm, "Bianchi"}},
    // Ids may repeat: the first entry with the id is the one replaced, and
    // the second one, though it shares the id, is still checked against.
    {.name = "repeated_id_names_the_other_entry", .list = {voce("x", "Rossi"), voce("x", "Bianchi")}, .id = "x",
     .entry = voce("x", "Bianchi"), .error = VocabularyError{Kind::DuplicateTerm, "Bianchi"}},
    {.name = "repeated_id_replaces_the_first", .list = {voce("x", "Rossi"), voce("x", "Bianchi")}, .id = "x",
     .entry = voce("x", "Verdi"), .error = std::nullopt, .replaced = 0},
    {.name = "id_compared_bytewise", .list = {voce("abc", "Rossi")}, .id = "ABC", .entry = voce("ABC", "Verdi"),
     .error = VocabularyError{Kind::EntryNotFound, "ABC"}},
};

INSTANTIATE_TEST_SUITE_P(Vocabulary, Update, ::testing::ValuesIn(kUpdateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- delete, switch, enabled ---------------------------------------------------------

TEST(Delete, ClosesTheGapKeepingTheOrder) {
  std::vector<VoceVocabolario> list = {voce("a", "Rossi"), voce("b", "Bianchi"), voce("c", "Verdi")};
  ASSERT_TRUE(delete_vocabulary_entry(list, "b"));
  EXPECT_EQ(list, (std::vector<VoceVocabolario>{voce("a", "Rossi"), voce("c", "Verdi")}));
}

TEST(Delete, RemovesOnlyTheFirstOfRepeatedIds) {
  std::vector<VoceVocabolario> list = {voce("x", "Rossi"), voce("x", "Bianchi")};
  ASSERT_TRUE(delete_vocabulary_entry(list, "x"));
  EXPECT_EQ(list, (std::vector<VoceVocabolario>{voce("x", "Bianchi")}));
}

TEST(Delete, UnknownIdChangesNothing) {
  const std::vector<VoceVocabolario> before = {voce("a", "Rossi")};
  auto list = before;
  const auto r = delete_vocabulary_entry(list, "b");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), (VocabularyError{Kind::EntryNotFound, "b"}));
  EXPECT_EQ(list, before);
}

// Switching leaves modificato_il untouched, and setting the state an entry already has succeeds,
// so off, off again, then on leaves the list equal to the original.
TEST(SetEnabled, OffAndOnAgainLeavesEveryOtherField) {
  const std::vector<VoceVocabolario> before = {voce("a", "Rossi"), voce("b", "Bianchi")};
  auto list = before;
  ASSERT_TRUE(set_vocabulary_entry_enabled(list, "b", false));
  EXPECT_FALSE(list[1].attivo);
  EXPECT_EQ(list[1].modificato_il, before[1].modificato_il);
  ASSERT_TRUE(set_vocabulary_entry_enabled(list, "b", false));  // already off
  ASSERT_TRUE(set_vocabulary_entry_enabled(list, "b", true));
  EXPECT_EQ(list, before);
}

TEST(SetEnabled, UnknownIdChangesNothing) {
  const std::vector<VoceVocabolario> before = {voce("a", "Rossi")};
  auto list = before;
  // An empty id is simply an unknown one, reported with its empty text.
  const auto r = set_vocabulary_entry_enabled(list, "", false);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), (VocabularyError{Kind::EntryNotFound, ""}));
  EXPECT_EQ(list, before);
}

TEST(Enabled, TheSwitchedOnEntriesInListOrder) {
  std::vector<VoceVocabolario> list = {voce("a", "A"), voce("b", "B"), voce("c", "C"), voce("d", "D")};
  list[0].attivo = false;
  list[2].attivo = false;
  // The result holds pointers to list's own elements, in list order.
  const auto on = enabled_vocabulary_entries(list);
  ASSERT_EQ(on.size(), 2u);
  EXPECT_EQ(on[0], &list[1]);
  EXPECT_EQ(on[1], &list[3]);
  // An empty span gives an empty result.
  EXPECT_TRUE(enabled_vocabulary_entries({}).empty());
}

}  // namespace
}  // namespace zandrelo::vocabulary
