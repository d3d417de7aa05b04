// How lines are ordered on Linux: ICU collation of the case-folded text, with hyphen and apostrophe
// weighed last. Every sort, search and duplicate test of the system goes through the keys made here.
#include "collation/Collation.h"

#include "collation/AsciiCollation.h"
#include "collation/IcuHandles.h"
#include "run/ParallelParts.h"
#include "run/Progress.h"
#include "text/TextLines.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace listora {
namespace {

// Bytes that GB18030 cannot decode become U+F780 + byte, so distinct byte strings stay distinct text.
void gbUndecodableToPrivateUse(const void*, UConverterToUnicodeArgs* args, const char* codeUnits, int32_t length,
                               UConverterCallbackReason reason, UErrorCode* err)
{
    if (reason > UCNV_IRREGULAR)
        return; // reset, close and clone carry no bytes
    std::vector<UChar> replacement;
    for (int32_t i = 0; i < length; ++i)
        replacement.push_back(static_cast<UChar>(0xF780 + static_cast<unsigned char>(codeUnits[i])));
    *err = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, replacement.data(), static_cast<int32_t>(replacement.size()), 0, err);
}

class Collator
{
public:
    explicit Collator(const std::string& localeId) : m_collator(openLineCollator(localeId))
    {
        UErrorCode err = U_ZERO_ERROR;
        m_gb.reset(ucnv_open("gb18030", &err));
        if (U_SUCCESS(err))
            ucnv_setToUCallBack(m_gb.get(), gbUndecodableToPrivateUse, nullptr, nullptr, nullptr, &err);
        if (U_FAILURE(err))
            throw std::runtime_error(std::string("cannot set up the collation: ") + u_errorName(err));
    }

    const UCollator* collator() const { return m_collator.get(); }

    void appendKey(std::string_view line, std::string& out)
    {
        decodeFolded(line);
        appendFoldedKey(out);
    }

    bool appendKeyAndTwin(std::string_view line, const AsciiCollation& ascii, std::string& out, std::string& twin)
    {
        const size_t start = out.size();
        decodeFolded(line);
        appendFoldedKey(out);
        if (!proposeTwin(ascii, twin))
            return false;
        // The proposal is the only covered line that can be equal; the keys tell whether it is.
        m_twinKey.clear();
        appendKey(twin, m_twinKey);
        return std::string_view(out).substr(start) == m_twinKey;
    }

private:
    void appendFoldedKey(std::string& out)
    {
        bool hasWordMarks = false;
        m_stripped.clear();
        for (UChar c : m_folded) {
            if (c == u'-' || c == u'\'')
                hasWordMarks = true;
            else
                m_stripped.push_back(c);
        }
        appendSortKey(m_stripped, out);
        // Without hyphens or apostrophes the whole line's key equals the stripped one and is left out.
        if (hasWordMarks)
            appendSortKey(m_folded, out);
    }

    // Equal keys need equal primaries, and each covered character is one element with a primary of
    // its own (see AsciiCollation), so the folded line's primaries spell the only candidate.
    bool proposeTwin(const AsciiCollation& ascii, std::string& twin)
    {
        UErrorCode err = U_ZERO_ERROR;
        if (!m_elements)
            m_elements.reset(ucol_openElements(m_collator.get(), nullptr, 0, &err));
        ucol_setText(m_elements.get(), m_folded.data(), static_cast<int32_t>(m_folded.size()), &err);
        if (U_FAILURE(err))
            throw std::runtime_error(std::string("cannot read collation elements: ") + u_errorName(err));
        twin.clear();
        for (;;) {
            const int32_t element = ucol_next(m_elements.get(), &err);
            if (U_FAILURE(err))
                throw std::runtime_error(std::string("cannot read collation elements: ") + u_errorName(err));
            if (element == UCOL_NULLORDER)
                return true;
            if (isContinuation(element))
                return false; // a primary longer than any covered character's
            const uint16_t primary = primaryOf(element);
            if (primary == 0)
                continue; // ignorable at the primary level
            const char c = ascii.characterOfPrimary(primary);
            if (c == 0)
                return false;
            twin += c;
        }
    }

