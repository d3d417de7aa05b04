/*
 * Builds the clean tab: its controls and layout, its sources and output kept in step with the
 * caller's boxes, and the conversion of check boxes and path fields into the CleanSteps and
 * RecordOptions a run uses. Captions are recorded in m_captions as controls are made and filled by
 * setTexts once the catalogue is complete. saveSettings and loadSettings read and write named
 * values, and stepSettings pairs each step box with its name for both. setRunning disables the
 * inputs during any run and shows the busy row only for a run of this tab.
 */
#include "window/CleanTab.h"

#include "lang/CommaText.h"
#include "text/TextRoutines.h"
#include "window/BoxLines.h"
#include "window/ColumnPicker.h"
#include "window/FolderFiles.h"
#include "window/ResultsPanel.h"
#include "window/WindowText.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <tuple>

namespace listora {
namespace {

// The names under which the settings file keeps the tab's choices; a file without them keeps the
// recipe's defaults.
constexpr char kTrimName[] = "cleantrim";
constexpr char kDropBlankName[] = "cleanblank";
constexpr char kLowerName[] = "cleanlower";
constexpr char kDropMalformedName[] = "cleanmalformed";
constexpr char kFixTyposName[] = "cleantypos";
constexpr char kDropRoleName[] = "cleanrole";
constexpr char kDropDomainsName[] = "cleanblocked";
constexpr char kDropDomainsPathName[] = "cleanblockedfile";
constexpr char kExcludeName[] = "cleanexclude";
constexpr char kExcludePathsName[] = "cleanexcludefiles";
constexpr char kRemoveDuplicatesName[] = "cleanduplicates";
constexpr char kOnePerDomainName[] = "cleanoneperdomain";
constexpr char kSortName[] = "cleansort";
constexpr char kRejectedPathName[] = "cleanrejected";
constexpr char kColumnName[] = "cleancolumn";
constexpr char kColumnHeaderName[] = "cleancolumnheader";
constexpr char kExcludeColumnName[] = "cleanexcludecolumn";
constexpr char kExcludeColumnHeaderName[] = "cleanexcludecolumnheader";

// The number of text lines that linesHigh sizes the source box and the exclude box for.
constexpr int kSourceLines = 3;
constexpr int kExcludeLines = 2;
constexpr int kProgressBarWidth = 168;

// Two boxes that show one text: an edit in either shows in the other.
void mirror(QPlainTextEdit& a, QPlainTextEdit& b)
{
    // Comparing before setting ends the echo: setting one box raises its textChanged, which copies
    // the same text back, where the texts now match and nothing is set.
    const auto copy = [](const QPlainTextEdit& from, QPlainTextEdit& to) {
        const QString text = from.toPlainText();
        if (to.toPlainText() != text)
            to.setPlainText(text);
    };
    copy(a, b);
    // Each connection also names the other box as its context, so it is removed when either box is
    // destroyed, before a captured reference could dangle.
    QObject::connect(&a, &QPlainTextEdit::textChanged, &b, [&a, &b, copy] { copy(a, b); });
    QObject::connect(&b, &QPlainTextEdit::textChanged, &a, [&a, &b, copy] { copy(b, a); });
}

void mirror(QLineEdit& a, QLineEdit& b)
{
    // The first copy runs one way only, so the caller's text wins over the new field's empty one.
    b.setText(a.text());
    const auto copy = [](const QString& text, QLineEdit& to) {
        if (to.text() != text)
            to.setText(text);
    };
    QObject::connect(&a, &QLineEdit::textChanged, &b, [&b, copy](const QString& text) { copy(text, b); });
    QObject::connect(&b, &QLineEdit::textChanged, &a, [&a, copy](const QString& text) { copy(text, a); });
}

int linesHigh(const QPlainTextEdit& box, int lines)
{
    // The height is lines times the line spacing, plus the horizontal scroll bar's height (NoWrap
    // lets it appear), plus 8 pixels. Example: spacing 15, 3 lines and a 17-pixel bar give 45 + 17
    // + 8 = 70.
    return box.fontMetrics().lineSpacing() * lines + box.horizontalScrollBar()->sizeHint().height() + 8;
}

QHBoxLayout* newRow(std::initializer_list<QWidget*> controls)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    // A nullptr entry becomes a stretch, which pushes the following controls to the right or fills
    // the rest of the row.
    for (QWidget* control : controls)
        if (control)
            row->addWidget(control);
        else
            row->addStretch(1);
    return row;
}

std::string checkValue(const QCheckBox* box)
{
    // The same "1" and "0" that setChecked reads back.
    return box->isChecked() ? "1" : "0";
}

void setChecked(QCheckBox* box, const NameValueLines& settings, const char* name)
{
    // A missing or blank value keeps the default given by addStep; any value other than "1"
    // unchecks the box.
    const std::string_view value = trimmed(settings.valueOf(name));
    if (!value.empty())
        box->setChecked(value == "1");
}

} // namespace

