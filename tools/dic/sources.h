#pragma once
// Word lists that import reads: compound/reading pairs in UTF-8, in the order the source has them,
// handed on one by one as they are found, so that a source's pairs are never all held at once.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "decoding.h"

namespace dic {

enum class SourceFormat { automatic, tsv, skk, edict, jmdict };

// The pairs one entry (a line, a JMdict entry) may give: far more than any real dictionary's entry
// has, few enough that a crafted entry of a thousand spellings times a thousand readings costs
// neither minutes nor gigabytes.
inline constexpr std::size_t pairs_per_entry = 1000;

// Where a reader puts what it finds.
struct PairSink {
  // One pair; name is true when its entry is marked as a proper name (a person, a place, a
  // company ...) in every sense it has.
  std::function<void(std::string_view compound, std::string_view reading, bool name)> pair;
  // An entry that had more than pairs_per_entry pairs, by its line: those behind were not read.
  std::function<void(std::size_t line)> cut;
  // How far the reader has come, in bytes of the source's text: done of total.
  std::function<void(std::size_t done, std::size_t total)> progress;
};

// One entry's pairs on their way to the sink, counted against pairs_per_entry.
struct EntryPairs {
  const PairSink& sink;
  std::size_t line;   // where the entry starts
  bool name = false;  // marked as a proper name only
  std::size_t given = 0;
};

// Called by the readers for each pair of an entry: hands it to the sink and returns true, or,
// once the entry has given pairs_per_entry, tells the sink of the cut (once) and returns false
// for the reader to go on with the next entry.
bool give_pair(EntryPairs& entry, std::string_view compound, std::string_view reading);

// What import tells of a source once it is read.
struct SourceReport {
  SourceFormat format = SourceFormat::automatic;  // as read (never automatic)
  DecodedText text;   // a line-based source's text and what its decoding left out (empty for JMdict)
  std::string error;  // not empty when the source cannot be read as its format: "line N: why"
};

// The format named on the command line ("tsv", "skk", "edict", "jmdict", "auto"); false for
// another name.
bool parse_source_format(std::string_view name, SourceFormat& format);

// How a format is named in import's report.
const char* format_name(SourceFormat format);

// Called by import for each source: reads bytes in format (detected when automatic: JMdict by an
// XML start in any encoding XML allows, SKK by the line that opens its okuri-nasi part, EDICT when
// its first line reads "words [reading] /gloss/", otherwise the tab-separated list) and gives
// each pair to sink as it is found. False when the source is no well-formed XML (report.error).
bool read_source(SourceFormat format, std::string_view bytes, const PairSink& sink, SourceReport& report);

// Each candidate of each okuri-nasi line ("reading /candidate;note/candidate/"), annotations cut
// off; text is UTF-8, an entry a line.
void read_skk_pairs(std::string_view text, const PairSink& sink);

// Each "compound<TAB>reading" line (further columns ignored). Blank lines and lines starting
// with "#" are skipped; any other line without a tab gives a pair with an empty reading.
void read_tab_pairs(std::string_view text, const PairSink& sink);

// Each spelling with each reading that may go with it, of each line of an EDICT or EDICT2 or
// ENAMDICT text ("漢字;感じ(iK) [かんじ;かじ(漢字)] /(n) gloss/"; lines without glosses are none):
// notes in brackets are cut off, a reading limited to some spellings goes only with those, and a
// line without a reading gives its word as both. A line whose every sense is tagged as a name
// the ENAMDICT way ("/(s) Abe/", "/(p) Wan Chai/", "/(n-pr) Luke/") gives name pairs.
void read_edict_pairs(std::string_view text, const PairSink& sink);

// Each spelling (keb) with each reading (reb) of each entry of JMdict or JMnedict XML, through
// expat: a reading limited by re_restr goes only with those spellings and one marked re_nokanji
// with none; an entry whose every sense has a name type (misc, name_type, or the n-pr part of
// speech) gives name pairs. The DTD's internal entities are expanded under expat's limits, no
// external entity is ever loaded. False, with error naming the line, when the XML is not
// well-formed (the pairs before it have been given).
bool read_jmdict_pairs(std::string_view bytes, const PairSink& sink, std::string& error);

}  // namespace dic
