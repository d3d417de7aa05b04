#include "run/Run.h"

#include "csv/CsvRowReader.h"
#include "io/FileIo.h"
#include "io/LineReader.h"
#include "lang/FailureReasons.h"
#include "text/TextRoutines.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <sys/stat.h>

namespace listora {
namespace {

// The operations' loops report progress and look for a cancel request this often.
constexpr int kStepsPerCheckpoint = 4096;

// Reports the reading of one file as part of reading all of them: its bytes come after those of the
// files before it.
class SourcesProgress : public ProgressSink
{
public:
    SourcesProgress(ProgressSink* host, uint64_t totalBytes) : m_host(host), m_total(totalBytes) {}
    void startFile(uint64_t bytesBefore) { m_before = bytesBefore; }
    void progressed(Phase phase, uint64_t done, uint64_t) override
    {
        if (m_host)
            m_host->progressed(phase, m_before + done, m_total);
    }
    bool cancelRequested() const override { return m_host && m_host->cancelRequested(); }

private:
    ProgressSink* m_host;
    uint64_t m_total;
    uint64_t m_before = 0;
};

// A row ends in CR LF as written; a request for LF breaks changes it as the row is written, since a
// quoted field may hold a CR LF of its own.
void endRowAsAsked(std::string& chunk, LineEnding ending)
{
    if (ending == LineEnding::Lf && !chunk.empty()) {
        chunk.pop_back();
        chunk.back() = '\n';
    }
}

// Written rows go out in pieces of about this size.
constexpr size_t kRowChunk = 1 << 20;

uint64_t fileSize(const std::string& path)
{
    struct stat st {
    };
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? static_cast<uint64_t>(st.st_size) : 0;
}

} // namespace

Run::Run(const Request& request, const Catalogue& texts) : m_request(request), m_texts(texts)
{
    m_outputs.keepNewFilesAsPrivateAs(request.sources);
    m_outputs.keepBackups(request.backup);
}

void Run::checkInputs(bool requireOutput)
{
    bool sourcesBlank = true;
    for (const std::string& source : m_request.sources)
        sourcesBlank = sourcesBlank && trimmed(source).empty();
    std::string message;
    if (sourcesBlank)
        message += m_texts.getText("SAddrNull");
    if (requireOutput && trimmed(m_request.outputPath).empty()) {
        message += '\r';
        message += m_texts.getText("OAddrNull");
    }
    // The decision rests on the message: a check whose text is empty lets the run go on.
    message = std::string(trimmed(message));
    if (!message.empty())
        throw RunRefused(message);
}

// Every entry of the source list that is not blank, each checked before any is read, so that one
// message names every entry that cannot be a source.
std::vector<std::string> Run::checkedSources() const
{
    std::vector<std::string> files;
    std::string unusable;
    for (const std::string& path : m_request.sources) {
        if (trimmed(path).empty())
            continue;
        if (!readableAsFile(path)) {
            unusable += '\r';
            unusable += m_texts.quotedPath(path);
            continue;
        }
        files.push_back(path);
    }
    if (!unusable.empty())
        throw RunRefused(m_texts.getText("SAddrBad") + unusable);
    return files;
}

// Reads the sources in order through `readOne`, reporting the reading of all of them as one phase;
// a source that cannot be read stops the run.
void Run::readSources(const std::function<void(const std::string& path)>& readOne)
{
    const std::vector<std::string> files = checkedSources();
    std::vector<uint64_t> sizes;
    uint64_t totalBytes = 0;
    for (const std::string& path : files)
        totalBytes += sizes.emplace_back(fileSize(path));
    SourcesProgress progress(currentProgressSink(), totalBytes);
    uint64_t bytesBefore = 0;
    for (size_t n = 0; n < files.size(); ++n) {
        progress.startFile(bytesBefore);
        try {
            const ProgressScope scope(&progress);
            readOne(files[n]);
        } catch (const FileError& error) {
            throw RunFailed(fileMessage("ReadFail1", "ReadFail2", error));
        }
        bytesBefore += sizes[n];
    }
}

// Every listed file or stream, in order, each split by itself. Lines move from the scratch list
// rather than being copied.
LineList& Run::gatherSources()
{
    if (m_records) {
        gatherRecords();
        return m_gathered;
    }
    m_gathered.clearLines();
    readSources([this](const std::string& path) {
        m_scratch.clearLines();
        m_scratch.loadLines(path);
        m_gathered.takeLinesFrom(m_scratch);
    });
    m_inputCount = m_gathered.lineCount();
    return m_gathered;
}

void Run::useRecords(KeyUse use)
{
    m_keyUse = use;
    m_records = std::make_unique<RecordSet>(m_request.records);
}

// Reads every source as records and gathers their keys, each tagged with its record, so that a
// result line that is still the gathered item finds its record at once.
void Run::gatherRecords()
{
    if (m_recordsGathered)
        return;
    try {
        readSources([this](const std::string& path) { m_records->addSource(path, readTextFile(path)); });
        m_records->checkHeadersAgree();
    } catch (const RecordsRefused& refusal) {
        throw refusalOf(refusal);
    }
    const size_t count = m_records->recordCount();
    refuseMoreLinesThanAListHolds(m_request.sources.front(), static_cast<int64_t>(count));
    m_gathered.clearLines();
    m_gathered.reserve(static_cast<int>(count));
    for (size_t r = 0; r < count; ++r)
        m_gathered.addTaggedLineInPlace(m_records->keyAt(r), static_cast<int32_t>(r));
    m_inputCount = static_cast<int>(count);
    m_recordsGathered = true;
}

RunRefused Run::refusalOf(const RecordsRefused& refusal) const
{
    // A missing column is named as typed; differing headers are named by the sources that hold them.
    const bool noSuchColumn = refusal.problem() == RecordsRefused::Problem::NoSuchColumn;
    std::string message = m_texts.getText(noSuchColumn ? "ColNotFound" : "HeadDiffer");
    for (const std::string& name : refusal.names())
        message += '\r' + (noSuchColumn ? name : m_texts.quotedPath(name));
    return RunRefused(message);
}

struct Run::RecordSource {
    std::unique_ptr<CsvRowReader> reader; // null for a file opened again when its records are read
    bool header;
};

std::vector<Run::RecordSource> Run::openRecordSources()
{
    RecordLayout& layout = m_records->layout();
    std::vector<RecordSource> sources;
    CsvRowScan row;
    std::vector<CsvField> fields;
    try {
        for (const std::string& path : checkedSources()) {
            auto reader = std::make_unique<CsvRowReader>(path, layout.options().delimiter);
            const bool hasRow = reader->next(row, fields);
            const bool header = layout.takeFirstRow(path, hasRow ? &fields : nullptr, reader->delimiter());
            reader->putBack();
            sources.push_back({reader->isStream() ? std::move(reader) : nullptr, header});
        }
        layout.checkHeadersAgree();
    } catch (const RecordsRefused& refusal) {
        throw refusalOf(refusal);
    } catch (const FileError& error) {
        throw RunFailed(fileMessage("ReadFail1", "ReadFail2", error));
    }
    return sources;
}

template <typename Take> void Run::streamRecords(std::vector<RecordSource> sources, Take&& take)
{
    RecordLayout& layout = m_records->layout();
    int64_t count = 0;
    size_t n = 0;
    CsvRowScan row;
    std::vector<CsvField> fields;
    std::string unescaped;
    readSources([&](const std::string& path) {
        RecordSource& source = sources.at(n++);
        if (!source.reader)
            source.reader = std::make_unique<CsvRowReader>(path, layout.options().delimiter);
        RaggedRows ragged;
        for (bool first = true; source.reader->next(row, fields); first = false) {
            ragged.count(fields, row.quoteLeftOpen);
            if (first && source.header)
                continue;
            refuseMoreLinesThanAListHolds(path, ++count);
            take(layout.keyOf(fields, unescaped), row, fields, source.reader->delimiter());
        }
        source.reader.reset();
        layout.addIrregularRows(ragged.irregular());
    });
    m_inputCount = static_cast<int>(count);
}

int Run::rewriteRecordsIntoOutput(const std::function<bool(std::string_view key, std::string& out)>& rewrite,
                                  bool changesKey)
{
    std::vector<RecordSource> sources = openRecordSources();
    const RecordLayout& layout = m_records->layout();
    const LineEnding ending = m_request.lineEnding;
    int written = 0;
    stageOrFail(
        m_request.outputPath,
        [&](const ByteSink& sink) {
            std::string chunk;
            layout.appendHeader(chunk);
            endRowAsAsked(chunk, ending);
            std::string key;
            streamRecords(std::move(sources), [&](std::string_view own, const CsvRowScan& row,
                                                  const std::vector<CsvField>& fields, char delimiter) {
                key.clear();
                if (!rewrite(own, key))
                    return;
                // A key the rule leaves as it was leaves its row's bytes as they were.
                const RecordChanges changes{changesKey && key != own ? std::string_view(key) : std::string_view()};
                if (layout.copiesRow(row.asWritten, delimiter, changes)) {
                    chunk.append(row.text);
                    chunk += "\r\n";
                } else {
                    layout.appendFields(fields, changes, chunk);
                }
                endRowAsAsked(chunk, ending);
                ++written;
                if (chunk.size() >= kRowChunk) {
                    sink(chunk);
                    chunk.clear();
                }
            });
            sink(chunk);
        },
        FileRole::Output, 0);
    setLinesOfLastFile(written);
    return written;
}

// The records the lines stand for are claimed as they are written, so that no list of them is held.
void Run::saveRecordsOfLines(const LineList& lines, int first, int count, const std::string& path, FileRole role,
                             Placement placement)
{
    RecordSet& records = *m_records;
    saveRecords(
        static_cast<size_t>(std::max(count, 0)),
        [&](size_t i) {
            const int line = first + static_cast<int>(i);
            const size_t record = records.claimRecord(lines.lineAt(line), lines.tagAt(line));
            if (record == RecordSet::npos)
                throw std::logic_error("a line of the result stands for no record of the sources");
            return RecordOut{record};
        },
        [&](size_t i) {
            // Most lines are still the key they were gathered as, and their tag names their record.
            const int32_t tag = lines.tagAt(first + static_cast<int>(i));
            return tag >= 0 && static_cast<size_t>(tag) < records.recordCount() ? static_cast<size_t>(tag)
                                                                                : RecordSet::npos;
        },
        path, {}, role, placement);
}

void Run::saveRecords(size_t count, const std::function<RecordOut(size_t i)>& rowAt,
                      const std::function<size_t(size_t i)>& recordAhead, const std::string& path,
                      std::string_view addedTitle, FileRole role, Placement placement)
{
    const RecordSet& records = *m_records;
    const LineEnding ending = m_request.lineEnding;
    stageOrFail(
        path,
        [&](const ByteSink& sink) {
            std::string chunk;
            records.appendHeader(chunk, addedTitle);
            endRowAsAsked(chunk, ending);
            // Records and their rows lie anywhere: ask for a record early, and for its row once it is in.
            constexpr size_t kAhead = 8;
            for (size_t i = 0; i < count; ++i) {
                if (i + 2 * kAhead < count)
                    if (const size_t ahead = recordAhead(i + 2 * kAhead); ahead != RecordSet::npos)
                        records.prefetch(ahead);
                if (i + kAhead < count)
                    if (const size_t ahead = recordAhead(i + kAhead); ahead != RecordSet::npos)
                        records.prefetchRow(ahead);
                const RecordOut row = rowAt(i);
                records.appendRecord(row.record, chunk, row.changes);
                endRowAsAsked(chunk, ending);
                if (chunk.size() >= kRowChunk) {
                    checkpoint(Phase::Writing, i, count);
                    sink(chunk);
                    chunk.clear();
                }
            }
            sink(chunk);
            checkpoint(Phase::Writing, count, count);
        },
        role, static_cast<int64_t>(count), placement);
}

void Run::saveBytes(std::string bytes, const std::string& path, FileRole role, int64_t lines)
{
    stageLinesOrFail(
        path, [&bytes](const ByteSink& sink) { sink(bytes); }, role, lines);
}

std::string Run::recordsNote() const
{
    if (!m_records || m_records->irregularRows() == 0)
        return {};
    return m_texts.getFormattedText("RaggedRows", {static_cast<int64_t>(m_records->irregularRows())});
}

void Run::streamSources(const std::function<void(const LineBatch& lines)>& take)
{
    int64_t count = 0;
    readSources([&](const std::string& path) {
        forEachLineBatch(path, [&](const LineBatch& lines) {
            count += static_cast<int64_t>(lines.size());
            refuseMoreLinesThanAListHolds(path, count);
            take(lines);
        });
    });
    m_inputCount = static_cast<int>(count);
}

LineList& Run::gatherSourceLinesWhere(const std::function<bool(std::string_view line)>& keep)
{
    if (m_records) {
        // Only the records kept are held, each row copied as it streams by.
        std::vector<RecordSource> sources = openRecordSources();
        m_gathered.clearLines();
        streamRecords(std::move(sources),
                      [&](std::string_view key, const CsvRowScan& row, const std::vector<CsvField>&, char delimiter) {
                          if (!keep(key))
                              return;
                          const size_t record = m_records->keepRow(row.text, key, delimiter, row.asWritten);
                          m_gathered.addTaggedLineInPlace(m_records->keyAt(record), static_cast<int32_t>(record));
                      });
        m_recordsGathered = true;
        return m_gathered;
    }
    m_gathered.clearLines();
    streamSources([&](const LineBatch& lines) {
        for (const std::string_view line : lines)
            if (keep(line))
                m_gathered.addLine(line);
    });
    return m_gathered;
}

void Run::countSourceLines()
{
    readSourcesCounting([](const std::string& path) { return countLinesOfFile(path); });
}

void Run::readSourcesCounting(const std::function<uint64_t(const std::string& path)>& readOne)
{
    int64_t count = 0;
    readSources([&](const std::string& path) {
        count += static_cast<int64_t>(readOne(path));
        refuseMoreLinesThanAListHolds(path, count);
    });
    m_inputCount = static_cast<int>(count);
}

// As many lines as a list could hold, no more: the report counts in an int.
void Run::refuseMoreLinesThanAListHolds(const std::string& path, int64_t count)
{
    if (count > std::numeric_limits<int>::max())
        throw FileError(path, EFBIG);
}

int Run::copySourcesIntoOutput(const LetterChange* change)
{
    if (m_records)
        return rewriteRecordsIntoOutput(
            [change](std::string_view key, std::string& out) {
                if (change)
                    change->appendLine(key, out);
                else
                    out.append(key);
                return true;
            },
            change != nullptr);
    return streamIntoOutput([this, change](const ByteSink& sink) {
        readSourcesCounting([&](const std::string& path) { return copyLinesOfFile(path, sink, change); });
    });
}

int Run::rewriteLinesIntoOutput(const std::function<void(const LineBatch& lines, std::string& out)>& write)
{
    return streamIntoOutput([&](const ByteSink& sink) {
        std::string chunk;
        streamSources([&](const LineBatch& lines) {
            write(lines, chunk);
            sink(chunk);
            chunk.clear();
        });
    });
}

// The lines a stream writes are known only once it has been read: every line read, unless the caller
// tells otherwise.
int Run::streamIntoOutput(const ByteProducer& produce)
{
    stageLinesOrFail(m_request.outputPath, produce, FileRole::Output, 0);
    setLinesOfLastFile(m_inputCount);
    return m_inputCount;
}

void Run::stageLinesOrFail(const std::string& path, const ByteProducer& produce, FileRole role, int64_t lines,
                           Placement placement)
{
    stageOrFail(path, m_request.lineEnding == LineEnding::Lf ? withLfLineEndings(produce) : produce, role, lines,
                placement);
}

// The caller does not write: it hands over a producer of its bytes, and the writer calls it with a sink
// into the staged file. Buffering, the descriptor and a failed write are the writer's alone.
void Run::stageOrFail(const std::string& path, const ByteProducer& produce, FileRole role, int64_t lines,
                      Placement placement)
{
    try {
        m_outputs.stage(path, produce, placement);
    } catch (const FileError& error) {
        throw RunFailed(fileMessage("WriteFail1", "WriteFail2", FileError(path, error)));
    }
    m_staged.insert(placement == Placement::AfterOthers ? m_staged.end() : m_staged.begin(), {path, role, lines});
}

namespace {

void addTo(std::vector<Removal>& tally, const RemovalReason& reason, int64_t lines)
{
    for (Removal& removal : tally)
        if (removal.reason.id == reason.id) {
            removal.lines += lines;
            return;
        }
    tally.push_back({reason, lines});
}

} // namespace

void Run::tallyRemoved(const RemovalReason& reason, int64_t lines)
{
    addTo(m_removals, reason, lines);
}

void Run::tallyChanged(const RemovalReason& reason, int64_t lines)
{
    addTo(m_changes, reason, lines);
}

std::vector<WrittenFile> Run::filesWritten() const
{
    const std::vector<CommittedFile>& inPlace = m_outputs.written();
    std::vector<WrittenFile> files;
    for (size_t i = 0; i < std::min(inPlace.size(), m_staged.size()); ++i) {
        WrittenFile& file = files.emplace_back(m_staged[i]);
        file.replaced = inPlace[i].replaced;
        file.backup = inPlace[i].backup;
    }
    return files;
}

void Run::step(int index, int total)
{
    if (index % kStepsPerCheckpoint == 0)
        checkpoint(Phase::Working, static_cast<uint64_t>(index), static_cast<uint64_t>(total));
}

std::string Run::fileMessage(const char* firstKey, const char* secondKey, const FileError& error) const
{
    return m_texts.getText(firstKey) + m_texts.quotedPath(error.path()) + m_texts.getText(secondKey) +
           reasonText(m_texts, error);
}

void Run::save(const LineList& lines, const std::string& path, FileRole role, Placement placement)
{
    saveRange(lines, 0, lines.lineCount(), path, role, placement);
}

void Run::saveRange(const LineList& lines, int first, int count, const std::string& path, FileRole role,
                    Placement placement)
{
    if (m_keyUse == KeyUse::Records) {
        saveRecordsOfLines(lines, first, count, path, role, placement);
        return;
    }
    stageLinesOrFail(path, lines.lineBytes(first, count), role, count, placement);
}

void Run::commitOutputs()
{
    try {
        m_outputs.commit();
    } catch (const FileError& error) {
        throw RunFailed(fileMessage("WriteFail1", "WriteFail2", error));
    }
}

void Run::refuseOutputWithoutFilesBeside() const
{
    const std::string& path = m_request.outputPath;
    struct stat st {
    };
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (descriptorNamedBy(path) >= 0 || (exists && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)))
        throw RunRefused(m_texts.getText("OutNotAFile") + m_texts.quotedPath(path));
}

void Run::notify(const std::string& text, bool warns)
{
    m_notice += (m_notice.empty() ? "" : "\r") + text;
    m_noticeWarns = m_noticeWarns || warns;
}

std::string Run::standardReport(int outputCount, int inputCount)
{
    tallyWritten(outputCount);
    return m_texts.getText("Fisn1") + std::to_string(outputCount) + m_texts.getText("Fisn2") +
           std::to_string(inputCount) + m_texts.getText("Fisn3");
}

std::string Run::saveAndReport(const LineList& lines)
{
    saveRange(lines, 0, lines.lineCount(), m_request.outputPath);
    return standardReport(lines.lineCount(), m_inputCount);
}

} // namespace listora
