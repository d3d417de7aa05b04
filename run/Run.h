// The frame every operation runs in: it checks the inputs, gathers the sources, saves atomically,
// reports progress and builds the report. It is written once; each operation only adds its transform.
#pragma once

#include "csv/RecordSet.h"
#include "io/LineReader.h"
#include "io/OutputBatch.h"
#include "lang/Catalogue.h"
#include "list/LineList.h"
#include "run/Progress.h"
#include "run/Request.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace listora {

// Stops a run before anything is written: an input is missing or unusable. The message may be empty.
class RunRefused : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Stops a run: a file could not be read or written. The message names it, in the catalogue's words.
class RunFailed : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// What an operation does with the key of a record: nothing (it works on whole lines only), keep the
// record with it (its result lines are keys, each standing for its record), or use the key's value
// (its result lines are new text made from the keys, written as plain lines).
enum class KeyUse { None, Records, Values };

// A record to write, changed or not; see RecordSet::appendRecord.
struct RecordOut {
    size_t record;
    RecordChanges changes{};
};

class Run
{
public:
    Run(const Request& request, const Catalogue& texts);
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    const Request& request() const { return m_request; }
    const Catalogue& texts() const { return m_texts; }

    // Refuses the run when the source list (or, when required, the output path) is blank.
    void checkInputs(bool requireOutput);
    // Reads every source, in order, into the gathered list and takes the input count. Every entry
    // that is not blank must name something readable as a file; the run stops before anything is
    // written when one does not, or when one cannot be read.
    LineList& gatherSources();
    // The lines of the sources for which `keep` holds, in gathered order, as gatherSources would give
    // them after a filter, and takes the input count. Plain lines stream through: only the kept lines
    // are held.
    LineList& gatherSourceLinesWhere(const std::function<bool(std::string_view line)>& keep);
    // Streams the lines of the sources into the output path, unchanged or with their letters changed,
    // each followed by CR LF; returns the number of lines.
    int copySourcesIntoOutput(const LetterChange* change = nullptr);
    // Counts the lines of the sources, as gatherSources would, into the input count.
    void countSourceLines();
    // Streams the sources into the output path, each line as `rewrite` appends it to `out`, followed
    // by CR LF; returns the number of lines. The output is put in place with the others.
    template <typename Rewrite> int rewriteSourcesIntoOutput(Rewrite&& rewrite)
    {
        if (m_records)
            return rewriteRecordsIntoOutput(
                [&rewrite](std::string_view key, std::string& out) {
                    rewrite(key, out);
                    return true;
                },
                true);
        return rewriteLinesIntoOutput([&rewrite](const LineBatch& lines, std::string& out) {
            for (const std::string_view line : lines) {
                rewrite(line, out);
                out += "\r\n";
            }
        });
    }
    // Streams the sources into the output path, keeping the lines for which `keep` holds, each followed
    // by CR LF; returns the number kept.
    template <typename Keep> int keepSourceLinesIntoOutput(Keep&& keep)
    {
        if (m_records)
            return rewriteRecordsIntoOutput([&keep](std::string_view key, std::string&) { return keep(key); }, false);
        int kept = 0;
        rewriteLinesIntoOutput([&keep, &kept](const LineBatch& lines, std::string& out) {
            for (const std::string_view line : lines)
                if (keep(line)) {
                    out.append(line);
                    out += "\r\n";
                    ++kept;
                }
        });
        setLinesOfLastFile(kept);
        return kept;
    }
    // Streams the sources into the output path a piece at a time: `write` appends to `out` the bytes
    // each piece of lines gives, whole lines with their CR LF. Takes the input count and returns it.
    // Lines only, not records.
    int rewriteLinesIntoOutput(const std::function<void(const LineBatch& lines, std::string& out)>& write);
    int inputCount() const { return m_inputCount; }

    // Reads the sources as records keyed by the request's column (see RecordOptions): the lines the
    // operation gathers are then the keys, and the lists it saves are written as the records of their
    // lines, or as plain lines for KeyUse::Values.
    void useRecords(KeyUse use);
    // The records of the sources, once gathered; null when the run works on lines.
    const RecordSet* records() const { return m_records.get(); }
    // Writes `count` records, the i-th as `rowAt(i)` gives it, with the header first (and `addedTitle`
    // as an extra column when not null), to a temporary file that replaces `path` with the other
    // outputs. `recordAhead(i)` names the i-th record without taking it (npos when it cannot tell), so
    // that it is asked for early.
    void saveRecords(size_t count, const std::function<RecordOut(size_t i)>& rowAt,
                     const std::function<size_t(size_t i)>& recordAhead, const std::string& path,
                     std::string_view addedTitle = {}, FileRole role = FileRole::Output,
                     Placement placement = Placement::AfterOthers);
    // Writes bytes of `lines` lines, each ending in CR LF (or LF, as the request asks), to a temporary
    // file that replaces `path` with the other outputs.
    void saveBytes(std::string bytes, const std::string& path, FileRole role, int64_t lines);
    // What the report adds about the records read (how many rows were irregular); empty when nothing.
    std::string recordsNote() const;

    // Marks progress through the operation's own loop over `total` items, and stops the run there when
    // the host has asked it to. Cheap enough to call for every item.
    void step(int index, int total);