CleanTab::CleanTab(const Catalogue& texts, FileDialogs dialogs, QPlainTextEdit& sources, QLineEdit& output,
                   QWidget* parent)
    : TabPage(parent), m_texts(texts), m_dialogs(std::move(dialogs))
{
    setObjectName(QStringLiteral("cleanTab"));
    // Records the control with its catalogue key for setTexts and returns the control, so it can
    // be created inline.
    const auto caption = [this](QWidget* control, const char* key) {
        m_captions.emplace_back(control, key);
        return control;
    };
    const auto label = [&](const char* key, QWidget* parent) {
        return static_cast<QLabel*>(caption(new QLabel(parent), key));
    };
    const auto button = [&](const char* key, const char* name, QWidget* parent) {
        auto* made = new QPushButton(parent);
        made->setObjectName(QString::fromLatin1(name));
        caption(made, key);
        return made;
    };

    m_sources = new QPlainTextEdit(this);
    m_sources->setObjectName(QStringLiteral("cleanSources"));
    m_sources->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_sources->setTabChangesFocus(true);
    m_sources->setFixedHeight(linesHigh(*m_sources, kSourceLines)); // the room goes to the recipe and results
    // The caller's box comes first, so its text is copied into this tab's box.
    mirror(sources, *m_sources);
    m_output = new QLineEdit(this);
    m_output->setObjectName(QStringLiteral("cleanOutput"));
    mirror(output, *m_output);
    QPushButton* chooseSources = button("ToolsFrm.Button11", "cleanChooseSources", this);
    QPushButton* chooseOutput = button("ToolsFrm.Button12", "cleanChooseOutput", this);

    // The recipe's inputs, then the results of its last run: they scroll when the window is too low for
    // them.
    m_settingsArea = new VerticalScrollArea(this);
    // Made without a parent; setWidget below hands it to the scroll area, which then owns it.
    auto* settings = new QWidget;
    m_columnPicker = new ColumnPicker(texts, settings);
    // The third argument is the step's default, which loadSettings overrides only when the
    // settings file holds a value.
    m_trim = addStep(settings, "CleanTrim", true);
    m_dropBlank = addStep(settings, "CleanBlank", true);
    m_lower = addStep(settings, "CleanLower", false);
    m_dropMalformed = addStep(settings, "CleanMalformed", true);
    m_fixTypos = addStep(settings, "CleanTypos", false);
    m_dropRole = addStep(settings, "CleanRole", false);
    m_dropDomains = addStep(settings, "CleanBlocked", false);
    m_exclude = addStep(settings, "CleanExclude", false);
    m_removeDuplicates = addStep(settings, "CleanDuplicates", true);
    m_onePerDomain = addStep(settings, "CleanOnePerDomain", false);
    m_sort = addStep(settings, "CleanSort", false);
    m_dropDomainsPath = new QLineEdit(settings);
    m_dropDomainsPath->setObjectName(QStringLiteral("cleanBlockedFile"));
    m_excludePaths = new QPlainTextEdit(settings);
    m_excludePaths->setObjectName(QStringLiteral("cleanExcludeFiles"));
    m_excludePaths->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_excludePaths->setTabChangesFocus(true);
    m_excludePaths->setFixedHeight(linesHigh(*m_excludePaths, kExcludeLines));
    // A bounce export is a table more often than not: its key column comes from the first file's head.
    m_excludeColumn = new ColumnPicker(texts, settings, {"CleanExcludeColumn", "excludeKey", false});
    m_rejectedPath = new QLineEdit(settings);
    m_rejectedPath->setObjectName(QStringLiteral("cleanRejectedFile"));
    // Two buttons share the caption key "CleanChoose" but keep their own object names.
    QPushButton* chooseBlocked = button("CleanChoose", "cleanChooseBlocked", settings);
    QPushButton* addExclude = button("CleanAdd", "cleanAddExclude", settings);
    QPushButton* chooseRejected = button("CleanChoose", "cleanChooseRejected", settings);

    // Check boxes sit in column 0, fields span columns 1 and 2, and the choose buttons sit in
    // column 3.
    auto* steps = new QGridLayout;
    steps->setContentsMargins(0, 0, 0, 0);
    steps->setVerticalSpacing(4);
    const auto place = [&](int row, std::initializer_list<QWidget*> controls) {
        int column = 0;
        for (QWidget* control : controls)
            steps->addWidget(control, row, column++);
    };
    place(0, {m_trim, m_dropBlank, m_lower});
    place(1, {m_dropMalformed, m_fixTypos, m_dropRole});
    place(2, {m_dropDomains});
    steps->addWidget(m_dropDomainsPath, 2, 1, 1, 2);
    place(3, {m_exclude});
    steps->addWidget(m_excludePaths, 3, 1, 1, 2);
    steps->addWidget(m_excludeColumn, 4, 0, 1, 4); // the whole row, so that it fits a narrow window
    place(5, {m_removeDuplicates, m_onePerDomain, m_sort});
    steps->addWidget(label("CleanRejected", settings), 6, 0);
    steps->addWidget(m_rejectedPath, 6, 1, 1, 2);
    // Top alignment keeps the add button level with the first line of the taller exclude box.
    for (auto [pushButton, row] : {std::pair{chooseBlocked, 2}, {addExclude, 3}, {chooseRejected, 6}})
        steps->addWidget(pushButton, row, 3, Qt::AlignTop);
    // Columns 1 and 2 share the extra width, so the path fields grow with the window.
    steps->setColumnStretch(1, 1);
    steps->setColumnStretch(2, 1);
    m_resultsPanel = new ResultsPanel(texts, settings);
    m_resultsPanel->hide(); // until the first run is done
    m_resultsPanel->offerReportSaving();
    // Its parts are named apart from those of the list tab's panel ("resultCounts" is
    // "cleanResultCounts" here), so that a name finds one control in the window.
    m_resultsPanel->setObjectName(QStringLiteral("cleanResultsPanel"));
    // Renaming happens once, for the parts that exist at this point; parts without a name are left
    // unnamed.
    for (QWidget* part : m_resultsPanel->findChildren<QWidget*>())
        if (const QString name = part->objectName(); !name.isEmpty())
            part->setObjectName(QStringLiteral("clean") + name.front().toUpper() + name.mid(1));
    auto* settingsColumn = new QVBoxLayout(settings);
    settingsColumn->setContentsMargins(0, 0, 0, 0);
    settingsColumn->addWidget(m_columnPicker);
    settingsColumn->addWidget(label("CleanSteps", settings));
    settingsColumn->addLayout(steps);
    // The stretch pushes the results panel to the bottom of the settings column.
    settingsColumn->addStretch(1);
    settingsColumn->addWidget(m_resultsPanel);
    m_settingsArea->setWidget(settings);

    m_start = button("CleanStart", "cleanStart", this);
    m_busyRow = new QWidget(this);
    m_progressBar = new QProgressBar(m_busyRow);
    m_progressBar->setObjectName(QStringLiteral("cleanProgress"));
    // A range of 0 to 0 makes the bar a busy indicator without a known amount.
    m_progressBar->setRange(0, 0);
    m_progressBar->setFixedHeight(18);
    m_progressBar->setMaximumWidth(kProgressBarWidth);
    m_cancel = button("ToolsFrm.btnCancel", "cleanCancel", m_busyRow);
    QHBoxLayout* busy = newRow({m_progressBar, m_cancel});
    m_busyRow->setLayout(busy);
    // Keeping its room when hidden stops the start button's row from changing its layout when the
    // busy row appears.
    QSizePolicy keepsRoom = m_busyRow->sizePolicy();
    keepsRoom.setRetainSizeWhenHidden(true);
    m_busyRow->setSizePolicy(keepsRoom);
    m_busyRow->hide();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 4, 8, 4);
    column->setSpacing(4);
    column->addLayout(newRow({label("ToolsFrm.Label2", this), nullptr, chooseSources}));
    column->addWidget(m_sources);
    column->addLayout(newRow({label("ToolsFrm.Label3", this), m_output, chooseOutput}));
    column->addWidget(m_settingsArea, 1);
    column->addLayout(newRow({m_start, m_busyRow, nullptr}));

    connect(chooseSources, &QPushButton::clicked, this, &CleanTab::chooseSources);
    connect(chooseOutput, &QPushButton::clicked, this, &CleanTab::chooseOutput);
    // Only the first chosen file is kept, because the blocked step takes a single path.
    connect(chooseBlocked, &QPushButton::clicked, this, [this] {
        const QStringList chosen = m_dialogs.openFiles(m_dropDomainsPath->text());
        if (!chosen.isEmpty())
            m_dropDomainsPath->setText(chosen.first());
    });
    connect(addExclude, &QPushButton::clicked, this, &CleanTab::addExcludeFiles);
    connect(chooseRejected, &QPushButton::clicked, this, [this] {
        const QString chosen = m_dialogs.saveFile(m_rejectedPath->text());
        if (!chosen.isEmpty())
            m_rejectedPath->setText(chosen);
    });
    connect(m_start, &QPushButton::clicked, this, &CleanTab::startRequested);
    connect(m_cancel, &QPushButton::clicked, this, &CleanTab::cancelRequested);
    // A file's step is meant the moment its file is named.
    connect(m_dropDomainsPath, &QLineEdit::textEdited, this, [this] { m_dropDomains->setChecked(true); });
    // textEdited checks the step on any edit by the user, even one that empties the field.
    // textChanged also covers text set by a dialog, a drop or loadSettings, but only when that
    // text is not blank.
    connect(m_dropDomainsPath, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.trimmed().isEmpty())
            m_dropDomains->setChecked(true);
    });
    // The exclude column picker follows the first listed exclude file; value(0) is an empty string
    // when there is none.
    connect(m_excludePaths, &QPlainTextEdit::textChanged, this, [this] {
        if (boxLineCount(*m_excludePaths) > 0)
            m_exclude->setChecked(true);
        m_excludeColumn->showFile(excludePaths().value(0));
    });
}

