/*
 * Shows what one run produced: its message, counts of lines read, written, left out and changed, a
 * row for each written file with buttons that open the file or its folder, and a preview of the
 * first lines of the first output. showResult rebuilds all of this from a Result and stores the
 * output paths. The use-as-sources and domain-chart buttons emit those stored paths as signals.
 * Opening a file or folder goes through m_open, a callable the constructor sets to
 * QDesktopServices::openUrl.
 */
#include "window/ResultsPanel.h"

#include "text/TextLines.h"
#include "window/Controls.h"
#include "window/WindowText.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QUrl>
#include <QVBoxLayout>

namespace listora {
namespace {

// Enough bytes for 200 lines of addresses many times over; a file of longer lines previews fewer.
constexpr qint64 kPreviewBytes = 256 * 1024;

// Gives the catalogue key for a file role. A value outside the listed ones falls back to the
// output label.
const char* roleKey(FileRole role)
{
    switch (role) {
    case FileRole::Output:
        return "RoleOutput";
    case FileRole::SplitPart:
        return "RoleSplitPart";
    case FileRole::DeletedLines:
        return "RoleDeleted";
    case FileRole::RejectedLines:
        return "RoleRejected";
    }
    return "RoleOutput";
}

// A line that is valid UTF-8 is taken as it is. Otherwise GB18030 is tried, and if no such codec
// is available the bytes are read as Latin-1, which accepts any byte.
QString decodedLine(std::string_view line)
{
    if (isValidUtf8(line))
        return toQt(line);
    QStringDecoder gb18030("GB18030");
    return gb18030.isValid() ? gb18030(QByteArrayView(line.data(), static_cast<qsizetype>(line.size())))
                             : QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
}

} // namespace

// The undo and save-report buttons start hidden; setUndoAvailable and showResult decide later
// whether they appear.
ResultsPanel::ResultsPanel(const Catalogue& texts, QWidget* parent)
    : QWidget(parent), m_texts(texts), m_open([](const QUrl& url) { QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("resultsPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 0);
    m_report = new QLabel(this);
    m_report->setObjectName(QStringLiteral("resultReport"));
    m_report->setWordWrap(true);
    m_report->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_counts = new QLabel(this);
    m_counts->setObjectName(QStringLiteral("resultCounts"));
    m_counts->setWordWrap(true);
    m_filesBox = new QWidget(this);
    m_files = new QGridLayout(m_filesBox);
    m_files->setContentsMargins(0, 0, 0, 0);
    m_files->setColumnStretch(0, 1);
    m_previewCaption = new PathLabel(this);
    m_preview = new QPlainTextEdit(this);
    m_preview->setObjectName(QStringLiteral("resultPreview"));
    m_preview->setReadOnly(true);
    m_preview->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_preview->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The preview is kept at least four text lines high.
    m_preview->setMinimumHeight(m_preview->fontMetrics().lineSpacing() * 4);

    auto* steps = new QHBoxLayout;
    m_useAsSources = new QPushButton(this);
    m_useAsSources->setObjectName(QStringLiteral("useAsSourcesButton"));
    m_undo = new QPushButton(this);
    m_undo->setObjectName(QStringLiteral("undoButton"));
    m_domainChart = new QPushButton(this);
    m_domainChart->setObjectName(QStringLiteral("resultDomainChartButton"));
    m_saveReport = new QPushButton(this);
    m_saveReport->setObjectName(QStringLiteral("saveReportButton"));
    m_saveReport->hide();
    steps->addWidget(m_useAsSources);
    steps->addWidget(m_domainChart);
    steps->addWidget(m_saveReport);
    steps->addStretch(1);
    steps->addWidget(m_undo);

    layout->addWidget(m_report);
    layout->addWidget(m_counts);
    layout->addWidget(m_filesBox);
    layout->addLayout(steps);
    layout->addWidget(m_previewCaption);
    layout->addWidget(m_preview, 1);

    // These lambdas read m_outputs and m_countsFile when clicked, so they emit whatever the latest
    // showResult stored.
    connect(m_useAsSources, &QPushButton::clicked, this, [this] { emit useAsSourcesRequested(m_outputs); });
    connect(m_undo, &QPushButton::clicked, this, &ResultsPanel::undoRequested);
    connect(m_domainChart, &QPushButton::clicked, this, [this] { emit domainChartRequested(m_countsFile); });
    connect(m_saveReport, &QPushButton::clicked, this, &ResultsPanel::saveReportRequested);
    m_undo->hide();
}

QString ResultsPanel::text(const char* key) const
{
    return toQt(m_texts.getText(key));
}

// "读取 N 行，写入 M 行", then each reason with its lines.
QString ResultsPanel::countsText(const Result& result) const
{
    // Starts from the read and written totals. Each removal then appends the separator, the text
    // for its reason, a space and its line count, so a reason with 12 lines adds its text followed
    // by " 12".
    QString counts = toQt(m_texts.getFormattedText("ResCounts", {result.linesRead, result.linesWritten}));
    // What was left out, then what was written changed (a clean's fixed typos).
    for (const std::vector<Removal>* reasons : {&result.removed, &result.changed})
        for (const Removal& removal : *reasons)
            counts +=
                text("ResListSep") + text(removal.reason.textKey) + QLatin1Char(' ') + QString::number(removal.lines);
    return counts;
}

void ResultsPanel::addFileRow(int row, const WrittenFile& file)
{
    const QString path = toQt(file.path);
    // The row reads as the role text, a full-width colon, the path, then the line count and unit
    // inside full-width parentheses.
    auto* name = new PathLabel(text(roleKey(file.role)) + QStringLiteral("：") + path + QStringLiteral("（") +
                                   QString::number(file.lines) + text("Unit") + QStringLiteral("）"),
                               m_filesBox);
    name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    name->setToolTip(path);
    auto* open = new QPushButton(text("OpenFile"), m_filesBox);
    open->setObjectName(QStringLiteral("openFileButton"));
    auto* folder = new QPushButton(text("OpenFolder"), m_filesBox);
    folder->setObjectName(QStringLiteral("openFolderButton"));
    // The absolute path is fixed now, so both buttons still reach the same file if the working
    // directory changes later.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    connect(open, &QPushButton::clicked, this, [this, absolute] { m_open(QUrl::fromLocalFile(absolute)); });
    connect(folder, &QPushButton::clicked, this,
            [this, absolute] { m_open(QUrl::fromLocalFile(QFileInfo(absolute).absolutePath())); });
    m_files->addWidget(name, row, 0);
    m_files->addWidget(open, row, 1);
    m_files->addWidget(folder, row, 2);
}

void ResultsPanel::showResult(const Result& result, bool showsDomainCounts)
{
    // Keeps a copy of the whole result in m_shown.
    m_shown = result;
    m_report->setText(displayText(result.message));
    const bool done = result.outcome == Outcome::Done;
    m_counts->setVisible(done);
    // The counts appear only for a Done outcome, with any notice on its own line beneath them.
    m_counts->setText(done ? countsText(result) +
                                 (result.notice.empty() ? QString() : QLatin1Char('\n') + displayText(result.notice))
                           : QString());
    // takeAt(0) is repeated until it returns null, so every row of the previous result is deleted
    // even when it had more files than this one.
    while (QLayoutItem* item = m_files->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_outputs.clear();
    QString previewFile;
    // Row numbers follow the file indexes, and every file gets a row. Files of deleted or rejected
    // lines are still shown, but they are neither stored as outputs nor previewed.
    for (size_t i = 0; i < result.filesWritten.size(); ++i) {
        const WrittenFile& file = result.filesWritten[i];
        addFileRow(static_cast<int>(i), file);
        if (file.role == FileRole::DeletedLines || file.role == FileRole::RejectedLines)
            continue; // what a run left out is no next step's source
        m_outputs << toQt(file.path);
        if (previewFile.isEmpty())
            previewFile = toQt(file.path);
    }
    // The chart uses the first output, and only when the caller asks for domain counts and there
    // is an output; otherwise the path is empty and the chart button stays hidden.
    m_countsFile = showsDomainCounts && !m_outputs.isEmpty() ? m_outputs.front() : QString();
    m_useAsSources->setText(text("UseAsSource"));
    m_useAsSources->setVisible(done && !m_outputs.isEmpty());
    m_domainChart->setText(text("DomainStats"));
    m_domainChart->setVisible(done && !m_countsFile.isEmpty());
    m_saveReport->setText(text("SaveReport"));
    // The save-report button needs both a Done outcome and m_reportSavable.
    m_saveReport->setVisible(done && m_reportSavable);
    m_undo->setText(text("UndoLastRun"));
    // The caption is the formatted "PreviewOf" text for kPreviewLines followed by the previewed
    // path.
    m_previewCaption->setText(toQt(m_texts.getFormattedText("PreviewOf", {kPreviewLines})) + previewFile);
    m_previewCaption->setVisible(!previewFile.isEmpty());
    m_preview->setVisible(!previewFile.isEmpty());
    m_preview->setPlainText(previewFile.isEmpty() ? QString() : headLines(previewFile, kPreviewLines));
    show();
}

// Sets the label on every call, as showResult does, so the button always shows the catalogue's
// text.
void ResultsPanel::setUndoAvailable(bool available)
{
    m_undo->setText(text("UndoLastRun"));
    m_undo->setVisible(available);
}

QString ResultsPanel::previewText() const
{
    return m_preview->toPlainText();
}

// Reads at most kPreviewBytes, splits them into lines with forEachTextLine, decodes at most
// maxLines of them and joins them with '\n'. A file that cannot be opened gives an empty preview.
QString ResultsPanel::headLines(const QString& path, int maxLines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(kPreviewBytes);
    // After the read, atEnd is true only when the whole file fitted in the head.
    const bool whole = file.atEnd();
    std::string_view bytes(head.constData(), static_cast<size_t>(head.size()));
    if (!whole) { // a line cut by the end of the head is left out
        // Cuts back to the last CR or LF and keeps that break. For example, with a 300 KiB file
        // the head stops inside a line, so that partial line is dropped. A head with no break at
        // all previews nothing.
        const size_t lastBreak = bytes.find_last_of("\r\n");
        bytes = lastBreak == std::string_view::npos ? std::string_view() : bytes.substr(0, lastBreak + 1);
    }
    QStringList lines;
    // The callback keeps running past maxLines but stores no more lines.
    forEachTextLine(bytes, [&](std::string_view line) {
        if (lines.size() < maxLines)
            lines << decodedLine(line);
    });
    return lines.join(QLatin1Char('\n'));
}

} // namespace listora
