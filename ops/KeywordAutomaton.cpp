#include "ops/KeywordAutomaton.h"

#include "collation/Collation.h"
#include "list/LineList.h"
#include "text/TextLines.h"
#include "text/TextRoutines.h"

#include <algorithm>
#include <deque>

namespace listora {
namespace {

bool isAsciiLetterLower(unsigned char b)
{
    return b >= 'a' && b <= 'z';
}

} // namespace

KeywordAutomaton::KeywordAutomaton(std::string_view keywordText, size_t fullTableEntries)
{
    // Split exactly as KeywordMatch does: a comma is a line break, then the text splits as a file.
    std::string text;
    text.reserve(keywordText.size());
    for (char c : keywordText) {
        if (c == ',')
            text += "\r\n";
        else
            text += c;
    }
    std::vector<std::string_view> keywords;
    for (std::string_view item : splitTextLines(text)) {
        const std::string_view keyword = trimmed(item);
        if (!keyword.empty())
            keywords.push_back(keyword);
    }
    m_keywordCount = keywords.size();
    build(keywords, fullTableEntries);
}

void KeywordAutomaton::build(const std::vector<std::string_view>& keywords, size_t fullTableEntries)
{
    // Byte classes: one per byte value used by a keyword, 0 for the rest (which lead back to the root).
    for (std::string_view keyword : keywords)
        for (unsigned char b : keyword)
            if (m_classOf[b] == 0)
                m_classOf[b] = static_cast<uint16_t>(m_classCount++);
    for (int b = 0; b < 256; ++b)
        m_upperClassOf[b] = m_classOf[isAsciiLetterLower(static_cast<unsigned char>(b)) ? b - 32 : b];

    // The trie, state 0 the root; `ends` marks states where a keyword ends.
    std::vector<std::vector<Edge>> trie(1);
    std::vector<bool> ends(1, false);
    for (std::string_view keyword : keywords) {
        uint32_t state = 0;
        for (unsigned char b : keyword) {
            const uint16_t c = m_classOf[b];
            auto& edges = trie[state];
            auto it = std::find_if(edges.begin(), edges.end(), [c](const Edge& e) { return e.byteClass == c; });
            if (it == edges.end()) {
                edges.push_back({c, static_cast<uint32_t>(trie.size())});
                state = static_cast<uint32_t>(trie.size());
                trie.emplace_back();
                ends.push_back(false);
            } else {
                state = it->target;
            }
        }
        ends[state] = true;
    }

    // Breadth-first numbering: the shallow states, where scanning spends its steps, come first.
    const size_t states = trie.size();
    std::vector<uint32_t> order{0}, number(states, 0);
    for (size_t k = 0; k < order.size(); ++k) {
        auto& edges = trie[order[k]];
        std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.byteClass < b.byteClass; });
        for (const Edge& e : edges) {
            number[e.target] = static_cast<uint32_t>(order.size());
            order.push_back(e.target);
        }
    }
    std::vector<std::vector<Edge>> edges(states);
    std::vector<bool> matched(states, false);
    for (size_t old = 0; old < states; ++old) {
        for (Edge e : trie[old])
            edges[number[old]].push_back({e.byteClass, number[e.target]});
        matched[number[old]] = ends[old];
    }
    std::vector<std::vector<Edge>>().swap(trie);

    // Failure links in breadth-first order (a state's link is always an earlier state); a state
    // matches when it or its failure state does.
    std::vector<uint32_t> fail(states, 0);
    auto edgeTo = [&](uint32_t state, uint16_t c, uint32_t& target) {
        auto it = std::lower_bound(edges[state].begin(), edges[state].end(), c,
                                   [](const Edge& x, uint16_t byteClass) { return x.byteClass < byteClass; });
        if (it == edges[state].end() || it->byteClass != c)
            return false;
        target = it->target;
        return true;
    };
    for (uint32_t s = 0; s < states; ++s) {
        if (s != 0 && matched[fail[s]])
            matched[s] = true;
        for (const Edge& e : edges[s]) {
            uint32_t target = 0;
            if (s != 0)
                for (uint32_t f = fail[s]; !edgeTo(f, e.byteClass, target) && f != 0;)
                    f = fail[f];
            fail[e.target] = target;
        }
    }

    // Which states get rows: all of them when the full table is small enough; else the root and its
    // children, states with two or more edges, and every failure state (so that a state without a
    // row can move by its failure state's row).
    const bool full = states * m_classCount <= fullTableEntries;
    std::vector<uint32_t> rowOf(states, UINT32_MAX);
    std::vector<bool> hasRow(states, full);
    if (!full) {
        hasRow[0] = true;
        for (const Edge& e : edges[0])
            hasRow[e.target] = true;
        for (uint32_t s = 0; s < states; ++s) {
            if (edges[s].size() > 1)
                hasRow[s] = true;
            hasRow[fail[s]] = true;
        }
    }
    uint32_t rows = 0;
    for (uint32_t s = 0; s < states; ++s)
        if (hasRow[s])
            rowOf[s] = rows++;
    // A state value: with full rows, the row's offset; in the chain form, the state's index.
    auto value = [&](uint32_t t) {
        return (hasRow[t] ? rowOf[t] * static_cast<uint32_t>(m_classCount) : (kChain | t)) |
               (matched[t] ? kMatched : 0);
    };
    // Rows in breadth-first order, so a failure state's row is complete before it is copied.
    m_rows.assign(size_t{rows} * m_classCount, 0);
    for (uint32_t s = 0; s < states; ++s) {
        if (!hasRow[s])
            continue;
        uint32_t* row = &m_rows[size_t{rowOf[s]} * m_classCount];
        if (s != 0) // every failure state has a row, and an earlier one
            std::copy_n(&m_rows[size_t{rowOf[fail[s]]} * m_classCount], m_classCount, row);
        for (const Edge& e : edges[s])
            row[e.byteClass] = value(e.target);
    }
    if (full)
        return;
    m_chain.resize(states);
    for (uint32_t s = 0; s < states; ++s) {
        ChainState& chain = m_chain[s];
        chain.row = (hasRow[s] ? rowOf[s] : rowOf[fail[s]]) * static_cast<uint32_t>(m_classCount);
        chain.childClass = kNoClass;
        if (!hasRow[s] && edges[s].size() == 1) {
            chain.childClass = edges[s][0].byteClass;
            chain.child = value(edges[s][0].target);
        }
    }
}

