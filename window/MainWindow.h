// MainWindow: the main window. Its first tab holds the inputs and the buttons of every list operation;
// it is the run frame those operations read their inputs from and report through.
#pragma once

#include "common/RunFrame.h"
#include "window/Presenter.h"
#include "window/TranslatableWindow.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <string>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTextBrowser;

namespace listora {

class FileDropFilter;
class LinkLabel;
class GroupPanel;
class IntegerBox;
class PanelStatusBar;
class TabPage;

class MainWindow : public TranslatableWindow, public RunFrame
{
    Q_OBJECT
public:
    explicit MainWindow(ProgramPlaces places = ProgramPlaces::standard(),
                        std::unique_ptr<Presenter> presenter = std::make_unique<Presenter>(),
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    // The run frame over the live controls: every read happens at the moment it is asked for.
    std::string inputText(Input input) const override;
    void setInputText(Input input, const std::string& text) override;
    bool inputChecked(Input input) const override;
    int inputLineCount(Input input) const override;
    std::string inputLine(Input input, int index) const override;
    void showInfo(const std::string& text) override;
    void showInputError(const std::string& text) override;
    void showFailure(const std::string& text) override;
    bool askYesNo(const std::string& text) override;
    void showBusy() override;
    void hideBusy() override;
    void yieldToEventLoop() override;
    const Catalogue& language() const override { return TranslatableWindow::language(); }

    // The operations' buttons.
    void button6Click();
    void button7Click();
    void button8Click();
    void button9Click();
    void button10Click();
    void button13Click();
    void button15Click();
    void button17Click();
    void button18Click();
    void button19Click();
    void button20Click();
    void button21Click();
    void button22Click();
    void button23Click();
    void button24Click();
    void button25Click();
    void button26Click();
    void button27Click();
    void button29Click();

    // Choosing files.
    void button11Click(); // source files
    void button12Click(); // output file, forced to ".txt"
    void button14Click(); // exclude file of ExcludeList
    void button16Click(); // every file of a folder tree
    void button28Click(); // file of ExtractNewAddresses
    // Appends the path of every file below the folder, depth first, entries of a folder in name order.
    void listFolderFiles(const std::string& folder);
    // Appends dropped paths to the source list.
    void handleFileDrop(const QStringList& paths);

    void loadSettings();
    void saveSettings();

protected:
    void initMessages() override;
    void showEvent(QShowEvent* event) override;   // FormShow
    void closeEvent(QCloseEvent* event) override; // FormCloseQuery, then FormClose

private:
    void formCreate();
    void createControls();
    void createListToolsTab(TabPage* page);
    void createOperationRows(TabPage* page);
    void createHiddenOperationRows(TabPage* page);
    void createMailHeaderTab(TabPage* page);
    void createAboutTab(TabPage* page);
    void createUpdateTab(TabPage* page);
    void connectHandlers();
    void editionSetUp();
    void showAboutTab();
    void speedButton43Click();
    void edtSourceAddrChange();
    void edtOutAddrChange();

    // Control factories: each control is owned by the window under its component name.
    QLabel* addLabel(QWidget* page, const char* name, const QString& caption, int x, int y);
    QPushButton* addButton(QWidget* page, const char* name, const QString& caption, const QRect& box);
    QLineEdit* addEdit(QWidget* page, const char* name, const QRect& box);
    QCheckBox* addCheckBox(QWidget* page, const char* name, const QString& caption, const QRect& box);
    TabPage* addTab(const char* name, const QString& caption);

    // Runs an event handler; an error escaping it is shown in the error box and the window goes on.
    void runHandler(const std::function<void()>& handler);
    void onClick(QAbstractButton* button, void (MainWindow::*handler)());
    QWidget* inputControl(Input input) const;
    std::string chooseOneFile();

    std::unique_ptr<Presenter> m_presenter;
    FileDropFilter* m_dropFilter = nullptr;

    // Controls that the window reads or changes after creation.
    QTabWidget* PageControl1 = nullptr;
    TabPage* TabSheet1 = nullptr;
    TabPage* TabSheet2 = nullptr;
    TabPage* TabSheet8 = nullptr;
    TabPage* TabSheet10 = nullptr;
    PanelStatusBar* StatusBar1 = nullptr;
    QPlainTextEdit* edtSourceAddr = nullptr;
    QLineEdit* edtOutAddr = nullptr;
    QLineEdit* edtExceptFile = nullptr;
    QLineEdit* edtExceptFile2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* edtGet = nullptr;
    IntegerBox* SpinEdit1 = nullptr;
    QCheckBox* cbxUser = nullptr;
    QCheckBox* cbxDomain = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* cbxDelete = nullptr;
    QLabel* Label27 = nullptr;
    QLabel* Label35 = nullptr;
    QLabel* lblCaption = nullptr;
    LinkLabel* Label25 = nullptr;
    LinkLabel* Label26 = nullptr;
    GroupPanel* Panel1 = nullptr;
    GroupPanel* Panel3 = nullptr;
    QProgressBar* Animate1 = nullptr;
    QTextBrowser* WebBrowser1 = nullptr;
};

} // namespace listora