QCheckBox* CleanTab::addStep(QWidget* parent, const char* textKey, bool checked)
{
    auto* step = new QCheckBox(parent);
    // The object name is the caption's catalogue key.
    step->setObjectName(QString::fromLatin1(textKey));
    step->setChecked(checked);
    m_captions.emplace_back(step, textKey);
    return step;
}

void CleanTab::setTexts()
{
    setCaption(toQt(m_texts.getText("CleanTab")));
    for (const auto& [control, key] : m_captions) {
        const QString caption = toQt(m_texts.getText(key));
        // QAbstractButton covers both push buttons and check boxes. A control of any other kind in
        // m_captions gets no caption.
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setText(caption);
        else if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(caption);
    }
    m_columnPicker->setTexts();
    m_excludeColumn->setTexts();
}

// A file step that is unchecked leaves its paths empty, so a run sees only checked file steps. The
// rejected path is passed even when it is blank.
CleanSteps CleanTab::steps() const
{
    CleanSteps steps;
    steps.trim = m_trim->isChecked();
    steps.dropBlank = m_dropBlank->isChecked();
    steps.lower = m_lower->isChecked();
    steps.dropMalformed = m_dropMalformed->isChecked();
    steps.fixTypos = m_fixTypos->isChecked();
    steps.dropRole = m_dropRole->isChecked();
    if (m_dropDomains->isChecked())
        steps.dropDomainsPath = fromQt(m_dropDomainsPath->text());
    if (m_exclude->isChecked())
        for (const QString& path : excludePaths())
            steps.excludePaths.push_back(fromQt(path));
    steps.removeDuplicates = m_removeDuplicates->isChecked();
    steps.onePerDomain = m_onePerDomain->isChecked();
    steps.sort = m_sort->isChecked();
    steps.rejectedPath = fromQt(m_rejectedPath->text());
    return steps;
}