// Runs the automaton over the line as upperAscii would change it, without making the changed copy.
// Bytes before the first one of 0x80 or more are ASCII under either rule and scan alike; from there
// on, a line that is not valid UTF-8 keeps each GBK character (a byte 0x81-0xFE and the next) as is.
template <typename Step> bool KeywordAutomaton::scan(std::string_view text, Step&& step) const
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    uint32_t state = 0;
    size_t i = 0;
    for (; i < n && bytes[i] < 0x80; ++i) {
        state = step(state, m_upperClassOf[bytes[i]]);
        if (state & kMatched)
            return true;
    }
    if (i == n)
        return false;
    if (isValidUtf8(text)) {
        for (; i < n; ++i) {
            state = step(state, m_upperClassOf[bytes[i]]);
            if (state & kMatched)
                return true;
        }
        return false;
    }
    for (; i < n; ++i) {
        const unsigned char b = bytes[i];
        if (b >= 0x81 && b <= 0xFE && i + 1 < n) {
            state = step(state, m_classOf[b]);
            if (state & kMatched)
                return true;
            state = step(state, m_classOf[bytes[++i]]);
        } else {
            state = step(state, m_upperClassOf[b]);
        }
        if (state & kMatched)
            return true;
    }
    return false;
}

bool KeywordAutomaton::matches(std::string_view line) const
{
    if (m_keywordCount == 0)
        return false;
    const std::string_view text = trimmed(line);
    const uint32_t* const rows = m_rows.data();
    if (m_chain.empty())
        return scan(text, [rows](uint32_t state, uint16_t byteClass) { return rows[(state & ~kMatched) + byteClass]; });
    const ChainState* const chain = m_chain.data();
    return scan(text, [rows, chain](uint32_t state, uint16_t byteClass) {
        const uint32_t v = state & ~kMatched;
        if (!(v & kChain))
            return rows[v + byteClass];
        const ChainState& at = chain[v & ~kChain];
        const uint32_t byRow = rows[at.row + byteClass];
        return byteClass == at.childClass ? at.child : byRow;
    });
}

} // namespace listora