    // The line as case-folded UTF-16 in m_folded: UTF-8 when valid, otherwise GB18030.
    void decodeFolded(std::string_view line)
    {
        m_folded.resize(line.size());
        size_t i = 0;
        for (; i < line.size(); ++i) {
            const unsigned char b = static_cast<unsigned char>(line[i]);
            if (b >= 0x80)
                break;
            m_folded[i] = static_cast<UChar>(b >= 'A' && b <= 'Z' ? b + 32 : b);
        }
        if (i == line.size())
            return; // pure ASCII: folding is lowering A-Z
        decodeNonAscii(line);
        foldCase();
    }

    void decodeNonAscii(std::string_view line)
    {
        const auto length = static_cast<int32_t>(line.size());
        m_decoded.resize(line.size() * 2 + 4);
        UErrorCode err = U_ZERO_ERROR;
        int32_t produced = 0;
        if (isValidUtf8(line)) {
            u_strFromUTF8(m_decoded.data(), static_cast<int32_t>(m_decoded.size()), &produced, line.data(), length,
                          &err);
        } else {
            ucnv_reset(m_gb.get());
            produced = ucnv_toUChars(m_gb.get(), m_decoded.data(), static_cast<int32_t>(m_decoded.size()), line.data(),
                                     length, &err);
        }
        if (U_FAILURE(err) && err != U_STRING_NOT_TERMINATED_WARNING)
            throw std::runtime_error(std::string("cannot decode a line: ") + u_errorName(err));
        m_decoded.resize(static_cast<size_t>(produced));
    }

    void foldCase()
    {
        m_folded.resize(m_decoded.size() * 3 + 4); // full folding expands a character to at most three
        UErrorCode err = U_ZERO_ERROR;
        const int32_t n = u_strFoldCase(m_folded.data(), static_cast<int32_t>(m_folded.size()), m_decoded.data(),
                                        static_cast<int32_t>(m_decoded.size()), U_FOLD_CASE_DEFAULT, &err);
        if (U_FAILURE(err) && err != U_STRING_NOT_TERMINATED_WARNING)
            throw std::runtime_error(std::string("cannot fold a line: ") + u_errorName(err));
        m_folded.resize(static_cast<size_t>(n));
    }

    // ICU's sort key with its terminating zero byte.
    void appendSortKey(const std::vector<UChar>& text, std::string& out)
    {
        const auto length = static_cast<int32_t>(text.size());
        const size_t start = out.size();
        size_t room = text.size() * 4 + 16;
        for (;;) {
            out.resize(start + room);
            const int32_t need =
                ucol_getSortKey(m_collator.get(), text.data(), length, reinterpret_cast<uint8_t*>(out.data() + start),
                                static_cast<int32_t>(room));
            if (static_cast<size_t>(need) <= room) {
                out.resize(start + static_cast<size_t>(need));
                return;
            }
            room = static_cast<size_t>(need);
        }
    }

    std::unique_ptr<UCollator, CollatorCloser> m_collator;
    std::unique_ptr<UConverter, ConverterCloser> m_gb;
    std::unique_ptr<UCollationElements, ElementsCloser> m_elements;
    std::vector<UChar> m_decoded, m_folded, m_stripped;
    std::string m_twinKey;
};

// The locale every thread's collator follows. Each thread keeps a collator of its own, since an ICU
// collator and the buffers beside it are not shared between threads; a change of locale bumps the
// generation so that collators made for the earlier one are replaced.
std::mutex g_localeMutex;
std::optional<std::string> g_locale;
std::atomic<unsigned> g_localeGeneration{0};

std::string localeFromEnvironment()
{
    for (const char* name : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return localeFromEnvironmentValue(value);
    }
    return {};
}

Collator& collation()
{
    thread_local std::unique_ptr<Collator> mine;
    thread_local unsigned myGeneration = 0;
    const unsigned generation = g_localeGeneration.load(std::memory_order_acquire);
    if (!mine || myGeneration != generation) {
        mine = std::make_unique<Collator>(collationLocale());
        myGeneration = generation;
    }
    return *mine;
}

} // namespace