RecordOptions CleanTab::recordOptions() const
{
    RecordOptions options = m_columnPicker->recordOptions();
    // Everything comes from the main picker except the exclude column, which comes from the second
    // picker.
    options.excludeColumn = m_excludeColumn->recordOptions().column;
    return options;
}

QStringList CleanTab::excludePaths() const
{
    QStringList paths = boxLines(*m_excludePaths);
    // Blank lines do not count as files, so a box holding only blanks gives no paths.
    paths.removeIf([](const QString& path) { return path.trimmed().isEmpty(); });
    return paths;
}

QString CleanTab::stepWithoutFile() const
{
    // Only the first such step is reported, and the blocked step is checked before the exclude
    // step.
    if (m_dropDomains->isChecked() && m_dropDomainsPath->text().trimmed().isEmpty())
        return m_dropDomains->text();
    if (m_exclude->isChecked() && steps().excludePaths.empty())
        return m_exclude->text();
    return {};
}

void CleanTab::setRunning(bool running, bool ownRun)
{
    // The busy row holds the cancel button, so it stays enabled. Disabling the scroll area would
    // also stop it scrolling, which is why it is re-enabled next.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control != m_busyRow && control != m_resultsPanel)
            control->setEnabled(!running);
    m_settingsArea->setEnabled(true); // it still scrolls
    // Disabling the inner widget disables every control on it, the results panel included.
    m_settingsArea->widget()->setEnabled(!running);
    // A run of another tab disables this tab's inputs but leaves its busy row hidden.
    m_busyRow->setVisible(running && ownRun);
    if (running)
        m_progressBar->setRange(0, 0);
    // Once the window has shown the results of a run of this tab, they are scrolled to the top, laid
    // out first so that they are where they will be drawn.
    if (!running && ownRun)
        QTimer::singleShot(0, this, [this] {
            if (!m_resultsPanel->isVisible())
                return;
            // Pending layout requests are processed first, so y() gives the panel's position after
            // layout.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            m_settingsArea->verticalScrollBar()->setValue(m_resultsPanel->y());
        });
}

