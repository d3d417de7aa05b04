// What the last run did, below the operation rows: the report, the lines read, written and left out
// by reason, each file written with buttons that open it or its folder, a preview of the output's
// first lines, and the next steps (the output as the next sources, undo, domain statistics, and where
// offered, saving the counts as a JSON report).
#pragma once

#include "lang/Catalogue.h"
#include "run/Request.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QUrl;

namespace listora {

class ResultsPanel : public QWidget
{
    Q_OBJECT
public:
    // `texts` outlives the panel; its captions are read each time the panel is filled.
    ResultsPanel(const Catalogue& texts, QWidget* parent = nullptr);

    // Fills the panel from a finished run. `showsDomainCounts` offers the chart of the output's counts.
    void showResult(const Result& result, bool showsDomainCounts);
    // Whether 撤销上次整理 is offered.
    void setUndoAvailable(bool available);
    // Offers to save the counts of each run shown as a JSON report.
    void offerReportSaving() { m_reportSavable = true; }
    const Result& shownResult() const { return m_shown; }
    // Opens a URL with the desktop's default handler; tests replace it.
    void setUrlOpener(std::function<void(const QUrl&)> open) { m_open = std::move(open); }

    QString previewText() const;

    // The first `maxLines` lines of a file, read from its head only, so that a huge output previews at
    // once. Bytes that are not UTF-8 are read as GB18030.
    static QString headLines(const QString& path, int maxLines);
    static constexpr int kPreviewLines = 200;

signals:
    void useAsSourcesRequested(const QStringList& paths);
    void undoRequested();
    void domainChartRequested(const QString& countsFile);
    void saveReportRequested();

private:
    QString text(const char* key) const;
    QString countsText(const Result& result) const;
    void addFileRow(int row, const WrittenFile& file);

    const Catalogue& m_texts;
    std::function<void(const QUrl&)> m_open;
    QLabel* m_report = nullptr;
    QLabel* m_counts = nullptr;
    QGridLayout* m_files = nullptr;
    QWidget* m_filesBox = nullptr;
    QLabel* m_previewCaption = nullptr;
    QPlainTextEdit* m_preview = nullptr;
    QPushButton* m_useAsSources = nullptr;
    QPushButton* m_undo = nullptr;
    QPushButton* m_domainChart = nullptr;
    QPushButton* m_saveReport = nullptr;
    bool m_reportSavable = false;
    Result m_shown;
    QStringList m_outputs; // the files the output went to, for the next run's sources
    QString m_countsFile;  // the output of domain counts, when the run wrote one
};

} // namespace listora