std::string localeFromEnvironmentValue(std::string_view posixLocale)
{
    const std::string_view id = posixLocale.substr(0, posixLocale.find_first_of(".@"));
    if (id == "C" || id == "POSIX")
        return {};
    return std::string(id);
}

void setCollationLocale(const std::string& localeId)
{
    {
        const std::lock_guard<std::mutex> lock(g_localeMutex);
        g_locale = localeId;
    }
    g_localeGeneration.fetch_add(1, std::memory_order_release);
}

std::shared_ptr<const AsciiCollation> asciiCollation()
{
    // Learning the table takes a few thousand comparisons, so it is done once per locale, not per thread.
    static std::mutex mutex;
    static std::shared_ptr<const AsciiCollation> table;
    static unsigned tableGeneration = 0;
    const std::lock_guard<std::mutex> lock(mutex);
    const unsigned generation = g_localeGeneration.load(std::memory_order_acquire);
    if (!table || tableGeneration != generation) {
        table = std::make_shared<const AsciiCollation>(collation().collator());
        tableGeneration = generation;
    }
    return table;
}

std::string collationLocale()
{
    const std::lock_guard<std::mutex> lock(g_localeMutex);
    if (!g_locale)
        g_locale = localeFromEnvironment();
    return *g_locale;
}

void appendCollationKey(std::string_view line, std::string& out)
{
    collation().appendKey(line, out);
}

void appendCollationKeys(const std::vector<std::string_view>& lines, std::string& out, std::vector<size_t>& ends)
{
    constexpr size_t kLinesPerThread = 20000;
    constexpr size_t kLinesPerCheckpoint = 4096;
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t parts = std::min<size_t>(std::min<size_t>(cores, 8), lines.size() / kLinesPerThread + 1);
    ends.resize(lines.size());
    std::vector<std::string> keys(parts);
    std::vector<std::vector<size_t>> partEnds(parts);
    // Each part runs on a thread of its own, with that thread's collator. The first part, on the
    // calling thread, reports progress for all; every part stops when the run is cancelled.
    runInParts(lines.size(), parts, [&](size_t part, size_t first, size_t last) {
        Collator& collator = collation();
        keys[part].reserve((last - first) * 40);
        for (size_t i = first; i < last; ++i) {
            if ((i - first) % kLinesPerCheckpoint == 0)
                checkpointOfPart(part == 0, Phase::Sorting, (i - first) * parts, lines.size());
            collator.appendKey(lines[i], keys[part]);
            partEnds[part].push_back(keys[part].size());
        }
    });
    size_t i = 0;
    for (size_t part = 0; part < parts; ++part) {
        const size_t base = out.size();
        out += keys[part];
        for (size_t end : partEnds[part])
            ends[i++] = base + end;
    }
}

bool appendKeyAndAsciiTwin(std::string_view line, const AsciiCollation& ascii, std::string& key, std::string& twin)
{
    return collation().appendKeyAndTwin(line, ascii, key, twin);
}

std::string collationKey(std::string_view line)
{
    std::string key;
    appendCollationKey(line, key);
    return key;
}

int compareKeys(std::string_view a, std::string_view b)
{
    // Each key is the stripped key, ending in its zero byte, then the whole key only when it differs.
    const int first = std::strcmp(a.data(), b.data());
    if (first != 0)
        return first < 0 ? -1 : 1;
    const size_t stripped = std::strlen(a.data()) + 1;
    const std::string_view wholeA = a.size() > stripped ? a.substr(stripped) : a.substr(0, stripped);
    const std::string_view wholeB = b.size() > stripped ? b.substr(stripped) : b.substr(0, stripped);
    const int whole = wholeA.compare(wholeB);
    return whole < 0 ? -1 : (whole > 0 ? 1 : 0);
}

int compareLines(std::string_view a, std::string_view b)
{
    return compareKeys(collationKey(a), collationKey(b));
}

} // namespace listora
