// ner_quality — precision and recall of zandrelo-ner on the labelled corpus.
//
//   ner_quality [corpus files...] [--list]
//
// Without files it reads the development corpora: corpus.txt and
// corpus_heldout.txt (written knowing the rules), corpus_heldout2.txt
// (written by someone who had not seen the rules or the lists, since tuned
// on), corpus_dev.txt (the developer's own texts for the thin kinds),
// corpus_heldout3.txt (510 texts by two writers who had never seen the
// recogniser, since read for its misses and tuned on) and corpus_heldout5.txt
// (266 texts by a third such writer, measured once held out, then tuned
// on), corpus_dev7.txt (200 formal documents), corpus_dev8.txt (200
// everyday texts full of shops and clubs) and corpus_dev9.txt (200 texts of
// every register rich in organisations and places), written apart from the
// recogniser to be tuned on, then the held-out corpora: corpus_heldout4.txt
// (407 texts by two more such writers), corpus_heldout6.txt (260 texts by
// another), corpus_heldout7.txt (340 texts by two more) and
// corpus_heldout8.txt (360 texts by three more); never tune on them, never
// list their misses. heldout4, heldout6 and heldout7 have been measured
// after many changes; heldout8 is the one measured least. It prints the
// figures of each.
//
// A hit counts when its label and both offsets equal a marked name (exact
// match); "overlap" recall also counts a hit of the right label that only
// overlaps the marked name, to tell missed names from cut ones. --list
// prints every miss and false hit with its document.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "corpus.hpp"
#include "zandrelo/ner_sidecar/ner_sidecar.hpp"

namespace {

namespace ner = zandrelo::ner_sidecar;

struct Counts {
  std::size_t gold = 0;
  std::size_t found = 0;
  std::size_t exact = 0;
  std::size_t overlapping = 0;  // gold names met by an overlapping hit of their label
};

double ratio(std::size_t a, std::size_t b) { return b == 0 ? 0.0 : static_cast<double>(a) / static_cast<double>(b); }

bool overlaps(const ner::FoundName& a, const ner::FoundName& b) {
  return a.label == b.label && a.start < b.end && b.start < a.end;
}

// Figures of one corpus file; false when it cannot be read.
bool evaluate(const std::string& path, bool list) {
  std::string error;
  const auto docs = zandrelo::bench::read_corpus(path, error);
  if (!docs) {
    std::fprintf(stderr, "ner_quality: %s\n", error.c_str());
    return false;
  }

  std::map<ner::NameLabel, Counts> counts;
  std::size_t lines = 0;
  for (const auto& doc : *docs) {
    lines += 1 + static_cast<std::size_t>(std::count(doc.text.begin(), doc.text.end(), '\n'));
    const auto found = ner::find_names(doc.text);
    for (const auto& g : doc.gold) {
      Counts& c = counts[g.label];
      ++c.gold;
      bool exact = false, overlap = false;
      for (const auto& f : found) {
        exact = exact || f == g;
        overlap = overlap || overlaps(f, g);
      }
      c.exact += exact;
      c.overlapping += overlap;
      if (list && !exact) {
        std::printf("miss  %s %-40s [%s]\n", std::string(ner::label_text(g.label)).c_str(),
                    doc.text.substr(g.start, g.end - g.start).c_str(), doc.title.c_str());
      }
    }
    for (const auto& f : found) {
      ++counts[f.label].found;
      bool exact = false;
      for (const auto& g : doc.gold) exact = exact || f == g;
      if (list && !exact) {
        std::printf("false %s %-40s [%s]\n", std::string(ner::label_text(f.label)).c_str(),
                    doc.text.substr(f.start, f.end - f.start).c_str(), doc.title.c_str());
      }
    }
  }

  std::printf("corpus: %s (%zu documents, %zu lines)\n", path.c_str(), docs->size(), lines);
  std::printf("label  gold  found  exact  precision  recall  f1     overlap-recall\n");
  Counts total;
  for (const auto label : {ner::NameLabel::PER, ner::NameLabel::LOC, ner::NameLabel::ORG}) {
    const Counts& c = counts[label];
    total.gold += c.gold;
    total.found += c.found;
    total.exact += c.exact;
    total.overlapping += c.overlapping;
    const double p = ratio(c.exact, c.found), r = ratio(c.exact, c.gold);
    std::printf("%-5s  %4zu  %5zu  %5zu  %9.3f  %6.3f  %5.3f  %6.3f\n", std::string(ner::label_text(label)).c_str(),
                c.gold, c.found, c.exact, p, r, p + r == 0 ? 0.0 : 2 * p * r / (p + r), ratio(c.overlapping, c.gold));
  }
  const double p = ratio(total.exact, total.found), r = ratio(total.exact, total.gold);
  std::printf("all    %4zu  %5zu  %5zu  %9.3f  %6.3f  %5.3f  %6.3f\n\n", total.gold, total.found, total.exact, p, r,
              p + r == 0 ? 0.0 : 2 * p * r / (p + r), ratio(total.overlapping, total.gold));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> paths;
  bool list = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--list") == 0) list = true;
    else paths.emplace_back(argv[i]);
  }
  if (paths.empty()) {
    paths = {std::string(ZANDRELO_NER_CORPUS_DIR) + "/corpus.txt", std::string(ZANDRELO_NER_CORPUS_DIR) + "/corpus_heldout.txt",
             std::string(ZANDRELO_NER_CORPUS_DIR) + "/corpus_heldout2.txt",
             std::string(ZANDRELO_NER_CORPUS_DIR) + "/corpus_dev.txt",
             std::string(ZANDRELO_NER_CORPUS_DIR) + "/corpus_heldout3.txt",
             std::string(ZANDRELO_NER_CORPUS_DIR) + "/corpus_heldout5.txt",
             std::string(ZANDRELO_NER_CORPUS_DIR) + "/corpus_dev7.txt",
             std::string(ZANDRELO_NER_CORPUS_DIR) + "/corpus_dev8.txt",
             std::string(ZANDRELO_NER_CORPUS_DIR) + "/corpus_dev9.txt",
             std::string(ZANDRELO_NER_CORPUS_DIR) + "/corpus_heldout4.txt",
             std::string(ZANDRELO_NER_CORPUS_DIR) + "/corpus_heldout6.txt",
             std::string(ZANDRELO_NER_CORPUS_DIR) + "/corpus_heldout7.txt",
             std::string(ZANDRELO_NER_CORPUS_DIR) + "/corpus_heldout8.txt"};
  }
  bool ok = true;
  for (const auto& path : paths) ok = evaluate(path, list) && ok;
  return ok ? 0 : 2;
}
