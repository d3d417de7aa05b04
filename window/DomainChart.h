// Domain statistics to look at: a sortable table of every domain with its count and share, a bar
// chart of the largest, and the table's export to CSV. The counting runs on a worker thread.
#pragma once

#include "lang/Catalogue.h"
#include "run/Request.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QTableWidget;

namespace listora {

class Presenter;

struct DomainTally {
    std::string domain; // "@domain"
    int64_t count = 0;
};

// The domains of the request's sources, largest first; RunRefused, RunFailed or FileError when the
// sources cannot be read. Runs on any thread.
std::vector<DomainTally> countSourceDomains(const Request& request, const Catalogue& texts);
// The entries of a file of counted domains ("@domain,count" lines), largest first.
std::vector<DomainTally> readDomainCounts(const std::string& path);

class DomainChart : public QDialog
{
    Q_OBJECT
public:
    DomainChart(const Catalogue& texts, Presenter& presenter, QWidget* parent = nullptr);

    // Counts with `count` on a worker thread and shows the result; a failure shows its message.
    void countInBackground(std::function<std::vector<DomainTally>()> count);
    void showDomains(std::vector<DomainTally> domains);
    // Writes the table as CSV (domain, count, share) to the file; false and a message when it cannot.
    bool exportCsv(const QString& path);

    static constexpr int kChartedDomains = 15;

signals:
    void counted(); // the table is filled, or the counting failed

private:
    QString text(const char* key) const;
    void showChart();

    const Catalogue& m_texts;
    Presenter& m_presenter;
    std::vector<DomainTally> m_domains;
    int64_t m_total = 0;
    QLabel* m_status = nullptr;
    QTableWidget* m_table = nullptr;
    QWidget* m_chartView = nullptr;
};

} // namespace listora
