/*
 * Reads the head of a file into m_head and builds the combo's choices from its first row: index 0
 * is no column, and index c+1 is column c. showFile, setWanted and setTexts each run fillChoices
 * and then chooseWanted. chooseWanted maps the wanted column (a number or a header name) to an
 * index and redraws the preview. A choice the user makes goes through takeChoice or
 * takeHeaderChoice, which write it back into m_wanted through recordOptions. m_filling is set
 * around every change the code itself makes, so the signal handlers skip those changes and
 * m_wanted outlives a file that lacks the column.
 */
#include "window/ColumnPicker.h"

#include "window/WindowText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace listora {
namespace {

// Rows read from the head of the first source: the header and the preview's records, with room for
// a header guessed wrong.
constexpr size_t kHeadRows = ColumnPicker::kPreviewRows + 1;
// Background that fillPreview gives each cell of the chosen column.
const QColor kKeyColumnColour(255, 236, 179);
// What a file that is no table (a binary file, a line of a thousand commas) may show at most.
constexpr size_t kMaxColumns = 256;
// Cells and captions are simplified and cut to this many characters, so one long field cannot
// widen the combo or the preview.
constexpr int kMaxCellLength = 120;

// An empty text counts as no number, so a blank wanted column is never read as a column number.
bool allDigits(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

ColumnPicker::ColumnPicker(const Catalogue& texts, QWidget* parent, ColumnPickerLook look)
    : QWidget(parent), m_texts(texts), m_look(look)
{
    const QString names = QString::fromLatin1(look.names);
    // The prefix from look.names keeps the object names of two pickers in one window apart.
    setObjectName(names + QStringLiteral("ColumnPicker"));
    m_caption = new QLabel(this);
    m_column = new QComboBox(this);
    m_column->setObjectName(names + QStringLiteral("Column"));
    m_column->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_column->setMinimumContentsLength(12);
    m_header = new QCheckBox(this);
    m_header->setObjectName(names + QStringLiteral("ColumnHeader"));
    m_header->setChecked(true);
    m_preview = new QTableWidget(this);
    m_preview->setObjectName(names + QStringLiteral("ColumnPreview"));
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_preview->setSelectionMode(QAbstractItemView::NoSelection);
    m_preview->setFocusPolicy(Qt::NoFocus);
    m_preview->verticalHeader()->hide();
    m_preview->horizontalHeader()->setHighlightSections(false);
    // The fixed height fits the header row plus kPreviewRows rows, the frame on both sides and a
    // small margin; with a font 14 pixels high a row is 20, so the height is 120 plus twice the
    // frame plus 4.
    const int rowHeight = fontMetrics().height() + 6;
    m_preview->verticalHeader()->setDefaultSectionSize(rowHeight);
    m_preview->setFixedHeight(rowHeight * (kPreviewRows + 1) + m_preview->frameWidth() * 2 + 4);
    // Stays hidden until fillPreview finds a chosen column.
    m_preview->hide();

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_caption);
    row->addWidget(m_column);
    row->addWidget(m_header);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addLayout(row);
    layout->addWidget(m_preview);

    // Both handlers return at once while m_filling is set, so only user changes reach them.
    connect(m_column, &QComboBox::currentIndexChanged, this, [this] { takeChoice(); });
    connect(m_header, &QCheckBox::toggled, this, [this] { takeHeaderChoice(); });
    // The head is still empty here, so the only choice is the "none" entry.
    fillChoices();
}

void ColumnPicker::setTexts()
{
    m_caption->setText(toQt(m_texts.getText(m_look.captionKey)));
    m_header->setText(toQt(m_texts.getText("ColHeader")));
    // Rebuilding the choices re-reads their captions in the current language; chooseWanted then
    // restores the choice from m_wanted rather than from the old index.
    fillChoices();
    chooseWanted();
}

void ColumnPicker::showFile(const QString& path)
{
    // Showing the same path again neither re-reads the file nor resets the header box.
    if (path == m_path)
        return;
    m_path = path;
    // A blank path gives an empty head, so only the "none" choice is offered.
    m_head = path.trimmed().isEmpty() ? TableHead() : readTableHead(fromQt(path), kHeadRows);
    if (m_wanted.isEmpty()) { // a header is a first row of names, not of addresses
        m_filling = true;
        m_header->setChecked(m_head.rows.empty() ||
                             std::none_of(m_head.rows[0].begin(), m_head.rows[0].end(),
                                          [](const std::string& field) { return field.find('@') != field.npos; }));
        m_filling = false;
    }
    fillChoices();
    chooseWanted();
}

// By name when the header names it plainly (a name of digits, blanks at its ends or a name that
// repeats would be taken otherwise); by number in every other case.
RecordOptions ColumnPicker::recordOptions() const
{
    RecordOptions options;
    const int index = m_column->currentIndex();
    // Index 0 ("none") and -1 (an empty combo) both give the default options, that is plain lines.
    if (index < 1)
        return options;
    const size_t column = static_cast<size_t>(index - 1);
    options.header = firstRowIsHeader();
    // The number is one-based: choice index 3 is column 2 and is written as "3".
    options.column = std::to_string(column + 1);
    if (!options.header || m_head.rows.empty() || column >= m_head.rows[0].size())
        return options;
    const QString name = toQt(m_head.rows[0][column]);
    const auto sameName = [&](const std::string& other) { return toQt(other).compare(name, Qt::CaseInsensitive) == 0; };
    // For a header of "12", "email" and "Email", column 0 stays "1" because its name is all
    // digits. Column 1 stays "2" because the comparison ignores case, so its name appears twice.
    if (!name.isEmpty() && name.trimmed() == name && !allDigits(name) &&
        std::count_if(m_head.rows[0].begin(), m_head.rows[0].end(), sameName) == 1)
        options.column = fromQt(name);
    return options;
}

bool ColumnPicker::headerWanted() const
{
    return m_header->isChecked();
}

void ColumnPicker::setWanted(const QString& column, bool header)
{
    // m_m_wanted stays set even if the file shown lacks that column.
    m_wanted = column.trimmed();
    m_filling = true;
    // m_filling keeps takeHeaderChoice from replacing m_wanted with the column currently chosen.
    if (!m_wanted.isEmpty()) // with no column kept, the guess from the file stands
        m_header->setChecked(header);
    m_filling = false;
    fillChoices();
    chooseWanted();
}

bool ColumnPicker::firstRowIsHeader() const
{
    return m_header->isChecked();
}

size_t ColumnPicker::columnCount() const
{
    // Only the first row is counted, capped at kMaxColumns: a first row of 300 fields gives 256
    // choices.
    return m_head.rows.empty() ? 0 : std::min(m_head.rows[0].size(), kMaxColumns);
}

QString ColumnPicker::columnCaption(size_t column) const
{
    const QString number = toQt(m_texts.getFormattedText("ColNumber", {static_cast<int64_t>(column + 1)}));
    if (m_head.rows.empty() || column >= m_head.rows[0].size())
        return number;
    const QString first = toQt(m_head.rows[0][column]).simplified().left(kMaxCellLength);
    if (firstRowIsHeader())
        return first.isEmpty() ? number : first;
    return first.isEmpty() ? number : number + QStringLiteral(" (") + first + QLatin1Char(')');
}

// The choices follow the first row: plain lines, then each of its columns.
void ColumnPicker::fillChoices()
{
    // clear and addItem emit currentIndexChanged, which must not reach takeChoice.
    m_filling = true;
    const int chosen = m_column->currentIndex();
    m_column->clear();
    m_column->addItem(toQt(m_texts.getText("ColNone")));
    for (size_t c = 0; c < columnCount(); ++c)
        m_column->addItem(columnCaption(c));
    // The old index is kept while it still exists, so a rebuild keeps the same column; otherwise
    // the choice falls back to none.
    m_column->setCurrentIndex(chosen >= 0 && chosen < m_column->count() ? chosen : 0);
    m_filling = false;
}

void ColumnPicker::chooseWanted()
{
    int index = 0;
    const size_t columns = columnCount();
    if (allDigits(m_wanted)) {
        const size_t number = m_wanted.toULongLong();
        // A number of zero, or one past the columns, chooses none: "3" with two columns gives
        // index 0.
        index = number >= 1 && number <= columns ? static_cast<int>(number) : 0;
    } else if (!m_wanted.isEmpty() && firstRowIsHeader()) {
        for (size_t c = 0; c < columns && index == 0; ++c)
            if (toQt(m_head.rows[0][c]).trimmed().compare(m_wanted, Qt::CaseInsensitive) == 0)
                index = static_cast<int>(c + 1);
    }
    m_filling = true;
    m_column->setCurrentIndex(index);
    m_filling = false;
    // The index was set under m_filling, so takeChoice does not run and the preview has to be
    // redrawn here.
    fillPreview();
}

// The first records, the key column marked in its title and its cells; shown once a column is chosen.
void ColumnPicker::fillPreview()
{
    // -1 when no column is chosen.
    const int key = m_column->currentIndex() - 1;
    m_preview->setVisible(m_look.preview && key >= 0);
    if (!m_look.preview)
        return;
    m_preview->clear();
    // The header row is left out of the records shown when the box is checked.
    const size_t first = firstRowIsHeader() ? 1 : 0;
    // Six rows read with a header gives 5 records; three rows give 2; a header alone gives 0.
    const size_t rows = m_head.rows.size() > first ? std::min(m_head.rows.size() - first, size_t(kPreviewRows)) : 0;
    size_t columns = columnCount();
    for (size_t r = 0; r < rows; ++r)
        columns = std::max(columns, std::min(m_head.rows[first + r].size(), kMaxColumns));
    m_preview->setRowCount(static_cast<int>(rows));
    m_preview->setColumnCount(static_cast<int>(columns));
    for (size_t c = 0; c < columns; ++c) {
        auto* title = new QTableWidgetItem(columnCaption(c));
        if (static_cast<int>(c) == key) {
            QFont bold = title->font();
            bold.setBold(true);
            title->setFont(bold);
        }
        m_preview->setHorizontalHeaderItem(static_cast<int>(c), title);
    }
    for (size_t r = 0; r < rows; ++r) {
        const std::vector<std::string>& fields = m_head.rows[first + r];
        // A record shorter than the others leaves its remaining cells empty.
        for (size_t c = 0; c < fields.size() && c < columns; ++c) {
            auto* cell = new QTableWidgetItem(toQt(fields[c]).simplified().left(kMaxCellLength));
            if (static_cast<int>(c) == key)
                cell->setBackground(kKeyColumnColour);
            m_preview->setItem(static_cast<int>(r), static_cast<int>(c), cell);
        }
    }
    m_preview->resizeColumnsToContents();
}

void ColumnPicker::takeChoice()
{
    if (m_filling)
        return;
    // Stores the choice in the form settings keep (a name or a number), replacing any column kept
    // from an earlier file.
    m_wanted = toQt(recordOptions().column);
    fillPreview();
}

// The same column stays chosen, now named by the other reading of the first row.
void ColumnPicker::takeHeaderChoice()
{
    if (m_filling)
        return;
    // Rebuilds the captions for the new reading while fillChoices keeps the index. m_wanted is
    // then re-derived: column 2 named "email" becomes "2" once the header box is cleared.
    fillChoices();
    m_wanted = toQt(recordOptions().column);
    fillPreview();
}

} // namespace listora
