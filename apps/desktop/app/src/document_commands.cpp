// Document and archive commands: load a file's text, keep the work in the
// encrypted documents database, and say whether that database is usable.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "error_texts.hpp"
#include "zandrelo/app/command_table.hpp"
#include "zandrelo/app/diagnostics.hpp"
#include "zandrelo/app/document_file_name.hpp"
#include "zandrelo/app/storage_state.hpp"
#include "zandrelo/app/text_limit.hpp"
#include "zandrelo/extraction/extraction.hpp"
#include "zandrelo/records/command_records.hpp"
#include "zandrelo/records/stored_document.hpp"
#include "zandrelo/storage/document_store.hpp"

namespace zandrelo::app {

namespace {

// Only A to Z change; every other byte, including the bytes of UTF-8 sequences, passes through
// unchanged.
std::string lower_case_ascii(std::string_view text) {
  std::string out(text);
  for (char& ch : out) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return out;
}

// Reads a file from disk into the record the front end shows: the text, a lower-cased format, the
// page count and the reading method of each page.
Answer load_document(const CommandContext& c) {
  auto args = read_arguments(c, Text{"path"});
  if (!args) return failure_answer(args.error());
  const std::string& path = std::get<0>(*args);

  records::LoadedDocument loaded;
  loaded.file_name = document_file_name(path);
  // A DOCX that inflates beyond the limit stops inflating there.
  extraction::ExtractionOptions options;
  // Inflation is capped at twice the text limit, and the extracted text is then checked against
  // the limit itself.
  options.max_inflated_size = std::min<std::uint64_t>(options.max_inflated_size, 2 * kMaxTextBytes);
  auto extracted = extraction::extract_document_text(std::filesystem::path(path), options);
  if (!extracted) return failure_answer(extracted.error().message());
  // Example: a text of kMaxTextBytes + 1 bytes is refused here, with its size rounded up to whole
  // megabytes.
  if (extracted->text.size() > kMaxTextBytes) return failure_answer(text_too_large_text(extracted->text.size()));
  loaded.text = std::move(extracted->text);
  // The kind's name is lower-cased for the front end.
  loaded.format = lower_case_ascii(extraction::to_string(extracted->kind));
  loaded.pages = extracted->num_pages;
  loaded.pages_estimated = extracted->pages_estimated;
  // An empty encoding leaves the field at its default instead of storing an empty string.
  if (!extracted->encoding.empty()) loaded.encoding = std::move(extracted->encoding);
  for (const extraction::PageReading& page : extracted->pages_read) {
    // Any method other than Ocr is reported as text extraction.
    loaded.pages_read.push_back({page.page, page.method == extraction::PageMethod::Ocr ? "OCR" : "testo",
                                 page.confidence, page.low_confidence});
  }
  return record_answer(loaded);
}

// The store lock's outcome as the answer: its text on failure, else `done`.
template <class T, class Done>
Answer store_answer(tl::expected<T, StoreUseError> outcome, Done&& done) {
  // A lock or store failure becomes its message; otherwise done receives the value, or no argument
  // when T is void.
  if (!outcome) return failure_answer(outcome.error().message());
  if constexpr (std::is_void_v<T>) {
    return done();
  } else {
    return done(*outcome);
  }
}

Answer save_document(const CommandContext& c) {
  auto args = read_arguments(c, Record<records::StoredDocument>{"doc"}, Storage{"state"});
  if (!args) return failure_answer(args.error());
  auto& [doc, state] = *args;
  // The structured binding is captured through an init-capture, which gives the lambda run under
  // the store lock a reference to doc.
  return store_answer(state.get().use_store([&doc = doc](storage::DocumentStore& s) { return storage::store_document(s, doc); }),
                      [] { return null_answer(); });
}

Answer list_documents(const CommandContext& c) {
  auto args = read_arguments(c, Storage{"state"});
  if (!args) return failure_answer(args.error());
  auto& [state] = *args;
  // A row that cannot be read is left out with a line naming it; the other
  // saved documents stay in the archive.
  auto listed = state.get().use_store([](storage::DocumentStore& s) {
    // Filled by the listing with the rows it could not read; each one is logged while the store is
    // still in use.
    std::vector<storage::UnreadableRow> unreadable;
    auto list = storage::list_listed_documents(s, &unreadable);
    for (const storage::UnreadableRow& row : unreadable) {
      diagnostic_line(unreadable_row_line(row.id, row.error.message()));
    }
    return list;
  });
  // Only the readable rows reach the answer, as a JSON array.
  return store_answer(std::move(listed),
                      [](const std::vector<records::ListedDocument>& list) {
                        std::string body;
                        records::ListedDocument::list_to_json(list, body);
                        return success_answer(std::move(body));
                      });
}

Answer open_stored_document(const CommandContext& c) {
  auto args = read_arguments(c, Text{"id"}, Storage{"state"});
  if (!args) return failure_answer(args.error());
  auto& [id, state] = *args;
  // The loaded document is sent back whole, as its record's JSON.
  return store_answer(
      state.get().use_store([&id = id](storage::DocumentStore& s) { return storage::load_stored_document(s, id); }),
      [](const records::StoredDocument& doc) { return record_answer(doc); });
}

Answer delete_stored_document(const CommandContext& c) {
  auto args = read_arguments(c, Text{"id"}, Storage{"state"});
  if (!args) return failure_answer(args.error());
  auto& [id, state] = *args;
  // Success carries no data, so the answer body is null.
  return store_answer(
      state.get().use_store([&id = id](storage::DocumentStore& s) { return storage::delete_stored_document_row(s, id); }),
      [] { return null_answer(); });
}

Answer rename_stored_document(const CommandContext& c) {
  auto args = read_arguments(c, Text{"id"}, Text{"name"}, Storage{"state"});
  if (!args) return failure_answer(args.error());
  auto& [id, name, state] = *args;
  // Both bindings are captured by reference for the rename that runs under the store lock.
  return store_answer(state.get().use_store([&id = id, &name = name](storage::DocumentStore& s) {
    return storage::rename_stored_document_row(s, id, name);
  }),
                      [] { return null_answer(); });
}

// Never fails: a failed lock or a missing database is `available` false.
Answer storage_status(const CommandContext& c) {
  auto args = read_arguments(c, Storage{"state"});
  if (!args) return failure_answer(args.error());
  StorageState& state = std::get<0>(*args);
  records::StorageStatus status;
  // The probe does nothing but take the store; available is true only when the lock succeeds and a
  // store is present.
  status.available =
      state.use_store([](storage::DocumentStore&) { return tl::expected<void, storage::StorageError>{}; }).has_value();
  // The key source is copied into an owned string, and the setup error, when one was recorded, is
  // sent as its message.
  status.key_source = std::string(state.key_source());
  if (state.error()) status.error = state.error()->message();
  return record_answer(status);
}

}  // namespace

std::span<const CommandEntry> document_commands() {
  // Each name here is compared exactly by the dispatcher's find_command.
  static constexpr CommandEntry kEntries[] = {
      {"load_document", &load_document},
      {"save_document", &save_document},
      {"list_documents", &list_documents},
      {"open_stored_document", &open_stored_document},
      {"delete_stored_document", &delete_stored_document},
      {"rename_stored_document", &rename_stored_document},
      {"storage_status", &storage_status},
  };
  return kEntries;
}

}  // namespace zandrelo::app