    // Writes a list (or `count` lines of it from `first` on) to a temporary file that replaces `path`
    // when the operation has written all its files (commitOutputs). A failure stops the run with a
    // message naming the file.
    void save(const LineList& lines, const std::string& path, FileRole role = FileRole::Output,
              Placement placement = Placement::AfterOthers);
    void saveRange(const LineList& lines, int first, int count, const std::string& path,
                   FileRole role = FileRole::Output, Placement placement = Placement::AfterOthers);
    void saveOutput(const LineList& lines) { saveRange(lines, 0, lines.lineCount(), m_request.outputPath); }
    // Puts every file written into place, in the order written (see Placement). It can be cancelled only while it
    // waits for another run to finish putting its files into the same folder.
    void commitOutputs();

    // "Fisn1" output count "Fisn2" input count "Fisn3"; the output count is taken as the lines written.
    std::string standardReport(int outputCount, int inputCount);
    // Saves to the output path and returns the standard report.
    std::string saveAndReport(const LineList& lines);

    // Refuses the run when the output path names a device, a pipe or a descriptor (standard output),
    // beside which no file can be made: the operation writes numbered or _Del files next to it.
    void refuseOutputWithoutFilesBeside() const;
    // Something to say beside the report; a warning when `warns`. A later notice joins it on a line
    // of its own.
    void notify(const std::string& text, bool warns);
    const std::string& notice() const { return m_notice; }
    bool noticeWarns() const { return m_noticeWarns; }

    // Remembers the keyword text as the operation used it, for the host to show.
    void useKeywords(std::string keywords) { m_keywordsUsed = std::move(keywords); }

    // What the result tells of the lines: how many went to the output, and how many were left out
    // for a reason (a reason told twice adds up).
    void tallyWritten(int64_t lines) { m_linesWritten = lines; }
    void tallyRemoved(const RemovalReason& reason, int64_t lines);
    int64_t linesWritten() const { return m_linesWritten; }
    const std::vector<Removal>& removals() const { return m_removals; }
    // Lines written changed for a reason (a domain typo fixed), told beside the removals.
    void tallyChanged(const RemovalReason& reason, int64_t lines);
    const std::vector<Removal>& changes() const { return m_changes; }

    // The files in place so far, with their roles and lines.
    std::vector<WrittenFile> filesWritten() const;
    const std::optional<std::string>& keywordsUsed() const { return m_keywordsUsed; }
    // A message built from two catalogue texts around a file's path, then the system's reason.
    std::string fileMessage(const char* firstKey, const char* secondKey, const FileError& error) const;

private:
    std::vector<std::string> checkedSources() const;
    void gatherRecords();
    // Streams the records into the output path, keeping those for which `rewrite` returns true, with
    // the key it appends to its second argument when `changesKey`; returns how many were written.
    int rewriteRecordsIntoOutput(const std::function<bool(std::string_view key, std::string& out)>& rewrite,
                                 bool changesKey);
    // A source opened to stream its records; see openRecordSources.
    struct RecordSource;
    // Reads every source's first row, placing the key column and checking that the headers agree,
    // before any record is handed on. A stream stays open, as it cannot be read again.
    std::vector<RecordSource> openRecordSources();
    // Reads the sources' records a piece at a time, handing each to `take(key, row, fields, delimiter)`;
    // the header rows are left out. Takes the input count. Called for every record, so not through a
    // std::function.
    template <typename Take> void streamRecords(std::vector<RecordSource> sources, Take&& take);
    // The run's refusal for records that cannot be read as asked.
    RunRefused refusalOf(const RecordsRefused& refusal) const;
    // Writes the records standing for `count` lines of the list from `first` on, each claimed once, as
    // saveRecords does.
    void saveRecordsOfLines(const LineList& lines, int first, int count, const std::string& path, FileRole role,
                            Placement placement);
    // Reads the sources as gatherSources does, but hands their lines to `take` a piece at a time
    // instead of keeping them, so memory holds a piece of a source at a time. Takes the input count.
    void streamSources(const std::function<void(const LineBatch& lines)>& take);
    // Reads the sources through `readOne`, which returns how many lines each holds, into the input count.
    void readSourcesCounting(const std::function<uint64_t(const std::string& path)>& readOne);
    // Stages the output path with what `produce` writes; a write failure stops the run naming it.
    int streamIntoOutput(const ByteProducer& produce);
    // Stages lines ending in CR LF, their breaks as the request asks.
    void stageLinesOrFail(const std::string& path, const ByteProducer& produce, FileRole role, int64_t lines,
                          Placement placement = Placement::AfterOthers);
    void stageOrFail(const std::string& path, const ByteProducer& produce, FileRole role, int64_t lines,
                     Placement placement = Placement::AfterOthers);
    void setLinesOfLastFile(int64_t lines) { m_staged.back().lines = lines; }
    static void refuseMoreLinesThanAListHolds(const std::string& path, int64_t count);
    void readSources(const std::function<void(const std::string& path)>& readOne);

    const Request& m_request;
    const Catalogue& m_texts;
    LineList m_gathered;
    LineList m_scratch;
    int m_inputCount = 0;
    OutputBatch m_outputs;
    std::vector<WrittenFile> m_staged; // in the order staged, which is the order put in place
    int64_t m_linesWritten = 0;
    std::vector<Removal> m_removals;
    std::vector<Removal> m_changes;
    std::optional<std::string> m_keywordsUsed;
    std::unique_ptr<RecordSet> m_records;
    KeyUse m_keyUse = KeyUse::None;
    bool m_recordsGathered = false;
    std::string m_notice;
    bool m_noticeWarns = false;
};

} // namespace listora