QLineEdit* CleanTab::pathFieldAt(const QWidget* target) const
{
    // isAncestorOf also matches a drop on a widget inside one of these fields.
    for (QLineEdit* field : {m_output, m_dropDomainsPath, m_rejectedPath})
        if (target == field || field->isAncestorOf(target))
            return field;
    return nullptr;
}

bool CleanTab::takeDroppedFiles(const QWidget* target, const QStringList& paths)
{
    if (target != m_excludePaths && !m_excludePaths->isAncestorOf(target))
        return false;
    // appendNewBoxLines skips files the box already lists, so dropping a file again adds nothing.
    appendNewBoxLines(*m_excludePaths, withFolderFiles(paths));
    return true;
}

void CleanTab::chooseSources()
{
    // The dialog starts from the first source line, or from an empty path when there is none.
    const QStringList chosen = m_dialogs.openFiles(boxLine(*m_sources, 0));
    // This replaces the whole source list, and the mirror carries the change to the other tab.
    if (!chosen.isEmpty())
        setBoxLines(*m_sources, chosen);
}

// The name is kept as chosen; a name without an extension gets the one of what the run writes.
void CleanTab::chooseOutput()
{
    QString chosen = m_dialogs.saveFile(m_output->text());
    if (chosen.isEmpty())
        return;
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += recordOptions().inUse() ? QStringLiteral(".csv") : QStringLiteral(".txt");
    m_output->setText(chosen);
}

