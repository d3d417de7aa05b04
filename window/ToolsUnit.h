// TToolsFrm: the main window. Its first tab holds the inputs and the buttons of every list operation;
// it is the run frame those operations read their inputs from and report through.
#pragma once

#include "common/RunFrameUnit.h"
#include "window/BaseFormUnit.h"
#include "window/Presenter.h"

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

class TFileDropFilter;
class TLinkLabel;
class TPanel;
class TSpinEdit;
class TStatusBar;
class TTabSheet;

class TToolsFrm : public TBaseFrm, public TRunFrame
{
    Q_OBJECT
public:
    explicit TToolsFrm(TProgramPlaces places = TProgramPlaces::Standard(),
                       std::unique_ptr<TPresenter> presenter = std::make_unique<TPresenter>(),
                       QWidget* parent = nullptr);
    ~TToolsFrm() override;

    // The run frame over the live controls: every read happens at the moment it is asked for.
    std::string InputText(TInput input) const override;
    void SetInputText(TInput input, const std::string& text) override;
    bool InputChecked(TInput input) const override;
    int InputLineCount(TInput input) const override;
    std::string InputLine(TInput input, int index) const override;
    void ShowInfo(const std::string& text) override;
    void ShowInputError(const std::string& text) override;
    void ShowFailure(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    void ShowBusy() override;
    void HideBusy() override;
    void YieldToEventLoop() override;
    const TeLanguage& Language() const override { return TBaseFrm::Language(); }

    // The operations' buttons.
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();
    void Button13Click();
    void Button15Click();
    void Button17Click();
    void Button18Click();
    void Button19Click();
    void Button20Click();
    void Button21Click();
    void Button22Click();
    void Button23Click();
    void Button24Click();
    void Button25Click();
    void Button26Click();
    void Button27Click();
    void Button29Click();

    // Choosing files.
    void Button11Click(); // source files
    void Button12Click(); // output file, forced to ".txt"
    void Button14Click(); // exclude file of ExcludeList
    void Button16Click(); // every file of a folder tree
    void Button28Click(); // file of ExtractNewAddresses
    // Appends the path of every file below the folder, depth first, entries of a folder in name order.
    void ListFolderFiles(const std::string& folder);
    // Appends dropped paths to the source list.
    void HandleFileDrop(const QStringList& paths);

    void LoadSettings();
    void SaveSettings();

protected:
    void InitMessages() override;
    void showEvent(QShowEvent* event) override;   // FormShow
    void closeEvent(QCloseEvent* event) override; // FormCloseQuery, then FormClose

private:
    void FormCreate();
    void CreateControls();
    void CreateListToolsTab(TTabSheet* page);
    void CreateOperationRows(TTabSheet* page);
    void CreateHiddenOperationRows(TTabSheet* page);
    void CreateMailHeaderTab(TTabSheet* page);
    void CreateAboutTab(TTabSheet* page);
    void CreateUpdateTab(TTabSheet* page);
    void ConnectHandlers();
    void EditionSetUp();
    void ShowAboutTab();
    void SpeedButton43Click();
    void edtSourceAddrChange();
    void edtOutAddrChange();

    // Control factories: each control is owned by the window under its component name.
    QLabel* AddLabel(QWidget* page, const char* name, const QString& caption, int x, int y);
    QPushButton* AddButton(QWidget* page, const char* name, const QString& caption, const QRect& box);
    QLineEdit* AddEdit(QWidget* page, const char* name, const QRect& box);
    QCheckBox* AddCheckBox(QWidget* page, const char* name, const QString& caption, const QRect& box);
    TTabSheet* AddTab(const char* name, const QString& caption);

    // Runs an event handler; an error escaping it is shown in the error box and the window goes on.
    void RunHandler(const std::function<void()>& handler);
    void OnClick(QAbstractButton* button, void (TToolsFrm::*handler)());
    QWidget* InputControl(TInput input) const;
    std::string ChooseOneFile();

    std::unique_ptr<TPresenter> m_presenter;
    TFileDropFilter* m_dropFilter = nullptr;

    // Controls that the window reads or changes after creation.
    QTabWidget* PageControl1 = nullptr;
    TTabSheet* TabSheet1 = nullptr;
    TTabSheet* TabSheet2 = nullptr;
    TTabSheet* TabSheet8 = nullptr;
    TTabSheet* TabSheet10 = nullptr;
    TStatusBar* StatusBar1 = nullptr;
    QPlainTextEdit* edtSourceAddr = nullptr;
    QLineEdit* edtOutAddr = nullptr;
    QLineEdit* edtExceptFile = nullptr;
    QLineEdit* edtExceptFile2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* edtGet = nullptr;
    TSpinEdit* SpinEdit1 = nullptr;
    QCheckBox* cbxUser = nullptr;
    QCheckBox* cbxDomain = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* cbxDelete = nullptr;
    QLabel* Label27 = nullptr;
    QLabel* Label35 = nullptr;
    QLabel* lblCaption = nullptr;
    TLinkLabel* Label25 = nullptr;
    TLinkLabel* Label26 = nullptr;
    TPanel* Panel1 = nullptr;
    TPanel* Panel3 = nullptr;
    QProgressBar* Animate1 = nullptr;
    QTextBrowser* WebBrowser1 = nullptr;
};

} // namespace listora
