// What the window offers after a run: the output as the next sources, undo of the last run, domain
// statistics, the clean's JSON report, and the question before a run whose output replaces one of its
// inputs.
#include "window/MainWindow.h"

#include "io/FileIo.h"
#include "io/OutputBatch.h"
#include "lang/FailureReasons.h"
#include "ops/AddressParts.h"
#include "run/ReportJson.h"
#include "text/TextRoutines.h"
#include "window/BoxLines.h"
#include "window/CleanTab.h"
#include "window/Controls.h"
#include "window/DomainChart.h"
#include "window/ResultsPanel.h"
#include "window/WindowText.h"

#include <QAction>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QVBoxLayout>

namespace listora {
namespace {

// "list.json" beside "list.csv", the first file the run wrote; empty when it wrote none.
QString reportNameBeside(const Result& result)
{
    if (result.filesWritten.empty())
        return {};
    const QFileInfo output(toQt(result.filesWritten.front().path));
    return output.path() + QLatin1Char('/') + output.completeBaseName() + QStringLiteral(".json");
}

} // namespace

// The first results of a session take room from the source list, which keeps its few lines; the rows
// and the panel then share what the split gives them, and the split follows the user's hand.
void MainWindow::makeRoomForResults()
{
    if (m_resultsSplit->sizePolicy().verticalPolicy() == QSizePolicy::Expanding)
        return;
    m_resultsSplit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    if (auto* column = qobject_cast<QVBoxLayout*>(m_listToolsTab->layout()))
        column->setStretchFactor(m_resultsSplit, 4);
    m_resultsSplit->setSizes(m_resultsSplitSizes.size() == 2 ? m_resultsSplitSizes
                                                             : QList<int>{m_operationsArea->sizeHint().height(),
                                                                          m_resultsPanel->sizeHint().height()});
    connect(m_resultsSplit, &QSplitter::splitterMoved, this, [this] { m_resultsSplitSizes = m_resultsSplit->sizes(); });
}

void MainWindow::useAsSources(const QStringList& paths)
{
    setBoxLines(*m_sourceList, paths);
}

// The dialog proposes a name beside the output the run wrote; a name without an extension gets
// ".json". A file already there is replaced only when the user says so: it may be a list.
void MainWindow::saveCleanReport()
{
    const Result& result = m_cleanTab->resultsPanel().shownResult();
    QString chosen = chooseSaveFile(reportNameBeside(result));
    if (chosen.isEmpty())
        return;
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".json");
    const std::string path = fromQt(chosen);
    if (regularFileExists(path) &&
        !m_presenter->ask(this, toQt(language().quotedPath(path) + language().getText("ReportExists"))))
        return;
    const std::string json = resultJson(cleanOperation().name, result, language());
    try {
        writeFileAtomically(path, [&json](const ByteSink& sink) { sink(json); });
    } catch (const FileError& error) {
        m_presenter->warn(this, displayText(language().getText("CliJsonFail") + language().quotedPath(error.path()) +
                                            language().getText("WriteFail2") + reasonText(language(), error)));
    }
}

void MainWindow::undoLastRun()
{
    const std::vector<LastRunUndo::Failure> failures = m_undo.undo();
    m_resultsPanel->setUndoAvailable(false);
    m_cleanTab->resultsPanel().setUndoAvailable(false);
    if (failures.empty()) {
        m_presenter->inform(this, text("UndoDone"));
        return;
    }
    std::string message = language().getText("UndoFail");
    for (const LastRunUndo::Failure& failure : failures) {
        message += '\r' + language().quotedPath(failure.path) + ": ";
        message += failure.error == 0 ? language().getText("UndoChanged")
                                      : reasonText(language(), FileError(failure.path, failure.error));
    }
    m_presenter->warn(this, displayText(message));
}

void MainWindow::showSourceDomains()
{
    Request request;
    for (const QString& line : boxLines(*m_sourceList))
        request.sources.push_back(fromQt(line));
    auto* chart = new DomainChart(language(), *m_presenter, this);
    chart->show();
    const Catalogue& texts = language();
    chart->countInBackground([request, &texts] { return countSourceDomains(request, texts); });
}

void MainWindow::showDomainCountsOf(const QString& countsFile)
{
    auto* chart = new DomainChart(language(), *m_presenter, this);
    chart->show();
    chart->countInBackground([path = fromQt(countsFile)] { return readDomainCounts(path); });
}

void MainWindow::setSuccessBoxShown(bool shown)
{
    m_successBoxShown = shown;
    if (m_successBoxAction)
        m_successBoxAction->setChecked(shown);
}

bool MainWindow::confirmOutputOverInputs(const Operation& operation, const Request& request)
{
    if (!operation.needsOutput || trimmed(request.outputPath).empty())
        return true;
    std::vector<std::string> inputs = request.sources;
    std::vector<std::string> outputs{request.outputPath};
    if (operation.usesExcludePath)
        inputs.push_back(request.excludePath);
    if (operation.usesCleanSteps) { // a clean's files: the ones it reads, and the rejected lines it writes
        inputs.insert(inputs.end(), request.clean.excludePaths.begin(), request.clean.excludePaths.end());
        inputs.push_back(request.clean.dropDomainsPath);
        outputs.push_back(request.clean.rejectedPath);
    }
    std::string overwritten;
    for (const std::string& output : outputs)
        for (const std::string& input : inputs)
            if (!trimmed(input).empty() && regularFileExists(output) && sameFile(input, output))
                overwritten = output;
    if (operation.usesKeywords && !operation.writesOneFile) { // the deleted-lines file beside the output
        const std::string deleted = splitOutputPath(request.outputPath).folder + deletedFileName(request.outputPath);
        if (overwritten.empty() && regularFileExists(deleted))
            overwritten = deleted;
    }
    if (overwritten.empty() || m_confirmedOverwrites.contains(overwritten))
        return true;
    const char* key = m_undo.backupMode() == BackupMode::None ? "OverInputNoUndo" : "OverInput";
    if (!m_presenter->ask(this, displayText("\"" + overwritten + "\"\r" + language().getText(key))))
        return false;
    m_confirmedOverwrites.insert(overwritten);
    return true;
}

} // namespace listora
