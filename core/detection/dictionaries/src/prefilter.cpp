#include "prefilter.hpp"

#include <hs.h>

#include <algorithm>
#include <climits>
#include <mutex>
#include <string>
#include <utility>

namespace zandrelo::dictionaries {

struct Prefilter::Database {
  hs_database_t* db = nullptr;
  ~Database() { hs_free_database(db); }
};

Prefilter::~Prefilter() = default;

namespace {

struct Candidate {
  std::size_t index;  // in search order
  std::string expression;
  unsigned flags;
};

// Compiles what the scanner takes: a pattern it refuses is dropped (and
// searched whole) and the rest compiled again. Null when nothing is left or
// the scanner fails as a whole.
hs_database_t* compile_taken(std::vector<Candidate>& candidates) {
  while (!candidates.empty()) {
    std::vector<const char*> expressions;
    std::vector<unsigned> flags;
    std::vector<unsigned> ids;
    for (const Candidate& c : candidates) {
      expressions.push_back(c.expression.c_str());
      flags.push_back(c.flags);
      ids.push_back(static_cast<unsigned>(c.index));
    }
    hs_database_t* db = nullptr;
    hs_compile_error_t* error = nullptr;
    const hs_error_t rc = hs_compile_multi(expressions.data(), flags.data(), ids.data(),
                                           static_cast<unsigned>(candidates.size()), HS_MODE_BLOCK, nullptr, &db,
                                           &error);
    if (rc == HS_SUCCESS) return db;
    const int refused = error != nullptr ? error->expression : -1;
    hs_free_compile_error(error);
    if (refused < 0 || static_cast<std::size_t>(refused) >= candidates.size()) return nullptr;
    candidates.erase(candidates.begin() + refused);
  }
  return nullptr;
}

struct ScanContext {
  const std::vector<Prefilter::Slot>& slots;
  std::vector<std::vector<regex::StartRange>>& ranges;
};

// Adds the starts of one reported end, keeping the ranges ascending and
// disjoint. A range that reaches back before earlier ones swallows the gaps
// between them: more places searched, none missed.
void add_range(std::vector<regex::StartRange>& ranges, regex::StartRange r) {
  while (!ranges.empty() && r.first <= ranges.back().last + 1) {
    r.first = std::min(r.first, ranges.back().first);
    r.last = std::max(r.last, ranges.back().last);
    ranges.pop_back();
  }
  ranges.push_back(r);
}

int on_match(unsigned id, unsigned long long /*from*/, unsigned long long to, unsigned /*flags*/, void* context) {
  auto& ctx = *static_cast<ScanContext*>(context);
  const Prefilter::Slot& slot = ctx.slots[id];
  const std::size_t end = static_cast<std::size_t>(to);
  // A non-empty beginning ends after its start, so `last` is below `end`.
  const std::size_t first = end > slot.reach ? end - slot.reach : 0;
  const std::size_t last = end > slot.least ? end - slot.least : 0;
  add_range(ctx.ranges[id], {first, last});
  return 0;
}

// The sets of compiled patterns seen last, with their prefilters. The
// entries hold copies of the patterns, so a program they name cannot be
// freed and its address reused by another while the entry stands.
struct CacheEntry {
  std::vector<regex::Pattern> patterns;
  std::shared_ptr<const Prefilter> prefilter;
};
constexpr std::size_t kCacheEntries = 4;

std::mutex cache_mutex;
std::vector<CacheEntry>& cache() {
  static std::vector<CacheEntry> entries;
  return entries;
}

bool same_patterns(const CacheEntry& entry, const std::vector<const regex::Pattern*>& patterns) {
  if (entry.patterns.size() != patterns.size()) return false;
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    if (!entry.patterns[i].shares_program_with(*patterns[i])) return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<const Prefilter> Prefilter::build(const std::vector<const regex::Pattern*>& patterns) {
  std::shared_ptr<Prefilter> prefilter(new Prefilter());
  prefilter->slots_.resize(patterns.size());
  std::vector<Candidate> candidates;
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    auto form = patterns[i]->prefilter_form();
    if (!form || form->matches_empty) continue;
    prefilter->slots_[i].reach = form->reach;
    prefilter->slots_[i].least = form->least;
    candidates.push_back({i, std::move(form->expression), HS_FLAG_UTF8 | HS_FLAG_PREFILTER});
  }
  hs_database_t* db = compile_taken(candidates);
  if (db == nullptr) return nullptr;
  prefilter->database_ = std::make_unique<Database>();
  prefilter->database_->db = db;
  for (const Candidate& c : candidates) prefilter->slots_[c.index].covered = true;
  return prefilter;
}

namespace {

std::vector<const regex::Pattern*> patterns_of(const DictionaryRegistry& registry) {
  std::vector<const regex::Pattern*> patterns;
  for (const CompiledDictionary& d : registry.dictionaries()) {
    for (const CompiledPattern& p : d.patterns) patterns.push_back(&p.regex);
  }
  return patterns;
}

}  // namespace

bool Prefilter::built_for(const DictionaryRegistry& registry) {
  const std::vector<const regex::Pattern*> patterns = patterns_of(registry);
  const std::lock_guard<std::mutex> lock(cache_mutex);
  return std::any_of(cache().begin(), cache().end(),
                     [&](const CacheEntry& entry) { return same_patterns(entry, patterns); });
}

std::shared_ptr<const Prefilter> Prefilter::of(const DictionaryRegistry& registry) {
  const std::vector<const regex::Pattern*> patterns = patterns_of(registry);
  if (patterns.empty()) return nullptr;
  {
    const std::lock_guard<std::mutex> lock(cache_mutex);
    for (const CacheEntry& entry : cache()) {
      if (same_patterns(entry, patterns)) return entry.prefilter;
    }
  }
  // Built outside the lock: two runs that miss at once each build one, and
  // both are right.
  std::shared_ptr<const Prefilter> built = build(patterns);
  CacheEntry entry;
  for (const regex::Pattern* p : patterns) entry.patterns.push_back(*p);
  entry.prefilter = built;
  const std::lock_guard<std::mutex> lock(cache_mutex);
  auto& entries = cache();
  if (entries.size() >= kCacheEntries) entries.erase(entries.begin());
  entries.push_back(std::move(entry));
  return built;
}

std::optional<PrefilterScan> Prefilter::scan(std::string_view text) const {
  PrefilterScan out;
  out.covered_.resize(slots_.size());
  out.ranges_.resize(slots_.size());
  for (std::size_t i = 0; i < slots_.size(); ++i) out.covered_[i] = slots_[i].covered;
  if (text.empty()) return out;  // no pattern it covers matches the empty text
  if (text.size() > UINT_MAX) return std::nullopt;
  hs_scratch_t* scratch = nullptr;
  if (hs_alloc_scratch(database_->db, &scratch) != HS_SUCCESS) return std::nullopt;
  ScanContext context{slots_, out.ranges_};
  const hs_error_t rc =
      hs_scan(database_->db, text.data(), static_cast<unsigned>(text.size()), 0, scratch, on_match, &context);
  hs_free_scratch(scratch);
  if (rc != HS_SUCCESS) return std::nullopt;
  return out;
}

}  // namespace zandrelo::dictionaries
