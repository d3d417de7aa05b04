// The key column for the operations that work on one column of a table: its choices come from the
// head of the first source (its header's names, or the columns by number when the first row is
// data), and a small table previews the first records with the chosen column marked. The first
// choice, no column, leaves the sources plain lines. A compact picker, for a file that only lends
// its key to a run, shows no preview.
#pragma once

#include "csv/RecordOptions.h"
#include "csv/TableHead.h"
#include "lang/Catalogue.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QTableWidget;

namespace listora {

// How a picker shows: the catalogue key of its caption, the start of its controls' object names (the
// choice is `names` + "Column"), and whether it previews the first records.
struct ColumnPickerLook {
    const char* captionKey = "ColPick";
    const char* names = "key";
    bool preview = true;
};

class ColumnPicker : public QWidget
{
    Q_OBJECT
public:
    // `texts` outlives the picker; its captions are read by setTexts and each time the choices change.
    explicit ColumnPicker(const Catalogue& texts, QWidget* parent = nullptr, ColumnPickerLook look = {});

    // Sets the captions from the catalogue, once it is complete.
    void setTexts();
    // Offers the columns of the file, read from its head; a path that is not the one shown re-reads.
    // The column asked for last stays chosen when the new file has it.
    void showFile(const QString& path);
    // The choice as a run takes it: a blank column for plain lines.
    RecordOptions recordOptions() const;

    // The column asked for, as settings keep it: a header name, or a number when the first row is data;
    // blank for plain lines. Kept while the file shown lacks it, and chosen once a file has it.
    QString wantedColumn() const { return m_wanted; }
    bool headerWanted() const;
    void setWanted(const QString& column, bool header);

    static constexpr int kPreviewRows = 5;

private:
    bool firstRowIsHeader() const;
    size_t columnCount() const; // of the first row, as far as the picker offers them
    QString columnCaption(size_t column) const;
    void fillChoices();
    void chooseWanted();
    void fillPreview();
    void takeChoice();
    void takeHeaderChoice();

    const Catalogue& m_texts;
    ColumnPickerLook m_look;
    QLabel* m_caption = nullptr;
    QComboBox* m_column = nullptr;
    QCheckBox* m_header = nullptr;
    QTableWidget* m_preview = nullptr;
    QString m_path;
    TableHead m_head;
    QString m_wanted;
    bool m_filling = false; // the choices are being rebuilt, not chosen by the user
};

} // namespace listora
