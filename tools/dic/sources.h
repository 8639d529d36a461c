#pragma once
// Word lists that import reads: compound/reading pairs in UTF-8, in the order the source has them.
#include <functional>
#include <string>
#include <string_view>

namespace dic {

using PairHandler = std::function<void(std::string_view compound, std::string_view reading)>;

enum class SourceFormat { automatic, tsv, skk, edict, jmdict };

// The format named on the command line ("tsv", "skk", "edict", "jmdict", "auto"); false for
// another name.
bool parse_source_format(std::string_view name, SourceFormat& format);

// How a format is named in import's report.
const char* format_name(SourceFormat format);

// The format of a source by its content: JMdict by its root element, SKK by the line that opens
// its okuri-nasi part, EDICT when its first line reads "words [reading] /gloss/"; otherwise the
// tab-separated list.
SourceFormat detect_format(std::string_view bytes);

// Calls pair for each pair of the source, read in the given format (never automatic).
void read_pairs(SourceFormat format, std::string_view bytes, const PairHandler& pair);

// True for an SKK dictionary: it has the line that opens the okuri-nasi part.
bool is_skk_dictionary(std::string_view bytes);

// Each candidate of each okuri-nasi line ("reading /candidate;note/candidate/"), annotations cut
// off. The source is EUC-JP unless its first line declares "coding: utf-8".
void read_skk_pairs(std::string_view bytes, const PairHandler& pair);

// Each "compound<TAB>reading" line (further columns ignored). Blank lines and lines starting
// with "#" are skipped; any other line without a tab gives a pair with an empty reading.
void read_tab_pairs(std::string_view bytes, const PairHandler& pair);

// Each spelling with each reading that may go with it, of each line of an EDICT or EDICT2
// dictionary ("漢字;感じ(iK) [かんじ;かじ(漢字)] /gloss/"; lines without glosses are none): notes in brackets
// are cut off, a reading limited to some spellings goes only with those, and a line without a reading gives
// its word as both. UTF-8 when the whole source is valid UTF-8, EUC-JP otherwise.
void read_edict_pairs(std::string_view bytes, const PairHandler& pair);

// Each spelling (keb) with each reading (reb) of each entry of JMdict XML, a reading limited by
// re_restr going only with those spellings and one marked re_nokanji with none.
void read_jmdict_pairs(std::string_view bytes, const PairHandler& pair);

}  // namespace dic
