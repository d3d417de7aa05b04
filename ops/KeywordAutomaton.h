// The keyword test of delete-by-keywords and extract-containing in one pass over a line, whatever the
// number of keywords: an Aho–Corasick automaton over the keywords' bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace listora {

// Keywords are the items of the (already upper-cased) text split at commas
// and line breaks, trimmed, empty ones dropped; a line matches when some keyword occurs byte for byte
// in the trimmed line upper-cased as upperAscii does it.
class KeywordAutomaton
{
public:
    // Up to `fullTableEntries` entries (states x byte classes) every state gets a full row of
    // transitions: one memory read per byte. Beyond, only the states that branch, that failure links
    // lead to, or that lie near the root get rows; any other state has at most one trie edge and
    // otherwise moves as its failure state does, so the table stays small enough for the caches.
    static constexpr size_t kDefaultFullTableEntries = size_t{1} << 20;
    explicit KeywordAutomaton(std::string_view keywordText, size_t fullTableEntries = kDefaultFullTableEntries);

    bool matches(std::string_view line) const;

private:
    struct Edge {
        uint16_t byteClass;
        uint32_t target;
    };
    // A state of the chain form: the row it moves by (its own, or its failure state's) and its one
    // trie edge, if any (kNoClass otherwise).
    struct ChainState {
        uint32_t row;
        uint32_t child;
        uint16_t childClass;
    };
    static constexpr uint16_t kNoClass = 0xFFFF;
    // Set in a state value when some keyword ends at that state.
    static constexpr uint32_t kMatched = 0x80000000;
    // Set in the value of a state without a row: the rest is its index in m_chain.
    static constexpr uint32_t kChain = 0x40000000;

    void build(const std::vector<std::string_view>& keywords, size_t fullTableEntries);
    template <typename Step> bool scan(std::string_view text, Step&& step) const;

    size_t m_keywordCount = 0;
    size_t m_classCount = 1;
    uint16_t m_classOf[256] = {};      // class of a byte as it stands (0: in no keyword)
    uint16_t m_upperClassOf[256] = {}; // class of the byte after ASCII upper-casing
    // Rows of next states by byte class. A state value is its row's offset, or kChain and its index
    // in m_chain.
    std::vector<uint32_t> m_rows;
    std::vector<ChainState> m_chain; // by index; only states without a row are used
};

} // namespace listora
