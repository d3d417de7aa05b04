/*
 * Counts per domain, either by running the request's sources through a Run or by reading a file of
 * counted entries. The counts are shown in a dialog as a sortable table beside a bar chart of the
 * largest, with an export to CSV. countInBackground runs a counting function on a QThread and
 * hands the result to showDomains on the dialog's thread. showDomains sets m_domains and m_total,
 * which showChart and exportCsv read afterwards. The dialog deletes itself when closed.
 */
#include "window/DomainChart.h"

#include "csv/CsvTable.h"
#include "io/FileIo.h"
#include "io/OutputBatch.h"
#include "lang/FailureReasons.h"
#include "list/LineList.h"
#include "ops/DomainCounts.h"
#include "run/Run.h"
#include "window/Presenter.h"
#include "window/WindowText.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <memory>

namespace listora {
namespace {

// A stable sort keeps equal counts in the order they were counted or read.
void largestFirst(std::vector<DomainTally>& domains)
{
    std::stable_sort(domains.begin(), domains.end(),
                     [](const DomainTally& a, const DomainTally& b) { return a.count > b.count; });
}

// A table cell that sorts by its number rather than its text.
class NumberItem : public QTableWidgetItem
{
public:
    NumberItem(const QString& shown, double value) : QTableWidgetItem(shown)
    {
        setData(Qt::UserRole, value);
        setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    bool operator<(const QTableWidgetItem& other) const override
    {
        // Compares the stored numbers, so 10 sorts after 9 rather than before it as text would.
        return data(Qt::UserRole).toDouble() < other.data(Qt::UserRole).toDouble();
    }
};

QString shareText(int64_t count, int64_t total)
{
    // Two decimals: 3 of 8 gives "37.50%". A total of 0 gives "0%" without dividing.
    return total > 0 ? QString::number(100.0 * static_cast<double>(count) / static_cast<double>(total), 'f', 2) +
                           QLatin1Char('%')
                     : QStringLiteral("0%");
}

} // namespace

std::vector<DomainTally> countSourceDomains(const Request& request, const Catalogue& texts)
{
    Run run(request, texts);
    run.checkInputs(false);
    const std::vector<DomainCount> counted = countDomains(run.gatherSources(), run);
    std::vector<DomainTally> domains;
    domains.reserve(counted.size());
    for (const DomainCount& domain : counted)
        domains.push_back({domain.text, domain.count});
    largestFirst(domains);
    return domains;
}

std::vector<DomainTally> readDomainCounts(const std::string& path)
{
    LineList entries;
    entries.loadLines(path);
    readCountedEntries(entries);
    std::vector<DomainTally> domains;
    for (int i = 0; i < entries.lineCount(); ++i)
        domains.push_back({std::string(entries.lineAt(i)), entries.tagAt(i)});
    largestFirst(domains);
    return domains;
}

DomainChart::DomainChart(const Catalogue& texts, Presenter& presenter, QWidget* parent)
    : QDialog(parent), m_texts(texts), m_presenter(presenter)
{
    setObjectName(QStringLiteral("domainChart"));
    setWindowTitle(text("DomainStats"));
    // Deleted once closed, which is why countInBackground holds it only through a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(760, 520);
    auto* layout = new QVBoxLayout(this);
    m_status = new QLabel(text("CountingDomains"), this);
    m_table = new QTableWidget(0, 3, this);
    m_table->setObjectName(QStringLiteral("domainTable"));
    m_table->setHorizontalHeaderLabels({text("ChartDomain"), text("ChartCount"), text("ChartShare")});
    // The domain takes what the figures leave; the figures are as wide as they need.
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setSortIndicatorShown(true);
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* chart = new QChartView(this);
    chart->setObjectName(QStringLiteral("domainBars"));
    chart->setRenderHint(QPainter::Antialiasing);
    chart->setMinimumWidth(300);
    m_chartView = chart;
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(m_table);
    split->addWidget(chart);
    split->setStretchFactor(1, 1);
    m_table->setMinimumWidth(340); // room for a long domain beside its figures
    auto* exportButton = new QPushButton(text("ChartExport"), this);
    exportButton->setObjectName(QStringLiteral("exportCsvButton"));
    auto* close = new QPushButton(text("ChartClose"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    buttons->addWidget(exportButton);
    buttons->addWidget(close);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(exportButton, &QPushButton::clicked, this, [this] {
        const QString path = m_presenter.chooseSaveFile(this, QStringLiteral("domains.csv"));
        // An empty path writes nothing.
        if (!path.isEmpty())
            exportCsv(path);
    });
}

QString DomainChart::text(const char* key) const
{
    return toQt(m_texts.getText(key));
}

void DomainChart::countInBackground(std::function<std::vector<DomainTally>()> count)
{
    struct Outcome {
        std::vector<DomainTally> domains;
        std::string failure;
    };
    // Shared, so the outcome lives on for whichever ends last, the thread or the finished handler.
    auto outcome = std::make_shared<Outcome>();
    QThread* worker = QThread::create([count = std::move(count), outcome] {
        // Exceptions are turned into a failure text here, so they reach the dialog as a message
        // rather than leaving the thread.
        try {
            outcome->domains = count();
        } catch (const std::bad_alloc&) {
            outcome->failure = "out of memory";
        } catch (const std::exception& error) {
            outcome->failure = error.what();
        }
    });
    QPointer<DomainChart> chart(this);
    // finished is emitted on the worker thread; with the dialog as context the lambda runs queued
    // on the dialog's thread.
    connect(worker, &QThread::finished, this, [chart, outcome] {
        // Null when the dialog was closed, and so deleted, before the counting ended.
        if (!chart)
            return;
        if (!outcome->failure.empty()) {
            chart->m_status->setText(displayText(outcome->failure));
            // Emitted on failure too, so whatever waits on the counting learns that it ended.
            emit chart->counted();
            return;
        }
        chart->showDomains(std::move(outcome->domains));
    });
    // A chart closed while the counting goes on leaves the thread to finish and delete itself.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

void DomainChart::showDomains(std::vector<DomainTally> domains)
{
    m_domains = std::move(domains);
    m_total = 0;
    for (const DomainTally& domain : m_domains)
        m_total += domain.count;
    // With sorting on, the table would re-sort after each setItem and move rows under this loop.
    m_table->setSortingEnabled(false);
    m_table->setRowCount(static_cast<int>(m_domains.size()));
    for (int row = 0; row < static_cast<int>(m_domains.size()); ++row) {
        const DomainTally& domain = m_domains[static_cast<size_t>(row)];
        m_table->setItem(row, 0, new QTableWidgetItem(toQt(domain.domain)));
        m_table->setItem(row, 1, new NumberItem(QString::number(domain.count), static_cast<double>(domain.count)));
        // The share column sorts by the count too, which gives the same order as the share.
        m_table->setItem(row, 2, new NumberItem(shareText(domain.count, m_total), static_cast<double>(domain.count)));
    }
    m_table->setSortingEnabled(true);
    m_table->sortItems(1, Qt::DescendingOrder);
    m_status->setText(
        toQt(m_texts.getFormattedText("DomainTotals", {static_cast<int64_t>(m_domains.size()), m_total})));
    showChart();
    emit counted();
}

// The largest domains as horizontal bars, the largest at the top.
void DomainChart::showChart()
{
    // At most kChartedDomains bars.
    const int shown = std::min<int>(kChartedDomains, static_cast<int>(m_domains.size()));
    auto* bars = new QBarSet(text("ChartCount"));
    QStringList names;
    // Goes from the smallest shown to the largest, because a horizontal bar series draws its first
    // category at the bottom. The largest lands at the top because m_domains arrives largest first
    // from both counting functions here.
    for (int i = shown - 1; i >= 0; --i) {
        *bars << static_cast<qreal>(m_domains[static_cast<size_t>(i)].count);
        names << toQt(m_domains[static_cast<size_t>(i)].domain);
    }
    auto* series = new QHorizontalBarSeries;
    series->append(bars);
    series->setLabelsVisible(true);
    auto* chart = new QChart;
    chart->addSeries(series);
    chart->setTitle(toQt(m_texts.getFormattedText("ChartTop", {shown})));
    chart->legend()->hide();
    auto* domainsAxis = new QBarCategoryAxis;
    domainsAxis->append(names);
    chart->addAxis(domainsAxis, Qt::AlignLeft);
    series->attachAxis(domainsAxis);
    auto* countAxis = new QValueAxis;
    countAxis->setLabelFormat(QStringLiteral("%d"));
    countAxis->setMin(0);
    chart->addAxis(countAxis, Qt::AlignBottom);
    series->attachAxis(countAxis);
    auto* view = static_cast<QChartView*>(m_chartView);
    // setChart does not delete the chart it replaces, so the old one is deleted here.
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
}

bool DomainChart::exportCsv(const QString& path)
{
    try {
        writeFileAtomically(fromQt(path), [this](const ByteSink& sink) {
            // The whole CSV is built in memory and given to the sink in one call.
            std::string out;
            const std::string domainTitle = fromQt(text("ChartDomain"));
            const std::string countTitle = fromQt(text("ChartCount"));
            const std::string shareTitle = fromQt(text("ChartShare"));
            appendCsvRow({domainTitle, countTitle, shareTitle}, ',', out);
            // Rows follow m_domains (largest first), not the order the table is currently sorted
            // in.
            for (const DomainTally& domain : m_domains) {
                const std::string count = std::to_string(domain.count);
                const std::string share = fromQt(shareText(domain.count, m_total));
                appendCsvRow({domain.domain, count, share}, ',', out);
            }
            sink(out);
        });
        return true;
    } catch (const FileError& error) {
        m_presenter.warn(this, displayText(m_texts.getText("WriteFail1") + m_texts.quotedPath(error.path()) +
                                           m_texts.getText("WriteFail2") + reasonText(m_texts, error)));
        return false;
    }
}

} // namespace listora