void CleanTab::addExcludeFiles()
{
    const QStringList chosen = m_dialogs.openFiles(boxLine(*m_excludePaths, 0));
    // A cancelled dialog gives an empty list, which appendBoxLines ignores. Unlike drops, files
    // chosen here are added even when the box already lists them.
    appendBoxLines(*m_excludePaths, chosen);
}

std::vector<std::pair<QCheckBox*, const char*>> CleanTab::stepSettings() const
{
    // saveSettings and loadSettings both use this list, so each box is saved and loaded under the
    // same name.
    return {{m_trim, kTrimName},
            {m_dropBlank, kDropBlankName},
            {m_lower, kLowerName},
            {m_dropMalformed, kDropMalformedName},
            {m_fixTypos, kFixTyposName},
            {m_dropRole, kDropRoleName},
            {m_dropDomains, kDropDomainsName},
            {m_exclude, kExcludeName},
            {m_removeDuplicates, kRemoveDuplicatesName},
            {m_onePerDomain, kOnePerDomainName},
            {m_sort, kSortName}};
}

void CleanTab::saveSettings(NameValueLines& settings) const
{
    for (auto [box, name] : stepSettings())
        settings.setValueOf(name, checkValue(box));
    settings.setValueOf(kDropDomainsPathName, fromQt(m_dropDomainsPath->text()));
    std::vector<std::string> excludes;
    // Blank lines are saved as they stand, and loadSettings puts them back into the box.
    for (const QString& path : boxLines(*m_excludePaths))
        excludes.push_back(fromQt(path));
    settings.setValueOf(kExcludePathsName, commaJoined(excludes));
    settings.setValueOf(kRejectedPathName, fromQt(m_rejectedPath->text()));
    settings.setValueOf(kColumnName, fromQt(m_columnPicker->wantedColumn()));
    // loadSettings treats any trimmed value other than "0" as wanted, so a file without this name
    // asks for a header.
    settings.setValueOf(kColumnHeaderName, m_columnPicker->headerWanted() ? "1" : "0");
    settings.setValueOf(kExcludeColumnName, fromQt(m_excludeColumn->wantedColumn()));
    settings.setValueOf(kExcludeColumnHeaderName, m_excludeColumn->headerWanted() ? "1" : "0");
}

// The files first: naming one checks its step, which the kept choice then overrides.
void CleanTab::loadSettings(const NameValueLines& settings)
{
    // Example: with a blocked path and cleanblocked set to "0", setText checks the step through
    // textChanged, and the loop below unchecks it again.
    m_dropDomainsPath->setText(toQt(settings.valueOf(kDropDomainsPathName)));
    QStringList paths;
    for (const std::string& path : commaSplit(settings.valueOf(kExcludePathsName)))
        paths << toQt(path);
    // setBoxLines raises textChanged, which checks the exclude step when there are lines and
    // points the exclude column picker at the first file before setWanted runs below.
    setBoxLines(*m_excludePaths, paths);
    m_rejectedPath->setText(toQt(settings.valueOf(kRejectedPathName)));
    for (auto [box, name] : stepSettings())
        setChecked(box, settings, name);
    // Each picker is given its saved column and header flag; a missing column name arrives as an
    // empty text.
    for (auto [picker, column, header] : {std::tuple{m_columnPicker, kColumnName, kColumnHeaderName},
                                          {m_excludeColumn, kExcludeColumnName, kExcludeColumnHeaderName}})
        picker->setWanted(toQt(settings.valueOf(column)), trimmed(settings.valueOf(header)) != "0");
}

} // namespace listora
