// The settings file: the inputs of the list tab kept from one run to the next as name=value lines.
#include "window/MainWindow.h"

#include "lang/CommaText.h"
#include "lang/FailureReasons.h"
#include "text/TextRoutines.h"
#include "window/BoxLines.h"
#include "window/CleanTab.h"
#include "window/ColumnPicker.h"
#include "window/Controls.h"
#include "window/WindowPlacement.h"
#include "window/WindowText.h"

#include <QByteArray>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>

#include <filesystem>

namespace listora {
namespace {

// The names under which the file keeps each input. They are the file's format: older files use them.
constexpr char kSourcesName[] = "sourceaddrlist";
constexpr char kOutputName[] = "soutaddr";
constexpr char kExcludeName[] = "exceptfile";
constexpr char kKnownAddressesName[] = "exceptfile2";
constexpr char kLinesPerFileName[] = "count";
constexpr char kKeywordsName[] = "Edit1";
constexpr char kAppendUserNamesName[] = "cbuser";
constexpr char kCountPerDomainName[] = "CheckBox1";
constexpr char kAppendDomainsName[] = "cbdomain";
constexpr char kKeepDeletedLinesName[] = "cbdelete";
constexpr char kContainingName[] = "edtGet";
// Kept since the window has layouts, menus and languages; older files lack them and keep the defaults.
constexpr char kShowAllName[] = "showall";
constexpr char kLanguageName[] = "language";
constexpr char kLastFolderName[] = "lastfolder";
constexpr char kGeometryName[] = "windowgeometry"; // size and position, as Qt saves them, in base64
// Kept since the window shows the results of a run in its panel and can undo the last run.
constexpr char kSuccessBoxName[] = "successbox";     // 1: a run that is done also says so in a box
constexpr char kBackupsName[] = "backups";           // last (the default), all or off
constexpr char kResultsSplitName[] = "resultssplit"; // heights of the rows and the results panel: "240,300"
// Kept since operations work on one column of a table: the list tab's key column (blank: plain lines)
// and whether the first row is a header. The clean tab keeps its own choices beside them.
constexpr char kColumnName[] = "column";
constexpr char kColumnHeaderName[] = "columnheader";

std::string checkValue(const QCheckBox* box)
{
    return box->isChecked() ? "1" : "0";
}

void setChecked(QCheckBox* box, const NameValueLines& settings, const char* name)
{
    box->setChecked(trimmed(settings.valueOf(name)) == "1");
}

// Two positive heights written "240,300"; empty for anything else.
QList<int> splitSizes(const std::string& value)
{
    const QStringList parts = toQt(value).split(QLatin1Char(','));
    QList<int> sizes;
    for (const QString& part : parts) {
        bool isNumber = false;
        const int size = part.trimmed().toInt(&isNumber);
        if (!isNumber || size <= 0)
            return {};
        sizes << size;
    }
    return sizes.size() == 2 ? sizes : QList<int>();
}

} // namespace

// Written whole and atomically when the window closes. A file that cannot be written anywhere is
// said so, naming the place and the reason; the previous file stays as it was.
void MainWindow::saveSettings()
{
    const std::string path = places().settingsPath();
    try {
        std::vector<std::string> sources;
        for (const QString& line : boxLines(*m_sourceList))
            sources.push_back(fromQt(line));
        NameValueLines settings;
        settings.setValueOf(kSourcesName, commaJoined(sources));
        settings.setValueOf(kOutputName, fromQt(m_outputPath->text()));
        settings.setValueOf(kExcludeName, fromQt(m_excludePath->text()));
        settings.setValueOf(kKnownAddressesName, fromQt(m_knownAddressesPath->text()));
        settings.setValueOf(kLinesPerFileName, fromQt(m_linesPerFile->text()));
        settings.setValueOf(kKeywordsName, fromQt(m_keywords->text()));
        settings.setValueOf(kAppendUserNamesName, checkValue(m_appendUserNames));
        settings.setValueOf(kCountPerDomainName, checkValue(m_countPerDomain));
        settings.setValueOf(kAppendDomainsName, checkValue(m_appendDomains));
        settings.setValueOf(kKeepDeletedLinesName, checkValue(m_keepDeletedLines));
        settings.setValueOf(kContainingName, fromQt(m_containingKeywords->text()));
        settings.setValueOf(kShowAllName, allOperationsShown() ? "1" : "0");
        settings.setValueOf(kSuccessBoxName, m_successBoxShown ? "1" : "0");
        settings.setValueOf(kBackupsName, backupKeepingName(m_undo.keeping()));
        settings.setValueOf(kLanguageName, m_languageChoice);
        settings.setValueOf(kLastFolderName, fromQt(m_lastFolder));
        settings.setValueOf(kColumnName, fromQt(m_columnPicker->wantedColumn()));
        settings.setValueOf(kColumnHeaderName, m_columnPicker->headerWanted() ? "1" : "0");
        m_cleanTab->saveSettings(settings);
        settings.setValueOf(kGeometryName, saveGeometry().toBase64().toStdString());
        if (m_resultsSplitSizes.size() == 2)
            settings.setValueOf(kResultsSplitName,
                                std::to_string(m_resultsSplitSizes[0]) + ',' + std::to_string(m_resultsSplitSizes[1]));
        std::error_code ignored; // a folder that cannot be made shows as the file that cannot be written
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
        settings.save(path);
    } catch (const FileError& error) {
        const Catalogue& texts = language();
        m_presenter->warn(this, displayText(texts.getText("SetFail") + texts.quotedPath(path) +
                                            texts.getText("WriteFail2") + reasonText(texts, error)));
    }
}

// Sets the controls from the settings read while the window is created.
void MainWindow::loadSettings(const NameValueLines& settings)
{
    QStringList lines;
    for (const std::string& source : commaSplit(settings.valueOf(kSourcesName)))
        lines.append(toQt(source));
    setBoxLines(*m_sourceList, lines);

    m_outputPath->setText(toQt(settings.valueOf(kOutputName)));
    m_excludePath->setText(toQt(settings.valueOf(kExcludeName)));
    m_knownAddressesPath->setText(toQt(settings.valueOf(kKnownAddressesName)));
    m_keywords->setText(toQt(settings.valueOf(kKeywordsName)));
    const std::string linesPerFile = settings.valueOf(kLinesPerFileName);
    if (!trimmed(linesPerFile).empty())
        m_linesPerFile->setText(toQt(linesPerFile));
    showSourceCount();
    m_containingKeywords->setText(toQt(settings.valueOf(kContainingName)));
    setChecked(m_appendUserNames, settings, kAppendUserNamesName);
    setChecked(m_countPerDomain, settings, kCountPerDomainName);
    setChecked(m_appendDomains, settings, kAppendDomainsName);
    setChecked(m_keepDeletedLines, settings, kKeepDeletedLinesName);
    showAllOperations(trimmed(settings.valueOf(kShowAllName)) == "1");
    m_lastFolder = toQt(settings.valueOf(kLastFolderName));
    setSuccessBoxShown(trimmed(settings.valueOf(kSuccessBoxName)) == "1");
    m_undo.setKeeping(backupKeepingNamed(trimmed(settings.valueOf(kBackupsName))));
    m_resultsSplitSizes = splitSizes(settings.valueOf(kResultsSplitName));
    m_columnPicker->setWanted(toQt(settings.valueOf(kColumnName)), trimmed(settings.valueOf(kColumnHeaderName)) != "0");
    m_cleanTab->loadSettings(settings);
    // A place kept on a screen that is gone, or a size kept from a larger screen, comes back onto
    // the screen the window is on.
    const std::string geometry = settings.valueOf(kGeometryName);
    if (!geometry.empty() && restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(geometry)))) {
        const QScreen* screen = QGuiApplication::screenAt(frameGeometry().center());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (screen) {
            const QRect place = keptOnScreen(QRect(pos(), size()), screen->availableGeometry());
            resize(place.size());
            move(place.topLeft());
        }
    }
}

std::string MainWindow::languageChoiceIn(const NameValueLines& settings)
{
    return std::string(trimmed(settings.valueOf(kLanguageName)));
}

// The settings file, or nothing when it cannot be read (at the first start, say): the window then
// keeps its design values and the built-in texts.
std::optional<NameValueLines> MainWindow::readSettingsFile() const
{
    try {
        NameValueLines settings;
        settings.load(places().settingsPath());
        return settings;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace listora
